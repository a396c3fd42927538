#include "journal/movement_check.h"

#include "journal/movement_fields.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vatrel::journal {
namespace {

/// The first year of the suite's calendar: the days before it stand for "no date".
constexpr int primoAnno = 1900;

/// The places that an amount needs to be shown exactly, with the company's at least.
int DecimaliDi(Currency importo, int decimali) {
    int servono = 4;
    for (std::int64_t resto = importo.scaled(); servono > 0 && resto % 10 == 0; resto /= 10)
        --servono;
    return std::max(servono, decimali);
}

/// The balances keep each row to the company's decimals: a row with more would make them differ
/// from the journal by what the rounding drops.
bool OltreIDecimali(Currency importo, int decimali) {
    std::int64_t unita = 1;
    for (int posto = std::clamp(decimali, 0, 4); posto < 4; ++posto)
        unita *= 10;
    return importo.scaled() % unita != 0;
}

/// A part with a blank before or after it is not the code of the chart that it looks like: the
/// balances would open an account of their own for it, and the chart's would be short.
bool ConBordiVuoti(const CodiceConto& codice) {
    return std::ranges::any_of(std::array{&codice.gruppo, &codice.mastro, &codice.conto},
                               [](const std::string* parte) { return trim(*parte) != *parte; });
}

/// Another program may store a day that the calendar lacks, or one that the suite's programs store
/// for "none": neither dates the balances, the registers or the year of a movement.
std::optional<Date> DataDellaRegistrazione(const Record& testata) {
    std::optional<Date> data;
    try {
        data = testata.LeggiCampo<Date>("DataReg");
    } catch (const Error& errore) {
        if (errore.number() != errors::typeMismatch && errore.number() != errors::overflow)
            throw;
    }
    if (!data || data->year() < primoAnno)
        return std::nullopt;
    return data;
}

/// No value when the amount cannot be read as one.
std::optional<Currency> ImportoDellaRiga(const Record& riga) {
    try {
        return riga.LeggiCampo<Currency>("Importo");
    } catch (const Error& errore) {
        if (errore.number() != errors::typeMismatch && errore.number() != errors::overflow)
            throw;
        return std::nullopt;
    }
}

/// False when the total would be beyond any amount: no balance could hold it either.
bool Somma(Currency& totale, Currency importo) {
    try {
        totale += importo;
        return true;
    } catch (const Error& errore) {
        if (errore.number() != errors::overflow)
            throw;
        return false;
    }
}

/// Why the row may not enter, if it may not.
std::optional<std::string> DifettoDellaRiga(const Record& riga, std::optional<Currency> importo,
                                            int decimali) {
    const int numero = riga.LeggiCampo<int>("RigReg");
    // A code with a blank part names no account of the chart, whose three parts are its key.
    const CodiceConto conto = LeggiConto(riga, "Partita");
    if (!IsCompleto(conto))
        return concat("riga ", numero, " senza conto");
    if (ConBordiVuoti(conto))
        return concat("riga ", numero, " con conto non valido");
    if (!importo)
        return concat("riga ", numero, " con importo non valido");
    if (OltreIDecimali(*importo, decimali))
        return concat("riga ", numero, " con importo oltre i decimali della moneta");
    return std::nullopt;
}

} // namespace

std::string Difetto::testo() const {
    const std::string data = IsVuoto(DataReg) ? "" : " del " + DataReg.text();
    return concat("Movimento ", chiave.anno, "/", chiave.numReg, data, " ", motivo,
                  totaliNoti ? ": " + totali() : "");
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
    Difetto esame = EsaminaMovimento(context, testata, righe);
    if (esame.motivo.empty())
        return std::nullopt;
    return esame;
}

Difetto EsaminaMovimento(const Context& context, const Record& testata,
                         const TabrixRecordset& righe) {
    const std::optional<Date> dataReg = DataDellaRegistrazione(testata);
    Difetto esame{.chiave = LeggiChiaveMovimento(testata),
                  .DataReg = dataReg.value_or(Date{}),
                  .fattura = FatturaDiMovimento(testata),
                  .decimali = context.giDecMonetaDitta};
    std::vector<std::string> motivi;
    if (righe.Vuoto())
        motivi.emplace_back("senza righe");
    // The balances date their last update by it, and the registers and the year go by it.
    if (!dataReg)
        motivi.emplace_back("senza data");
    if (IsVuoto(testata.LeggiCampo("Causale")))
        motivi.emplace_back("senza causale");
    for (const Record& riga : righe) {
        const std::optional<Currency> importo = ImportoDellaRiga(riga);
        // Any side but the debit is a credit, as the balances take it.
        if (importo && esame.totaliNoti &&
            !Somma(InDare(riga) ? esame.dare : esame.avere, *importo)) {
            esame.totaliNoti = false;
            motivi.emplace_back("importi oltre ogni totale");
        }
        if (std::optional<std::string> motivo =
                DifettoDellaRiga(riga, importo, context.giDecMonetaDitta))
            motivi.push_back(std::move(*motivo));
    }
    if (esame.totaliNoti && esame.dare != esame.avere)
        motivi.insert(motivi.begin(), "non quadra");

    for (const std::string& motivo : motivi)
        esame.motivo += (esame.motivo.empty() ? "" : ", ") + motivo;
    return esame;
}

} // namespace vatrel::journal
