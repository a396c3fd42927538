#include "context/transaction.h"
#include "fixture.h"
#include "journal/reversal_check.h"

namespace vatrel::testing {
namespace {

using ledger::deduction;
using ledger::sale;

class Transfer : public JournalFixture {
protected:
    Rows numbers(const std::string& table) {
        return company.rows("SELECT DISTINCT NumReg FROM " + table + " ORDER BY 1");
    }
};
RUN_ON_BOTH_ENGINES(Transfer);

// A field that only one family had would be dropped in silence when a movement is copied.
TEST_P(Transfer, TheThreeFamiliesOfTablesHaveTheSameFields) {
    const auto fields = [this](const std::string& table) {
        Rows found;
        for (const Column& column : company.db().TabellaDao(table)->columns())
            if (!isOneOf(column.name, {"StatoGio", "StatoIva"}))
                found.push_back(
                    concat(column.name, " ", static_cast<int>(column.type), " ", column.maxLength));
        return found;
    };
    for (const std::string table : {"MovPnTes", "MovPnDett", "MovPnIva"}) {
        EXPECT_EQ(fields(table + "Fatt"), fields(table));
        EXPECT_EQ(fields(table + "Fitt"), fields(table));
    }
}

TEST_P(Transfer, MovesEveryFieldUnderTheNextNumbersAndUpdatesTheBalances) {
    add({.number = 40, .family = ""});
    ledger::Movement first = sale(7, 1);
    first.fields = {{"DescrLib", "l'acconto"}, {"CIG", "Z1"}, {"DataReg", "20/03/2026"_date}};
    add(first);
    add(sale(9, 2));
    const auto renumbered = [&](const std::string& table, const std::string& blank = {}) {
        Rows rows = company.rows("SELECT * FROM " + table + "Fatt ORDER BY 2, 3");
        for (std::string& row : rows)
            row = (row.starts_with("2026|7|") ? "2026|41|" : "2026|42|") + row.substr(7) + blank;
        return rows;
    };
    const Rows headers = renumbered("MovPnTes", "||"); // not printed yet
    const Rows details = renumbered("MovPnDett");
    const Rows taxes = renumbered("MovPnIva");

    const EsitoTrasferimento outcome = transfer({.fattura = ChiaveFattura{2026, 1}});

    EXPECT_EQ(outcome.piAnnoCont, 2026);
    EXPECT_EQ(outcome.plNumCont, 42);
    // The invoice's own movement, not the last that moved.
    EXPECT_EQ(outcome.movimentoDellaFattura, (ChiaveMovimento{2026, 41}));
    EXPECT_EQ(company.rows("SELECT * FROM MovPnTes WHERE NumReg > 40 ORDER BY 2"), headers);
    EXPECT_EQ(company.rows("SELECT * FROM MovPnDett ORDER BY 2, 3"), details);
    EXPECT_EQ(company.rows("SELECT * FROM MovPnIva ORDER BY 2, 3"), taxes);
    for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
        EXPECT_EQ(company.count(table), 0) << table;
    EXPECT_THAT(company.rows("SELECT * FROM PdcProg ORDER BY 3, 4"),
                ElementsAre("2026|3|01|03|0001|0.00|244.00|0.00|20/03/2026",
                            "2026|1|02|05|0001|0.00|0.00|44.00|20/03/2026",
                            "2026|1|04|01|0001|0.00|0.00|200.00|20/03/2026"));
}

TEST_P(Transfer, TakesOnlyTheYearAndRangeAskedFor) {
    for (const int number : {1, 2, 3, 4})
        add(sale(number));

    const EsitoTrasferimento none = transfer({.piAnno = 2025});
    EXPECT_EQ(none.psMsg, "Non ci sono movimenti nell'intervallo");
    EXPECT_EQ(none.plNumCont, 0);

    const auto some =
        transfer({.plNumRegDa = 2, .plNumRegA = 3, .fattura = ChiaveFattura{2026, 9}});
    EXPECT_EQ(some.psMsg, "");
    EXPECT_FALSE(some.movimentoDellaFattura);
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "4"));
}

TEST_P(Transfer, NumbersAcrossYearsUnlessToldToStartAgainAndKeepsANumberBeyondTheLast) {
    add({.number = 40, .date = "31/12/2025"_date, .family = ""});
    company.menu.values["Coge.Azzera"] = "S";
    add(sale(5));
    EXPECT_EQ(transfer().plNumCont, 1);

    company.menu.values["Coge.Azzera"] = "N";
    add(sale(12));
    add(sale(57));
    transfer({.pbMantieniNumero = true});
    EXPECT_THAT(numbers("MovPnDett"), ElementsAre("1", "41", "57"));
}

TEST_P(Transfer, TheRowsFollowAHeaderWhoseNumberWasTaken) {
    add(sale(5));
    bool taken = false;
    company.watcher = [&](const Step& step) {
        // Another program of the suite stores the number that the transfer has just drawn.
        if (step.kind == Step::Kind::Write && !std::exchange(taken, true))
            company.insert("MovPnTes", {{"Anno", 2026}, {"NumReg", 1}});
    };
    EXPECT_EQ(transfer().plNumCont, 2);
    EXPECT_THAT(numbers("MovPnDett"), ElementsAre("2"));
    EXPECT_THAT(numbers("MovPnIva"), ElementsAre("2"));
    EXPECT_THAT(dueDates("NumReg"), ElementsAre("2"));
}

