#include "import_suppliers/util_pn.h"

#include "services/arithmetic.h"

namespace vatrel::UtilPN {
namespace {

constexpr std::string_view assegnaContropartita =
    "UPDATE MovPnDettFatt"
    " SET TipoCPartita = ?, GruppoCPartita = ?, MastroCPartita = ?, ContoCPartita = ?";

void AggContropartiteLato(Context& context, ChiaveMovimento chiave, std::string_view lato,
                          const Contropartite& opzioni) {
    const std::string righeDelLato =
        concat(" WHERE Anno = ? AND NumReg = ? AND RigReg >= ? AND DareAvere = ?",
               opzioni.senzaIva ? " AND Iva IS NULL AND Forzatura <> 'I'" : "");
    const auto righe = context.ggDb.ApriRs(
        "SELECT TipoPartita, GruppoPartita, MastroPartita, ContoPartita FROM MovPnDettFatt" +
            righeDelLato,
        {chiave.anno, chiave.numReg, opzioni.primaRiga, lato});

    const bool unica = righe.Conteggio() == 1;
    if (!unica && !opzioni.forza)
        return;
    const auto [tipo, codice] = unica ? LeggiPartita(righe.PrimoRecord()) : Partita{};
    context.ggDb.EseguiSql(concat(assegnaContropartita, righeDelLato),
                           {tipo, codice.gruppo, codice.mastro, codice.conto, chiave.anno,
                            chiave.numReg, opzioni.primaRiga, InvertiSegno(lato)});
}

} // namespace

void InsRigaMovPn(Context& context, const RigaContoIva& riga) {
    const Importo importo{riga.imposta.mon - riga.detrazione.mon,
                          riga.imposta.conto - riga.detrazione.conto};
    if (importo.mon.isZero())
        return;
    PendingRow nuova = NuovoDettaglio(context, {.chiave = riga.chiave,
                                                .RigReg = riga.RigReg,
                                                .partita = {TipoPartita::generale, riga.conto},
                                                .DareAvere = riga.DareAvere,
                                                .importo = importo,
                                                .Cambio = riga.Cambio});
    ScriviProtocollo(nuova, riga.protocollo);
    ScriviDocumento(nuova, riga.documento);
    nuova.ScriviCampo("Forzatura", "I").ScriviCampo("ForzaturaMonCor", "I").Aggiorna();
}

void AggContoCPRigheIva(Context& context, ChiaveMovimento chiave, const Partita& partita) {
    const auto& [tipo, codice] = partita;
    context.ggDb.EseguiSql(
        concat(assegnaContropartita, " WHERE Anno = ? AND NumReg = ? AND RigReg > 1"
                                     " AND (Iva IS NOT NULL OR Forzatura = 'I')"),
        {tipo, codice.gruppo, codice.mastro, codice.conto, chiave.anno, chiave.numReg});
}

void AggContropartite(Context& context, ChiaveMovimento chiave, const Contropartite& opzioni) {
    AggContropartiteLato(context, chiave, DareAvere::dare, opzioni);
    AggContropartiteLato(context, chiave, DareAvere::avere, opzioni);
}

} // namespace vatrel::UtilPN
