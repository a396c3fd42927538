#include "services/locks.h"
#include "support/company.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

RichiestaLock invoice(const std::string& gestione = GestioneLock::contabilizzazione) {
    return {
        .chiave = {TipoLock::fattura, 2026, 7}, .psOggetto = "La fattura", .psGestione = gestione};
}

Lock take(Desk& desk, const RichiestaLock& request = invoice()) {
    return BloccaRecord(desk.context, request).lock.value();
}

class Locks : public OnBothEngines {
protected:
    Rows held() { return anna.rows("SELECT Utente, Gestione, Stato FROM LockGest"); }

    Company anna{GetParam()};
    std::unique_ptr<Desk> bruno = anna.anotherDesk();
};
RUN_ON_BOTH_ENGINES(Locks);

TEST_P(Locks, OthersSeeTheHolderAndItsStageUntilTheLockEnds) {
    RichiestaLock request = invoice();
    request.padre = {"T", 2025, 3};
    {
        Lock lock = take(anna, request);
        EXPECT_EQ(bruno->row("SELECT Tipo, Anno, NumReg, Utente, Stato, Gestione, Varie, PadreTipo,"
                             " PadreAnno, PadreNumReg FROM LockGest WHERE Ora IS NOT NULL"),
                  "F|2026|7|ANNA|0|4||T|2025|3");
        lock.ScriviStato(StatoLock::fineMovimenti);

        const TentativoLock refused = BloccaRecord(bruno->context, invoice("7"));
        EXPECT_EQ(refused.esito, EsitoLock::InUso);
        EXPECT_EQ(refused.detentore.utente, "ANNA");
        EXPECT_EQ(refused.detentore.gestione, "4");
        EXPECT_EQ(refused.detentore.stato, "2");

        EXPECT_EQ(BloccaRecord(anna.context, request).esito, EsitoLock::InUso);
        request.piStessoUtente = true;
        EXPECT_EQ(BloccaRecord(anna.context, request).esito, EsitoLock::StessoUtente);
        EXPECT_EQ(BloccaRecord(bruno->context, request).esito, EsitoLock::InUso);
    }
    EXPECT_FALSE(CercaLock(bruno->context, request.chiave));
    EXPECT_THAT(bruno->user.messages, IsEmpty());
}

TEST_P(Locks, TheRefusalNamesTheHolderAndTheWayToUnlock) {
    RichiestaLock request = invoice();
    request.piMessaggio = true;
    for (const char* gestione : {"f", "0", "4"}) {
        const Lock lock = take(anna, invoice(gestione));
        EXPECT_FALSE(BloccaRecord(bruno->context, request).lock);
    }
    EXPECT_THAT(bruno->user.messages,
                ElementsAre("La fattura (anno: 2026 - Num.: 7) è in uso da:\r\nANNA\r\n"
                            "Impossibile effettuare variazioni\r\n"
                            "Se nessuno lo sta usando sbloccare con l'utility: \r\n"
                            "Gestione Fatture Interrotte",
                            EndsWith("Gestione Evasione Ddt in fattura: Interrotta"),
                            EndsWith("\r\nGestione ")));
}

// A record that no longer meets the job's condition is never held, nor is anybody told of it; one
// held by somebody else is named as always, whatever it meets.
TEST_P(Locks, ARecordThatNoLongerMeetsTheConditionIsNotLocked) {
    anna.insert("TabEseCoge", {{"Anno", 2026}});
    const auto meeting = [](int year) {
        RichiestaLock request = invoice();
        request.piMessaggio = true;
        request.soloSe = CondizioneLock{.sql = "EXISTS (SELECT 1 FROM TabEseCoge WHERE Anno = ?)",
                                        .valori = {year}};
        return request;
    };
    const TentativoLock unmet = BloccaRecord(anna.context, meeting(2027));
    EXPECT_EQ(unmet.esito, EsitoLock::Escluso);
    EXPECT_FALSE(unmet.lock);
    EXPECT_THAT(held(), IsEmpty());

    std::optional<Lock> met = BloccaRecord(anna.context, meeting(2026)).lock;
    ASSERT_TRUE(met);
    EXPECT_EQ(bruno->row("SELECT Tipo, Anno, NumReg, Utente, Stato, Gestione, Varie, PadreTipo,"
                         " PadreAnno, PadreNumReg FROM LockGest WHERE Ora IS NOT NULL"),
              "F|2026|7|ANNA|0|4|||0|0");
    const TentativoLock refused = BloccaRecord(bruno->context, meeting(2027));
    EXPECT_EQ(refused.esito, EsitoLock::InUso);
    EXPECT_EQ(refused.detentore.utente, "ANNA");
    met.reset();
    EXPECT_THAT(held(), IsEmpty());
    EXPECT_THAT(anna.user.messages, IsEmpty());
    EXPECT_THAT(bruno->user.messages, ElementsAre(StartsWith("La fattura (anno: 2026 - Num.: 7) è"
                                                             " in uso da:\r\nANNA")));
}

