#pragma once

#include "context/context.h"
#include "journal/movement_fields.h"
#include "journal/source_movement.h"
#include "platform/currency.h"

namespace vatrel::journal {

/// What a movement, taken by itself, leaves to be paid.
struct Dovuto {
    Partita partita;    ///< the customer or supplier
    bool inDare = true; ///< they owe it to us; otherwise we owe it to them
    Currency totale;
    Currency iva; ///< the VAT within the total
    /// Under split payment, the VAT that the customer's own rows take off again: the public body
    /// pays it to the State, so it is in the invoice's total but in no instalment.
    Currency ivaAlloStato;
};

/// In the document's currency or in the company's.
Dovuto CalcolaDovuto(Context& context, const MovimentoDaTrasferire& movimento, bool inValuta);

} // namespace vatrel::journal
