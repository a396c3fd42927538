#pragma once

#include "context/context.h"
#include "footer/calc_piede_fat.h"
#include "footer/documento.h"
#include "footer/piede.h"
#include "platform/error.h"

#include <optional>
#include <string_view>

// The phases of a footer, one to a file, and what they share.

namespace vatrel::footer {

/// The footer of a document already read. An error ends the calculation and is in the result.
Piede CalcolaPiede(Context& context, const Documento& documento, const RichiestaPiede& richiesta);

/// Records the error that ended the calculation, with the stage that it had reached.
void AggiungiErrorePiede(Piede& piede, const Error& errore, std::string_view fase);

/// A chain of discounts such as "10+5" as one percentage; 0 for a text that is no chain.
double PercentualeSconto(std::string_view catena);

/// One calculation under way.
struct Calcolo {
    Context& context;
    const Documento& documento;
    const Testata& testata;
    const RichiestaPiede& richiesta;

    Piede piede{};
    std::string_view msFase{};
    Currency cTotMerceNetta{};
    /// The expenses whose VAT follows the goods. They wait outside the tree until they are spread
    /// over its lines, so that no result ever holds them as a line of their own.
    std::optional<scIva> daRipartire{};
    /// The row that puts a collection charge on each instalment, in place of the stamp on bills.
    const Spesa* speseIncasso = nullptr;

    /// To the nearest, at the decimals of the document's currency.
    Currency Arrotondato(double valore) const;
    Currency Arrotondato(Currency valore) const;

    /// The VAT of a taxable amount at the line's rate.
    Currency Imposta(Currency imponibile, const scIva& riga) const;
    /// A price of the document without the VAT that it may include.
    Currency SenzaIva(Currency prezzo, const scIva& riga) const;
    /// The value less the payment discount.
    Currency Scontato(Currency valore) const;

    /// There is a payment discount, and the detail rows are not already net of it.
    bool ScontoNelPiede() const { return !piede.odScontoPag.isZero() && !testata.scoPagSuDett; }
    /// The withholding base takes only the rows that are subject to withholding.
    bool Conta(bool soggRitAcc) const { return soggRitAcc || !richiesta.pbCalcRitAcc; }
};

/// Whether a row of the document goes on the line of its VAT code; `riga` says where the row is,
/// as "alla riga 2 dei dettagli", for the error. Every row that carries a code passes here.
/// - Without a code, a row that charges an amount raises: the amount would be booked at no rate,
///   and enter the VAT register without a code. One that charges nothing is passed over.
/// - A code that TabIva lacks raises: with its rate unknown, the row would be booked at 0%.
bool VerificaCodiceIva(const Calcolo& calcolo, const CodiceIva& iva, bool addebita,
                       std::string_view riga);

// dettagli.cpp
void SommaDettagli(Calcolo& calcolo);

// spese.cpp
void SommaSpese(Calcolo& calcolo);
/// The row's amount, or 0 when the goods value fails its thresholds.
Currency ImportoFisso(const Calcolo& calcolo, const Spesa& spesa);
/// An amount worked out for the row, rounded and held within its limits; the minimum prevails.
Currency ImportoLimitato(const Calcolo& calcolo, const Spesa& spesa, double importo);
/// Puts an expense on a line and in the totals of the expenses.
void AddebitaSpesa(Piede& piede, scIva& riga, const Spesa& spesa, Importo importo, Currency valore);

// sconto_pagamento.cpp
void CalcScontoPagamento(Calcolo& calcolo);

// iva.cpp
/// Expenses are always net: when prices include VAT, this adds each expense with its VAT to the
/// VAT-inclusive values.
void CalcIvSpese(Calcolo& calcolo);
/// Takes back what CalcIvSpese added, before the expenses change. The apportioned shares, which
/// are in the VAT-inclusive values alone, stay.
void StornaIvSpese(Calcolo& calcolo);
/// Taxable and VAT of every line, account and entry, afresh from the values summed so far.
void CalcIva(Calcolo& calcolo);

// ripartizione.cpp
void RipartisciSpese(Calcolo& calcolo);

// ritenuta.cpp
void CalcRitenutaECassa(Calcolo& calcolo);

// totali.cpp
void CalcTotali(Calcolo& calcolo);

// bolli.cpp
void CalcBolli(Calcolo& calcolo);

} // namespace vatrel::footer