TEST_P(Locks, TheLoserOfARaceLeavesTheWinnersRowAlone) {
    std::optional<Lock> winner;
    bruno->watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Write && !winner)
            winner = take(anna);
    };
    RichiestaLock request = invoice("7");
    request.piMessaggio = true;

    const TentativoLock lost = BloccaRecord(bruno->context, request);
    EXPECT_EQ(lost.esito, EsitoLock::InUso);
    EXPECT_EQ(lost.detentore.utente, "ANNA");
    EXPECT_THAT(held(), ElementsAre("ANNA|4|0"));
    EXPECT_THAT(bruno->user.messages,
                ElementsAre(StartsWith("La fattura (anno: 2026 - Num.: 7) è in uso da:\r\nANNA")));
}

// The holder may be done before the loser can tell who it was: the record is then free to take.
TEST_P(Locks, AHolderGoneBeforeItIsNamedLeavesTheRecordToTakeAgain) {
    const std::unique_ptr<Desk> carla = anna.anotherDesk("CARLA");
    const struct {
        const char* name;
        int gone;       ///< look-ups that find the holder gone; one is back at each take in between
        bool keptAfter; ///< after the last, another user takes the record for good
        EsitoLock outcome;
        Rows messages;
        Rows held;
    } cases[] = {
        {"once", 1, false, EsitoLock::Ottenuto, {}, {"BRUNO|7|0"}},
        {"three times", 3, false, EsitoLock::Ottenuto, {}, {"BRUNO|7|0"}},
        {"and another user takes it",
         1,
         true,
         EsitoLock::InUso,
         {"La fattura (anno: 2026 - Num.: 7) è in uso da:\r\nCARLA\r\n"
          "Impossibile effettuare variazioni\r\n"
          "Se nessuno lo sta usando sbloccare con l'utility: \r\nGestione "},
         {"CARLA|4|0"}},
        {"at every take",
         1000,
         false,
         EsitoLock::Conflitto,
         {"La fattura è in uso\r\nImpossibile effettuare variazioni"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Lock> holder = take(anna);
        std::optional<Lock> kept;
        int gone = 0;
        bruno->watcher = [&](const Step& step) {
            if (step.kind == Step::Kind::Write && !holder && gone < c.gone)
                holder = take(anna);
            else if (step.kind == Step::Kind::Write && !holder && c.keptAfter && !kept)
                kept = take(*carla);
            if (step.kind == Step::Kind::Query && holder && gone < c.gone) {
                holder.reset();
                ++gone;
            }
        };
        bruno->user.messages.clear();
        RichiestaLock request = invoice("7");
        request.piMessaggio = true;

        TentativoLock tentativo = BloccaRecord(bruno->context, request);
        bruno->watcher = {};
        EXPECT_EQ(tentativo.esito, c.outcome);
        EXPECT_EQ(bruno->user.messages, c.messages);
        EXPECT_EQ(held(), c.held);
    }
    // Nor does the retrying caller show a box, for its own record or any other.
    std::optional<Lock> holder = take(anna, {.chiave = {TipoLock::movimentoArchivio, 2026, 3}});
    bruno->watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Query)
            holder.reset();
    };
    bruno->user.messages.clear();
    ErrorLog errors;
    EXPECT_TRUE(BloccaConRiprova(bruno->context,
                                 {.chiave = {TipoLock::movimentoArchivio, 2026, 3},
                                  .psOggetto = "Il movimento",
                                  .psGestione = GestioneLock::trasferimento},
                                 errors));
    EXPECT_THAT(bruno->user.messages, IsEmpty());
}

