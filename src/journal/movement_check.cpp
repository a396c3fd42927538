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
    int servono = 4;
    for (std::int64_t resto = importo.scaled(); servono > 0 && resto % 10 == 0; resto /= 10)
        --servono;
    return std::max(servono, decimali);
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
        "SELECT RigReg, GruppoPartita, MastroPartita, ContoPartita, DareAvere, Importo FROM " +
            tabelle.dettagli + " WHERE Anno = ? AND NumReg = ? ORDER BY RigReg",
        {chiave.anno, chiave.numReg});
    if (testata.Vuoto())
        return Difetto{
            .chiave = chiave, .motivo = "senza testata", .decimali = context.giDecMonetaDitta};
    return DifettoDelMovimento(context, testata.PrimoRecord(), righe);
}

std::optional<Difetto> DifettoDelMovimento(const Context& context, const Record& testata,
                                           const TabrixRecordset& righe) {
    Difetto difetto{.chiave = LeggiChiaveMovimento(testata),
                    .DataReg = testata.LeggiCampo<Date>("DataReg").value_or(Date{}),
                    .fattura = FatturaDiMovimento(testata),
                    .decimali = context.giDecMonetaDitta};
    std::vector<std::string> motivi;
    if (righe.Vuoto())
        motivi.emplace_back("senza righe");
    if (IsVuoto(testata.LeggiCampo("Causale")))
        motivi.emplace_back("senza causale");
    for (const Record& riga : righe) {
        // Any side but the debit is a credit, as the balances take it.
        (InDare(riga) ? difetto.dare : difetto.avere) += riga.LeggiCampo<Currency>("Importo");
        // A code with a blank part names no account of the chart, whose three parts are its key.
        if (!IsCompleto(LeggiConto(riga, "Partita")))
            motivi.push_back(concat("riga ", riga.LeggiCampo<int>("RigReg"), " senza conto"));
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
