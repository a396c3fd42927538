#include "dialogs/transfer_run.h"
#include "journal/transfer.h"
#include "services/locks.h"
#include "support/movements.h"

#include <gmock/gmock.h>

#include <map>

namespace vatrel::testing {
namespace {

using ledger::deduction;
using ledger::sale;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class TransferRun : public OnBothEngines {
protected:
    TransferRun() { ledger::addTables(company); }

    void add(const ledger::Movement& movement) { ledger::add(company, movement); }

    /// Gives the messages of the run.
    Rows transfer(const RichiestaAggiornaMov& request = {"15/03/2026"_date}) {
        AggiornaMov(company.context, request);
        EXPECT_FALSE(company.user.busy || company.user.progressOpen);
        return std::exchange(company.user.messages, {});
    }

    Rows waiting() { return company.rows("SELECT NumReg FROM MovPnTesFatt ORDER BY 1"); }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(TransferRun);

TEST_P(TransferRun, MovesEveryYearUpToTheDateUnderTheMovementsLock) {
    for (const auto& [number, date] :
         {std::pair{9, "31/12/2025"_date}, {3, "16/03/2026"_date}, {20, "15/03/2026"_date}}) {
        ledger::Movement movement = sale(number);
        movement.date = date;
        add(movement);
    }
    EXPECT_THAT(transfer({Date{}}), ElementsAre("Non ci sono movimenti nell'intervallo"));

    const auto other = company.anotherDesk();
    Rows locks;
    bool flushed = false;
    company.watcher = [&](const Step& step) {
        flushed = step.kind == Step::Kind::Flush;
        if (step.kind == Step::Kind::Commit)
            locks.push_back(other->row("SELECT Tipo, Anno, NumReg, Gestione FROM LockGest"));
    };
    EXPECT_THAT(transfer({"15/03/2026"_date, true}), IsEmpty());

    EXPECT_TRUE(flushed);
    EXPECT_THAT(locks, ElementsAre("T|2025|9|A", "T|2026|20|A"));
    EXPECT_THAT(company.rows("SELECT Anno, NumReg FROM MovPnTes ORDER BY 1"),
                ElementsAre("2025|9", "2026|20"));
    EXPECT_THAT(waiting(), ElementsAre("3"));
    EXPECT_EQ(company.user.progressTotal, 2);
    EXPECT_EQ(company.user.progressDone, 2);
    EXPECT_EQ(company.count("LockGest"), 0);
}

TEST_P(TransferRun, AFailedMovementIsReportedAndKeepsTheRestOfItsInvoice) {
    ledger::Movement broken = sale(1, 7);
    broken.payment = "TR2";
    add(broken);
    add(deduction(2, 7, "ANT", 22_cur));
    add(sale(3, 8));
    company.db().EseguiSql("UPDATE Pagamenti SET Periodicita = '?'");

    // The error, then each movement that stays with its invoice.
    EXPECT_THAT(
        transfer(),
        ElementsAre(HasSubstr("Errori nel calcolo scadenze: "),
                    AllOf(HasSubstr("Movimento 2026/1 della fattura rif.2026/7 non trasferito"),
                          HasSubstr("Rata senza data"),
                          EndsWith("Rimasti nell'archivio di lavoro: \r\n"
                                   "Movimento 2026/1 della fattura rif.2026/7 non trasferito:"
                                   " errore nel calcolo delle scadenze; resta nell'archivio di"
                                   " lavoro\r\n"
                                   "Movimento 2026/2 della fattura rif.2026/7 non trasferito:"
                                   " errore nel calcolo delle scadenze; resta nell'archivio di"
                                   " lavoro\r\n"))));
    EXPECT_THAT(waiting(), ElementsAre("1", "2"));
    EXPECT_EQ(company.count("LockGest"), 0);

    company.db().EseguiSql("UPDATE Pagamenti SET Periodicita = 'M'");
    EXPECT_THAT(transfer(), IsEmpty());
    EXPECT_THAT(company.rows("SELECT ImportoScad FROM Scadenze WHERE NumProt = 7"),
                ElementsAre("50.00", "50.00"));
}

TEST_P(TransferRun, NamesWhatTheJournalMayNotTakeAndKeepsTheRestOfItsInvoiceWithIt) {
    add(sale(1));
    ledger::Movement unbalanced = sale(2, 7);
    unbalanced.entries[0].amount = 122.01_cur;
    add(unbalanced);
    add(deduction(3, 7, "ANT", 22_cur));
    add({.number = 4, .causal = "", .entries = {{ledger::bank, "D", 5_cur}, {{}, "A", 5_cur}}});
    add(sale(5));
    // The refused movement of an invoice may come after a sound one: that waits as well.
    add(sale(6, 8));
    ledger::Movement dateless = deduction(7, 8, "ANT", 22_cur);
    add(dateless);
    company.db().EseguiSql("UPDATE MovPnTesFatt SET DataReg = NULL WHERE NumReg = 7");

    // No error of the run's: the refused movement of each invoice first, then those held with it.
    EXPECT_THAT(transfer(), ElementsAre("(trasferimento movimenti) Rimasti nell'archivio di"
                                        " lavoro: \r\n"
                                        "Movimento 2026/2 del 15/03/2026 non quadra:"
                                        " dare 122,01, avere 122,00;"
                                        " resta nell'archivio di lavoro\r\n"
                                        "Movimento 2026/3 del 15/03/2026 trattenuto con il"
                                        " movimento 2026/2 della stessa fattura:"
                                        " dare 22,00, avere 22,00;"
                                        " resta nell'archivio di lavoro\r\n"
                                        "Movimento 2026/4 del 15/03/2026 senza"
                                        " causale, riga 2 senza conto: dare 5,00, avere 5,00;"
                                        " resta nell'archivio di lavoro\r\n"
                                        "Movimento 2026/7 senza data: dare 22,00, avere 22,00;"
                                        " resta nell'archivio di lavoro\r\n"
                                        "Movimento 2026/6 del 15/03/2026 trattenuto con il"
                                        " movimento 2026/7 della stessa fattura:"
                                        " dare 122,00, avere 122,00;"
                                        " resta nell'archivio di lavoro\r\n"));
    EXPECT_THAT(waiting(), ElementsAre("2", "3", "4", "6", "7"));
    EXPECT_EQ(company.count("MovPnTes"), 2);
    EXPECT_EQ(company.count("LockGest"), 0);

    // Mended by hand, it goes with the rest of its invoice; the other is named again.
    company.db().EseguiSql(
        "UPDATE MovPnDettFatt SET Importo = 122 WHERE NumReg = 2 AND RigReg = 1");
    EXPECT_THAT(transfer(), ElementsAre(AllOf(HasSubstr("Movimento 2026/4 del 15/03/2026 senza"),
                                              Not(HasSubstr("2026/2")))));
    EXPECT_THAT(waiting(), ElementsAre("4", "6", "7"));
    EXPECT_EQ(company.count("MovPnTes"), 4);
}

TEST_P(TransferRun, AnInvoiceWithAMovementAfterTheDateWaitsWholeAndIsNamed) {
    add(sale(1, 7));
    ledger::Movement later = deduction(2, 7, "ANT", 22_cur);
    later.date = "16/03/2026"_date;
    add(later);
    // Wholly after the date, an invoice is simply not in the interval.
    ledger::Movement next = sale(3, 8);
    next.date = "20/03/2026"_date;
    add(next);
    add(sale(4, 9));

    EXPECT_THAT(transfer(), ElementsAre("(trasferimento movimenti) Rimasti nell'archivio di"
                                        " lavoro: \r\n"
                                        "Movimento 2026/2 del 16/03/2026 registrato dopo il"
                                        " 15/03/2026: dare 22,00, avere 22,00;"
                                        " resta nell'archivio di lavoro\r\n"
                                        "Movimento 2026/1 del 15/03/2026 trattenuto con il"
                                        " movimento 2026/2 della stessa fattura:"
                                        " dare 122,00, avere 122,00;"
                                        " resta nell'archivio di lavoro\r\n"));
    EXPECT_THAT(waiting(), ElementsAre("1", "2", "3"));
    EXPECT_EQ(company.count("LockGest"), 0);

    EXPECT_THAT(transfer({"16/03/2026"_date}), IsEmpty());
    EXPECT_THAT(waiting(), ElementsAre("3"));
}

TEST_P(TransferRun, AMovementThatCannotMoveKeepsItsWholeInvoiceAndTheRunGoesOn) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    add(sale(3, 8));
    // The customer's credits are as high as an amount goes: the advance would take them beyond.
    company.insert("PdcProg", {{"Anno", 2026},
                               {"PartTipo", TipoPartita::cliente},
                               {"CoPartGruppo", accounts::customer.gruppo},
                               {"CoPartMastro", accounts::customer.mastro},
                               {"CoPartConto", accounts::customer.conto},
                               {"ProgrAvere", 922'337'203'685'470_cur}});

    const Rows messages = transfer();

    ASSERT_EQ(messages.size(), 1U);
    EXPECT_THAT(messages[0], AllOf(HasSubstr("Rimasti nell'archivio di lavoro"),
                                   HasSubstr("Movimento 2026/2 del 15/03/2026 non trasferibile"
                                             " (Overflow)"),
                                   HasSubstr("Movimento 2026/1 del 15/03/2026 trattenuto con il"
                                             " movimento 2026/2 della stessa fattura"),
                                   Not(HasSubstr("Errori"))));
    EXPECT_THAT(waiting(), ElementsAre("1", "2"));
    EXPECT_THAT(company.rows("SELECT NumRifFat FROM MovPnTes"), ElementsAre("8"));
    EXPECT_EQ(company.count("LockGest"), 0);
}

TEST_P(TransferRun, GivingUpOnAMovementInUseMovesNoneOfItsInvoice) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    add(sale(3, 8));
    const auto other = company.anotherDesk();
    const TentativoLock held = BloccaRecord(other->context, {.chiave = {"T", 2026, 2}});

