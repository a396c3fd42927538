#pragma once

#include "context/context.h"
#include "journal/movement_fields.h"
#include "platform/currency.h"
#include "platform/riferimento.h"
#include "services/currencies.h"
#include "services/error_log.h"
#include "services/schedule.h"

#include <string>

// The rows of Scadenze: one for each instalment of a document.

namespace vatrel {

/// The currency that due dates are written in.
struct ValutaScadenze {
    std::string psMoneta;
    int piNumDec = 2;
    std::string psOperatore;
    double pdCambio = 1;

    CambioValuta cambio() const { return {psMoneta, pdCambio, psOperatore}; }
};

/// A document, as its due dates record it. The amounts are in the due dates' currency, and signed
/// as the document signs them: those of an invoice that credits more than it charges are below
/// zero. CreaScadenze decides from them how the document falls due.
struct DocumentoScadenze {
    std::string psTabella = "Scadenze";
    int piAnno = 0;    ///< the year that the rows are numbered in
    int piAnnoReg = 0; ///< the accounting year
    int plNumReg = 0;  ///< see NumRegScadenze; 0 when there is no movement

    Currency pdTotale; ///< what is to be paid, VAT included, less what further movements take off
    Currency pdIva;
    Currency pdImportoFatt;   ///< the document's total
    std::string psSegno;      ///< "+", or "-" for a credit note
    bool pbSplitPaym = false; ///< the VAT goes straight to the State: it is in no instalment
    ValutaScadenze valuta;
    SpeseScadenze spese;

    std::string psPagamento;
    std::string psPagTipo; ///< for the instalments that have none of their own
    std::string psScadValuta;
    Partita partita; ///< the customer or supplier
    std::string psBancaCF;
    std::string psCCorrente;
    std::string psRagRB;

    RifDocumento documento; ///< the instalments are counted from its date
    RifDocumento documentoOrig;
    bool psNotaVar = false;
    bool pbCopiaOrigInDoc = false; ///< a note's rows name the document that it corrects
    RifProtocollo protocollo;
    std::string psCausale;
    std::string psCIG;
    std::string psCUP;
    bool pbInsoluto = false;

    ChiaveFattura fattura; ///< its rows of FatScadenze, if any, replace the computed schedule
    bool fatturaSenzaScadenze = false; ///< the caller knows that it has none

    /// What the caller has read already of the term and of the partner's account (see
    /// RichiestaScadenze).
    std::optional<TabrixRecordset> rigaPagamento;
    std::optional<MesiEsclusi> mesiEsclusi;
};

/// Writes all the document's due dates or none, in a transaction that nests in the caller's.
///
/// Gives the errors of the schedule, and has then written nothing. The caller undoes its own work
/// and only then calls MostraErroriScadenze. A failure to write raises.
[[nodiscard]] ErrorLog CreaScadenze(Context& context, const DocumentoScadenze& documento);

/// Tells the user why a document got no due dates. Call it outside any transaction.
void MostraErroriScadenze(Context& context, const ErrorLog& errori);

/// The rows of Scadenze under one protocol of an accounting year, whoever their partner is: their
/// key, and the fields that tell whose they are and whether they have been paid.
TabrixRecordset ScadenzeDelProtocollo(Context& context, int annoReg,
                                      const RifProtocollo& protocollo);

struct RicollegaScadenze {
    int piAnnoReg = 0;
    RifProtocollo protocollo;
    CodiceConto conto;      ///< the customer or supplier
    int numRegArchivio = 0; ///< the number that the movement had in the work archive
    int plNumReg = 0;       ///< its number in the journal
    /// Rows that match the protocol but do not name the movement are left alone.
    bool soloSeLoCitano = false;
};

/// Gives the due dates written at posting the journal number of their movement. False when there
/// are none.
bool AggiornaNumRegScadenze(Context& context, const RicollegaScadenze& richiesta);

} // namespace vatrel