// A bare header is no movement and goes; one with VAT rows is a movement without rows, which the
// registers would count with nothing in the journal to match: it stays and is named.
TEST_P(Transfer, RemovesAHeaderWithoutRowsButNotOneWithVatRowsNorOneAddedMeanwhile) {
    add({.number = 1});
    company.insert("MovPnIvaFatt", {{"Anno", 2026}, {"NumReg", 1}, {"RigaIva", 1}});
    add(sale(2));
    add({.number = 4});
    const auto other = company.anotherDesk();
    bool added = false;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Begin && !std::exchange(added, true))
            ledger::add(*other, sale(3));
    };

    const EsitoTrasferimento outcome = transfer();

    ASSERT_EQ(outcome.difetti.size(), 1U);
    EXPECT_EQ(RestaInArchivio(outcome.difetti[0]),
              "Movimento 2026/1 del 15/03/2026 senza righe: dare 0,00, avere 0,00;"
              " resta nell'archivio di lavoro");
    EXPECT_THAT(numbers("MovPnTes"), ElementsAre("1"));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "3"));
    EXPECT_THAT(numbers("MovPnIvaFatt"), ElementsAre("1", "3"));
}

TEST_P(Transfer, LeavesWholeInTheWorkArchiveWhatTheJournalMayNotTakeAndMovesTheRest) {
    add(sale(1));
    ledger::Movement unbalanced = sale(2, 7);
    unbalanced.entries[2].amount = 21.99_cur;
    add(unbalanced);
    ledger::Movement blank = sale(3);
    blank.entries[1].account = {"", "", ""};
    add(blank);
    add({.number = 4, .causal = "", .entries = {{ledger::bank, "D", 5_cur}}});
    add(sale(5));
    // The due date that the posting wrote for the unbalanced one, which awaits it here.
    company.insert("Scadenze", {{"Anno", 2026}, {"NumProg", 1}, {"NumReg", -2}, {"Rata", 1}});
    const auto left = [&] {
        Rows rows;
        for (const char* table :
             {"MovPnTesFatt WHERE NumReg BETWEEN 2 AND 4",
              "MovPnDettFatt WHERE NumReg BETWEEN 2 AND 4",
              "MovPnIvaFatt WHERE NumReg BETWEEN 2 AND 4", "Scadenze WHERE NumReg < 0"})
            for (const std::string& row : company.rows(concat("SELECT * FROM ", table)))
                rows.push_back(concat(table, ": ", row));
        std::ranges::sort(rows);
        return rows;
    };
    const Rows waiting = left();

    const EsitoTrasferimento outcome = transfer();

    std::vector<std::string> defects;
    for (const journal::Difetto& difetto : outcome.difetti)
        defects.push_back(RestaInArchivio(difetto));
    EXPECT_THAT(
        defects,
        ElementsAre("Movimento 2026/2 del 15/03/2026 non quadra: dare 122,00, avere 121,99;"
                    " resta nell'archivio di lavoro",
                    "Movimento 2026/3 del 15/03/2026 riga 2 senza conto: dare 122,00, avere"
                    " 122,00; resta nell'archivio di lavoro",
                    "Movimento 2026/4 del 15/03/2026 non quadra, senza causale: dare 5,00, avere"
                    " 0,00; resta nell'archivio di lavoro"));
    EXPECT_EQ(outcome.difetti[0].fattura, (ChiaveFattura{2026, 7}));
    EXPECT_EQ(outcome.plNumCont, 2);
    EXPECT_THAT(numbers("MovPnDett"), ElementsAre("1", "2"));
    // Two sales of 122: no balance for a blank account, nor the cent that was missing.
    EXPECT_THAT(balances(), ElementsAre("0103|0.00|244.00|0.00", "0205|0.00|0.00|44.00",
                                        "0401|0.00|0.00|200.00"));
    EXPECT_EQ(company.count("MovPnTesFatt"), 3);
    EXPECT_EQ(left(), waiting);
}

