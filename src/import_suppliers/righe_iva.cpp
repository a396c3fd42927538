#include "import_suppliers/righe_iva.h"

#include "context/decodifica.h"
#include "context/tables.h"
#include "import_suppliers/conti.h"
#include "platform/text.h"
#include "services/fiscal_years.h"
#include "services/vat.h"

namespace vatrel {
namespace {

constexpr std::string_view inserisciRigaIva =
    "INSERT INTO MovPnIvaFatt (Anno, NumReg, RigaIva, Iva, TipoPartita, GruppoPartita,"
    " MastroPartita, ContoPartita, ImponibileMon, Imponibile, ImpostaMon, Imposta, ImpostaNDMon,"
    " ImpostaND, ImponibileNDMon, ImponibileND, ImpVentilazione)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

bool DaRiepilogo(Context& context, const RichiestaRigheIva& richiesta) {
    const Value tipo =
        LeggiEsercizio(context, "TipoContabilita", AnnoContabile(context, richiesta.ptDataReg));
    return sameText(tipo.text(), "G") && !sameText(richiesta.psTipoCausale, "C");
}

/// A taxed purchase of goods for resale counts, VAT included, when receipts are shared out by rate.
Currency ImpVentil(Context& context, const CodiceConto& conto, const ImportiIva& riga) {
    if (!SoggettoAVentilazione(context, conto))
        return {};
    const auto codice = Decodifica(context, TipoCodice::Iva, riga.Iva);
    if (codice.Vuoto())
        return {};
    const Value& tipo = codice.ValoreCampo("TipoIva");
    if (tipo.isNull())
        throw Error{errors::invalidNull, "Manca il tipo del codice Iva " + riga.Iva};
    return IvaEsente(tipo.text()) ? Currency{} : riga.imponibile.conto + riga.imposta.conto;
}

std::vector<ImportiIva> RigheDaiDettagli(Context& context, const RichiestaRigheIva& richiesta) {
    std::vector<ImportiIva> righe;
    for (const Record& dettaglio :
         context.ggDb.ApriRs("SELECT * FROM MovPnDettFatt"
                             " WHERE Anno = ? AND NumReg = ? AND RigReg > 1 ORDER BY RigReg",
                             {richiesta.chiave.anno, richiesta.chiave.numReg})) {
        ImportiIva riga{.Iva = dettaglio.LeggiCampo("Iva"),
                        .imponibile = LeggiImporto(dettaglio, "Importo"),
                        .imposta = LeggiImporto(dettaglio, "Imposta"),
                        .impostaND = LeggiImporto(dettaglio, "ImpostaIndetr")};
        if (IsVuoto(riga.Iva))
            continue;
        if (richiesta.ventila)
            riga.ImpVentilazione = ImpVentil(context, LeggiPartita(dettaglio).codice, riga);
        righe.push_back(std::move(riga));
    }
    return righe;
}

} // namespace

void CreaRigaIva(Context& context, const RichiestaRigheIva& richiesta) {
    const std::vector<ImportiIva> righe = DaRiepilogo(context, richiesta)
                                              ? richiesta.riepilogo
                                              : RigheDaiDettagli(context, richiesta);
    const auto& [tipo, codice] = richiesta.partita;
    const int segno = richiesta.pbNotaCredito ? -1 : 1;

    int rigaIva = 0;
    for (const ImportiIva& riga : righe) {
        const int inserite = context.ggDb.EseguiSql(
            inserisciRigaIva,
            {richiesta.chiave.anno, richiesta.chiave.numReg, ++rigaIva, riga.Iva, tipo,
             codice.gruppo, codice.mastro, codice.conto, riga.imponibile.mon * segno,
             riga.imponibile.conto * segno, riga.imposta.mon * segno, riga.imposta.conto * segno,
             riga.impostaND.mon * segno, riga.impostaND.conto * segno,
             riga.imponibileND.mon * segno, riga.imponibileND.conto * segno,
             riga.ImpVentilazione * segno});
        EseguiSqlVerifica(inserite, 1, concat(inserisciRigaIva, CRLF, "Riga Iva non inserita"));
    }
}

} // namespace vatrel
