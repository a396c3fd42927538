#include "journal/deductions.h"

#include "footer/calc_piede_fat.h"
#include "journal/footer_conversion.h"
#include "journal/invoice_deductions.h"
#include "platform/text.h"
#include "services/currencies.h"

#include <optional>
#include <vector>

namespace vatrel::journal {
namespace {

/// One row that lowers the amount due.
struct Detrazione {
    std::string moneta; ///< of its movement, and so of importoMon
    Currency importoMon;
    Currency importo;
};

Detrazione LeggiDetrazione(const Record& riga, int segno) {
    return {riga.LeggiCampo("Moneta"), riga.LeggiCampo<Currency>("ImportoMon") * segno,
            riga.LeggiCampo<Currency>("Importo") * segno};
}

/// CROSS JOIN has SQLite start from the headers; left to itself it walks the whole year's rows.
std::string SelectRighe(Archivio archivio) {
    const TabelleMovimenti& tabelle = TabelleDi(archivio);
    return "SELECT T.Anno, T.Moneta, D.DareAvere, D.ImportoMon, D.Importo FROM " + tabelle.testate +
           " T CROSS JOIN " + tabelle.dettagli + " D WHERE D.Anno = T.Anno AND D.NumReg = T.NumReg";
}

/// Whether the row is one of the customer's in a further movement of the invoice: the main one is
/// told by its causal and terms of payment.
bool DelClienteInUnUlteriore(const Record& testata, const Record& altra, const Record& riga,
                             const CodiceConto& cliente) {
    const bool principale =
        sameText(altra.LeggiCampo("Causale"), testata.LeggiCampo("Causale")) &&
        sameText(altra.LeggiCampo("Pagamento"), testata.LeggiCampo("Pagamento"));
    return !principale && sameText(riga.LeggiCampo("GruppoPartita"), cliente.gruppo) &&
           sameText(riga.LeggiCampo("MastroPartita"), cliente.mastro) &&
           sameText(riga.LeggiCampo("ContoPartita"), cliente.conto);
}

/// The customer's rows in the invoice's further movements. A row on the side opposite to the
/// invoice's own takes off what the customer owes, and one on the same side adds to it, whatever
/// the invoice's total. Of the caller's invoice, which is in the journal nowhere yet, they are
/// those that move with it; another desk may be moving any other's meanwhile, in any order, so one
/// statement looks on both sides of the transfer.
std::vector<Detrazione> DellaFattura(Context& context, const RichiestaTrasferimento& richiesta,
                                     const MovimentoNellInsieme& principale, const Dovuto& dovuto) {
    const Record& testata = principale.movimento.testata;
    const ChiaveFattura fattura = FatturaDiMovimento(testata);
    const int anno = LeggiChiaveMovimento(testata).anno;
    const CodiceConto& cliente = dovuto.partita.codice;
    std::vector<Detrazione> detrazioni;
    const auto detrai = [&](const Record& riga, std::string moneta) {
        const int segno = InDare(riga) == dovuto.inDare ? -1 : 1;
        detrazioni.push_back({std::move(moneta), riga.LeggiCampo<Currency>("ImportoMon") * segno,
                              riga.LeggiCampo<Currency>("Importo") * segno});
    };

    if (richiesta.fatturaFuoriPrimaNota && fattura == richiesta.fattura) {
        for (const MovimentoDaTrasferire* altro : principale.insieme) {
            if (altro->chiave.anno != anno)
                continue;
            for (const Record& riga : altro->righe) {
                if (DelClienteInUnUlteriore(testata, altro->testata, riga, cliente))
                    detrai(riga, altro->testata.LeggiCampo("Moneta"));
            }
        }
        return detrazioni;
    }

    std::string sql;
    std::vector<Value> parametri;
    const auto cercaIn = [&](Archivio archivio) {
        sql += SelectRighe(archivio) +
               " AND T.AnnoFat = ? AND T.NumRifFat = ?"
               " AND NOT (COALESCE(T.Causale, '') = ? AND COALESCE(T.Pagamento, '') = ?)"
               " AND D.GruppoPartita = ? AND D.MastroPartita = ? AND D.ContoPartita = ?";
        parametri.insert(parametri.end(),
                         {fattura.anno, fattura.numRif, testata.LeggiCampo("Causale"),
                          testata.LeggiCampo("Pagamento"), cliente.gruppo, cliente.mastro,
                          cliente.conto});
    };
    cercaIn(richiesta.origine);
    if (richiesta.psArchivio != richiesta.origine) {
        sql += " UNION ALL ";
        cercaIn(richiesta.psArchivio);
    }
    for (const Record& riga : context.ggDb.ApriRs(sql, parametri)) {
        // As a condition of the statement, the year would tempt a server to walk all of it.
        if (riga.LeggiCampo<int>("Anno") == anno)
            detrai(riga, riga.LeggiCampo("Moneta"));
    }
    return detrazioni;
}

/// The withholding movement of a document that is no invoice of ours: it is already in the
/// destination, under the same protocol and document.
std::vector<Detrazione> DelDocumento(Context& context, const RichiestaTrasferimento& richiesta,
                                     const MovimentoDaTrasferire& movimento) {
    const Causale& causale = movimento.causale;
    const bool neiRegistri = causale.registroAcquisti() || causale.registroVendite();
    // A causal that names itself would find this very movement.
    if (!neiRegistri || IsVuoto(causale.CausRit) || sameText(causale.CausRit, causale.codice))
        return {};

    const RifProtocollo protocollo = LeggiProtocollo(movimento.testata);
    const RifDocumento documento = LeggiDocumento(movimento.testata);
    std::vector<Detrazione> detrazioni;
    for (const Record& riga : context.ggDb.ApriRs(
             SelectRighe(richiesta.psArchivio) +
                 " AND T.Anno = ? AND T.Causale = ? AND D.DareAvere = ?"
                 " AND COALESCE(D.PreProt, '') = ? AND D.NumProt = ? AND D.DataProt = ?"
                 " AND COALESCE(D.PreDoc, '') = ? AND D.NumDoc = ? AND D.DataDoc = ?",
             {movimento.chiave.anno, causale.CausRit,
              causale.registroAcquisti() ? DareAvere::dare : DareAvere::avere, protocollo.prefisso,
              protocollo.numero, protocollo.data, documento.prefisso, documento.numero,
              documento.data}))
        detrazioni.push_back(LeggiDetrazione(riga, 1));
    return detrazioni;
}

/// A part of the footer's deductions, in the invoice's currency and converted as the posting books
/// them.
struct Detratte {
    Currency esatte;
    Currency convertite;
};

/// Those that the company's posting books.
Detratte RegistrateDallaDitta(Context& context, const Causale& principale, const Piede& piede,
                              const Piede& convertito) {
    Causale letta;
    AvvisiRitenuta avvisi; // the posting gave them
    const std::vector<DetrazioneDelCliente> detrazioni =
        DetrazioniDelCliente(context,
                             {.piede = convertito,
                              .causRit = principale.CausRit,
                              .causale = [&](const std::string& codice) -> const Causale& {
                                  return letta = LeggiCausale(context, codice);
                              }},
                             avvisi);
    Detratte detratte;
    for (const DetrazioneDelCliente& detrazione : detrazioni) {
        for (const VoceDetratta& voce : detrazione.voci) {
            detratte.esatte += piede.*voce.totale;
            detratte.convertite += convertito.*voce.totale;
        }
    }
    return detratte;
}

/// What the invoice's further movements take off, as its own footer has it. They booked the same
/// totals converted, and converting them back may miss by a cent. These are the totals that the
/// company books, or, if it booked them under other settings, all that the footer deducts. None
/// when neither is what was booked.
std::optional<Currency> DetrazioniDelPiede(Context& context, const MovimentoDaTrasferire& movimento,
                                           const ValutaScadenze& valuta, Currency inMonetaConto) {
    const ChiaveFattura fattura = FatturaDiMovimento(movimento.testata);
    const Piede piede =
        scCalcPiedeFat{context}.CalcPiedeFat({.piAnno = fattura.anno, .plNumRif = fattura.numRif});
    if (piede.oiNumErrori > 0)
        return std::nullopt;
    const Piede convertito = ConvertiPiedeInMonetaConto(context, piede, valuta.cambio()).pgPiede;

    const Detratte scelte[]{
        RegistrateDallaDitta(context, movimento.causale, piede, convertito),
        {piede.odTotFattura - piede.odTotPagare, convertito.odTotFattura - convertito.odTotPagare}};
    for (const Detratte& detratte : scelte) {
        if (detratte.convertite == inMonetaConto)
            return detratte.esatte;
    }
    return std::nullopt;
}

Currency DaMonetaConto(Context& context, Currency importo, const ValutaScadenze& valuta) {
    const ModoConversione modo = ContabilitaInLire(context) ? ModoConversione::DaContoInLire
                                                            : ModoConversione::DaContoInEuro;
    return Currency::fromDouble(
        ConvertiValuta(context, importo.toDouble(), valuta.cambio(),
                       {.modo = modo, .moneta = {.decimali = valuta.piNumDec}})
            .moneta);
}

} // namespace

Currency CalcolaDetrazioni(Context& context, const RichiestaTrasferimento& richiesta,
                           const MovimentoNellInsieme& principale, const Dovuto& dovuto,
                           const ValutaScadenze& valuta) {
    const MovimentoDaTrasferire& movimento = principale.movimento;
    const ChiaveFattura fattura = FatturaDiMovimento(movimento.testata);
    const std::vector<Detrazione> detrazioni =
        fattura.numRif != 0 ? DellaFattura(context, richiesta, principale, dovuto)
                            : DelDocumento(context, richiesta, movimento);

    Currency inMonetaConto;
    Currency inValuta;
    Currency daConvertire;
    for (const Detrazione& detrazione : detrazioni) {
        inMonetaConto += detrazione.importo;
        if (sameText(detrazione.moneta, valuta.psMoneta))
            inValuta += detrazione.importoMon;
        else
            daConvertire += detrazione.importo;
    }

    if (sameText(valuta.psMoneta, context.gsMonetaDitta))
        return inMonetaConto;
    if (daConvertire.isZero())
        return inValuta;

    if (const auto esatte = DetrazioniDelPiede(context, movimento, valuta, inMonetaConto))
        return *esatte;
    return inValuta + DaMonetaConto(context, daConvertire, valuta);
}

} // namespace vatrel::journal
