#include "services/fiscal_years.h"

#include "context/settings.h"
#include "platform/conversions.h"
#include "platform/text.h"

namespace vatrel {
namespace {

constexpr int anniCercati = 1000;

int AnnoCorrente(const Context& context) {
    return InIntero(LeggiVarGlob(context, "CoGe.AnnoCorr"));
}

Date LeggiParametroData(const Context& context, std::string_view nome) {
    if (const auto data = InData(LeggiVarGlob(context, nome)))
        return *data;
    throw Error{errors::typeMismatch, concat("Manca il parametro ", nome)};
}

/// The first year on from the current one, forward or back, that reaches the date; else 0.
int CercaAnno(int annoCorrente, Date limite, Date data) {
    const int verso = data < limite ? -1 : 1;
    for (int anni = 1; anni <= anniCercati; ++anni) {
        const Date spostato = limite.addYears(verso * anni);
        if (verso < 0 ? data >= spostato : data <= spostato)
            return annoCorrente + verso * anni;
    }
    return 0;
}

EsercizioDellaData CollocaData(const Context& context, Date data, bool cercaAnno) {
    const int anno = AnnoCorrente(context);
    if (anno == 0)
        return {};
    const Date inizio = LeggiParametroData(context, "CoGe.DataInizCont");
    const Date fine = LeggiParametroData(context, "CoGe.DataFineCont");

    if (data < inizio.addYears(-1))
        return {EsitoEsercizio::Anteriore, cercaAnno ? CercaAnno(anno, inizio, data) : 0};
    if (data < inizio) {
        const bool aperto = IsSi(LeggiVarGlob(context, "CoGe.ApertoPrec"));
        return {aperto ? EsitoEsercizio::Aperto : EsitoEsercizio::PrecedenteChiuso, anno - 1};
    }
    if (data > fine)
        return {EsitoEsercizio::Successivo, cercaAnno ? CercaAnno(anno, fine, data) : 0};
    return {EsitoEsercizio::Aperto, anno};
}

} // namespace

EsercizioDellaData ControllaDataEsercizio(const Context& context, std::optional<Date> data,
                                          bool cercaAnno) {
    try {
        return data ? CollocaData(context, *data, cercaAnno) : EsercizioDellaData{};
    } catch (const Error& errore) {
        if (errore.number() == errors::menuUnavailable)
            throw;
        return {};
    }
}

int AnnoContabile(const Context& context, Date data) {
    const Date inizio = LeggiParametroData(context, "CoGe.DataInizCont");
    const int anno = data.year();
    return data < CreaData(inizio.day(), inizio.month(), anno) ? anno - 1 : anno;
}

Value LeggiEsercizio(Context& context, std::string_view campo, int anno) {
    if (anno == 0)
        anno = AnnoCorrente(context);
    if (IsVuoto(campo) || anno == 0)
        return {};
    return context.ggDb.ApriRs("SELECT * FROM TabEseCoge WHERE Anno = ?", {anno})
        .ValoreCampo(campo);
}

} // namespace vatrel
