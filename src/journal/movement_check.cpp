#include "journal/movement_check.h"

#include "journal/movement_fields.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace vatrel::journal {
namespace {

/// The first year of the suite's calendar: the days before it stand for "no date".
constexpr int primoAnno = 1900;

/// The places that an amount needs to be shown exactly, with the company's at least.
int DecimaliDi(Currency importo, int decimali) {
    return std::max(DecimaliUsati(importo), decimali);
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

/// Why the row may not enter, if it may not. The balances keep each row's amount to the company's
/// decimals, under its account and kind: a row with more decimals would make them differ from the
/// journal by what the rounding drops, and a code or a kind that the chart could not hold would
/// open a balance of its own, beside that of the account it looks like.
std::optional<std::string> DifettoDellaRiga(const Record& riga, std::optional<Currency> importo,
                                            int decimali) {
    const int numero = riga.LeggiCampo<int>("RigReg");
    const Partita partita = LeggiPartita(riga);
    if (!IsCompleto(partita.codice))
        return concat("riga ", numero, " senza conto");
    if (!IsCodiceDelPiano(partita.codice))
        return concat("riga ", numero, " con conto non valido");
    if (!IsTipoPartita(partita.tipo))
        return concat("riga ", numero, " con tipo di conto non valido");
    if (!importo)
        return concat("riga ", numero, " con importo non valido");
    if (DecimaliUsati(*importo) > decimali)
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