    const std::string inUse = "Il Movimento 2026/2 della fattura rif.2026/7 in uso da BRUNO";
    const std::string leftBehind =
        "Movimento 2026/1 della fattura rif.2026/7 non trasferito: trasferimento interrotto; resta"
        " nell'archivio di lavoro\r\n"
        "Movimento 2026/3 della fattura rif.2026/8 non trasferito: trasferimento interrotto; resta"
        " nell'archivio di lavoro\r\n";
    company.user.answers = {2};
    // The box says where the run stopped, and names each movement that it left behind.
    EXPECT_THAT(transfer(),
                ElementsAre(inUse, "(trasferimento movimenti) Rimasti nell'archivio di lavoro:"
                                   " \r\n" +
                                       inUse +
                                       ": trasferimento interrotto a questo movimento; resta"
                                       " nell'archivio di lavoro\r\n" +
                                       leftBehind));
    EXPECT_THAT(waiting(), ElementsAre("1", "2", "3"));
    EXPECT_EQ(company.row("SELECT Utente FROM LockGest"), "BRUNO");

    // The closing box names the holder that the user gave up on, though that one has gone since.
    company.user.answers = {2};
    company.user.whileBoxIsOpen = [&] { other->db().EseguiSql("DELETE FROM LockGest"); };
    EXPECT_THAT(transfer(), ElementsAre(inUse, HasSubstr(inUse + ": trasferimento interrotto")));
    EXPECT_EQ(company.count("LockGest"), 0);