// Half an invoice in the journal would leave its customer's balance and due dates wrong.
TEST_P(Transfer, AnInvoiceStaysWholeWhateverStopsOneOfItsMovements) {
    const std::string sound = ": dare 122,00, avere 122,00";
    struct Case {
        const char* name;
        std::string spoil;
        std::string reason;
        std::string totals;
        bool fileDatabaseOnly = false; ///< a server stores no such data
        int spoilt = 2;                ///< the invoice's movement that is spoilt
        std::string heldTotals = {};   ///< of the other, when they are not the same
    };
    const Case cases[]{
        {"a text with a NUL byte",
         "UPDATE MovPnTesFatt SET DescrAgg = 'a' || char(0) || 'b' WHERE NumReg = 2",
         "del 15/03/2026 non trasferibile (Campo MovPnTes.DescrAgg: Il testo contiene caratteri"
         " non validi)",
         sound, true},
        {"a text longer than its column",
         "UPDATE MovPnTesFatt SET DescrAgg = hex(zeroblob(150)) WHERE NumReg = 2",
         "del 15/03/2026 non trasferibile (Campo MovPnTes.DescrAgg: Testo troppo lungo (300"
         " caratteri, al massimo 255))",
         sound, true},
        {"balances that would overflow",
         "UPDATE MovPnDettFatt SET Importo = 500000000000000 WHERE NumReg < 3",
         "del 15/03/2026 non trasferibile (Overflow)",
         ": dare 500.000.000.000.000,00, avere 500.000.000.000.000,00"},
        {"a day that the calendar lacks",
         "UPDATE MovPnTesFatt SET DataReg = '0001-01-01' WHERE NumReg = 2", "senza data", sound},
        {"the day before the calendar's first",
         "UPDATE MovPnTesFatt SET DataReg = '1899-12-31' WHERE NumReg = 2", "senza data", sound},
        {"the first movement's row with a text longer than its column",
         "UPDATE MovPnDettFatt SET DescrAgg = hex(zeroblob(200)) WHERE NumReg = 1 AND RigReg = 2",
         "del 15/03/2026 non trasferibile (Campo MovPnDett.DescrAgg: Testo troppo lungo (400"
         " caratteri, al massimo 255))",
         sound, true, 1},
        {"the second movement's last row with a NUL byte",
         "UPDATE MovPnDettFatt SET DescrAgg = char(0) WHERE NumReg = 2 AND RigReg = 2",
         "del 15/03/2026 non trasferibile (Campo MovPnDett.DescrAgg: Il testo contiene caratteri"
         " non validi)",
         sound, true},
        {"the first movement's amount that is no number",
         "UPDATE MovPnDettFatt SET Importo = 'molto' WHERE NumReg = 1 AND RigReg = 1",
         "del 15/03/2026 non quadra, riga 1 con importo non valido", ": dare 0,00, avere 122,00",
         true, 1, sound},
    };
    for (const Case& c : cases) {
        if (c.fileDatabaseOnly && company.db().DbTipoSql())
            continue;
        SCOPED_TRACE(c.name);
        ledger::emptyJournal(company);
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            run(concat("DELETE FROM ", table));
        ledger::Movement first = sale(1, 7);
        ledger::Movement second = sale(2, 7);
        first.entries =
            second.entries = {{ledger::bank, "D", 122_cur}, {accounts::sales, "A", 122_cur}};
        add(first);
        add(second);
        add(sale(3, 8));
        run(c.spoil);
        const Rows waiting = company.rows("SELECT * FROM MovPnDettFatt WHERE NumReg < 3");

        const EsitoTrasferimento outcome = transfer();

        std::vector<std::string> defects;
        for (const journal::Difetto& difetto : outcome.difetti)
            defects.push_back(difetto.testo());
        const int held = 3 - c.spoilt;
        EXPECT_THAT(defects,
                    ElementsAre(concat("Movimento 2026/", c.spoilt, " ", c.reason, c.totals),
                                concat("Movimento 2026/", held,
                                       " del 15/03/2026 trattenuto con il movimento 2026/",
                                       c.spoilt, " della stessa fattura",
                                       c.heldTotals.empty() ? c.totals : c.heldTotals)));
        EXPECT_EQ(company.rows("SELECT * FROM MovPnDettFatt WHERE NumReg < 3"), waiting);
        EXPECT_THAT(company.rows("SELECT NumRifFat FROM MovPnTes"), ElementsAre("8"));
        EXPECT_THAT(balances(), ElementsAre("0103|0.00|122.00|0.00", "0205|0.00|0.00|22.00",
                                            "0401|0.00|0.00|100.00"));
    }
}

TEST_P(Transfer, AHeldMovementNamesTheFirstThatIsRefusedAndAHeaderAloneHoldsNothing) {
    ledger::Movement unbalanced = sale(1, 7);
    unbalanced.entries[0].amount = 122.01_cur;
    add(unbalanced);
    add(sale(2, 7));
    add(deduction(3, 7, "ANT", 22_cur));
    run("UPDATE MovPnTesFatt SET DataReg = NULL WHERE NumReg = 3");
    add(sale(4, 8));
    add({.number = 5, .invoice = 8});

    const EsitoTrasferimento outcome = transfer();

    std::vector<std::string> defects;
    for (const journal::Difetto& difetto : outcome.difetti)
        defects.push_back(difetto.testo());
    EXPECT_THAT(defects, ElementsAre("Movimento 2026/1 del 15/03/2026 non quadra: dare 122,01,"
                                     " avere 122,00",
                                     "Movimento 2026/3 senza data: dare 22,00, avere 22,00",
                                     "Movimento 2026/2 del 15/03/2026 trattenuto con il movimento"
                                     " 2026/1 della stessa fattura: dare 122,00, avere 122,00"));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(company.rows("SELECT NumRifFat FROM MovPnTes"), ElementsAre("8"));
}

