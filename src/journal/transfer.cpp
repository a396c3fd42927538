#include "journal/transfer.h"

#include "context/settings.h"
#include "context/transaction.h"
#include "journal/balances.h"
#include "journal/deletion.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/sound_movement.h"
#include "journal/transfer_due_dates.h"
#include "platform/text.h"
#include "services/locks.h"
#include "services/numbering.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <span>

namespace vatrel {
namespace {

using journal::MovimentoDaTrasferire;

using Gruppo = GruppoDiMovimenti;

/// A movement of the group, claimed and read, with what the journal's check found in it.
struct Letto {
    MovimentoDaTrasferire movimento;
    journal::Difetto esame;
};

/// What a group's move had reached when it stopped.
struct Spostamento {
    std::vector<Letto> letti;
    std::vector<ChiaveMovimento> soloTestate; ///< headers without rows, which hold nothing back
    /// The movement whose own data were being read or written, if any.
    std::optional<ChiaveMovimento> inCorso;
    /// The movement being claimed, read, written, given its due dates or removed, if any: the one
    /// that an operating error struck.
    std::optional<ChiaveMovimento> alLavoro;
    /// How many of the group's movements were claimed, or were being claimed: the others were
    /// never read.
    std::size_t raggiunti = 0;
};

/// An error that comes from what a movement holds, not from the database at work: a value that
/// cannot be read, or that the journal's columns will not store as it is. The movement cannot move,
/// and the others go on. It is one only when it was raised while that movement's own header and
/// rows were read, or written into the journal and its balances: the same number raised by a table
/// that the due dates read is an operating error, and stops the run. So is a journal that has no
/// number left to give: every later movement would meet it too.
bool DelMovimento(const Error& errore, const Spostamento& spostamento) {
    const bool nonMemorizzabile =
        errore.number() == errors::textTooLong || errore.number() == errors::invalidNull;
    return spostamento.inCorso && !NumerazioneEsaurita(errore) &&
           (errore.isUnreadableValue() || nonMemorizzabile);
}

/// The header books the group's invoice, as RiferimentoDiMovimento reads it: a number that went
/// meanwhile to a movement of another invoice, or of none, is no longer the group's.
bool DellaFattura(const Record& testata, const GruppoDiMovimenti& gruppo) {
    const RiferimentoFattura riferimento = RiferimentoDiMovimento(testata);
    return riferimento.valido() && riferimento.fattura == gruppo.fattura &&
           !gruppo.riferimentoIlleggibile;
}

class Trasferimento {
public:
    Trasferimento(Context& context, const RichiestaTrasferimento& richiesta,
                  EsitoTrasferimento& esito)
        : context_{context}, db_{context.ggDb}, richiesta_{richiesta}, esito_{esito},
          origine_{TabelleDi(richiesta.origine)}, destinazione_{TabelleDi(richiesta.psArchivio)},
          traAnni_{!IsSi(LeggiVarGlob(context, "Coge.Azzera"))}, scadenze_{context, richiesta} {}

    void Esegui() {
        MovimentiSelezionati selezione;
        if (richiesta_.soloIMovimenti)
            selezione.gruppi.push_back(*richiesta_.soloIMovimenti);
        else
            selezione = RaggruppaPerFattura(Seleziona());
        const std::vector<Gruppo>& gruppi = selezione.gruppi;
        std::ranges::move(selezione.senzaChiave, std::back_inserter(esito_.difetti));
        if (gruppi.empty() && esito_.difetti.empty())
            esito_.psMsg = nessunMovimento;
        for (const Gruppo& gruppo : gruppi) {
            const std::size_t nominati = esito_.difetti.size();
            if (!GiaTrattenuto(gruppo)) {
                if (const ErrorLog errori = TrasferisciIntero(gruppo); !errori.empty())
                    Segnala(errori);
            }
            Ricorda(gruppo, nominati);
        }
        if (Memoria())
            Memoria()->AnnoVisto(richiesta_.piAnno);
    }

private:
    /// A selection reads at most so many parts of the year's numbers, so that its statement stays
    /// far below the bound values that a database takes, twice each for its two halves.
    static constexpr std::size_t partiLette = 32;