    // A lock that cannot be written ends the run there as well, and the box says so.
    company.user.whileBoxIsOpen = {};
    company.watcher = failOnStatement("INSERT INTO LockGest");
    EXPECT_THAT(transfer(),
                ElementsAre(AllOf(StartsWith("(trasferimento movimenti) Errori: \r\n"),
                                  HasSubstr("errore nel loccaggio"),
                                  EndsWith("Rimasti nell'archivio di lavoro: \r\n"
                                           "Movimento 2026/1 della fattura rif.2026/7 non"
                                           " trasferito: trasferimento interrotto a questo"
                                           " movimento; resta nell'archivio di lavoro\r\n"
                                           "Movimento 2026/2 della fattura rif.2026/7 non"
                                           " trasferito: trasferimento interrotto; resta"
                                           " nell'archivio di lavoro\r\n"
                                           "Movimento 2026/3 della fattura rif.2026/8 non"
                                           " trasferito: trasferimento interrotto; resta"
                                           " nell'archivio di lavoro\r\n"))));
    EXPECT_THAT(waiting(), ElementsAre("1", "2", "3"));
}

TEST_P(TransferRun, ReadsEachMovementOfAnInvoiceOnce) {
    for (const int number : {1, 2, 3}) {
        ledger::Movement movement = deduction(number, 7, "ANT", 22_cur);
        add(movement);
    }
    std::map<std::string, int> reads;
    company.watcher = [&](const Step& step) {
        if (step.kind != Step::Kind::Query)
            return;
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt"})
            if (containsText(step.sql, concat("FROM ", table, " ")) ||
                containsText(step.sql, concat("FROM \"", table, "\"")))
                ++reads[table];
    };

    EXPECT_THAT(transfer(), IsEmpty());

    // The selection, then each header under its lock; each movement's rows.
    EXPECT_EQ(reads["MovPnTesFatt"], 4);
    EXPECT_EQ(reads["MovPnDettFatt"], 3);
    EXPECT_THAT(waiting(), IsEmpty());
}

// A run books all its movements under one version of each causal, read once.
TEST_P(TransferRun, ReadsEachCausalOnceARun) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    add(sale(3, 8));
    add(sale(4));
    std::map<std::string, int> reads;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Query && containsText(step.sql, "FROM Causali WHERE"))
            ++reads[step.parameters.front().text()];
    };

    EXPECT_THAT(transfer(), IsEmpty());

    EXPECT_EQ(reads, (std::map<std::string, int>{{"ANT", 1}, {"FV", 1}}));
    EXPECT_THAT(waiting(), IsEmpty());
}