TEST_P(Transfer, ARangeTakesTheRestOfTheInvoicesThatItCuts) {
    add(sale(1, 7));
    add(sale(2));
    add(deduction(3, 7, "ANT", 22_cur));
    ledger::Movement lastYear = deduction(4, 7, "ANT", 1_cur);
    lastYear.date = "31/12/2025"_date;
    add(lastYear);
    run("UPDATE MovPnTesFatt SET AnnoFat = 2026 WHERE Anno = 2025");

    transfer({.plNumRegA = 1});

    EXPECT_THAT(company.rows("SELECT Anno, NumReg FROM MovPnTesFatt"), ElementsAre("2026|2"));
    EXPECT_THAT(company.rows("SELECT Anno, NumRifFat FROM MovPnTes ORDER BY 1, 2"),
                ElementsAre("2025|7", "2026|7", "2026|7"));
}

// Another program may write codes and kinds with blanks that nobody sees: the balances would keep
// them apart from the accounts that they look like.
TEST_P(Transfer, LeavesInTheWorkArchiveACodeOrKindWithABlankOfAnyKind) {
    add(sale(1));
    ledger::Movement noBreak = sale(2);
    noBreak.entries[0].account.conto += "\u00A0";
    add(noBreak);
    ledger::Movement tab = sale(3);
    tab.entries[1].account.gruppo.insert(0, "\v");
    add(tab);
    ledger::Movement kind = sale(4);
    kind.entries[0].fields = {{"TipoPartita", "3\u200B"}};
    add(kind);

    const EsitoTrasferimento outcome = transfer();

    std::vector<std::string> defects;
    for (const journal::Difetto& difetto : outcome.difetti)
        defects.push_back(difetto.motivo());
    EXPECT_THAT(defects, ElementsAre("riga 1 con conto non valido", "riga 2 con conto non valido",
                                     "riga 1 con tipo di conto non valido"));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("2", "3", "4"));
    EXPECT_THAT(balances(), ElementsAre("0103|0.00|122.00|0.00", "0205|0.00|0.00|22.00",
                                        "0401|0.00|0.00|100.00"));
    EXPECT_EQ(company.count("PdcProg"), 3);
}

// An invoice's movements reach the balances in one transaction: each account's balance is locked
// and written once, whichever of them use it, and holds what they add up to.
TEST_P(Transfer, AnInvoiceWritesEachBalanceOnceWithWhatAllItsMovementsAdd) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    add(deduction(3, 7, "ANT", 10_cur));
    std::vector<std::string> updated;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Write && containsText(step.sql, "UPDATE") &&
            containsText(step.sql, "PdcProg")) {
            const auto account = step.parameters.last(3);
            updated.push_back(
                concat(account[0].text(), " ", account[1].text(), " ", account[2].text()));
        }
    };

    transfer();

    EXPECT_THAT(updated, ::testing::UnorderedElementsAre("01 01 0001", "01 03 0001", "02 05 0001",
                                                         "04 01 0001"));
    EXPECT_THAT(balances(), ElementsAre("0101|0.00|32.00|0.00", "0103|0.00|122.00|32.00",
                                        "0205|0.00|0.00|22.00", "0401|0.00|0.00|100.00"));
    EXPECT_EQ(company.row("SELECT COUNT(*) FROM PdcProg WHERE UltAgg IS NULL"), "0");
}

TEST_P(Transfer, OtherDestinationsLeaveTheBalancesAlone) {
    add(sale(1));
    transfer({.psArchivio = Archivio::Lavoro});
    EXPECT_THAT(numbers("MovPnDettFatt"), ElementsAre("2"));
    transfer({.psArchivio = Archivio::Fittizio, .pbScadenze = false});

    EXPECT_THAT(numbers("MovPnDettFitt"), ElementsAre("1"));
    EXPECT_THAT(dueDates("NumReg"), ElementsAre("-2"));
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_P(Transfer, CanWriteDueDatesAloneOrMoveTheRowsWithoutTheirHeader) {
    add(sale(7));
    const EsitoTrasferimento dueDatesAlone = transfer({.pbSoloScadenze = true});
    EXPECT_EQ(dueDatesAlone.plNumCont, 7);
    EXPECT_THAT(dueDates("NumReg, ImportoScad"), ElementsAre("7|122.00"));
    EXPECT_EQ(company.count("MovPnDettFatt"), 3);
    EXPECT_THAT(balances(), IsEmpty());

    const EsitoTrasferimento rowsAlone = transfer({.pbCopiaTestata = false, .pbScadenze = false});
    EXPECT_EQ(rowsAlone.piAnnoCont, 0);
    EXPECT_THAT(numbers("MovPnDett"), ElementsAre("7"));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("7"));
    EXPECT_EQ(company.count("MovPnTes") + company.count("MovPnDettFatt"), 0);
}