    /// The year's movements in the range, and the others of their invoices wherever they are, so
    /// that no invoice is cut by the bounds. Once the run has seen the year whole, only the parts
    /// of it that the run's memory still has to read are read, and the caller's invoice's
    /// movements whatever their numbers.
    TabrixRecordset Seleziona() {
        using Limiti = std::numeric_limits<int>;
        const std::optional<std::vector<std::pair<int, int>>> daLeggere =
            Memoria() ? Memoria()->DaLeggere(richiesta_.piAnno, partiLette) : std::nullopt;
        const std::vector<std::pair<int, int>> parti =
            daLeggere ? *daLeggere
                      : std::vector<std::pair<int, int>>{
                            {richiesta_.plNumRegDa > 0 ? richiesta_.plNumRegDa : Limiti::min(),
                             richiesta_.plNumRegA > 0 ? richiesta_.plNumRegA : Limiti::max()}};
        const bool ancheLaFattura = daLeggere && richiesta_.fattura.has_value();

        // A year taken without bounds takes each of its headers, whatever its number holds, so
        // that one whose key is no whole number is named, by the posting as by task 2.
        const bool annoSenzaLimiti =
            parti.size() == 1 && parti.front() == std::pair{Limiti::min(), Limiti::max()};
        std::vector<Value> valori;
        for (const auto& [primo, ultimo] : parti) {
            valori.emplace_back(richiesta_.piAnno);
            if (!annoSenzaLimiti)
                valori.insert(valori.end(), {primo, ultimo});
        }
        if (ancheLaFattura)
            valori.insert(valori.end(), {richiesta_.piAnno, richiesta_.fattura->anno,
                                         richiesta_.fattura->numRif});
        const auto sql = [numeroParti = parti.size(), annoSenzaLimiti,
                          ancheLaFattura](std::string_view alias) {
            std::vector<std::string> termini(
                numeroParti, annoSenzaLimiti ? concat(alias, ".Anno = ?")
                                             : concat(alias, ".Anno = ? AND ", alias,
                                                      ".NumReg >= ? AND ", alias, ".NumReg <= ?"));
            if (ancheLaFattura)
                termini.push_back(concat(alias, ".Anno = ? AND ", alias, ".AnnoFat = ? AND ", alias,
                                         ".NumRifFat = ?"));
            if (termini.empty())
                return std::string{"1 = 0"};
            return "((" + join(termini, ") OR (") + "))";
        };
        return MovimentiConLeFatture(db_, origine_.testate,
                                     {.sql = sql, .valori = std::move(valori)});
    }

    /// A range would leave movements unseen between those that it held.
    MemoriaDelGiro* Memoria() const {
        const bool annoIntero =
            richiesta_.plNumRegDa <= 0 && richiesta_.plNumRegA <= 0 && !richiesta_.soloIMovimenti;
        return annoIntero ? richiesta_.memoria : nullptr;
    }

    bool Nostra(const Gruppo& gruppo) const {
        return gruppo.fattura.numRif != 0 && gruppo.fattura == richiesta_.fattura;
    }

    /// A group with a movement that the run holds already stays, unless it is the caller's
    /// invoice. A movement of it that the run did not hold yet is new to it, and is named once,
    /// unread.
    bool GiaTrattenuto(const Gruppo& gruppo) {
        const MemoriaDelGiro* memoria = Memoria();
        if (!memoria || Nostra(gruppo))
            return false;
        const auto trattenuto = std::ranges::find_if(
            gruppo.movimenti, [&](ChiaveMovimento chiave) { return memoria->Trattenuto(chiave); });
        if (trattenuto == gruppo.movimenti.end())
            return false;
        for (const ChiaveMovimento chiave : gruppo.movimenti) {
            if (!memoria->Trattenuto(chiave))
                esito_.difetti.push_back(
                    TrattenutoCon(gruppo, NonLetto(gruppo, chiave), *trattenuto));
        }
        return true;
    }

