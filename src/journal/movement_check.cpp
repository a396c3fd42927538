#include "journal/movement_check.h"

#include "journal/movement_fields.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace vatrel::journal {
namespace {

/// The places that an amount needs to be shown exactly, with the company's at least.
int DecimaliDi(Currency importo, int decimali) {
    return std::max(DecimaliUsati(importo), decimali);
}

/// Why the row may not enter, if it may not. The balances keep each row's amount to the company's
/// decimals, under its account and kind: a row with more decimals would make them differ from the
/// journal by what the rounding drops, and a code or a kind that the chart could not hold would
/// open a balance of its own, beside that of the account it looks like.
std::optional<std::string> DifettoDellaRiga(const Record& riga, int decimali) {
    const int numero = riga.LeggiCampo<int>("RigReg");
    const Partita partita = LeggiPartita(riga);
    if (!IsCompleto(partita.codice))
        return concat("riga ", numero, " senza conto");
    if (!IsCodiceDelPiano(partita.codice))
        return concat("riga ", numero, " con conto non valido");
    if (!IsTipoPartita(partita.tipo))
        return concat("riga ", numero, " con tipo di conto non valido");
    if (DecimaliUsati(riga.LeggiCampo<Currency>("Importo")) > decimali)
        return concat("riga ", numero, " con importo oltre i decimali della moneta");
    return std::nullopt;
}

} // namespace

std::string Difetto::testo() const {
    const std::string data = IsVuoto(DataReg) ? "" : " del " + DataReg.text();
    return concat("Movimento ", chiave.anno, "/", chiave.numReg, data, " ", motivo, ": ", totali());
}

std::string Difetto::totali() const {
    const int mostrati = std::max(DecimaliDi(dare, decimali), DecimaliDi(avere, decimali));
    return concat("dare ", FormattaNumero(dare, mostrati), ", avere ",
                  FormattaNumero(avere, mostrati));
}

std::optional<Difetto> DifettoDelMovimento(Context& context, const TabelleMovimenti& tabelle,
                                           ChiaveMovimento chiave) {
    const TabrixRecordset testata =
        context.ggDb.ApriRs("SELECT Anno, NumReg, DataReg, Causale, AnnoFat, NumRifFat FROM " +
                                tabelle.testate + " WHERE Anno = ? AND NumReg = ?",
                            {chiave.anno, chiave.numReg});
    const TabrixRecordset righe = context.ggDb.ApriRs(
        "SELECT RigReg, TipoPartita, GruppoPartita, MastroPartita, ContoPartita, DareAvere, Importo"
        " FROM " +
            tabelle.dettagli + " WHERE Anno = ? AND NumReg = ? ORDER BY RigReg",
        {chiave.anno, chiave.numReg});
    if (testata.Vuoto())
        return Difetto{
            .chiave = chiave, .motivo = "senza testata", .decimali = context.giDecMonetaDitta};
    return DifettoDelMovimento(context, testata.PrimoRecord(), righe);
}

std::optional<Difetto> DifettoDelMovimento(const Context& context, const Record& testata,
                                           const TabrixRecordset& righe) {
    const std::optional<Date> dataReg = testata.LeggiCampo<Date>("DataReg");
    Difetto difetto{.chiave = LeggiChiaveMovimento(testata),
                    .DataReg = dataReg.value_or(Date{}),
                    .fattura = FatturaDiMovimento(testata),
                    .decimali = context.giDecMonetaDitta};
    std::vector<std::string> motivi;
    if (righe.Vuoto())
        motivi.emplace_back("senza righe");
    // The balances date their last update by it, and the registers and the year go by it.
    if (IsVuoto(dataReg))
        motivi.emplace_back("senza data");
    if (IsVuoto(testata.LeggiCampo("Causale")))
        motivi.emplace_back("senza causale");
    for (const Record& riga : righe) {
        // Any side but the debit is a credit, as the balances take it.
        (InDare(riga) ? difetto.dare : difetto.avere) += riga.LeggiCampo<Currency>("Importo");
        if (std::optional<std::string> motivo = DifettoDellaRiga(riga, context.giDecMonetaDitta))
            motivi.push_back(std::move(*motivo));
    }
    if (difetto.dare != difetto.avere)
        motivi.insert(motivi.begin(), "non quadra");

    if (motivi.empty())
        return std::nullopt;
    for (const std::string& motivo : motivi)
        difetto.motivo += (difetto.motivo.empty() ? "" : ", ") + motivo;
    return difetto;
}

} // namespace vatrel::journal