TEST_P(Transfer, AFailureAtAnyWriteLeavesWholeMovementsAndARerunGivesTheSameBooks) {
    const auto prepare = [&] {
        ledger::emptyJournal(company);
        ledger::Movement main = sale(1, 1);
        main.payment = "TR2";
        add(main);
        add(ledger::deduction(2, 1, "ANT", 22_cur));
    };
    prepare();
    transfer();
    const Rows undisturbed = ledger::books(company);

    for (int write = 1;; ++write) {
        SCOPED_TRACE(write);
        prepare();
        company.watcher = failOnWrite(write);
        const EsitoTrasferimento outcome = ContabMovPn(company.context, {.piAnno = 2026});
        company.watcher = {};
        if (outcome.piNerr == 0) {
            EXPECT_GT(write, 20);
            break;
        }
        EXPECT_EQ(outcome.psErr, " (ContabMovPn) Errore n°3000 Guasto simulato");
        EXPECT_EQ(outcome.plNumCont, company.count("MovPnTes"));
        EXPECT_EQ(company.count("MovPnTes") + company.count("MovPnTesFatt"), 2);
        transfer();
        ASSERT_EQ(ledger::books(company), undisturbed);
    }
}

TEST_P(Transfer, EveryScheduleErrorIsShownAndNothingMovesAfterTheFirst) {
    for (const int number : {1, 2, 3, 4}) {
        ledger::Movement movement = sale(number);
        if (number % 2 == 0)
            movement.entries[0].fields = {{"ContoPartita", concat("040", number)}};
        add(movement);
    }

    // The journal holds back a movement whose customer the chart lacks before its schedule is
    // reckoned; the fictitious archive takes it, and its schedule fails.
    const EsitoTrasferimento outcome =
        ContabMovPn(company.context, {.psArchivio = Archivio::Fittizio, .piAnno = 2026});

    const std::string heading = "Errori nel calcolo scadenze: \r\n";
    const auto missing = [](const char* account) {
        return concat("Errore n°0 : Manca il cliente con codice :01-03-", account,
                      " in Calcolo scadenze\r\n");
    };
    EXPECT_EQ(outcome.piNerr, 2);
    EXPECT_EQ(outcome.psErr, missing("0402") + missing("0404"));
    EXPECT_THAT(company.user.messages,
                ElementsAre(heading + missing("0402"), heading + missing("0404")));
    EXPECT_THAT(numbers("MovPnTesFitt"), ElementsAre("1"));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("2", "3", "4"));
    EXPECT_EQ(company.count("Scadenze"), 1);
}

TEST_P(Transfer, IsUndoneWithTheCallersTransaction) {
    add(sale(1));
    const Rows before = ledger::books(company);
    {
        const Transaction transaction{company.context};
        EXPECT_EQ(transfer().plNumCont, 1);
    }
    EXPECT_EQ(ledger::books(company), before);
}

/// The numbers of the movements whose rows a step reads, as the transfer claims them.
class Claims {
public:
    explicit Claims(Company& company) {
        company.watcher = [this](const Step& step) {
            if (step.kind == Step::Kind::Query && containsText(step.sql, "FROM MovPnDettFatt D"))
                numbers_.push_back(step.parameters[1].integer());
        };
    }
    std::vector<int> take() { return std::exchange(numbers_, {}); }

private:
    std::vector<int> numbers_;
};

// A run of transfers, the posting's one an invoice, claims and names what it leaves in the work
// archive once. Every other movement still moves, whatever number it comes under: one that takes a
// number given up by a movement that moved, or lies between two held ones, or is new.
TEST_P(Transfer, ARunClaimsAndNamesAHeldMovementOnceAndStillMovesEveryOther) {
    ledger::Movement unbalanced = sale(1);
    unbalanced.entries[0].amount = 121_cur;
    add(unbalanced);
    add(sale(2));
    unbalanced.number = 3;
    add(unbalanced);
    add(sale(4, 7));
    unbalanced.number = 5;
    add(unbalanced);
    MemoriaDelGiro memoria;
    Claims claims{company};

    const EsitoTrasferimento first = transfer({.memoria = &memoria});
    EXPECT_EQ(first.difetti.size(), 3U);
    EXPECT_THAT(claims.take(), ElementsAre(1, 2, 3, 4, 5));

    // A number between two held ones, one that a movement gave up, and a new one.
    add(sale(2));
    add(sale(4));
    add(sale(6));
    const EsitoTrasferimento second = transfer({.memoria = &memoria});
    EXPECT_THAT(second.difetti, IsEmpty());
    EXPECT_THAT(claims.take(), ElementsAre(2, 4, 6));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "3", "5"));
    EXPECT_EQ(company.count("MovPnTes"), 5);

    // Without the run's memory, they are claimed again.
    EXPECT_EQ(transfer().difetti.size(), 3U);
    EXPECT_THAT(claims.take(), ElementsAre(1, 3, 5));
}

// However the held movements lie among the others, a run reads each once: afterwards it reads what
// is new to it and the caller's invoice. Here each lies between two that move, more of them than a
// selection keeps parts: a movement written meanwhile under a number freed low among them waits for
// the next run, as one written inside a span does.
TEST_P(Transfer, HeldMovementsScatteredAmongOthersAreClaimedOnceARun) {
    ledger::Movement unbalanced = sale(1);
    unbalanced.entries[0].amount = 121_cur;
    for (int number = 1; number <= 80; number += 2) {
        unbalanced.number = number;
        add(unbalanced);
        add(sale(number + 1));
    }
    MemoriaDelGiro memoria;
    Claims claims{company};
    EXPECT_EQ(transfer({.memoria = &memoria}).difetti.size(), 40U);
    EXPECT_EQ(claims.take().size(), 80U);

    add(sale(2));
    add(sale(81, 5));
    add(sale(82));
    const EsitoTrasferimento second =
        transfer({.fattura = ChiaveFattura{2026, 5}, .memoria = &memoria});
    EXPECT_THAT(second.difetti, IsEmpty());
    EXPECT_THAT(claims.take(), ElementsAre(81, 82));
    EXPECT_EQ(second.movimentoDellaFattura, (ChiaveMovimento{2026, 41}));

    EXPECT_EQ(transfer().difetti.size(), 40U);
    EXPECT_EQ(claims.take().size(), 41U);
    EXPECT_EQ(company.count("MovPnTesFatt"), 40);
}

