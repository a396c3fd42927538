#include "journal/reversal_check.h"

#include "journal/due_dates.h"
#include "platform/text.h"
#include "services/fiscal_years.h"

#include <algorithm>

namespace vatrel {
namespace {

bool PagataOInDistinta(const Record& scadenza) {
    return sameText(scadenza.LeggiCampo("Tipo"), TipoPartita::cliente) &&
           (scadenza.LeggiCampo<int>("NumRegPag") != 0 || scadenza.LeggiCampo<Date>("DataRegPag") ||
            scadenza.LeggiCampo<int>("NumDist") != 0 || scadenza.LeggiCampo<Date>("DataDist"));
}

bool ProtocolloConPagamenti(Context& context, int annoReg, const RifProtocollo& protocollo) {
    return std::ranges::any_of(ScadenzeDelProtocollo(context, annoReg, protocollo),
                               PagataOInDistinta);
}

/// Due dates are filed under the accounting year, which need not be the year of the invoice's key.
bool HaPagamenti(Context& context, ChiaveFattura fattura,
                 const std::vector<MovimentoDiFattura>& movimenti) {
    if (!movimenti.empty())
        return ProtocolloConPagamenti(context, movimenti.front().chiave.anno,
                                      movimenti.front().protocollo);

    const RifProtocollo protocollo = ProtocolloDiFattura(
        context.ggDb
            .ApriRs("SELECT PreDoc, NumDoc, DataDoc FROM FatTest WHERE Anno = ? AND NumRif = ?",
                    {fattura.anno, fattura.numRif})
            .PrimoRecord());
    if (!protocollo.data)
        return false;

    const EsercizioDellaData esercizio = ControllaDataEsercizio(context, protocollo.data, true);
    if (esercizio.esito == EsitoEsercizio::Errore)
        throw Error{errors::invalidCall, "Esercizio contabile non impostato"};
    return ProtocolloConPagamenti(context, esercizio.anno, protocollo);
}

} // namespace

VerificaRipristino VerificaRipristinoFattura(Context& context, ChiaveFattura fattura) {
    VerificaRipristino verifica{.movimenti = MovimentiDiFattura(context, fattura)};
    if (std::ranges::any_of(verifica.movimenti, &MovimentoDiFattura::stampato))
        verifica.esito = EsitoRipristino::MovimentoStampato;
    else if (HaPagamenti(context, fattura, verifica.movimenti))
        verifica.esito = EsitoRipristino::ScadenzaPagata;
    return verifica;
}

} // namespace vatrel
