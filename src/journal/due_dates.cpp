#include "journal/due_dates.h"

#include "context/settings.h"
#include "context/transaction.h"
#include "platform/text.h"
#include "services/currencies.h"
#include "services/numbering.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace vatrel {
namespace {

struct Scadenza {
    std::optional<Date> data;
    Currency importo;
    std::string pagTipo;
};

struct Piano {
    std::vector<Scadenza> scadenze;
    ErrorLog errori;
};

/// An invoice's own due date is typed in the invoice's currency and in Euro.
Currency ImportoNellaValuta(Context& context, const Record& riga,
                            const DocumentoScadenze& documento) {
    const std::string monetaFattura = riga.LeggiCampo("Moneta");
    const std::string& moneta = documento.valuta.psMoneta;
    const bool estera = !IsVuoto(monetaFattura) && !sameText(monetaFattura, context.gsMonetaDitta);
    const bool inLire = sameText(moneta, context.gsCodLira);

    const bool dagliEuro = estera ? !sameText(moneta, monetaFattura)
                                  : !inLire && sameText(documento.psScadValuta, "N");
    if (!dagliEuro)
        return riga.LeggiCampo<Currency>("Importo");
    return ConvertiInMonetaConto(context, riga.LeggiCampo<Currency>("ImportoEuro"),
                                 {.moneta = context.gsCodEuro});
}

/// The due dates that were typed on the invoice itself, if any.
std::vector<Scadenza> LeggiFatScadenze(Context& context, const DocumentoScadenze& documento) {
    std::vector<Scadenza> scadenze;
    for (const Record& riga :
         context.ggDb.ApriRs("SELECT S.DataScad, S.Importo, S.ImportoEuro, S.PagTipo, T.Moneta"
                             " FROM FatScadenze S"
                             " LEFT JOIN FatTest T ON T.Anno = S.Anno AND T.NumRif = S.NumRif"
                             " WHERE S.Anno = ? AND S.NumRif = ? ORDER BY S.Riga",
                             {documento.fattura.anno, documento.fattura.numRif}))
        scadenze.push_back({riga.LeggiCampo<Date>("DataScad"),
                            ImportoNellaValuta(context, riga, documento),
                            riga.LeggiCampo("PagTipo")});
    return scadenze;
}

Piano PianoInErrore(const DocumentoScadenze& documento, int numero, std::string_view motivo) {
    const auto& [prefisso, numDoc, data] = documento.documento;
    Piano piano;
    piano.errori.add(numero, concat(motivo, " (documento ", trim(prefisso + " " + numDoc),
                                    data ? " del " : "", data, ")", CRLF));
    return piano;
}

Piano CalcolaPiano(Context& context, const DocumentoScadenze& documento) {
    if (!documento.documento.data)
        return PianoInErrore(documento, 0, "Manca la data del documento");

    const PianoScadenze calcolato =
        CalcolaScadenze(context, {.ptDataDoc = *documento.documento.data,
                                  .pdImponibile = (documento.pdTotale - documento.pdIva).toDouble(),
                                  .pdIva = documento.pbSplitPaym ? 0 : documento.pdIva.toDouble(),
                                  .psPagamento = documento.psPagamento,
                                  .conto = documento.partita.codice,
                                  .piDecimali = documento.valuta.piNumDec,
                                  .spese = documento.spese,
                                  .rigaPagamento = documento.rigaPagamento,
                                  .mesiEsclusi = documento.mesiEsclusi});
    if (!calcolato.errori.empty())
        return {.errori = calcolato.errori};

    Piano piano;
    try {
        if (!documento.fatturaSenzaScadenze)
            piano.scadenze = LeggiFatScadenze(context, documento);
    } catch (const Error& errore) {
        return PianoInErrore(documento, errore.number(),
                             "Scadenze della fattura non leggibili: " + errore.description());
    }
    if (piano.scadenze.empty()) {
        for (const Rata& rata : calcolato.rate)
            piano.scadenze.push_back({rata.data, Currency::fromDouble(rata.importo)});
    }

    if (std::ranges::any_of(piano.scadenze, [](const Scadenza& rata) { return !rata.data; }))
        return PianoInErrore(documento, 0,
                             "Rata senza data di scadenza, pagamento " + documento.psPagamento);
    return piano;
}

/// How the rows tell money coming in from money going out.
struct Verso {
    bool entrata = true;
    int segno = 1;
    std::string ragRB;
};

/// By default a credit note changes the direction. A user may have it keep the direction of its
/// account and change the sign instead, so that it nets against invoices; with "T", also in the
/// same bank receipt.
Verso VersoDelleScadenze(const Context& context, const DocumentoScadenze& documento) {
    const std::string regola = LeggiParPersonale(context, "Scadenze", "NotaCredInvSegno", "N");
    const std::string& segno = documento.psSegno;
    if (sameText(regola, "N"))
        return {.entrata = sameText(segno, "+"), .ragRB = documento.psRagRB};

    const bool cliente = sameText(documento.partita.tipo, TipoPartita::cliente);
    const bool fornitore = sameText(documento.partita.tipo, TipoPartita::fornitore);
    const bool invertito = (cliente && sameText(segno, "-")) || (fornitore && sameText(segno, "+"));
    return {.entrata = cliente,
            .segno = invertito ? -1 : 1,
            .ragRB = sameText(regola, "T") ? "S" : documento.psRagRB};
}

const RifDocumento& DocumentoCitato(const DocumentoScadenze& documento) {
    const RifDocumento& corretto = documento.documentoOrig;
    const bool citaIlCorretto = documento.psNotaVar && documento.pbCopiaOrigInDoc &&
                                !corretto.prefisso.empty() && !IsVuoto(corretto.data);
    return citaIlCorretto ? corretto : documento.documento;
}

/// A new row with all that the instalments of a document have in common.
PendingRow NuovaScadenza(Context& context, const DocumentoScadenze& documento, const Verso& verso) {
    const RifDocumento& citato = DocumentoCitato(documento);
    RifProtocollo protocollo = documento.protocollo;
    if (IsVuoto(protocollo.data))
        protocollo.data.reset();

    PendingRow riga = context.ggDb.NuovoRecord(documento.psTabella);
    ScriviConto(riga, "Scad", documento.partita.codice);
    ScriviProtocollo(riga, protocollo);
    if (documento.plNumReg != 0)
        riga.ScriviCampo("NumReg", documento.plNumReg);
    riga.ScriviCampo("Anno", documento.piAnno)
        .ScriviCampo("AnnoReg", documento.piAnnoReg)
        .ScriviCampo("Tipo", documento.partita.tipo)
        .ScriviCampo("Pagamento", documento.psPagamento)
        .ScriviCampo("BancaCF", documento.psBancaCF)
        .ScriviCampo("CCorrente", documento.psCCorrente)
        .ScriviCampo("Prefisso", citato.prefisso)
        .ScriviCampo("NumDoc", citato.numero)
        .ScriviCampo("DataDoc", citato.data)
        .ScriviCampo("Causale", documento.psCausale)
        .ScriviCampo("Moneta", documento.valuta.psMoneta)
        .ScriviCampo("Cambio", documento.valuta.pdCambio)
        .ScriviCampo("RagRB", verso.ragRB)
        .ScriviCampo("EntrataUscita", verso.entrata ? "E" : "U")
        .ScriviCampo("ImportoFatt", documento.pdImportoFatt)
        .ScriviCampo("ImpPagato", 0)
        .ScriviCampo("Insoluto", SiNo(documento.pbInsoluto))
        .ScriviCampo("Manuale", "N")
        .ScriviCampo("CIG", documento.psCIG)
        .ScriviCampo("CUP", documento.psCUP);
    return riga;
}

void ScriviImporto(Context& context, PendingRow& riga, Currency importo,
                   const ValutaScadenze& valuta) {
    const ImportiConvertiti convertiti =
        ConvertiValuta(context, importo.toDouble(), valuta.cambio());
    riga.ScriviCampo("ImportoScad", importo)
        .ScriviCampo("ImportoScadLire", Currency::fromDouble(convertiti.lire))
        .ScriviCampo("ImportoScadEuro", Currency::fromDouble(convertiti.euro));
}

void ScriviScadenze(Context& context, const DocumentoScadenze& documento,
                    const std::vector<Scadenza>& scadenze) {
    const Verso verso = VersoDelleScadenze(context, documento);

    Transaction transaction{context};
    const Numerazione numerazione{
        .anno = documento.piAnno, .tabella = "Scadenze", .campo = "NumProg", .oggetto = "Scadenza"};
    // First of all, as every writer of the table takes its turn. Each later row asks again, and the
    // numbering, knowing what went in, looks for nothing; nor does it give a number after the last
    // possible one unless a row needs it.
    std::optional<int> numProg = ProssimoNumero(context, numerazione);
    int rata = 0;
    for (const Scadenza& scadenza : scadenze) {
        ++rata; // an instalment of nothing has no row, but it keeps its place
        if (scadenza.importo.isZero())
            continue;

        PendingRow riga = NuovaScadenza(context, documento, verso);
        riga.ScriviCampo("NumProg", numProg ? *numProg : ProssimoNumero(context, numerazione))
            .ScriviCampo("Rata", rata)
            .ScriviCampo("DataScad", scadenza.data)
            .ScriviCampo("PagTipo",
                         IsVuoto(scadenza.pagTipo) ? documento.psPagTipo : scadenza.pagTipo);
        ScriviImporto(context, riga, scadenza.importo * verso.segno, documento.valuta);
        UpdateNoKeyDoppia(context, riga, numerazione);
        numProg.reset();
    }
    transaction.confirm();
}

/// How a document falls due. One below zero falls due the other way, in amounts above zero, as a
/// credit note does. Its VAT turns with its total, so that it stays in the instalment where its
/// term puts it, and so does all that its further movements take off, which is within the total.
/// Every writer hands the document over as it signs itself, so that this is the one place where
/// it turns and the instalments are the same whoever writes them.
DocumentoScadenze ComeScade(DocumentoScadenze documento) {
    if (!documento.pdImportoFatt.isNegative())
        return documento;
    documento.pdTotale = -documento.pdTotale;
    documento.pdIva = -documento.pdIva;
    documento.pdImportoFatt = -documento.pdImportoFatt;
    documento.psSegno = sameText(documento.psSegno, "-") ? "+" : "-";
    return documento;
}

} // namespace