// A transfer of a range sees nothing outside it: what it held tells nothing of the numbers between.
TEST_P(Transfer, ARangeNeitherLeavesOutNorAddsToWhatTheRunRemembers) {
    ledger::Movement unbalanced = sale(1);
    unbalanced.entries[0].amount = 121_cur;
    add(unbalanced);
    add(sale(2));
    unbalanced.number = 3;
    add(unbalanced);
    MemoriaDelGiro memoria;
    Claims claims{company};
    for (const int number : {1, 3})
        transfer({.plNumRegDa = number, .plNumRegA = number, .memoria = &memoria});
    EXPECT_THAT(claims.take(), ElementsAre(1, 3));

    EXPECT_EQ(transfer({.memoria = &memoria}).difetti.size(), 2U);
    EXPECT_THAT(claims.take(), ElementsAre(1, 2, 3));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "3"));
}

// The invoice that a posting posts is claimed again, and its movements then named as its own.
TEST_P(Transfer, TheCallersInvoiceIsClaimedEvenWhenTheRunHeldItBefore) {
    ledger::Movement unbalanced = sale(1, 7);
    unbalanced.entries[0].amount = 121_cur;
    add(unbalanced);
    add(deduction(2, 7, "ANT", 22_cur));
    add(sale(3, 8));
    MemoriaDelGiro memoria;
    Claims claims{company};
    EXPECT_EQ(transfer({.fattura = ChiaveFattura{2026, 8}, .memoria = &memoria}).difetti.size(),
              2U);
    claims.take();

    const EsitoTrasferimento own =
        transfer({.fattura = ChiaveFattura{2026, 7}, .memoria = &memoria});

    EXPECT_THAT(claims.take(), ElementsAre(1, 2));
    ASSERT_EQ(own.difetti.size(), 2U);
    EXPECT_EQ(own.difetti[0].fattura, (ChiaveFattura{2026, 7}));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "2"));
}

// Nobody can tell which invoice such a movement books: it stays alone, named with the column, and
// the run goes on. A server keeps no text in a number's column, but it keeps half a reference.
TEST_P(Transfer, AMovementWhoseInvoiceReferenceCannotBeReadStaysAloneAndIsNamed) {
    const struct {
        const char* spoil;
        const char* column;
        bool fileDatabaseOnly;
    } cases[]{
        {"AnnoFat = NULL, NumRifFat = 77", "AnnoFat", false},
        {"AnnoFat = 2026, NumRifFat = 0", "NumRifFat", false},
        {"AnnoFat = 'abc'", "AnnoFat", true},
        {"NumRifFat = 'x'", "NumRifFat", true},
    };
    for (const auto& [spoil, column, fileDatabaseOnly] : cases) {
        if (fileDatabaseOnly && company.db().DbTipoSql())
            continue;
        SCOPED_TRACE(spoil);
        ledger::emptyJournal(company);
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            run(concat("DELETE FROM ", table));
        add(sale(1, 7));
        add(sale(2, 7));
        add(sale(3, 8));
        run(concat("UPDATE MovPnTesFatt SET ", spoil, " WHERE NumReg = 2"));

        const EsitoTrasferimento outcome = transfer();

        ASSERT_EQ(outcome.difetti.size(), 1U);
        EXPECT_EQ(RestaInArchivio(outcome.difetti[0]),
                  concat("Movimento 2026/2 con riferimento alla fattura non valido (", column,
                         "); resta nell'archivio di lavoro"));
        EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("2"));
        EXPECT_THAT(company.rows("SELECT NumRifFat FROM MovPnTes ORDER BY 1"),
                    ElementsAre("7", "8"));
    }
}

// An error raised while a movement's rows are read holds its invoice back: those read are named
// with their totals, the one that failed and those never reached without any.
TEST_P(Transfer, AMovementThatCouldNotBeReadIsNamedWithoutTotalsAndSoIsEveryOtherOfItsInvoice) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    add(deduction(3, 7, "ANT", 10_cur));
    add(sale(4, 8));
    int reads = 0;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Query && containsText(step.sql, "FROM MovPnDettFatt D") &&
            ++reads == 2)
            throw typeMismatchError("\x01");
    };

    const EsitoTrasferimento outcome = transfer();

    std::vector<std::string> named;
    for (const journal::Difetto& difetto : outcome.difetti)
        named.push_back(difetto.testo());
    const std::string heldWith = " trattenuto con il movimento 2026/2 della stessa fattura";
    EXPECT_THAT(named, ElementsAre("Movimento 2026/2 non trasferibile (Tipo non corrispondente: "
                                   "\"\x01\")",
                                   "Movimento 2026/1 del 15/03/2026" + heldWith +
                                       ": dare 122,00, avere 122,00",
                                   "Movimento 2026/3" + heldWith));
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(company.rows("SELECT NumRifFat FROM MovPnTes"), ElementsAre("8"));
}