TEST_P(TransferRun, FlushesHoweverItEndsAndAFailedFlushHidesNoError) {
    ledger::Movement broken = sale(1);
    broken.entries[0].fields = {{"ContoPartita", "0404"}};
    add(broken);
    add(sale(2));
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Flush)
            throw Error{errors::databaseFailure, "disco pieno"};
        if (step.kind == Step::Kind::Query && containsText(step.sql, "MovPnTesFatt") &&
            !company.user.messages.empty())
            throw Error{errors::databaseFailure, "lettura fallita"};
    };

    // The journal holds back a movement whose customer the chart lacks before its schedule.
    EXPECT_THAT(transfer(),
                ElementsAre(HasSubstr("disco pieno"),
                            AllOf(HasSubstr("Rimasti nell'archivio di lavoro"),
                                  HasSubstr("Movimento 2026/1 del 15/03/2026 riga 1 con conto"
                                            " 01-03-0404 che il piano dei conti non ha"))));
}

TEST_P(TransferRun, WaitsForAMovementInUseForAsLongAsTheUserLikes) {
    add(sale(1));
    add(sale(2));
    const auto other = company.anotherDesk();
    TentativoLock held = BloccaRecord(other->context, {.chiave = {"T", 2026, 1}});

    company.user.answers = {1, 2};
    EXPECT_THAT(transfer(), ElementsAre("Il Movimento 2026/1 in uso da BRUNO", HasSubstr("BRUNO"),
                                        HasSubstr("Movimento 2026/1 in uso da BRUNO")));
    EXPECT_THAT(waiting(), ElementsAre("1", "2"));
    EXPECT_EQ(company.row("SELECT Utente FROM LockGest"), "BRUNO");

    // Meanwhile the movement is transferred, and its number given to one that is not due yet.
    company.user.answers = {1};
    company.user.whileBoxIsOpen = [&] {
        (void)ContabMovPn(other->context, {.piAnno = 2026, .plNumRegA = 1});
        ledger::Movement later = sale(1);
        later.date = "01/04/2026"_date;
        ledger::add(*other, later);
        held.lock.reset();
    };
    EXPECT_EQ(transfer().size(), 1U);
    EXPECT_THAT(waiting(), ElementsAre("1"));
    EXPECT_EQ(company.count("MovPnTes"), 2);
}

