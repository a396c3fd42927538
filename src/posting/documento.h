#pragma once

#include "context/context.h"
#include "footer/piede.h"
#include "journal/due_dates.h"
#include "platform/text.h"
#include "posting/fatture.h"
#include "posting/modo.h"
#include "posting/movimento.h"
#include "posting/tabelle.h"

#include <string>
#include <variant>

// From an invoice as it is stored to the document that the stages book.

namespace vatrel::posting {

/// An invoice that can be posted.
struct Ammessa {
    Fattura fattura;
    int anno = 0;        ///< the accounting year
    std::string causale; ///< empty when only due dates are written
};

/// An invoice that the run passes over.
struct Scartata {
    std::string messaggio; ///< empty when the user is not told
};

/// Checks the invoice's type, date, sign and currency, and chooses its causal.
std::variant<Ammessa, Scartata> Esamina(const Context& context, const Modo& modo, Fattura fattura);

struct Documento {
    Fattura fattura;
    int anno = 0; ///< the accounting year
    Causale causale;
    CodiceConto contoIva;
    /// The customer pays the VAT to the State. A split-payment causal that has no VAT account, of
    /// its own or the company's, is booked like any other.
    bool splitPayment = false;
    bool copiaOrigInDoc = false;

    Piede pgPiede;    ///< in the company's currency
    Piede pgPiedeVal; ///< in the invoice's
    Currency pdDiffCambi;

    /// A movement's own causal decides whether it is in the invoice's currency or the company's.
    const Piede& PiedeDi(const Causale& di) const { return di.inValuta() ? pgPiedeVal : pgPiede; }
    ValutaScadenze ValutaDi(const Context& context, const Causale& di) const;
    Valore Totale(const Causale& di, Currency Piede::*totale) const {
        return {PiedeDi(di).*totale, pgPiede.*totale};
    }

    /// In the invoice's currency when its causal books in it and its payment term does not ask
    /// for the company's.
    bool ScadenzeInValuta() const {
        return causale.inValuta() && !sameText(fattura.pagamento.ScadValuta, "N");
    }
    const Piede& PiedeDelleScadenze() const { return ScadenzeInValuta() ? pgPiedeVal : pgPiede; }
    ValutaScadenze ValutaDelleScadenze(const Context& context) const;
    /// A retail sale is booked whole on the customer: the public body's VAT is not taken off it.
    bool splitPaymentSulCliente() const { return splitPayment && !fattura.alDettaglio; }

    Partita cliente() const { return {TipoPartita::cliente, fattura.cliente.conto}; }
    /// An invoice debits the customer; a credit note takes the other side on every row.
    Lato latoCliente() const { return fattura.notaDiCredito() ? Lato::Avere : Lato::Dare; }

    /// A movement of this invoice, still without rows.
    Movimento NuovoMovimento(const Context& context, const Causale& di) const;
};

/// Chooses the VAT account and converts the footer, which is in the invoice's currency.
Documento PreparaDocumento(Context& context, const Modo& modo, Tabelle& tabelle, Ammessa ammessa,
                           Piede piede);

inline Partita Generale(CodiceConto conto) {
    return {TipoPartita::generale, std::move(conto)};
}

} // namespace vatrel::posting