// The same error raised by a table that the due dates read is no fault of the movement's: it is
// an operating error, and the transfer ends there.
TEST_P(Transfer, AnErrorRaisedWhileTheDueDatesAreWrittenIsAnOperatingError) {
    ledger::Movement first = sale(1, 7);
    first.payment = "TR2";
    add(first);
    add(sale(2, 8));
    company.watcher = failOnStatement("FROM Pagamenti", errors::typeMismatch);

    const EsitoTrasferimento outcome = ContabMovPn(company.context, {.piAnno = 2026});

    ASSERT_TRUE(outcome.guasto);
    EXPECT_EQ(outcome.guasto->number(), errors::typeMismatch);
    EXPECT_THAT(outcome.psErr, HasSubstr("(ContabMovPn) Errore n°13"));
    EXPECT_THAT(outcome.difetti, IsEmpty());
    EXPECT_THAT(numbers("MovPnTesFatt"), ElementsAre("1", "2"));
    EXPECT_EQ(company.count("MovPnTes"), 0);
}

// Between the selection and the claim, the number of an invoice's movement goes to a movement of
// another invoice: that one is not taken for the first invoice's.
TEST_P(Transfer, AMovementWhoseNumberWentToAnotherInvoiceMeanwhileIsNotTakenWithTheFirst) {
    add(sale(1, 7));
    add(deduction(2, 7, "ANT", 22_cur));
    const auto other = company.anotherDesk();
    bool selected = false;
    bool replaced = false;
    company.watcher = [&](const Step& step) {
        selected = selected || containsText(step.sql, "UNION");
        if (selected && step.kind == Step::Kind::Begin && !std::exchange(replaced, true)) {
            other->db().EseguiSql("DELETE FROM MovPnDettFatt WHERE NumReg = 2");
            other->db().EseguiSql("DELETE FROM MovPnTesFatt WHERE NumReg = 2");
            ledger::add(*other, deduction(2, 9, "ANT", 22_cur));
        }
    };

    transfer();

    EXPECT_THAT(company.rows("SELECT NumRifFat FROM MovPnTes"), ElementsAre("7"));
    EXPECT_THAT(company.rows("SELECT NumReg, NumRifFat FROM MovPnTesFatt"), ElementsAre("2|9"));
}

TEST(TransferSpeed, ASelectionThatLeavesOutHeldMovementsWalksNoTable) {
    Company company;
    ledger::addTables(company);
    for (int number = 1; number <= 20; ++number) {
        ledger::Movement unbalanced = sale(number);
        unbalanced.entries[0].amount = 121_cur;
        ledger::add(company, unbalanced);
    }
    MemoriaDelGiro memoria;
    ASSERT_EQ(ContabMovPn(company.context, {.piAnno = 2026, .memoria = &memoria}).difetti.size(),
              20U);
    ledger::add(company, sale(21, 5));
    const auto other = company.anotherDesk();
    Rows plans;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Query && containsText(step.sql, "UNION"))
            for (const Record& line :
                 other->db().ApriRs(concat("EXPLAIN QUERY PLAN ", step.sql), step.parameters))
                plans.push_back(line.LeggiCampo("detail"));
    };

    const EsitoTrasferimento outcome = ContabMovPn(
        company.context, {.piAnno = 2026, .fattura = ChiaveFattura{2026, 5}, .memoria = &memoria});

    EXPECT_THAT(outcome.difetti, IsEmpty());
    EXPECT_EQ(outcome.movimentoDellaFattura, (ChiaveMovimento{2026, 1}));
    EXPECT_THAT(plans, ::testing::Not(IsEmpty()));
    EXPECT_THAT(plans, ::testing::Each(::testing::Not(HasSubstr("SCAN M"))));
}

