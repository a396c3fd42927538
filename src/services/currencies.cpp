#include "services/currencies.h"

#include "platform/conversions.h"
#include "platform/rounding.h"
#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace vatrel {
namespace {

constexpr ArrotValuta nonArrotondato{.arrotonda = false};

struct Tasso {
    std::optional<double> cambio;
    std::string_view operatore;
};

std::string_view CodiceDi(const Context& context, const CambioValuta& valuta) {
    return valuta.moneta ? *valuta.moneta : context.gsMonetaDitta;
}

Tasso TassoDi(const Context& context, const CambioValuta& valuta) {
    const std::string_view moneta = CodiceDi(context, valuta);
    if (sameText(moneta, context.gsCodLira))
        return {InDoppio(context.gsCambioLiraEuro), context.gsOperCambio};
    if (sameText(moneta, context.gsCodEuro))
        return {1, "*"};
    return {valuta.cambio, valuta.operatore ? *valuta.operatore : context.gsOperCambio};
}

double ApplicaCambio(double importo, double cambio, bool dividi) {
    if (!dividi)
        return importo * cambio;
    return cambio == 0 ? importo : importo / cambio;
}

int DecimaliDi(const Context& context, TipoFasce tipo) {
    return tipo == TipoFasce::Lire ? context.giDecLire : context.giDecEuro;
}

double ArrotondaConvertito(Context& context, double importo, TipoFasce tipo,
                           const ArrotValuta& arrot) {
    if (arrot.fasce)
        return ArrotondaValuta(context, importo, tipo);
    if (!arrot.arrotonda)
        return importo;
    return Arrotonda(importo, Arrotondamento::Vicino, 1,
                     -arrot.decimali.value_or(DecimaliDi(context, tipo)));
}

double DaLireAEuro(Context& context, double lire, const ArrotValuta& arrot) {
    return ConvertiInEuro(context, lire, {.moneta = context.gsCodLira}, arrot);
}

double DaEuroALire(Context& context, double euro, const ArrotValuta& arrot) {
    return ConvertiInLire(context, euro, {.moneta = context.gsCodLira}, arrot);
}

ImportiConvertiti DallaMonetaDiConto(Context& context, double importo, const CambioValuta& valuta,
                                     const OpzioniConversione& opzioni) {
    const bool inLire = opzioni.modo == ModoConversione::DaContoInLire;
    const double euro = inLire ? DaLireAEuro(context, importo, nonArrotondato) : importo;
    return {.lire = inLire ? importo : DaEuroALire(context, importo, opzioni.lire),
            .euro = euro,
            .moneta =
                ConvertiInLire(context, euro, valuta,
                               {.arrotonda = opzioni.moneta.arrotonda,
                                .decimali = opzioni.moneta.decimali.value_or(context.giDecEuro)})};
}

ImportiConvertiti DaMonetaEstera(Context& context, double importo, const CambioValuta& valuta,
                                 const OpzioniConversione& opzioni) {
    const double euro = ConvertiInEuro(context, importo, valuta, opzioni.euro);
    if (opzioni.piRicalcola && opzioni.modo == ModoConversione::DaDocumento)
        return {.lire = DaEuroALire(context, euro, opzioni.lire), .euro = euro, .moneta = importo};

    // A cent is some twenty Lire, so the Lire come from the Euro before it is rounded.
    const double lire = DaEuroALire(
        context, ConvertiInEuro(context, importo, valuta, nonArrotondato), opzioni.lire);
    return {.lire = lire,
            .euro = opzioni.piRicalcola ? DaLireAEuro(context, lire, opzioni.euro) : euro,
            .moneta = importo};
}

std::vector<FasciaArrot> LeggiFasce(Context& context, TipoFasce tipo) {
    const auto righe =
        context.ggDb.ApriRs(tipo == TipoFasce::Lire ? "SELECT * FROM ArrotLire ORDER BY FinoA"
                                                    : "SELECT * FROM ArrotEuro ORDER BY FinoA");
    std::vector<FasciaArrot> fasce;
    // The suite switches a table off by writing this mode in its first band.
    if (sameText(righe.LeggiCampo("TipoArrot"), "Nessuno"))
        return fasce;
    for (const Record& riga : righe)
        fasce.push_back({.FinoA = riga.LeggiCampo<double>("FinoA"),
                         .ValArrot = riga.LeggiCampo<double>("ValArrot"),
                         .TipoArrot = ArrotondamentoDaLettera(riga.LeggiCampo("TipoArrot"))});
    return fasce;
}

double ArrotondaTabella(double importo, const std::vector<FasciaArrot>& fasce) {
    // The last band also takes whatever lies above its limit.
    const auto fascia = std::find_if(fasce.begin(), fasce.end() - 1,
                                     [&](const FasciaArrot& f) { return importo <= f.FinoA; });
    return Arrotonda(importo, fascia->TipoArrot, fascia->ValArrot);
}

} // namespace

