#include "services/vat.h"

#include "platform/text.h"

namespace vatrel {
namespace {

/// The suite also writes a stand-in date for a bound that is not set.
Periodo SenzaDateVuote(Periodo periodo) {
    for (auto* limite : {&periodo.da, &periodo.a})
        if (IsVuoto(*limite))
            limite->reset();
    return periodo;
}

bool Esclude(const EsclusioniIvaPerCassa& causale) {
    return IsSi(causale.IntraCee) || isOneOf(causale.RevCharge, {"S", "M"}) ||
           IsSi(causale.ImportNoCee) || IsSi(causale.ImportAutRsm) || IsSi(causale.FattDett) ||
           IsSi(causale.RegimeMargine) || causale.SplitPay;
}

/// A year after the invoice its VAT is due whether it was paid or not, unless the customer had
/// gone into insolvency by then and still is.
bool AnnoTrascorso(const NotaVariazione& nota, Date data) {
    const Date termine = nota.fattura.data.value_or(Date{}).addYears(1);
    const Periodo procedura = SenzaDateVuote(nota.proceduraConcorsuale);
    const bool sospeso =
        procedura.da && *procedura.da <= termine && (!procedura.a || *procedura.a >= data);
    return data >= termine && !sospeso;
}

/// How the corrected invoice was booked; no value when it is not in the journal.
std::optional<bool> IvaPerCassaDellaFattura(Context& context, const NotaVariazione& nota) {
    const auto fattura = context.ggDb.ApriRs(
        R"(SELECT MovPnTes.IvaPerCassa
           FROM MovPnTes INNER JOIN MovPnDett
               ON MovPnTes.Anno = MovPnDett.Anno AND MovPnTes.NumReg = MovPnDett.NumReg
           WHERE MovPnTes.PreDoc = ? AND MovPnTes.NumDoc = ? AND MovPnTes.DataDoc = ?
               AND MovPnDett.GruppoPartita = ? AND MovPnDett.MastroPartita = ?
               AND MovPnDett.ContoPartita = ? AND MovPnDett.RigReg = 1
           ORDER BY MovPnTes.Anno, MovPnTes.NumReg)",
        {nota.fattura.prefisso, nota.fattura.numero, nota.fattura.data, nota.cliente.gruppo,
         nota.cliente.mastro, nota.cliente.conto});
    if (fattura.Vuoto())
        return std::nullopt;
    return IsSi(fattura.LeggiCampo("IvaPerCassa"));
}

} // namespace

bool IvaEsente(std::string_view tipoIva) {
    return isOneOf(tipoIva, {"2", "3", "4", "5"});
}

std::optional<RiepilogoIva> LeggiIvaRiep(Context& context, int anno, std::string_view attivita) {
    if (IsVuoto(attivita) || anno == 0)
        return std::nullopt;
    const auto riga = context.ggDb.ApriRs(
        "SELECT * FROM IvaRiep WHERE Anno = ? AND DitAttivita = ?", {anno, attivita});
    if (riga.Vuoto())
        return std::nullopt;
    return RiepilogoIva{.TipoLiq = riga.LeggiCampo("TipoLiq"),
                        .IvaPerCassa = {.da = riga.LeggiCampo<Date>("IvaPerCassaDa"),
                                        .a = riga.LeggiCampo<Date>("IvaPerCassaA")}};
}

bool IvaPerCassaDoc(Context& context, const RichiestaIvaPerCassa& richiesta) {
    if (IsSi(richiesta.IvaCassaDisabil) || IsVuoto(richiesta.PartIva))
        return false;

    const Date data = richiesta.dataRiferimento;
    const auto [da, a] = SenzaDateVuote(richiesta.periodo);
    if (richiesta.nota) {
        // For a variation note the bounds of a closed period count as outside it.
        if (da && a && (data <= *da || data >= *a))
            return false;
        if (AnnoTrascorso(*richiesta.nota, data))
            return false;
        if (const auto comeLaFattura = IvaPerCassaDellaFattura(context, *richiesta.nota))
            return *comeLaFattura;
    }
    return !Esclude(richiesta.causale) && da && data >= *da && (!a || data <= *a);
}

} // namespace vatrel