    /// The run learns which of the group's movements stay, and which it has seen go or pass.
    void Ricorda(const Gruppo& gruppo, std::size_t nominati) {
        MemoriaDelGiro* memoria = Memoria();
        if (!memoria)
            return;
        const auto restano = std::span{esito_.difetti}.subspan(nominati);
        for (const ChiaveMovimento chiave : gruppo.movimenti) {
            if (std::ranges::find(restano, chiave, &journal::Difetto::chiave) != restano.end())
                memoria->Trattieni(chiave);
            else if (!memoria->Trattenuto(chiave) || Nostra(gruppo))
                memoria->Visto(chiave);
        }
    }

    void Segnala(const ErrorLog& errori) {
        esito_.piNerr += errori.count();
        esito_.psErr += errori.text();
        esito_.erroriScadenze.push_back(errori);
        if (db_.transactionDepth() == 0)
            MostraErroriScadenze(context_, errori);
    }

    /// The group moves in one transaction, or stays whole. Gives the errors of its schedules.
    ErrorLog TrasferisciIntero(const Gruppo& gruppo) {
        Spostamento spostamento;
        try {
            return Sposta(gruppo, spostamento);
        } catch (...) {
            // The group's transaction is undone by now, and the run's still stands.
            const Error errore = Error::current();
            if (!DelMovimento(errore, spostamento)) {
                esito_.movimentoDelGuasto = spostamento.alLavoro;
                throw;
            }
            Trattieni(gruppo, spostamento, *spostamento.inCorso,
                      journal::MotivoNonTrasferibile(errore));
            return {};
        }
    }

    ErrorLog Sposta(const Gruppo& gruppo, Spostamento& spostamento) {
        if (gruppo.riferimentoIlleggibile) {
            // Nobody can tell which invoice it books, so there is nothing to claim it with.
            journal::Difetto fermo = NonLetto(gruppo, gruppo.movimenti.front());
            fermo.motivi = {{.testo = journal::MotivoDelRiferimento(
                                 {.stato = RiferimentoFattura::Stato::NonValido,
                                  .campo = *gruppo.riferimentoIlleggibile})}};
            esito_.difetti.push_back(std::move(fermo));
            return {};
        }
        if (gruppo.trattenutoDa) {
            // Nothing of it is claimed or read: it stays whole whatever its movements hold.
            for (const ChiaveMovimento chiave : gruppo.movimenti) {
                journal::Difetto fermo = NonLetto(gruppo, chiave);
                fermo.motivi = {{.testo = concat("trattenuto con il movimento ",
                                                 *gruppo.trattenutoDa, " della stessa fattura")}};
                esito_.difetti.push_back(std::move(fermo));
            }
            return {};
        }
        Transaction transaction{context_};
        if (InContabilizzazioneAltrove(gruppo.fattura)) {
            ++esito_.inContabilizzazione;
            return {};
        }
        for (const ChiaveMovimento chiave : gruppo.movimenti) {
            ++spostamento.raggiunti;
            spostamento.inCorso = spostamento.alLavoro = chiave;
            Prendi(gruppo, chiave, spostamento);
        }
        spostamento.inCorso.reset();
        spostamento.alLavoro.reset();
        if (spostamento.letti.empty() && spostamento.soloTestate.empty())
            return {};
        if (std::optional<std::vector<journal::Difetto>> fermi = Fermi(spostamento)) {
            if (!fermi->empty())
                TrattieniCon(gruppo, spostamento, std::move(*fermi));
            return {};
        }

        // Each leaves the work archive as it reaches the journal: the further movements of an
        // invoice are looked for on both sides, and must be found on one only.
        ErrorLog errori;
        std::vector<int> numeri;
        journal::ProgressiviDellaTransazione progressivi{context_};
        journal::Insieme insieme;
        for (const Letto& letto : spostamento.letti)
            insieme.push_back(&letto.movimento);
        for (const Letto& letto : spostamento.letti) {
            spostamento.inCorso = spostamento.alLavoro = letto.movimento.chiave;
            numeri.push_back(richiesta_.pbSoloScadenze ? letto.movimento.chiave.numReg
                                                       : Copia(letto.movimento, progressivi));
            spostamento.inCorso.reset();
            errori.append(scadenze_.Registra(letto.movimento, numeri.back(), insieme));
            if (!richiesta_.pbSoloScadenze)
                Rimuovi(letto.movimento.chiave);
        }
        spostamento.alLavoro.reset();
        if (!errori.empty() || esito_.piNerr > 0)
            return errori;
        progressivi.Scrivi();
        if (SpostaLeTestate()) {
            for (const ChiaveMovimento chiave : spostamento.soloTestate)
                Rimuovi(chiave);
        }
        transaction.confirm();

        for (std::size_t posto = 0; posto < numeri.size(); ++posto)
            Annota(spostamento.letti[posto].movimento, numeri[posto]);
        return {};
    }

