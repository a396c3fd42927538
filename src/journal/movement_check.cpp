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

/// What the reading gives, or nothing when what it reads is no value of its type (error 13) or
/// beyond any (error 6). Another error is the database's, and raises.
template <typename Lettura>
auto SeLeggibile(const Lettura& leggi) -> std::optional<decltype(leggi())> {
    try {
        return leggi();
    } catch (const Error& errore) {
        if (errore.number() != errors::typeMismatch && errore.number() != errors::overflow)
            throw;
        return std::nullopt;
    }
}

/// Another program may store a day that the calendar lacks, or one that the suite's programs store
/// for "none": neither dates the balances, the registers or the year of a movement.
std::optional<Date> DataDellaRegistrazione(const Record& testata) {
    const std::optional<Date> data =
        SeLeggibile([&] { return testata.LeggiCampo<Date>("DataReg"); }).value_or(std::nullopt);
    if (!data || data->year() < primoAnno)
        return std::nullopt;
    return data;
}

/// Why the row may not enter, if it may not. The balances keep each row's amount to the company's
/// decimals, under its account and kind: a row with more decimals would make them differ from the
/// journal by what the rounding drops, and a code or a kind that the chart could not hold would
/// open a balance of its own, beside that of the account it looks like.
std::optional<std::string> DifettoDellaRiga(const Record& riga, std::optional<Currency> importo,
                                            int decimali) {
    const Partita partita = LeggiPartita(riga);
    if (!IsCompleto(partita.codice))
        return "senza conto";
    if (!IsCodiceDelPiano(partita.codice))
        return "con conto non valido";
    if (!IsTipoPartita(partita.tipo))
        return "con tipo di conto non valido";
    if (!importo)
        return "con importo non valido";
    if (DecimaliUsati(*importo) > decimali)
        return "con importo oltre i decimali della moneta";
    return std::nullopt;
}

} // namespace

std::string Motivo::frase() const {
    return riga == 0 ? testo : concat("riga ", riga, " ", testo);
}

std::string Difetto::motivo() const {
    std::vector<std::string> frasi;
    frasi.reserve(motivi.size());
    for (const Motivo& uno : motivi)
        frasi.push_back(uno.frase());
    return join(frasi, ", ");
}

std::string Difetto::testo() const {
    const std::string data = IsVuoto(DataReg) ? "" : " del " + DataReg.text();
    return concat("Movimento ", chiave.anno, "/", chiave.numReg, data, " ", motivo(),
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
        return Difetto{.chiave = chiave,
                       .motivi = {{.testo = "senza testata"}},
                       .decimali = context.giDecMonetaDitta};
    return DifettoDelMovimento(context, testata.PrimoRecord(), righe);
}

std::optional<Difetto> DifettoDelMovimento(const Context& context, const Record& testata,
                                           const TabrixRecordset& righe) {
    Difetto esame = EsaminaMovimento(context, testata, righe);
    if (esame.motivi.empty())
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
    std::vector<Motivo>& motivi = esame.motivi;
    if (righe.Vuoto())
        motivi.push_back({.testo = "senza righe"});
    // The balances date their last update by it, and the registers and the year go by it.
    if (!dataReg)
        motivi.push_back({.testo = "senza data"});
    if (IsVuoto(testata.LeggiCampo("Causale")))
        motivi.push_back({.testo = "senza causale"});
    for (const Record& riga : righe) {
        const std::optional<Currency> importo =
            SeLeggibile([&] { return riga.LeggiCampo<Currency>("Importo"); });
        // Any side but the debit is a credit, as the balances take it. No balance could hold a
        // total beyond any amount either.
        Currency& lato = InDare(riga) ? esame.dare : esame.avere;
        if (importo && esame.totaliNoti) {
            if (const auto somma = SeLeggibile([&] { return lato + *importo; })) {
                lato = *somma;
            } else {
                esame.totaliNoti = false;
                motivi.push_back({.testo = "importi oltre ogni totale"});
            }
        }
        if (std::optional<std::string> motivo =
                DifettoDellaRiga(riga, importo, context.giDecMonetaDitta))
            motivi.push_back({.riga = riga.LeggiCampo<int>("RigReg"), .testo = std::move(*motivo)});
    }
    if (esame.totaliNoti && esame.dare != esame.avere)
        motivi.insert(motivi.begin(), {.testo = "non quadra"});
    return esame;
}

} // namespace vatrel::journal
