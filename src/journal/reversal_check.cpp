#include "journal/reversal_check.h"

#include "journal/due_dates.h"
#include "platform/text.h"
#include "services/fiscal_years.h"

#include <algorithm>

namespace vatrel {
namespace {

bool PagataOInDistinta(const Record& scadenza) {
    return scadenza.LeggiCampo<int>("NumRegPag") != 0 || scadenza.LeggiCampo<Date>("DataRegPag") ||
           scadenza.LeggiCampo<int>("NumDist") != 0 || scadenza.LeggiCampo<Date>("DataDist");
}

Record LeggiTestata(Context& context, ChiaveFattura fattura) {
    return context.ggDb
        .ApriRs("SELECT PreDoc, NumDoc, DataDoc, GruppoCli, MastroCli, ContoCli FROM FatTest"
                " WHERE Anno = ? AND NumRif = ?",
                {fattura.anno, fattura.numRif})
        .PrimoRecord();
}

/// A purchase may have the same protocol, so only customers count, and the invoice's own account
/// whatever its kind: those rows would be deleted with it.
bool ProtocolloConPagamenti(Context& context, ChiaveFattura fattura, int annoReg,
                            const RifProtocollo& protocollo) {
    return std::ranges::any_of(
        ScadenzeDelProtocollo(context, annoReg, protocollo), [&](const Record& scadenza) {
            return PagataOInDistinta(scadenza) &&
                   (sameText(scadenza.LeggiCampo("Tipo"), TipoPartita::cliente) ||
                    LeggiConto(scadenza, "Scad") ==
                        LeggiConto(LeggiTestata(context, fattura), "Cli"));
        });
}

/// Due dates are filed under the accounting year, which need not be the year of the invoice's key.
bool HaPagamenti(Context& context, ChiaveFattura fattura,
                 const std::vector<MovimentoDiFattura>& movimenti) {
    if (!movimenti.empty())
        return ProtocolloConPagamenti(context, fattura, movimenti.front().chiave.anno,
                                      movimenti.front().protocollo);

    const RifProtocollo protocollo = ProtocolloDiFattura(LeggiTestata(context, fattura));
    if (!protocollo.data)
        return false;

    const EsercizioDellaData esercizio = ControllaDataEsercizio(context, protocollo.data, true);
    if (esercizio.esito == EsitoEsercizio::Errore)
        throw Error{errors::invalidCall, "Esercizio contabile non impostato"};
    return ProtocolloConPagamenti(context, fattura, esercizio.anno, protocollo);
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