// A selection after the first leaves the held movements out by the parts that it reads, and how
// many it reads is bounded: here the held movements leave more gaps between them than one statement
// of SQLite could take the bounds of, in bound values or in the depth of its condition, were each
// read.
TEST(TransferSpeed, TheSelectionOfScatteredHeldMovementsStaysWithinTheLimitsOfSqlite) {
    Company company;
    ledger::addTables(company);
    constexpr int sqliteBoundValues = 32'766;
    constexpr int pairs = sqliteBoundValues / 6 + 100; // three values a part, in two halves
    // Whole after the interval, the even ones are passed over unwritten; the odd ones do not
    // balance.
    ledger::Movement unbalanced = sale(1);
    unbalanced.entries[0].amount = 121_cur;
    ledger::add(company, unbalanced);
    ledger::add(company, sale(2));
    for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"}) {
        const Rows columns =
            company.rows(concat("SELECT name FROM pragma_table_info('", table, "') ORDER BY cid"));
        std::vector<std::string> copied;
        for (const std::string& column : columns)
            copied.push_back(sameText(column, "NumReg") ? "NumReg + 2 * K.I" : column);
        company.db().EseguiSql(
            concat("WITH RECURSIVE K (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM K WHERE I < ",
                   pairs - 1, ") INSERT INTO ", table, " (", join(columns, ", "), ") SELECT ",
                   join(copied, ", "), " FROM ", table, " CROSS JOIN K"));
    }
    const RichiestaTrasferimento request{.piAnno = 2026, .finoAData = "01/03/2026"_date};
    MemoriaDelGiro memoria;
    RichiestaTrasferimento withMemory = request;
    withMemory.memoria = &memoria;
    ASSERT_EQ(ContabMovPn(company.context, withMemory).difetti.size(),
              static_cast<std::size_t>(pairs));
    std::size_t values = 0;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Query && containsText(step.sql, "UNION"))
            values = std::max(values, step.parameters.size());
    };

    const EsitoTrasferimento outcome = ContabMovPn(company.context, withMemory);

    EXPECT_EQ(outcome.piNerr, 0) << outcome.psErr;
    EXPECT_THAT(outcome.difetti, IsEmpty());
    EXPECT_GT(values, 0U);
    EXPECT_LT(values, static_cast<std::size_t>(sqliteBoundValues));
}

TEST(TransferSpeed, NoQueryWalksTheJournalOrTheDueDates) {
    Company company;
    ledger::addTables(company);
    ledger::add(company, sale(1, 1));
    ledger::add(company, sale(2));
    const auto other = company.anotherDesk();
    Rows plans;
    company.watcher = [&](const Step& step) {
        if (step.kind != Step::Kind::Query)
            return;
        for (const Record& line :
             other->db().ApriRs(concat("EXPLAIN QUERY PLAN ", step.sql), step.parameters))
            plans.push_back(line.LeggiCampo("detail"));
    };
    ASSERT_EQ(ContabMovPn(company.context, {.piAnno = 2026}).plNumCont, 2);
    VerificaRipristinoFattura(company.context, {2026, 1});

    // A look-up of the last number reads one entry of a covering index. A transfer of a whole
    // year reads that year's headers of the work archive, and nothing else by the year alone.
    const auto walk = ::testing::ContainsRegex(
        R"(SCAN (MovPn|Scadenze|[DST]( |$))|USING INDEX .*(MovPn(Tes|Dett|Iva)_|MovPn(Dett|Iva)Fatt|)"
        R"(Scadenze).*\(Anno(Reg)?=\?\)$)");
    EXPECT_THAT(plans, ::testing::Contains(HasSubstr("MovPnTes_Fattura")));
    EXPECT_THAT(plans, ::testing::Each(::testing::Not(walk)));
}

// Only the journal refuses what its check finds, but VAT rows without detail rows would reach a
// register with nothing to match wherever they go: they keep their invoice where it is in every
// destination. A header alone dated after the interval is no movement that is due: it stays, and
// holds back nothing.
TEST_P(Transfer, VatRowsWithoutRowsStayWhateverTheDestinationAndSoDoesAHeaderAloneAfterTheDate) {
    const struct {
        Archivio destination;
        const char* headers;
        Rows staying;
        Rows named;
    } cases[]{
        {Archivio::PrimaNota,
         "MovPnTes",
         {"1", "2", "5", "6"},
         {"2: senza righe", "1: trattenuto con il movimento 2026/2 della stessa fattura",
          "6: non quadra"}},
        {Archivio::Fittizio,
         "MovPnTesFitt",
         {"1", "2", "5"},
         {"2: senza righe", "1: trattenuto con il movimento 2026/2 della stessa fattura"}},
    };
    for (const auto& [destination, headers, staying, named] : cases) {
        SCOPED_TRACE(headers);
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt", "MovPnTesFitt",
                                  "MovPnDettFitt", "MovPnIvaFitt"})
            run(concat("DELETE FROM ", table));
        ledger::emptyJournal(company);
        add(sale(1, 7));
        add({.number = 2, .invoice = 7});
        company.insert("MovPnIvaFatt", {{"Anno", 2026}, {"NumReg", 2}, {"RigaIva", 1}});
        add(sale(3));
        add(sale(4, 8));
        add({.number = 5, .invoice = 8, .date = "16/03/2026"_date});
        ledger::Movement unbalanced = sale(6);
        unbalanced.entries[0].amount = 122.01_cur;
        add(unbalanced);

        const EsitoTrasferimento outcome = transfer(
            {.psArchivio = destination, .finoAData = "15/03/2026"_date, .pbScadenze = false});

        Rows defects;
        for (const journal::Difetto& difetto : outcome.difetti)
            defects.push_back(concat(difetto.chiave.numReg, ": ", difetto.motivo()));
        EXPECT_EQ(defects, named);
        EXPECT_EQ(numbers("MovPnTesFatt"), staying);
        EXPECT_EQ(company.count("MovPnIvaFatt WHERE NumReg = 2"), 1);
        EXPECT_EQ(company.count(headers), 6 - static_cast<int>(staying.size()));
    }
}

} // namespace
} // namespace vatrel::testing
