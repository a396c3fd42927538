#pragma once

#include "context/context.h"
#include "journal/movement_fields.h"
#include "journal/source_movement.h"
#include "platform/currency.h"

namespace vatrel::journal {

/// What a movement, taken by itself, leaves to be paid, signed as its document is.
struct Dovuto {
    Partita partita; ///< the customer or supplier
    /// The document debits them: an invoice of ours does, a credit note does not, whatever its
    /// total. Any other movement debits them when its partner's total is a debit.
    bool inDare = true;
    Currency totale; ///< below zero when an invoice of ours credits more than it charges
    Currency iva;    ///< the VAT within the total
    /// Under split payment, the VAT that the customer's own rows take off again: the public body
    /// pays it to the State, so it is in the invoice's total but in no instalment.
    Currency ivaAlloStato;
};

/// In the document's currency or in the company's.
Dovuto CalcolaDovuto(Context& context, const MovimentoDaTrasferire& movimento, bool inValuta);

} // namespace vatrel::journal