// Whether the holder was gone at every look-up or wrote no name, the box names somebody.
TEST_P(Locks, AHolderWithoutANameIsAnotherUser) {
    std::optional<Lock> holder;
    bruno->watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Write && !holder)
            holder = take(anna);
        if (step.kind == Step::Kind::Query && holder)
            holder.reset();
    };
    ErrorLog errors;
    bruno->user.answers = {2};
    EXPECT_FALSE(BloccaConRiprova(bruno->context, invoice(), errors));
    bruno->watcher = {};
    holder.reset();

    anna.insert("LockGest", {{"Tipo", TipoLock::fattura},
                             {"Anno", 2026},
                             {"NumReg", 7},
                             {"Utente", ""},
                             {"Stato", "0"},
                             {"Gestione", GestioneLock::contabilizzazione}});
    bruno->user.answers = {2};
    EXPECT_FALSE(BloccaConRiprova(bruno->context, invoice(), errors));
    EXPECT_EQ(bruno->user.messages, Rows(2, "La fattura rif.2026/7 in uso da un altro utente"));
    EXPECT_TRUE(errors.empty());
}

TEST_P(Locks, ARetryStoresTheCallersOwnJobAndEsciGivesUp) {
    std::optional<Lock> first = take(anna);
    ErrorLog errors;
    bruno->user.answers = {1, 2};
    EXPECT_FALSE(BloccaConRiprova(bruno->context, invoice("7"), errors));
    EXPECT_EQ(bruno->user.messages, Rows(2, "La fattura rif.2026/7 in uso da ANNA"));

    bruno->user.answers = {1};
    bruno->user.whileBoxIsOpen = [&] { first.reset(); };
    const auto second = BloccaConRiprova(bruno->context, invoice("7"), errors);
    EXPECT_THAT(held(), ElementsAre("BRUNO|7|0"));
    EXPECT_TRUE(errors.empty());
}

TEST_P(Locks, AFailureReachesTheCallerWithItsNumberAndText) {
    anna.watcher = [](const Step& step) {
        if (step.kind == Step::Kind::Write)
            throw Error{3000, "disco pieno"};
    };
    ErrorLog errors;
    EXPECT_FALSE(BloccaConRiprova(anna.context, invoice(), errors));
    EXPECT_EQ(errors.text(),
              "Errore n°3000 : La fattura n.rif 7 anno 2026 errore nel loccaggio: disco pieno");
    EXPECT_THAT(anna.user.messages, IsEmpty());

    RichiestaLock request = invoice();
    request.piMessaggio = true;
    EXPECT_EQ(BloccaRecord(anna.context, request).esito, EsitoLock::Errore);
    EXPECT_THAT(anna.user.messages, ElementsAre(HasSubstr("Errore(3000): disco pieno")));
}

TEST_P(Locks, TheReleaseStandsOrFallsWithTheTransaction) {
    const auto finish = [&](Lock& lock) {
        Transaction transaction{anna.context};
        lock.ScriviStato(StatoLock::fineScadenze);
        anna.insert("TabEseCoge", {{"Anno", 2026}});
        lock.SbloccaEConferma(transaction);
    };
    for (const int failingStep : {1, 3, 4}) { // the stage, the deletion, the commit
        {
            Lock lock = take(anna);
            anna.watcher = failOnWrite(failingStep);
            EXPECT_NE(errorOf([&] { finish(lock); }), 0);
            EXPECT_THAT(held(), ElementsAre("ANNA|4|0"));
            EXPECT_EQ(anna.count("TabEseCoge"), 0);
        }
        EXPECT_THAT(held(), IsEmpty());
    }

    // The same user's next lock, taken within the second, is not the finished one's to delete.
    std::optional<Lock> lock = take(anna);
    finish(*lock);
    const Lock next = take(anna);
    lock.reset();
    EXPECT_THAT(held(), ElementsAre("ANNA|4|0"));
    EXPECT_EQ(bruno->count("TabEseCoge"), 1);
}

