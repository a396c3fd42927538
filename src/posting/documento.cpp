#include "posting/documento.h"

#include "context/settings.h"
#include "journal/footer_conversion.h"
#include "platform/text.h"
#include "services/fiscal_years.h"

namespace vatrel::posting {
namespace {

/// In place of a causal, it marks the document types that are never posted.
constexpr std::string_view nonContabilizzare = "$$";

bool TipoEscluso(const Fattura& fattura) {
    return sameText(fattura.tipo.Causale, nonContabilizzare) ||
           (fattura.IvaSosp && sameText(fattura.tipo.CausaleSosp, nonContabilizzare));
}

/// Without its rate a foreign amount would be booked as nothing, or one for one. The Lira and the
/// Euro have a fixed one.
bool CambioMancante(const Context& context, const Fattura::Valuta& valuta) {
    return valuta.Cambio <= 0 &&
           !isOneOf(valuta.Moneta, {context.gsMonetaDitta, context.gsCodEuro, context.gsCodLira});
}

std::string ScegliCausale(const Context& context, const Fattura& fattura) {
    const std::string& propria = fattura.IvaSosp ? fattura.tipo.CausaleSosp : fattura.tipo.Causale;
    return propria.empty() ? CausaleComune(context, fattura.notaDiCredito(), fattura.IvaSosp)
                           : propria;
}

void ScegliContoIva(const Context& context, Documento& documento) {
    documento.contoIva = documento.causale.contoIva;
    documento.splitPayment = documento.causale.regime.SplitPay;
    if (documento.contoIva.gruppo.empty() && documento.splitPayment)
        documento.contoIva = LeggiContoCauCon(context, "IvaSplit");
    if (documento.contoIva.gruppo.empty()) {
        documento.contoIva =
            LeggiContoCauCon(context, documento.fattura.IvaSosp ? "IvaSosC" : "IvaVen");
        documento.splitPayment = false;
    }
}

} // namespace

std::variant<Ammessa, Scartata> Esamina(const Context& context, const Modo& modo, Fattura fattura) {
    if (TipoEscluso(fattura))
        return Scartata{};
    const auto esercizio = ControllaDataEsercizio(context, fattura.protocollo.data);
    if (!esercizio.aperto())
        return Scartata{"Data fattura non valida: " + fattura.nome()};
    if (!isOneOf(fattura.tipo.Segno, {"+", "-"}))
        return Scartata{"Segno del tipo documento non valido: " + fattura.nome()};
    if (!fattura.valuta.inTabella)
        return Scartata{"Moneta fattura non valida: " + fattura.nome()};
    if (CambioMancante(context, fattura.valuta))
        return Scartata{"Cambio fattura non valido: " + fattura.nome()};

    std::string causale = ScegliCausale(context, fattura);
    // Due dates alone need no causal; but when there is one, it says what they are due in.
    if (!IsVuoto(causale) || modo.soloScadenze())
        return Ammessa{std::move(fattura), esercizio.anno, std::move(causale)};
    if (fattura.IvaSosp)
        return Scartata{"Tipo doc.Fattura con causale contabile iva diff.mancante:" +
                        fattura.nome()};
    return Scartata{};
}

ValutaScadenze Documento::ValutaDi(const Context& context, const Causale& di) const {
    if (!di.inValuta())
        return {.psMoneta = context.gsMonetaDitta, .piNumDec = context.giDecMonetaDitta};
    return {.psMoneta = fattura.valuta.Moneta,
            .piNumDec = fattura.valuta.NumDec,
            .psOperatore = fattura.valuta.Operatore,
            .pdCambio = fattura.valuta.Cambio};
}

ValutaScadenze Documento::ValutaDelleScadenze(const Context& context) const {
    ValutaScadenze valuta = ValutaDi(context, ScadenzeInValuta() ? causale : Causale{});
    // The rate is the movement's, as the transfer finds it on the header.
    valuta.pdCambio = ValutaDi(context, causale).pdCambio;
    return valuta;
}

Movimento Documento::NuovoMovimento(const Context& context, const Causale& di) const {
    const ValutaScadenze valuta = ValutaDi(context, di);
    return {.Anno = anno,
            .Causale = di.codice,
            .InValuta = di.InValuta,
            .Moneta = valuta.psMoneta,
            .Cambio = valuta.pdCambio,
            .documento = fattura.documento(),
            .protocollo = fattura.protocollo,
            .fattura = fattura.chiave};
}

Documento PreparaDocumento(Context& context, const Modo& modo, Tabelle& tabelle, Ammessa ammessa,
                           Piede piede) {
    const Fattura::Valuta& valuta = ammessa.fattura.valuta;
    PiedeInMonetaConto convertito = ConvertiPiedeInMonetaConto(
        context, piede,
        {.moneta = valuta.Moneta, .cambio = valuta.Cambio, .operatore = valuta.Operatore});
    Documento documento{.fattura = std::move(ammessa.fattura),
                        .anno = ammessa.anno,
                        .causale = tabelle.causale(ammessa.causale),
                        .copiaOrigInDoc = modo.copiaOrigInDoc,
                        .pgPiede = std::move(convertito.pgPiede),
                        .pgPiedeVal = std::move(piede),
                        .pdDiffCambi = convertito.pdDiffCambi};
    ScegliContoIva(context, documento);
    return documento;
}

} // namespace vatrel::posting