    void Annota(const MovimentoDaTrasferire& movimento, int numero) {
        esito_.plNumCont = numero;
        if (SpostaLeTestate())
            esito_.piAnnoCont = movimento.chiave.anno;
        if (FatturaDiMovimento(movimento.testata) == richiesta_.fattura)
            esito_.movimentoDellaFattura = ChiaveMovimento{movimento.chiave.anno, numero};
    }

    /// Claims the movement and reads it. Nothing is kept when it is here no more, or when its
    /// number went meanwhile to a movement of another invoice.
    void Prendi(const Gruppo& gruppo, ChiaveMovimento chiave, Spostamento& spostamento) {
        std::optional<Record> testata = db_.lockRow(origine_.testate, {chiave.anno, chiave.numReg});
        if (!testata || !DellaFattura(*testata, gruppo))
            return;
        TabrixRecordset righe = journal::LeggiRigheDelMovimento(db_, origine_, chiave);
        TabrixRecordset righeIva = journal::LeggiRigheIvaDelMovimento(db_, origine_, chiave);
        Causale causale = LeggiCausale(context_, testata->LeggiCampo("Causale"));
        journal::Difetto esame = journal::EsaminaMovimento(
            context_,
            {.testata = *testata, .righe = righe, .righeIva = righeIva, .causale = causale});
        if (righe.Vuoto() && righeIva.Vuoto()) {
            // A header alone is no movement; nor is it due to go before its date.
            if (!DopoLIntervallo(esame))
                spostamento.soloTestate.push_back(chiave);
            return;
        }
        spostamento.letti.push_back({.movimento = {chiave, std::move(*testata), std::move(righe),
                                                   std::move(righeIva), std::move(causale)},
                                     .esame = std::move(esame)});
    }

    bool InContabilizzazioneAltrove(ChiaveFattura fattura) {
        if (fattura.numRif == 0 || fattura == richiesta_.fattura)
            return false;
        const auto detentore = CercaLock(context_, LockDi(fattura));
        return detentore && sameText(detentore->gestione, GestioneLock::contabilizzazione);
    }

    /// The journal, whose movements the balances and the VAT registers count, takes none that they
    /// could not, and a movement dated after the interval is not yet due to move. The others of
    /// its invoice stay with it, whichever comes first: half an invoice in the journal would leave
    /// its customer's balance and due dates wrong, and mending the rest would have nothing to
    /// match. Gives the movements that keep the group where it is, each with its reason; none
    /// when it is wholly after the interval, and so simply not in it; no list when it moves.
    /// VAT rows without detail rows go nowhere, whatever the destination.
    std::optional<std::vector<journal::Difetto>> Fermi(const Spostamento& spostamento) const {
        std::vector<journal::Difetto> respinti;
        std::vector<journal::Difetto> successivi;
        for (const Letto& letto : spostamento.letti) {
            if (!letto.esame.motivi.empty() &&
                (ControllaIlGiornale() || letto.movimento.righe.Vuoto()))
                respinti.push_back(letto.esame);
            else if (DopoLIntervallo(letto.esame))
                successivi.push_back(letto.esame);
        }
        if (respinti.empty() && !successivi.empty() &&
            successivi.size() == spostamento.letti.size())
            return std::vector<journal::Difetto>{};
        for (journal::Difetto& successivo : successivi)
            successivo.motivi = {{.testo = "registrato dopo il " + richiesta_.finoAData->text()}};
        respinti.insert(respinti.end(), successivi.begin(), successivi.end());
        if (respinti.empty())
            return std::nullopt;
        return respinti;
    }