ErrorLog CreaScadenze(Context& context, const DocumentoScadenze& documento) {
    const DocumentoScadenze scade = ComeScade(documento);
    const Piano piano = CalcolaPiano(context, scade);
    if (!piano.scadenze.empty())
        ScriviScadenze(context, scade, piano.scadenze);
    return piano.errori;
}

void MostraErroriScadenze(Context& context, const ErrorLog& errori) {
    context.user.msgCom({.psLabel = concat("Errori nel calcolo scadenze: ", CRLF, errori.text())});
}

TabrixRecordset ScadenzeDelProtocollo(Context& context, int annoReg,
                                      const RifProtocollo& protocollo) {
    static const std::string select =
        "SELECT Anno, NumProg, Tipo, GruppoScad, MastroScad, ContoScad, NumReg, Causale,"
        " EntrataUscita, ImportoScad, ImportoFatt, NumRegPag, DataRegPag, NumDist, DataDist"
        " FROM Scadenze WHERE AnnoReg = ? AND NumProt = ? AND DataProt = ?";
    // No prefix is stored as the empty text or as NULL. Asked for apart, both are in the index.
    static const std::string sql =
        select + " AND PreProt = ? UNION ALL " + select + " AND PreProt IS NULL AND ? = ''";
    const auto& [prefisso, numero, data] = protocollo;
    return context.ggDb.ApriRs(sql,
                               {annoReg, numero, data, prefisso, annoReg, numero, data, prefisso});
}

bool AggiornaNumRegScadenze(Context& context, const RicollegaScadenze& richiesta) {
    const TabrixRecordset delProtocollo =
        ScadenzeDelProtocollo(context, richiesta.piAnnoReg, richiesta.protocollo);
    std::vector<const Record*> scadenze;
    for (const Record& scadenza : delProtocollo) {
        if (LeggiConto(scadenza, "Scad") == richiesta.conto)
            scadenze.push_back(&scadenza);
    }

    // A credit note numbered apart may share the protocol and the customer with an invoice. Rows
    // that name this very movement leave no doubt.
    const auto citaIlMovimento = [&](const Record* scadenza) {
        return scadenza->LeggiCampo<int>("NumReg") ==
               NumRegScadenze(Archivio::Lavoro, richiesta.numRegArchivio);
    };
    if (richiesta.soloSeLoCitano || std::ranges::any_of(scadenze, citaIlMovimento))
        std::erase_if(scadenze, std::not_fn(citaIlMovimento));

    for (const Record* scadenza : scadenze)
        context.ggDb.Modifica("Scadenze", *scadenza)
            .ScriviCampo("NumReg", richiesta.plNumReg)
            .Aggiorna();
    return !scadenze.empty();
}

} // namespace vatrel
