#include "import/definizione_tabella.h"

#include "import/righe_lavoro.h"
#include "journal/sound_movement.h"
#include "platform/codice_conto.h"

#include <algorithm>

namespace vatrel {
namespace {

/// As much of a refused code as the box shows.
constexpr std::size_t mostrati = 20;

/// The journal and the balances drawn from it are written by the transfer alone, which takes only
/// sound movements and adds each one to the balances; rows loaded straight into them would be
/// neither checked nor added.
bool DelGiornale(std::string_view tabella) {
    return isOneOf(tabella, {"MovPnTes", "MovPnDett", "MovPnIva", "PdcProg"});
}

const Table& TabellaDellaDitta(Context& context, const std::string& nome) {
    const Table* tabella = context.ggDb.TabellaDao(nome);
    if (tabella == nullptr)
        throw Error{errors::unknownTable, "Tabella inesistente"};
    if (DelGiornale(tabella->name()))
        throw Error{errors::invalidCall,
                    concat("La tabella ", tabella->name(),
                           " è della prima nota: la scrive solo il trasferimento dei movimenti")};
    return *tabella;
}

} // namespace

DefinizioneTabella::DefinizioneTabella(Context& context, const Campi& riga, std::size_t numeroCampi)
    : context_{context}, nome_{riga.Testo(2)}, tabella_{TabellaDellaDitta(context, nome_)} {
    for (std::size_t posizione = 1; posizione <= numeroCampi; ++posizione) {
        const std::string& nome = nomiDichiarati_.emplace_back(riga.Testo(2 * posizione + 2));
        const int tipo = riga.Intero(2 * posizione + 3);
        if (Cerca(nome) != nullptr)
            throw Error{errors::invalidCall, "Campo ripetuto: " + nome};
        if (const auto colonna = tabella_.find(nome))
            campi_.push_back({posizione, *colonna, tipo});
    }
    if (campi_.empty())
        throw Error{errors::unknownField, "La tabella non ha nessuno dei campi indicati"};
}

std::string DefinizioneTabella::LeggiRegola() {
    const std::vector<std::string> nomi = NomiDaAggiornare();
    if (nomi.empty() || tabella_.primaryKey().empty())
        return {};

    std::vector<Campo> aggiornati;
    std::ranges::copy_if(campi_, std::back_inserter(aggiornati), [&](const Campo& campo) {
        return std::ranges::any_of(nomi, [&](const auto& nome) { return Cerca(nome) == &campo; });
    });
    if (aggiornati.empty())
        return "non è disponibile nessuno dei campi da aggiornare";

    std::vector<Campo> chiave;
    for (const std::size_t colonna : tabella_.primaryKey()) {
        const Campo* campo = Cerca(tabella_.columns()[colonna].name);
        if (campo == nullptr)
            return "non sono disponibili tutti i campi chiave necessari per aggiornare";
        chiave.push_back(*campo);
    }

    aggiornamento_ =
        concat("UPDATE ", quoteName(tabella_.name()), " SET ", Assegnazioni(aggiornati, ", "),
               " WHERE ", Assegnazioni(chiave, " AND "));
    parametri_ = std::move(aggiornati);
    parametri_.insert(parametri_.end(), chiave.begin(), chiave.end());

    const bool tutti = std::ranges::all_of(nomi, [&](const auto& nome) { return Cerca(nome); });
    return tutti ? "" : "attenzione mancano dei campi indicati per l'aggiornamento";
}

std::vector<std::string> DefinizioneTabella::NomiDaAggiornare() const {
    const auto regole = context_.ggDbComune.ApriRs(
        "SELECT Descr2, Descr3, Descr4, Descr5, Memo1 FROM Appoggio"
        " WHERE UPPER(SUBSTR(Codice, 1, 10)) = 'IMPORTATAB' AND Descr1 = ? ORDER BY Codice",
        {nome_});
    if (sameText(regole.LeggiCampo("Descr2"), "tutti"))
        return nomiDichiarati_;

    std::vector<std::string> nomi;
    for (const Record& regola : regole) {
        if (const std::string elenco = regola.LeggiCampo("Memo1"); !IsVuoto(elenco))
            std::ranges::copy(Dividi(elenco, ","), std::back_inserter(nomi));
        for (const std::string_view campo : {"Descr2", "Descr3", "Descr4", "Descr5"}) {
            if (!IsVuoto(regola.ValoreCampo(campo)))
                nomi.push_back(regola.LeggiCampo(campo));
        }
    }
    return nomi;
}

std::string DefinizioneTabella::Rifiuto(const Campi& riga) const {
    if (sameText(tabella_.name(), "PianoConti"))
        return RifiutoDelConto(riga);
    if (sameText(tabella_.name(), "Causali"))
        return RifiutoDellaCausale(riga);
    return {};
}

/// The journal takes a movement only on an account of the chart, under the kind that the chart
/// gives it, and only with a code of the chart's form (IsCodiceDelPiano): a chart row with another
/// code or kind would be an account that no movement could be on, and one that looks like another
/// would part the two engines, whose collations tell such codes apart differently.
std::string DefinizioneTabella::RifiutoDelConto(const Campi& riga) const {
    const auto rifiuto = [&](const char* nome, const std::string& valore) {
        return concat("Conto non caricato: ", nome, " \"", shortened(valore, mostrati),
                      "\" non valido");
    };
    const std::pair<const char*, ParteDelCodice> parti[]{{"Gruppo", ParteDelCodice::Gruppo},
                                                         {"Mastro", ParteDelCodice::Mastro},
                                                         {"Conto", ParteDelCodice::Conto}};
    for (const auto& [nome, parte] : parti) {
        if (const Campo* campo = Cerca(nome)) {
            if (const std::string& valore = riga.Testo(campo->posizione);
                !IsParteDiCodice(valore, parte))
                return rifiuto(nome, valore);
        }
    }
    if (const Campo* campo = Cerca("Tipo")) {
        if (const std::string& valore = riga.Testo(campo->posizione); !IsTipoPartita(valore))
            return rifiuto("Tipo", valore);
    }
    return {};
}

/// The journal takes a movement only under a causal that it reads as one of the table's codes: a
/// row under any other code, "GIR " for one, would be a causal that no movement could name, and
/// the movements that name "GIR" would be refused for a table that lacks it.
std::string DefinizioneTabella::RifiutoDellaCausale(const Campi& riga) const {
    const Campo* campo = Cerca("Causale");
    if (campo == nullptr)
        return {};
    const std::string& valore = riga.Testo(campo->posizione);
    if (!journal::DifettoDellaCausale(valore, /*inTabella=*/true))
        return {};
    return concat("Causale non caricata: Causale \"", shortened(valore, mostrati), "\" non valida");
}

int DefinizioneTabella::Carica(const Campi& riga) {
    PendingRow nuova = context_.ggDb.NuovoRecord(tabella_.name());
    for (const Campo& campo : campi_) {
        const std::string& valore = riga.Richiesto(campo.posizione);
        nuova.ScriviCampo(ColonnaDi(campo).name,
                          IsVuoto(valore) ? Value{} : ValoreDelTipo(valore, campo.tipo));
    }
    if (SalvaSeNuovo(nuova))
        return 1;
    return aggiornamento_.empty() ? 0 : Aggiorna(riga);
}

/// Unlike an insert, an update stores a blank text as it is.
int DefinizioneTabella::Aggiorna(const Campi& riga) {
    std::vector<Value> valori;
    valori.reserve(parametri_.size());
    for (const Campo& campo : parametri_) {
        valori.push_back(
            ColonnaDi(campo).convert(ValoreDelTipo(riga.Testo(campo.posizione), campo.tipo)));
    }
    try {
        return context_.ggDb.EseguiSql(aggiornamento_, valori);
    } catch (const Error& errore) {
        if (errore.number() != errors::duplicateKey)
            throw;
        return 0;
    }
}

const DefinizioneTabella::Campo* DefinizioneTabella::Cerca(std::string_view nome) const {
    const auto trovato = std::ranges::find_if(
        campi_, [&](const Campo& campo) { return sameText(ColonnaDi(campo).name, nome); });
    return trovato == campi_.end() ? nullptr : &*trovato;
}

const Column& DefinizioneTabella::ColonnaDi(const Campo& campo) const {
    return tabella_.columns()[campo.colonna];
}

std::string DefinizioneTabella::Assegnazioni(const std::vector<Campo>& campi,
                                             std::string_view separatore) const {
    std::vector<std::string> assegnazioni;
    assegnazioni.reserve(campi.size());
    for (const Campo& campo : campi)
        assegnazioni.push_back(quoteName(ColonnaDi(campo).name) + " = ?");
    return join(assegnazioni, separatore);
}

} // namespace vatrel