    bool ControllaIlGiornale() const {
        return richiesta_.psArchivio == Archivio::PrimaNota && !richiesta_.pbSoloScadenze;
    }

    bool DopoLIntervallo(const journal::Difetto& esame) const {
        return richiesta_.finoAData && esame.DataReg > *richiesta_.finoAData;
    }

    /// The movement that could not move keeps the rest of its group where it is.
    void Trattieni(const Gruppo& gruppo, const Spostamento& spostamento, ChiaveMovimento chiave,
                   const std::string& motivo) {
        const auto letto = std::ranges::find(spostamento.letti, chiave,
                                             [](const Letto& l) { return l.movimento.chiave; });
        journal::Difetto fermo =
            letto != spostamento.letti.end() ? letto->esame : NonLetto(gruppo, chiave);
        fermo.motivi = {{.testo = motivo}};
        TrattieniCon(gruppo, spostamento, {std::move(fermo)});
    }

    /// A movement of the group that was never read: no date or totals to show.
    journal::Difetto NonLetto(const Gruppo& gruppo, ChiaveMovimento chiave) const {
        return {.chiave = chiave,
                .fattura = gruppo.fattura,
                .decimali = context_.giDecMonetaDitta,
                .totaliNoti = false};
    }

    static journal::Difetto TrattenutoCon(const Gruppo& gruppo, journal::Difetto trattenuto,
                                          ChiaveMovimento primo) {
        trattenuto.fattura = gruppo.fattura;
        trattenuto.motivi = {{.testo = concat("trattenuto con il movimento ", primo.anno, "/",
                                              primo.numReg, " della stessa fattura")}};
        return trattenuto;
    }

    /// Names the movements that stop the group, then every other that stays with them: those
    /// read with what was read of them, and those that the group did not reach with nothing.
    void TrattieniCon(const Gruppo& gruppo, const Spostamento& spostamento,
                      std::vector<journal::Difetto> fermi) {
        const ChiaveMovimento primo = fermi.front().chiave;
        const auto nominato = [&](ChiaveMovimento chiave) {
            return std::ranges::find(fermi, chiave, &journal::Difetto::chiave) != fermi.end();
        };
        std::vector<journal::Difetto> trattenuti;
        for (const Letto& letto : spostamento.letti) {
            if (!nominato(letto.movimento.chiave))
                trattenuti.push_back(TrattenutoCon(gruppo, letto.esame, primo));
        }
        for (const ChiaveMovimento chiave : std::span{gruppo.movimenti}.subspan(
                 std::min(spostamento.raggiunti, gruppo.movimenti.size()))) {
            if (!nominato(chiave))
                trattenuti.push_back(TrattenutoCon(gruppo, NonLetto(gruppo, chiave), primo));
        }
        for (journal::Difetto& fermo : fermi) {
            fermo.fattura = gruppo.fattura;
            esito_.difetti.push_back(std::move(fermo));
        }
        std::ranges::move(trattenuti, std::back_inserter(esito_.difetti));
    }

    bool SpostaLeTestate() const { return richiesta_.pbCopiaTestata && !richiesta_.pbSoloScadenze; }

    /// Gives the number that the movement has in the destination.
    int Copia(const MovimentoDaTrasferire& movimento,
              journal::ProgressiviDellaTransazione& progressivi) {
        const ChiaveMovimento chiave = movimento.chiave;
        const int numero = richiesta_.pbCopiaTestata ? CopiaTestata(movimento) : chiave.numReg;

        CopiaRighe(movimento.righe, destinazione_.dettagli, numero);
        CopiaRighe(movimento.righeIva, destinazione_.iva, numero);
        if (richiesta_.psArchivio == Archivio::PrimaNota)
            progressivi.Aggiungi(movimento.causale, movimento.righe,
                                 movimento.testata.LeggiCampo<Date>("DataReg"));
        return numero;
    }

