#include "journal/movement_check.h"

#include "journal/movement_fields.h"
#include "journal/sound_movement.h"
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

/// What the reading gives, or nothing when what it reads is no value of its type or beyond any.
/// Another error is the database's, and raises.
template <typename Lettura>
auto SeLeggibile(const Lettura& leggi) -> std::optional<decltype(leggi())> {
    try {
        return leggi();
    } catch (const Error& errore) {
        if (!errore.isUnreadableValue())
            throw;
        return std::nullopt;
    }
}

/// The header's own columns.
void EsaminaTestata(const MovimentoLetto& movimento, bool conData, std::vector<Motivo>& motivi) {
    if (movimento.righe.Vuoto())
        motivi.push_back({.testo = "senza righe"});
    if (!conData)
        motivi.push_back({.testo = "senza data"});
    const std::string causale = movimento.testata.LeggiCampo("Causale");
    if (std::optional<std::string> motivo =
            DifettoDellaCausale(causale, movimento.causale.inTabella))
        motivi.push_back({.testo = std::move(*motivo)});
    if (const RiferimentoFattura riferimento = RiferimentoDiMovimento(movimento.testata);
        !riferimento.valido())
        motivi.push_back({.testo = MotivoDelRiferimento(riferimento)});
}

/// Why the detail row may not enter, if it may not. Its own account must be one of the chart,
/// under the kind that the chart gives it; its counterpart, when given, needs only the form.
std::optional<std::string> DifettoDellaRiga(const Record& riga, const ImportoDellaRiga& importo) {
    const Partita partita = LeggiPartita(riga);
    if (std::optional<std::string> motivo = DifettoDellaPartita(partita))
        return motivo;
    if (std::optional<std::string> motivo =
            DifettoNelPiano(partita, {.trovata = riga.LeggiCampo<int>("NelPiano") != 0,
                                      .tipo = riga.LeggiCampo("TipoNelPiano")}))
        return motivo;
    if (!IsLato(riga.ValoreCampo("DareAvere")))
        return "con dare/avere non valido";
    if (importo.difetto)
        return importo.difetto;
    return DifettoDelContoFacoltativo(
        {riga.LeggiCampo("TipoCPartita"), LeggiConto(riga, "CPartita")},
        ContoFacoltativo::Contropartita);
}

void EsaminaRigheIva(const TabrixRecordset& righeIva, std::vector<Motivo>& motivi) {
    for (const Record& riga : righeIva) {
        if (std::optional<std::string> motivo =
                DifettoDelContoFacoltativo(LeggiPartita(riga), ContoFacoltativo::ContoDellaRigaIva))
            motivi.push_back({.riga = riga.LeggiCampo<int>("RigaIva"),
                              .testo = std::move(*motivo),
                              .iva = true});
    }
}

} // namespace

std::optional<Date> DataDellaRegistrazione(const Record& testata) {
    return SeLeggibile([&] { return testata.LeggiCampo<Date>("DataReg"); }).value_or(std::nullopt);
}

std::string SqlDataConfrontabile(std::string_view colonna) {
    constexpr std::string_view confrontabile = R"(({data} = CAST({data} AS DATE) OR (
        date({data}) IS NOT NULL AND date({data}) = {data}
        AND SUBSTR({testo}, 9, 2) <= CASE SUBSTR({testo}, 6, 2)
            WHEN '02' THEN '28' WHEN '04' THEN '30' WHEN '06' THEN '30' WHEN '09' THEN '30'
            WHEN '11' THEN '30' ELSE '31' END)))";
    const std::string data{colonna};
    return SostituisciSegnaposti(confrontabile,
                                 {{"{data}", data}, {"{testo}", "(" + data + " || '')"}});
}

std::string MotivoNonTrasferibile(const Error& errore) {
    return concat("non trasferibile (", errore.description(), ")");
}

std::string MotivoDelRiferimento(const RiferimentoFattura& riferimento) {
    return concat("con riferimento alla fattura non valido (", riferimento.campo, ")");
}

std::string MotivoDellaChiave(const ChiaveScritta& chiave) {
    return concat("con chiave non valida (", chiave.campo, ")");
}

std::string Motivo::frase() const {
    if (iva)
        return concat("riga IVA ", riga, " ", testo);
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
    const std::string numero =
        chiaveScritta.empty() ? concat(chiave.anno, "/", chiave.numReg) : chiaveScritta;
    return concat("Movimento ", numero, data, " ", motivo(), totaliNoti ? ": " + totali() : "");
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
    if (testata.Vuoto())
        return Difetto{.chiave = chiave,
                       .motivi = {{.testo = "senza testata"}},
                       .decimali = context.giDecMonetaDitta};
    std::optional<TabrixRecordset> righe;
    std::optional<TabrixRecordset> righeIva;
    try {
        righe.emplace(LeggiRigheDelMovimento(context.ggDb, tabelle, chiave));
        righeIva.emplace(LeggiRigheIvaDelMovimento(context.ggDb, tabelle, chiave));
    } catch (const Error& errore) {
        // The movement's own fault, not the database's.
        if (!errore.isUnreadableValue())
            throw;
        return Difetto{.chiave = chiave,
                       .motivi = {{.testo = MotivoNonTrasferibile(errore)}},
                       .decimali = context.giDecMonetaDitta,
                       .totaliNoti = false};
    }
    const Causale causale = LeggiCausale(context, testata.LeggiCampo("Causale"));
    Difetto esame = EsaminaMovimento(context, {.testata = testata.PrimoRecord(),
                                               .righe = *righe,
                                               .righeIva = *righeIva,
                                               .causale = causale});
    if (esame.motivi.empty())
        return std::nullopt;
    return esame;
}

Difetto EsaminaMovimento(const Context& context, const MovimentoLetto& movimento) {
    const std::optional<Date> dataReg = DataDellaRegistrazione(movimento.testata);
    Difetto esame{.chiave = LeggiChiaveMovimento(movimento.testata),
                  .DataReg = dataReg.value_or(Date{}),
                  .fattura = RiferimentoDiMovimento(movimento.testata).fattura,
                  .decimali = context.giDecMonetaDitta};
    std::vector<Motivo>& motivi = esame.motivi;
    EsaminaTestata(movimento, dataReg.has_value(), motivi);
    for (const Record& riga : movimento.righe) {
        const ImportoDellaRiga importo =
            LeggiImportoDellaRiga(riga.ValoreCampo("Importo"), context.giDecMonetaDitta);
        // No balance could hold a total beyond any amount either.
        const Value& lato = riga.ValoreCampo("DareAvere");
        if (importo.importo && esame.totaliNoti && IsLato(lato)) {
            Currency& totale = InDare(riga) ? esame.dare : esame.avere;
            if (const auto somma = SeLeggibile([&] { return totale + *importo.importo; })) {
                totale = *somma;
            } else {
                esame.totaliNoti = false;
                motivi.push_back({.testo = "importi oltre ogni totale"});
            }
        }
        if (std::optional<std::string> motivo = DifettoDellaRiga(riga, importo))
            motivi.push_back({.riga = riga.LeggiCampo<int>("RigReg"), .testo = std::move(*motivo)});
    }
    EsaminaRigheIva(movimento.righeIva, motivi);
    if (esame.totaliNoti && esame.dare != esame.avere)
        motivi.insert(motivi.begin(), {.testo = "non quadra"});
    return esame;
}

} // namespace vatrel::journal
