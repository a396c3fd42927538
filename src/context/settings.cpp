#include "context/settings.h"

#include "context/ini.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <charconv>

namespace vatrel {
namespace {

std::string ParametroDitta(const Context& context, std::string_view nome,
                           const std::string& predefinito) {
    const std::string valore = LeggiVarGlob(context, nome);
    return IsVuoto(valore) ? predefinito : valore;
}

/// Colours are stored as signed 32-bit numbers, so those of the palette are negative.
Colore LeggiColore(const Context& context, std::string_view nome, Colore predefinito) {
    const std::string valore = LeggiVarGlob(context, nome);
    return valore.empty() ? predefinito : static_cast<Colore>(InLong(valore));
}

/// The number with which a text begins, written with a decimal point; 0 when there is none.
double leadingNumber(std::string_view text) {
    const std::string trimmed = trim(text);
    double number = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number,
                    std::chars_format::fixed);
    return number;
}

/// The user lists the codes of the programs to open maximised, or says "Tutti".
bool ApreMassimizzato(const Context& context) {
    std::string elenco = LeggiParPersonale(context, "Tutti", "Massimizzato");
    if (!elenco.ends_with(','))
        elenco += ',';
    return containsText(elenco, context.ggMenuClient.CodiceProgramma() + ",") ||
           sameText(elenco, "tutti,");
}

void CaricaDitta(Context& context) {
    context.gtDataLavoro = context.ggMenuClient.DataLavoro();
    context.gsDescDitta = LeggiVarGlob(context, "DescAzie");
    context.gsMonetaDitta = ParametroDitta(context, "Ditta.Moneta", "Euro");
    context.gsCodLira = ParametroDitta(context, "Ditta.CodLira", "L.");
    context.gsCodEuro = ParametroDitta(context, "Ditta.CodEuro", "Euro");
    context.gsOperCambio = ParametroDitta(context, "Ditta.OperCambio", "/");
    context.gsCambioLiraEuro = ParametroDitta(context, "Ditta.CambioLiraEuro", "1936,27");
}

void CaricaPreferenze(Context& context) {
    const auto personale = [&](std::string_view chiave, std::string_view predefinito) {
        return LeggiParPersonale(context, "Tutti", chiave, predefinito);
    };
    context.glColBackGotFocus = LeggiColore(context, "ColBackGotFocus", 0xFFFF80);
    context.glColBackLostFocus = LeggiColore(context, "ColBacklostFocus", context.glColNormale);
    context.glColBackForm =
        static_cast<Colore>(InLong(leadingNumber(personale("ColBackForm", "0"))));
    context.gsStatoFinestra = ApreMassimizzato(context) ? "2" : "";
    context.gsArrotIvaEuro = personale("ArrotIvaEuro", "A");
    context.gsTastierinoVirgola = personale("TastierinoVirgola", "");
    context.gsDecodHelpAbil = personale("DecodHelpAbil", "N");
    context.gbDecodHelpPersKey = IsSi(personale("DecodHelpPersKey", "N"));
    context.gsFormatoData =
        LeggiIni(context, "Configurazioni", "FormatData").value_or("dd/mm/yyyy");
}

} // namespace

void CaricaImpostazioni(Context& context) {
    CaricaDitta(context);
    CaricaPreferenze(context);
}

std::optional<std::string> CercaParPersonale(const Context& context, ChiavePersonale chiave,
                                             std::optional<ChiavePersonale> alternativa) {
    std::string valore =
        LeggiVarGlob(context, concat("Personal.", chiave.sezione, ".§", chiave.chiave));
    if (!sameText(valore, valorePersonaleAssente))
        return valore;
    return alternativa ? CercaParPersonale(context, *alternativa) : std::nullopt;
}

std::string LeggiParPersonale(const Context& context, std::string_view sezione,
                              std::string_view chiave, std::string_view predefinito) {
    return CercaParPersonale(context, {sezione, chiave}).value_or(std::string{predefinito});
}

std::string LeggiVarGlob(const Context& context, std::string_view nome) {
    return context.ggMenuClient.LeggiValore(nome);
}

void ScriviVarGlob(const Context& context, const std::string& nome, const std::string& valore) {
    context.ggMenuClient.ScriviValore(nome, valore);
}

CodiceConto LeggiContoCauCon(const Context& context, std::string_view nome) {
    return {LeggiVarGlob(context, concat("CauCon.Gruppo", nome)),
            LeggiVarGlob(context, concat("CauCon.Mastro", nome)),
            LeggiVarGlob(context, concat("CauCon.Conto", nome))};
}

std::string PiattaformaOS(const Context& context) {
    return LeggiVarGlob(context, "OSPlatform");
}

} // namespace vatrel