DatiMoneta LeggiMoneta(Context& context, std::string_view codice) {
    const auto riga = context.ggDb.ApriRs("SELECT * FROM Monete WHERE Moneta = ?", {codice});
    if (riga.Vuoto())
        return {};
    return {.NumDec = riga.LeggiCampo<int>("NumDec"),
            .NumDecGest = riga.LeggiCampo<int>("NumDecGest"),
            .Operatore = riga.LeggiCampo("Operatore"),
            .Cee = riga.LeggiCampo("Cee")};
}

bool ContabilitaInLire(const Context& context) {
    return sameText(context.gsMonetaDitta, context.gsCodLira);
}

Currency ConvertiInMonetaConto(Context& context, Currency importo, const CambioValuta& valuta) {
    const bool inLire = ContabilitaInLire(context);
    // A double would not give the largest amounts back to the last decimal.
    if (sameText(CodiceDi(context, valuta), inLire ? context.gsCodLira : context.gsCodEuro))
        return importo;
    const ImportiConvertiti convertito = ConvertiValuta(context, importo.toDouble(), valuta);
    return Currency::fromDouble(inLire ? convertito.lire : convertito.euro);
}

ImportiConvertiti ConvertiValuta(Context& context, double importo, const CambioValuta& valuta,
                                 const OpzioniConversione& opzioni) {
    if (opzioni.modo == ModoConversione::DaContoInLire ||
        opzioni.modo == ModoConversione::DaContoInEuro)
        return DallaMonetaDiConto(context, importo, valuta, opzioni);

    const std::string_view moneta = CodiceDi(context, valuta);
    if (sameText(moneta, context.gsCodEuro)) {
        const double lire = DaEuroALire(context, importo, opzioni.lire);
        const double euro =
            opzioni.piRicalcola ? DaLireAEuro(context, lire, opzioni.euro) : importo;
        return {.lire = lire, .euro = euro, .moneta = euro};
    }
    if (sameText(moneta, context.gsCodLira)) {
        const double euro = DaLireAEuro(context, importo, opzioni.euro);
        const double lire =
            opzioni.piRicalcola ? DaEuroALire(context, euro, opzioni.lire) : importo;
        return {.lire = lire, .euro = euro, .moneta = lire};
    }
    return DaMonetaEstera(context, importo, valuta, opzioni);
}

double ConvertiInEuro(Context& context, double importo, const CambioValuta& valuta,
                      const ArrotValuta& arrot) {
    const Tasso tasso = TassoDi(context, valuta);
    const double euro = ApplicaCambio(importo, tasso.cambio.value_or(0), tasso.operatore == "/");
    return ArrotondaConvertito(context, euro, TipoFasce::Euro, arrot);
}

double ConvertiInLire(Context& context, double importo, const CambioValuta& valuta,
                      const ArrotValuta& arrot) {
    const Tasso tasso = TassoDi(context, valuta);
    const double lire = ApplicaCambio(importo, tasso.cambio.value_or(1), tasso.operatore == "*");
    return ArrotondaConvertito(context, lire, TipoFasce::Lire, arrot);
}

double ArrotondaValuta(Context& context, double importo, TipoFasce tipo) {
    auto& fasce = tipo == TipoFasce::Lire ? context.fasceLire : context.fasceEuro;
    if (!fasce)
        fasce = LeggiFasce(context, tipo);
    if (fasce->empty())
        return Arrotonda(importo, Arrotondamento::Vicino, 1, -DecimaliDi(context, tipo));
    return ArrotondaTabella(importo, *fasce);
}

} // namespace vatrel