    int CopiaTestata(const MovimentoDaTrasferire& movimento) {
        const Numerazione numerazione{.anno = movimento.chiave.anno,
                                      .tabella = destinazione_.testate,
                                      .campo = "NumReg",
                                      .traAnni = traAnni_};
        int numero = ProssimoNumero(context_, numerazione);
        if (richiesta_.pbMantieniNumero)
            numero = std::max(numero, movimento.chiave.numReg);

        PendingRow testata = db_.NuovoRecord(destinazione_.testate);
        testata.CopiaRecord(movimento.testata).ScriviCampo("NumReg", numero);
        return UpdateNoKeyDoppia(context_, testata, numerazione);
    }

    void CopiaRighe(const TabrixRecordset& righe, const std::string& tabella, int numero) {
        for (const Record& riga : righe)
            db_.NuovoRecord(tabella).CopiaRecord(riga).ScriviCampo("NumReg", numero).Aggiorna();
    }

    void Rimuovi(ChiaveMovimento chiave) {
        CancellaRigheMov(context_, origine_.dettagli, chiave);
        CancellaRigheMov(context_, origine_.iva, chiave);
        if (richiesta_.pbCopiaTestata)
            CancellaRigheMov(context_, origine_.testate, chiave);
    }

    Context& context_;
    TabrixDatabase& db_;
    const RichiestaTrasferimento& richiesta_;
    EsitoTrasferimento& esito_;
    const TabelleMovimenti& origine_;
    const TabelleMovimenti& destinazione_;
    bool traAnni_;
    journal::ScadenzeDelTrasferimento scadenze_;
};

} // namespace

EsitoTrasferimento ContabMovPn(Context& context, const RichiestaTrasferimento& richiesta) {
    EsitoTrasferimento esito;
    try {
        Trasferimento{context, richiesta, esito}.Esegui();
    } catch (...) {
        const Error errore = Error::current();
        ++esito.piNerr;
        esito.psErr +=
            concat(" (ContabMovPn) Errore n°", errore.number(), " ", errore.description());
        esito.guasto = errore;
    }
    return esito;
}

TabrixRecordset MovimentiConLeFatture(TabrixDatabase& db, const std::string& testate,
                                      const CondizioneSuTestata& condizione) {
    const std::string sql = concat(
        "SELECT M.Anno, M.NumReg, M.AnnoFat, M.NumRifFat, M.DataReg FROM ", testate, " M WHERE ",
        condizione.sql("M"),
        " UNION SELECT M.Anno, M.NumReg, M.AnnoFat, M.NumRifFat, M.DataReg FROM ", testate,
        " I JOIN ", testate, " M ON M.AnnoFat = I.AnnoFat AND M.NumRifFat = I.NumRifFat WHERE ",
        condizione.sql("I"), " AND I.NumRifFat <> 0 ORDER BY 1, 2");
    std::vector<Value> valori = condizione.valori;
    valori.insert(valori.end(), condizione.valori.begin(), condizione.valori.end());
    return db.ApriRs(sql, std::span<const Value>{valori});
}

MovimentiSelezionati RaggruppaPerFattura(const TabrixRecordset& testate) {
    MovimentiSelezionati selezione;
    std::vector<GruppoDiMovimenti>& gruppi = selezione.gruppi;
    std::map<ChiaveFattura, std::size_t> dellaFattura;
    std::map<ChiaveFattura, std::string> fermate; ///< the first header without a key of each
    for (const Record& testata : testate) {
        const ChiaveScritta scritta = LeggiChiaveScritta(testata);
        if (!scritta.chiave) {
            const RiferimentoFattura riferimento = RiferimentoDiMovimento(testata);
            selezione.senzaChiave.push_back(
                {.chiaveScritta = scritta.testo,
                 .motivi = {{.testo = journal::MotivoDellaChiave(scritta)}},
                 .fattura = riferimento.fattura,
                 .totaliNoti = false});
            if (riferimento.stato == RiferimentoFattura::Stato::Fattura)
                fermate.try_emplace(riferimento.fattura, scritta.testo);
            continue;
        }
        const ChiaveMovimento chiave = *scritta.chiave;
        const RiferimentoFattura riferimento = RiferimentoDiMovimento(testata);
        if (!riferimento.valido()) {
            gruppi.push_back({.movimenti = {chiave}, .riferimentoIlleggibile = riferimento.campo});
            continue;
        }
        const ChiaveFattura fattura = riferimento.fattura;
        const auto [posto, nuovo] = dellaFattura.try_emplace(fattura, gruppi.size());
        if (nuovo || fattura.numRif == 0)
            gruppi.push_back({.fattura = fattura});
        gruppi[fattura.numRif == 0 ? gruppi.size() - 1 : posto->second].movimenti.push_back(chiave);
    }
    for (const auto& [fattura, scritta] : fermate) {
        if (const auto posto = dellaFattura.find(fattura); posto != dellaFattura.end())
            gruppi[posto->second].trattenutoDa = scritta;
    }
    return selezione;
}

void MemoriaDelGiro::Trattieni(ChiaveMovimento chiave) {
    visti_.erase(chiave);
    if (trattenuti_.insert(chiave).second)
        spans_.erase(chiave.anno);
}

void MemoriaDelGiro::Visto(ChiaveMovimento chiave) {
    const bool eraTrattenuto = trattenuti_.erase(chiave) > 0;
    if (!visti_.insert(chiave).second && !eraTrattenuto)
        return;
    // Only a movement among the held ones of its year can split a span.
    const auto dopo = trattenuti_.upper_bound(chiave);
    if (eraTrattenuto || (dopo != trattenuti_.end() && dopo->anno == chiave.anno))
        spans_.erase(chiave.anno);
}

void MemoriaDelGiro::AnnoVisto(int anno) {
    if (anniVisti_.insert(anno).second)
        spans_.erase(anno);
}

const MemoriaDelGiro::Spans& MemoriaDelGiro::SpansDi(int anno) const {
    const auto [posto, nuovo] = spans_.try_emplace(anno);
    Spans& spans = posto->second;
    if (!nuovo || !anniVisti_.contains(anno))
        return spans;
    for (auto trattenuto = trattenuti_.lower_bound({anno, std::numeric_limits<int>::min()});
         trattenuto != trattenuti_.end() && trattenuto->anno == anno; ++trattenuto) {
        if (!spans.empty()) {
            const auto visto = visti_.upper_bound({anno, spans.back().second});
            if (visto == visti_.end() || !(*visto < *trattenuto)) {
                spans.back().second = trattenuto->numReg;
                continue;
            }
        }
        spans.emplace_back(trattenuto->numReg, trattenuto->numReg);
    }
    return spans;
}

std::optional<std::vector<std::pair<int, int>>>
MemoriaDelGiro::DaLeggere(int anno, std::size_t quante) const {
    if (!anniVisti_.contains(anno))
        return std::nullopt;
    using Limiti = std::numeric_limits<int>;
    const Spans& spans = SpansDi(anno);
    // From the top down, so that the parts kept are the highest.
    std::vector<std::pair<int, int>> parti;
    long long sopra = static_cast<long long>(Limiti::max()) + 1;
    for (auto span = spans.rbegin(); span != spans.rend() && parti.size() < quante; ++span) {
        if (static_cast<long long>(span->second) + 1 < sopra)
            parti.emplace_back(span->second + 1, static_cast<int>(sopra - 1));
        sopra = span->first;
    }
    if (parti.size() < quante && sopra > Limiti::min())
        parti.emplace_back(Limiti::min(), static_cast<int>(sopra - 1));
    std::ranges::reverse(parti);
    return parti;
}

std::string RestaInArchivio(const journal::Difetto& difetto) {
    return difetto.testo() + "; resta nell'archivio di lavoro";
}

} // namespace vatrel