TEST_P(Locks, AnInterruptedJobLeavesItsRowOnceItHasAskedTo) {
    {
        Lock lock = take(anna);
        lock.Trattieni();
        lock.ScriviStato(StatoLock::inizioMovimenti);
        const Lock moved = std::move(lock);
    }
    EXPECT_THAT(held(), ElementsAre("ANNA|4|1"));
}

TEST_P(Locks, ALockThatWasClearedIsNoticedAndSparesTheNewHolder) {
    Lock lost = take(anna);
    bruno->db().EseguiSql("DELETE FROM LockGest");
    const Lock current = take(*bruno);

    EXPECT_EQ(errorOf([&] { lost.ScriviStato(StatoLock::inizioMovimenti); }), errors::rowGone);
    EXPECT_EQ(errorOf([&] {
                  Transaction transaction{anna.context};
                  lost.SbloccaEConferma(transaction);
              }),
              errors::rowGone);
    lost.SbloccaRecord();
    EXPECT_THAT(held(), ElementsAre("BRUNO|4|0"));
}

TEST_P(Locks, TakingAnothersPlaceReleasesItAndAReleaseNeverFails) {
    RichiestaLock other = invoice("A");
    other.chiave.numReg = 8;
    Lock lock = take(anna);
    lock = take(anna, other);
    EXPECT_THAT(held(), ElementsAre("ANNA|A|0"));

    anna.watcher = failOnStatement("DELETE FROM LockGest");
    lock.SbloccaRecord();
    EXPECT_THAT(held(), ElementsAre("ANNA|A|0"));
}

} // namespace
} // namespace vatrel::testing

namespace vatrel::testing {
namespace {

// Whichever way a caller names its record, the box that offers to try again gives its number.
TEST_P(Locks, TheBoxThatOffersARetryNamesTheRecordWithItsNumber) {
    struct Case {
        RichiestaLock request;
        std::string box;
    };
    const std::vector<Case> cases{
        {{.chiave = {TipoLock::movimentoArchivio, 2026, 15}, .psOggetto = "Il Movimento "},
         "Il Movimento 2026/15 in uso da ANNA"},
        {{.chiave = {TipoLock::movimentoPrimaNota, 2025, 3}, .psOggetto = "Il movimento"},
         "Il movimento 2025/3 in uso da ANNA"},
        {{.chiave = {TipoLock::fattura, 2026, 7}, .psOggetto = "La fattura "},
         "La fattura rif.2026/7 in uso da ANNA"},
        {{.chiave = {TipoLock::fattura, 2026, 7},
          .psOggetto = "La fattura ",
          .psNumero = "03/06/2026 rif.2026/7"},
         "La fattura 03/06/2026 rif.2026/7 in uso da ANNA"},
    };
    for (const auto& [request, box] : cases) {
        SCOPED_TRACE(box);
        Lock held = take(anna, {.chiave = request.chiave});
        ErrorLog errors;
        bruno->user.messages.clear();
        bruno->user.answers = {1, 2};
        EXPECT_FALSE(BloccaConRiprova(bruno->context, request, errors));
        EXPECT_EQ(bruno->user.messages, Rows(2, box));
        EXPECT_TRUE(errors.empty());
    }
}

// A caller's name for its record may end in a blank; the log of a failure holds it once.
TEST_P(Locks, AFailureNamesTheRecordWithoutAnEmptyWord) {
    anna.watcher = [](const Step& step) {
        if (step.kind == Step::Kind::Write)
            throw Error{3000, "disco pieno"};
    };
    ErrorLog errors;
    EXPECT_FALSE(BloccaConRiprova(anna.context,
                                  {.chiave = {TipoLock::movimentoArchivio, 2026, 15},
                                   .psOggetto = "Il Movimento ",
                                   .psGestione = GestioneLock::trasferimento},
                                  errors));
    EXPECT_EQ(errors.text(),
              "Errore n°3000 : Il Movimento n.rif 15 anno 2026 errore nel loccaggio: disco pieno");
}

} // namespace
} // namespace vatrel::testing
