#pragma once

#include "footer/ive.h"
#include "platform/codice_conto.h"
#include "platform/currency.h"
#include "platform/lintra_coll.h"

#include <string>
#include <vector>

namespace vatrel {

/// The footer of one document, in one currency. A new one is empty: every total is 0.
struct Piede {
    /// Above 0 the calculation stopped, and no other member may be used but the error lines.
    int oiNumErrori = 0;
    std::string osErrori;

    scIve ogIve;

    // Totals.
    Currency odTotMerce;        ///< net of VAT, also when the prices include it
    Currency odTotImponibile;   ///< of the lines that are not exempt, without the stamp duty
    Currency odTotEsente;       ///< of the exempt lines, with the stamp duty when that is exempt
    Currency odTotEsenteAppBol; ///< the exempt value that counts for the stamp duty
    Currency odTotIva;
    Currency odTotFattura;
    Currency odAbbuono;
    Currency odAcconto;
    Currency odTotPagare;
    bool obFattEsente = false; ///< every VAT line is exempt
    CascataSconti odTotMerceSco;

    // Payment discount.
    std::string osScontoPag; ///< the chain, as the header has it
    Currency odScontoPag;    ///< the chain as one percentage
    bool obApplScontoPag = false;

    // Gifts.
    Currency odTotOmaggi;       ///< what the customer does not pay for them
    Currency odTotOmaggiNoIva;  ///< the same without VAT
    Currency odTotImpOmaggi;    ///< the taxable gifts of kind "I"
    bool obOmaSIvaPres = false; ///< there is a gift of kind "I"
    bool obOmaTotPres = false;  ///< there is a gift of kind "S"

    // Expenses.
    Currency odTotSpese;
    LintraColl<Currency> ogSpese;     ///< by print reference
    LintraColl<Currency> ogSpesePerc; ///< the percentage and per-weight rows, by row number

    // Withholding tax and pension fund.
    Currency odTotImpRitAcc;    ///< the value of the rows subject to withholding
    Currency odTotImpRitAccEff; ///< the share of it that is taxed
    Currency odRitAcc;
    Currency ouPercCassaPrev;
    Currency ouTotCassaPrev;
    bool obCassaPrevNoImpon = false; ///< the fund is held back from the payment, not charged
    CodiceConto contoCassaPrev;      ///< osCassaPrevGruppo, osCassaPrevMastro, osCassaPrevConto

    // Stamp duty.
    Currency odTotBolli;
    bool obBolliEsenti = true; ///< its VAT code is of an exempt kind
    CodiceConto contoBolli;    ///< osGruppoBol, osMastroBol, osContoBol
    double odTotBolliScad = 0;
    /// The collection charge of each instalment, already in the totals; empty when there is none.
    std::vector<double> odSpeseScad;

    /// The total less allowance, advance, gifts, withholding and a fund that is held back.
    Currency NettoDaPagare() const {
        const Currency cassa = obCassaPrevNoImpon ? ouTotCassaPrev : Currency{};
        return odTotFattura - odAbbuono - odAcconto - odTotOmaggi - odRitAcc - cassa;
    }
};

} // namespace vatrel