TEST_P(TransferRun, SaysOnceThatAnInvoiceIsStillBeingPosted) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    const TentativoLock posting = BloccaRecord(
        company.context, {.chiave = {"F", 2026, 7}, .psGestione = GestioneLock::contabilizzazione});

    // A pass-over, not an error: listed with what stays, each movement once.
    EXPECT_THAT(transfer(), ElementsAre("(trasferimento movimenti) Rimasti nell'archivio di"
                                        " lavoro: \r\nMovimento 2026/1 della fattura rif.2026/7"
                                        " non trasferito: la fattura è ancora in"
                                        " contabilizzazione; resta nell'archivio di lavoro\r\n"
                                        "Movimento 2026/2 della fattura rif.2026/7 non trasferito:"
                                        " la fattura è ancora in contabilizzazione; resta"
                                        " nell'archivio di lavoro\r\n"));
    EXPECT_THAT(waiting(), ElementsAre("1", "2"));
}

// A busy server, like any operating error, ends the run as it ends the posting: the invoice at
// which it struck is undone, its locks go, and the error keeps its own number. It is named by the
// movement whose rows were being read or written, and listed first among what stays.
TEST_P(TransferRun, AnOperatingErrorEndsTheRunAndNamesWhatStays) {
    const auto nth = [](const char* fragment, int n, int number) {
        return [fragment, n, number, seen = 0](const Step& step) mutable {
            if ((step.kind == Step::Kind::Query || step.kind == Step::Kind::Write) &&
                containsText(step.sql, fragment) && ++seen == n)
                throw Error{number, "Guasto"};
        };
    };
    const struct {
        const char* what;
        Watcher watcher;
        int number;
    } cases[]{
        {"the rows of movement 3 read", nth("FROM MovPnDettFatt D", 3, errors::databaseBusy),
         errors::databaseBusy},
        // After the three rows of each of the two sales, movement 3's first.
        {"the rows of movement 3 written",
         nth("INSERT INTO \"MovPnDett\"", 7, errors::databaseFailure), errors::databaseFailure},
    };
    for (const auto& [what, watcher, number] : cases) {
        SCOPED_TRACE(what);
        Company desk{GetParam()};
        ledger::addTables(desk);
        ledger::add(desk, sale(1, 7));
        ledger::add(desk, sale(2, 8));
        ledger::add(desk, deduction(3, 8, "ANT", 22_cur));
        ledger::add(desk, sale(4, 9));
        desk.watcher = watcher;

        AggiornaMov(desk.context, {"15/03/2026"_date});

        EXPECT_THAT(desk.user.messages,
                    ElementsAre(concat("(trasferimento movimenti) Errori: \r\nErrore n°", number,
                                       " : Movimento 2026/3 della fattura rif.2026/8 non"
                                       " trasferito: Guasto\r\n"
                                       "(trasferimento movimenti) Rimasti nell'archivio di"
                                       " lavoro: \r\n"
                                       "Movimento 2026/3 della fattura rif.2026/8 non trasferito:"
                                       " trasferimento interrotto a questo movimento; resta"
                                       " nell'archivio di lavoro\r\n"
                                       "Movimento 2026/2 della fattura rif.2026/8 non trasferito:"
                                       " trasferimento interrotto; resta nell'archivio di"
                                       " lavoro\r\n"
                                       "Movimento 2026/4 della fattura rif.2026/9 non trasferito:"
                                       " trasferimento interrotto; resta nell'archivio di"
                                       " lavoro\r\n")));
        desk.watcher = {};
        EXPECT_THAT(desk.rows("SELECT NumReg FROM MovPnTesFatt ORDER BY 1"),
                    ElementsAre("2", "3", "4"));
        EXPECT_THAT(desk.rows("SELECT NumRifFat FROM MovPnTes"), ElementsAre("7"));
        EXPECT_EQ(desk.count("LockGest"), 0);
    }
}

