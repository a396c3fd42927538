#include "posting/regime_iva.h"

#include "context/settings.h"
#include "platform/text.h"
#include "services/vat.h"

namespace vatrel::posting {
namespace {

/// Carriers settle an invoice's VAT in the period after that of its date.
Date PeriodoDeiTrasportatori(Date data, const RiepilogoIva& riepilogo) {
    const int mesi = sameText(riepilogo.TipoLiq, "M") ? 1 : 3;
    const int periodiTrascorsi = (data.month() - 1) / mesi + 1;
    return CreaData(1, periodiTrascorsi * mesi + 1, data.year());
}

bool PerCassa(Context& context, const Documento& documento, Date riferimento, Periodo periodo) {
    const Fattura::Cliente& cliente = documento.fattura.cliente;
    RichiestaIvaPerCassa richiesta{.IvaCassaDisabil = cliente.IvaCassaDisabil,
                                   .PartIva = cliente.PartIva,
                                   .causale = documento.causale.regime,
                                   .dataRiferimento = riferimento,
                                   .periodo = periodo};
    richiesta.causale.SplitPay = documento.splitPayment;
    if (documento.causale.NotaVar)
        richiesta.nota = {.cliente = cliente.conto,
                          .fattura = documento.fattura.documentoOrig.riferimento(),
                          .proceduraConcorsuale = cliente.proceduraConcorsuale};
    return IvaPerCassaDoc(context, richiesta);
}

} // namespace

RegimeIva DecidiRegimeIva(Context& context, Tabelle& tabelle, const Documento& documento) {
    const Fattura& fattura = documento.fattura;
    const Date data = fattura.data();
    // Cash-basis VAT: "N" never, "S" in the company's period, "A" in that of each activity.
    const std::string ivaCassa = LeggiVarGlob(context, "CoGe.IvaCassaAttiva");
    const bool differita = IsSi(documento.causale.Trasportatori) && fattura.PeriodoIva == 0;

    RiepilogoIva riepilogo;
    if (differita || sameText(ivaCassa, "A"))
        riepilogo = tabelle.riepilogoIva(data.year(), fattura.protocollo.prefisso);

    RegimeIva regime{.periodo = fattura.PeriodoIva, .anno = fattura.AnnoIva};
    if (differita) {
        const Date inizio = PeriodoDeiTrasportatori(data, riepilogo);
        regime = {.periodo = inizio.month(), .anno = inizio.year()};
    }
    if (sameText(ivaCassa, "N") || fattura.IvaSosp)
        return regime;

    Periodo periodo = riepilogo.IvaPerCassa;
    if (IsSi(ivaCassa))
        periodo = {Value{LeggiVarGlob(context, "CoGe.IvaPerCassaDa")}.date(),
                   Value{LeggiVarGlob(context, "CoGe.IvaPerCassaA")}.date()};
    const bool haPeriodo = regime.periodo != 0 && regime.anno != 0;
    regime.perCassa = PerCassa(
        context, documento, haPeriodo ? CreaData(1, regime.periodo, regime.anno) : data, periodo);
    return regime;
}

} // namespace vatrel::posting