// A journal with no number left ends the run before anything moves: no movement is to blame, and
// every later one would meet the same end.
TEST_P(TransferRun, AJournalWithNoNumberLeftEndsTheRunAndNamesItsLastMovement) {
    company.insert("MovPnTes", {{"Anno", 2025}, {"NumReg", 2'147'483'647}});
    add(sale(1));
    add(sale(2, 8));

    EXPECT_THAT(transfer(),
                ElementsAre("(trasferimento movimenti) Errori: \r\nErrore n°6 : Movimento 2026/1"
                            " non trasferito: Numerazione esaurita: Movimento 2025/2147483647 ha"
                            " l'ultimo numero possibile\r\n"
                            "(trasferimento movimenti) Rimasti nell'archivio di lavoro: \r\n"
                            "Movimento 2026/1 non trasferito: trasferimento interrotto a questo"
                            " movimento; resta nell'archivio di lavoro\r\n"
                            "Movimento 2026/2 della fattura rif.2026/8 non trasferito:"
                            " trasferimento interrotto; resta nell'archivio di lavoro\r\n"));
    EXPECT_THAT(waiting(), ElementsAre("1", "2"));
    EXPECT_EQ(company.count("MovPnTes"), 1);
    EXPECT_EQ(company.count("LockGest"), 0);
}

// Whatever another program left in the columns that the selection and the grouping read, it holds
// back its own movement and nothing more; what is dated after the interval stays, named or not.
TEST_P(TransferRun, NoValueOfAMovementStopsTheRun) {
    const std::string stays = "; resta nell'archivio di lavoro\r\n";
    // Such a header is a group of its own, in the interval by its own date alone, even when the
    // other holds the same text.
    const auto unreadable = [&](const char* column) {
        return concat("Movimento 2026/2 con riferimento alla fattura non valido (", column, ")",
                      stays);
    };
    const auto unread = [&](const char* error) {
        return concat("Movimento 2026/2 non trasferibile (", error, ")", stays,
                      "Movimento 2027/3 trattenuto con il movimento 2026/2 della stessa fattura",
                      stays);
    };
    const std::string later =
        "Movimento 2027/3 del 10/01/2027 registrato dopo il 31/12/2026: dare 22,00, avere 22,00" +
        stays;
    enum On { Both, File, Server };
    const struct {
        const char* spoil;
        std::string named;
        On on;
    } cases[]{
        {"UPDATE MovPnTesFatt SET AnnoFat = NULL WHERE NumReg IN (2, 3)", unreadable("AnnoFat"),
         Both},
        {"UPDATE MovPnTesFatt SET AnnoFat = 'abc' WHERE NumReg IN (2, 3)", unreadable("AnnoFat"),
         File},
        {"UPDATE MovPnTesFatt SET NumRifFat = 'x' WHERE NumReg IN (2, 3)", unreadable("NumRifFat"),
         File},
        // Rows that cannot even be read: no totals are shown, of them or of those not reached.
        {"UPDATE MovPnDettFatt SET Importo = 1e999 WHERE NumReg = 2 AND RigReg = 1",
         unread("Campo MovPnDettFatt.Importo: Overflow"), File},
        {"UPDATE MovPnDettFatt SET Importo = -1e999 WHERE NumReg = 2 AND RigReg = 1",
         unread("Campo MovPnDettFatt.Importo: Overflow"), File},
        // The server gives the names of the fields as it folds them.
        {"UPDATE MovPnDettFatt SET Importo = 'NaN' WHERE NumReg = 2 AND RigReg = 1",
         unread("Campo movpndettfatt.importo: Tipo non corrispondente: \"NaN\""), Server},
        {"UPDATE MovPnDettFatt SET Importo = 'NaN' WHERE NumReg = 2 AND RigReg = 1",
         "Movimento 2026/2 del 15/03/2026 non quadra, riga 1 con importo non valido: dare 0,00,"
         " avere 22,00" +
             stays + later,
         File},
        {"UPDATE MovPnTesFatt SET DataReg = x'00ff' WHERE NumReg = 2",
         "Movimento 2026/2 senza data: dare 22,00, avere 22,00" + stays + later, File},
    };
    for (const auto& [spoil, named, on] : cases) {
        SCOPED_TRACE(spoil);
        Company desk{GetParam()};
        if (on != Both && (on == Server) != desk.db().DbTipoSql())
            continue;
        ledger::addTables(desk);
        ledger::add(desk, sale(1, 7));
        ledger::add(desk, deduction(2, 77, "ANT", 22_cur));
        ledger::Movement later = deduction(3, 77, "ANT", 22_cur);
        later.date = "10/01/2027"_date;
        later.fields = {{"AnnoFat", 2026}};
        ledger::add(desk, later);
        ledger::add(desk, sale(4));
        desk.db().EseguiSql(spoil);

        AggiornaMov(desk.context, {"31/12/2026"_date});

        EXPECT_THAT(
            desk.user.messages,
            ElementsAre("(trasferimento movimenti) Rimasti nell'archivio di lavoro: \r\n" + named));
        EXPECT_THAT(desk.rows("SELECT NumReg FROM MovPnTesFatt ORDER BY 1"), ElementsAre("2", "3"));
        EXPECT_EQ(desk.count("MovPnTes"), 2);
        EXPECT_EQ(desk.count("LockGest"), 0);
    }
}

// The selection reads a registration date as the journal does, however the file database stored it:
// a movement dated in the interval moves or is named, and the box never says that there is nothing
// while one waits.
TEST_P(TransferRun, ReadsTheDateAsTheJournalDoes) {
    const bool server = company.db().DbTipoSql();
    enum Outcome { Moves, NoDate, After };
    const struct {
        const char* stored;
        Outcome outcome;
        const char* moved = ""; ///< DataReg in the journal
        bool onServer = false;
    } cases[]{
        {"'2026-12-31'", Moves, "31/12/2026", true},
        {"'2027-01-01'", After, "", true},
        {"'infinity'", NoDate, "", true},
        {"'-infinity'", NoDate, "", true},
        {"'10000-01-01'", NoDate, "", true},
        {"'31/12/2026'", Moves, "31/12/2026"},
        {"'10/06/2026'", Moves, "10/06/2026"},
        {"'2026-12-31 23:59:59'", Moves, "31/12/2026"},
        {"'2026-12-30T10:00'", NoDate},
        {"'01/01/2027'", After},
        {"'2027-01-01 00:00:00'", After},
        {"'2028-02-29'", After},
        {"'2027-02-29'", NoDate},
        {"'2027-04-31'", NoDate},
        {"'2027-1-5'", NoDate},
        {"'2027-13-01'", NoDate},
        {"'2O27-01-01'", NoDate},
        {"20270101", NoDate},
        {"'1899-12-31'", NoDate},
    };
    for (const auto& c : cases) {
        if (server && !c.onServer)
            continue;
        SCOPED_TRACE(c.stored);
        ledger::emptyJournal(company);
        add(sale(1));
        company.db().EseguiSql(concat("UPDATE MovPnTesFatt SET DataReg = ", c.stored));

        const Rows messages = transfer({"31/12/2026"_date});

        switch (c.outcome) {
        case Moves:
            EXPECT_THAT(messages, IsEmpty());
            EXPECT_EQ(company.row("SELECT DataReg FROM MovPnTes"), c.moved);
            break;
        case NoDate:
            EXPECT_THAT(messages, ElementsAre(HasSubstr("Movimento 2026/1 senza data")));
            break;
        case After:
            EXPECT_THAT(messages, ElementsAre("Non ci sono movimenti nell'intervallo"));
            break;
        }
        EXPECT_EQ(company.count("MovPnTesFatt"), c.outcome == Moves ? 0 : 1);
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            company.db().EseguiSql(concat("DELETE FROM ", table));
    }
}

// Its VAT rows would reach the registers with nothing in the journal to match: a header without
// rows that has them is a movement "senza righe". Nothing dated after the interval goes.
TEST_P(TransferRun, AHeaderWithVatRowsAndNoRowsStaysAndNothingAfterTheIntervalIsRemoved) {
    for (const auto& [number, date] : {std::pair{1, "15/03/2026"_date},
                                       {2, "16/03/2026"_date},
                                       {3, "15/03/2026"_date},
                                       {4, "16/03/2026"_date}}) {
        add({.number = number, .date = date});
        if (number <= 2)
            company.insert("MovPnIvaFatt", {{"Anno", 2026}, {"NumReg", number}, {"RigaIva", 1}});
    }
    add(sale(5));

    EXPECT_THAT(transfer(), ElementsAre("(trasferimento movimenti) Rimasti nell'archivio di"
                                        " lavoro: \r\nMovimento 2026/1 del 15/03/2026 senza"
                                        " righe: dare 0,00, avere 0,00;"
                                        " resta nell'archivio di lavoro\r\n"));
    EXPECT_THAT(waiting(), ElementsAre("1", "2", "4"));
    EXPECT_THAT(company.rows("SELECT NumReg FROM MovPnIvaFatt ORDER BY 1"), ElementsAre("1", "2"));
    EXPECT_EQ(company.count("MovPnTes"), 1);
}

// The file database keeps a text in a key's column too. No key claims, locks or moves such a
// header, so it is named with the key as stored, and holds back nothing else.
TEST_P(TransferRun, AHeaderWhoseKeyIsNoNumberIsNamedAndStopsNothing) {
    if (company.db().DbTipoSql())
        GTEST_SKIP() << "the server keeps only numbers in a number's column";
    const std::string stays = "; resta nell'archivio di lavoro\r\n";
    const struct {
        const char* spoil;
        std::string named;
        Rows moved; ///< NumRifFat of what reached the journal
    } cases[]{
        {"UPDATE MovPnTesFatt SET NumReg = 'x4' WHERE NumReg = 4",
         "Movimento 2026/x4 con chiave non valida (NumReg)" + stays,
         {"7", "9"}},
        {"UPDATE MovPnTesFatt SET Anno = 'y' WHERE NumReg = 4",
         "Movimento y/4 con chiave non valida (Anno)" + stays,
         {"7", "9"}},
        {"UPDATE MovPnTesFatt SET Anno = 2026.5 WHERE NumReg = 4",
         "Movimento 2026,5/4 con chiave non valida (Anno)" + stays,
         {"7", "9"}},
        // Of an invoice, it holds back the rest of it, and nothing else.
        {"UPDATE MovPnTesFatt SET NumReg = 'x4', AnnoFat = 2026, NumRifFat = 7 WHERE NumReg = 4",
         "Movimento 2026/x4 con chiave non valida (NumReg)" + stays +
             "Movimento 2026/1 trattenuto con il movimento 2026/x4 della stessa fattura" + stays,
         {"9"}},
    };
    for (const auto& [spoil, named, moved] : cases) {
        SCOPED_TRACE(spoil);
        Company desk{GetParam()};
        ledger::addTables(desk);
        ledger::add(desk, sale(1, 7));
        ledger::add(desk, sale(4));
        ledger::add(desk, sale(5, 9));
        desk.db().EseguiSql(spoil);

        AggiornaMov(desk.context, {"31/12/2026"_date});

        EXPECT_THAT(
            desk.user.messages,
            ElementsAre("(trasferimento movimenti) Rimasti nell'archivio di lavoro: \r\n" + named));
        EXPECT_EQ(desk.rows("SELECT NumRifFat FROM MovPnTes ORDER BY NumReg"), moved);
        EXPECT_EQ(desk.count("MovPnTesFatt"), 3 - static_cast<int>(moved.size()));
        EXPECT_EQ(desk.count("LockGest"), 0);
    }
}

} // namespace
} // namespace vatrel::testing
