#include "dialogs/reversal_run.h"
#include "journal/due_dates.h"
#include "journal/transfer.h"
#include "posting/contab_fat.h"
#include "services/locks.h"
#include "support/demo.h"
#include "support/movements.h"
#include "support/posting.h"

#include <gmock/gmock.h>

#include <thread>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const SelezioneFatture everything{"01/01/2020"_date, "31/12/2026"_date};
const Fields posted{{"Stato", "C"}, {"AnnoCont", 2026}, {"NumCont", 9}};

void post(Desk& desk) {
    scContabFat posting{desk.context};
    posting.otFinoAData = everything.aData;
    posting.LanciaContab();
}

/// Confirms, gives the further answers, and returns the messages that follow the question.
Rows reverse(Desk& desk, const SelezioneFatture& selection = everything,
             std::deque<int> answers = {}) {
    answers.push_front(1);
    desk.user.answers = std::move(answers);
    EXPECT_TRUE(scDeContabFat{desk.context}.LanciaDeContab(selection));
    EXPECT_FALSE(desk.user.busy || desk.user.progressOpen);
    const Rows messages = std::exchange(desk.user.messages, {});
    return {messages.begin() + 1, messages.end()};
}

void expectNothingLeft(Desk& desk) {
    for (const char* rows :
         {"MovPnTes", "MovPnDett", "MovPnIva", "MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt",
          "Scadenze", "LockGest", "PdcProg WHERE ProgrDare <> 0 OR ProgrAvere <> 0",
          "FatTest WHERE Stato <> 'S' OR AnnoCont <> 0 OR NumCont <> 0"})
        EXPECT_EQ(desk.count(rows), 0) << rows;
}

class ReversalRun : public OnBothEngines {
protected:
    ReversalRun() { ledger::addTables(company); }

    void run(const std::string& sql) { company.db().EseguiSql(sql); }

    /// A posted invoice whose main movement is in the journal, and whose advance is still waiting,
    /// as an older version could leave it.
    void addPosted(int invoice) {
        addInvoice(company, {.number = invoice, .fields = posted});
        ledger::add(company, ledger::sale(2 * invoice - 1, invoice));
        ledger::add(company, ledger::deduction(2 * invoice, invoice, "ANT", 22_cur));
        const int main = 2 * invoice - 1;
        ASSERT_EQ(
            ContabMovPn(company.context,
                        {.soloIMovimenti = GruppoDiMovimenti{{2026, invoice}, {{2026, main}}}})
                .psErr,
            "");
    }

    Rows stillPosted() {
        return company.rows("SELECT NumRif FROM FatTest WHERE Stato = 'C' ORDER BY 1");
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(ReversalRun);

TEST_P(ReversalRun, CountsTheSelectionAndAsksFirst) {
    addInvoice(company, {.number = 1, .date = "01/03/2026"_date, .fields = posted});
    addInvoice(company, {.number = 2, .type = "NC", .fields = posted});
    addInvoice(company, {.number = 3, .date = "31/03/2026"_date, .fields = posted});
    addInvoice(company, {.number = 4});
    const Date first = "01/03/2026"_date;
    const Date last = "31/03/2026"_date;
    const std::pair<SelezioneFatture, const char*> cases[] = {
        {{first, last}, "da reintegrare: 3\r\n"},
        {{first.addDays(1), last.addDays(-1)}, "da reintegrare: 1\r\n"},
        {{first, last, "ft"}, "da reintegrare: 2\r\n"},
        {{first, last, "", 2}, "da reintegrare: 2\r\n"},
        {{first, last, "FT", 2, 3}, "da reintegrare: 1\r\n"},
        {{first, last, "' OR ''='"}, "Non ci sono fatture da elaborare"},
        {{first, last, "", {}, 0}, "Non ci sono fatture da elaborare"},
    };
    for (const auto& [selection, expected] : cases) {
        company.user.answers = {2};
        EXPECT_FALSE(scDeContabFat{company.context}.LanciaDeContab(selection));
        EXPECT_THAT(std::exchange(company.user.messages, {}), ElementsAre(HasSubstr(expected)));
    }
    EXPECT_EQ(stillPosted().size(), 3U);
}

TEST_P(ReversalRun, UndoesAnInvoiceInBothArchivesUnderItsLocksAndStages) {
    addPosted(1);
    const auto other = company.anotherDesk();
    Rows locks;
    std::string stages;
    bool flushed = false;
    company.watcher = [&](const Step& step) {
        flushed = step.kind == Step::Kind::Flush;
        if (step.sql.starts_with("UPDATE LockGest"))
            stages += step.parameters[0].text();
        if (step.kind == Step::Kind::Commit)
            locks = other->rows("SELECT Tipo, NumReg, Gestione, PadreTipo, PadreNumReg"
                                " FROM LockGest ORDER BY 1");
    };

    EXPECT_THAT(reverse(company), IsEmpty());

    EXPECT_TRUE(flushed);
    EXPECT_EQ(stages, "789A");
    EXPECT_THAT(locks, ElementsAre("C|1|7|F|1", "F|1|7||0", "T|2|7|F|1"));
    EXPECT_EQ(company.user.progressDone, 1);
    expectNothingLeft(company);
}

TEST_P(ReversalRun, WarnsOfAPaidOrPrintedInvoiceAndGoesOn) {
    for (const int invoice : {1, 2, 3})
        addPosted(invoice);
    run("UPDATE Scadenze SET NumDist = 5 WHERE NumProt = 1");
    run("UPDATE MovPnTes SET StatoIva = 'S' WHERE NumRifFat = 2");

    EXPECT_THAT(
        reverse(company),
        ElementsAre(AllOf(HasSubstr("Fattura 1 del 15/03/2026 rif.2026/1"), HasSubstr("pagata")),
                    AllOf(HasSubstr("rif.2026/2"), HasSubstr("stampato"))));

    EXPECT_THAT(stillPosted(), ElementsAre("1", "2"));
    for (const char* table : {"MovPnTes", "MovPnTesFatt", "Scadenze"})
        EXPECT_EQ(company.count(table), 2) << table;
    EXPECT_EQ(company.count("LockGest"), 0);
}

TEST_P(ReversalRun, StopsAtADateOutsideTheOpenYears) {
    addInvoice(company, {.number = 5, .date = "31/12/2025"_date, .fields = posted});
    addPosted(1);
    EXPECT_THAT(reverse(company), ElementsAre("Data fattura non valida: 31/12/2025 rif.2025/5"));
    EXPECT_THAT(stillPosted(), ElementsAre("1", "5"));
}

TEST_P(ReversalRun, LeavesTheDueDatesOfAnotherDocumentUnderTheSameProtocol) {
    addPosted(1);
    ledger::add(company, {.number = 30, .invoice = 99, .document = 1, .family = ""});
    int row = 1;
    const auto addDueDate = [&](const char* mark, const Fields& fields) {
        const Fields likeOurs{{"Anno", 2026},      {"NumProg", ++row},
                              {"AnnoReg", 2026},   {"Tipo", "3"},
                              {"NumProt", 1},      {"DataProt", "15/03/2026"_date},
                              {"Causale", "FV"},   {"EntrataUscita", "E"},
                              {"ImportoScad", 50}, {"CIG", mark}};
        company.insert("Scadenze", likeOurs + accountFields(accounts::customer, "Scad") + fields);
    };
    addDueDate("customer", accountFields(accounts::otherCustomer, "Scad"));
    addDueDate("year", {{"AnnoReg", 2025}});
    addDueDate("movement", {{"NumReg", 30}});
    addDueDate("causal", {{"Causale", "NC"}});
    addDueDate("direction", {{"EntrataUscita", "U"}});
    addDueDate("ours, never relinked", {{"NumReg", -1}});
    addDueDate("ours, overpaid", {{"ImportoScad", -5}});

    EXPECT_THAT(reverse(company), IsEmpty());

    EXPECT_THAT(company.rows("SELECT CIG FROM Scadenze ORDER BY NumProg"),
                ElementsAre("customer", "year", "movement", "causal", "direction"));
}

TEST_P(ReversalRun, TellsAnInvoiceFromItsTwinCreditNoteWithoutAnyMovement) {
    company.menu.values["CauCon.CausNC"] = "NC";
    addInvoice(company, {.number = 1});
    addInvoice(company, {.number = 2, .type = "NC", .fields = {{"NumDoc", 1}}});
    const auto addDueDate = [&](const char* type, const char* sign, const char* causal) {
        const Date date = "15/03/2026"_date;
        ASSERT_TRUE(CreaScadenze(company.context, {.piAnno = 2026,
                                                   .piAnnoReg = 2026,
                                                   .pdTotale = 122_cur,
                                                   .pdImportoFatt = 122_cur,
                                                   .psSegno = sign,
                                                   .valuta = {"Euro"},
                                                   .psPagamento = "RD",
                                                   .partita = {"3", accounts::customer},
                                                   .documento = {"", "1", date},
                                                   .protocollo = {"", 1, date},
                                                   .psCausale = causal,
                                                   .psCIG = type})
                        .empty());
    };
    const struct {
        const char* signRule;
        const char* noteCausal;
        const char* reversed;
        const char* left;
    } cases[] = {{"N", "", "FT", "NC"},
                 {"N", "", "NC", "FT"},
                 {"S", "", "FT", "NC"},
                 {"S", "", "NC", "FT"},
                 {"N", "NC", "NC", "FT"}};

    for (const auto& [signRule, noteCausal, reversed, left] : cases) {
        company.menu.setPersonal("Scadenze", "NotaCredInvSegno", signRule);
        run("DELETE FROM Scadenze");
        run("UPDATE FatTest SET Stato = 'C'");
        addDueDate("FT", "+", "");
        addDueDate("NC", "-", noteCausal);
        reverse(company, {everything.daData, everything.aData, reversed});
        EXPECT_THAT(company.rows("SELECT CIG FROM Scadenze"), ElementsAre(left)) << signRule;
    }
}

// 122.00 less an advance of 200.00, with the VAT by itself: 22.00 and -100.00, before the sign.
TEST(ReversalOfDueDatesAlone, FindsThemWhateverTheirSign) {
    const struct {
        const char* type;
        const char* accountKind;
        Rows dueDates;
    } cases[] = {{"NC", "3", {"E|-22.00", "E|100.00"}},
                 {"FT", "3", {"E|22.00", "E|-100.00"}},
                 {"FT", "2", {"U|-22.00", "U|100.00"}}};
    for (const auto& [type, accountKind, dueDates] : cases) {
        SCOPED_TRACE(concat(type, accountKind));
        Company company;
        setUpPosting(company, {"N", true});
        company.menu.setPersonal("Scadenze", "NotaCredInvSegno", "S");
        company.db().EseguiSql("UPDATE Pagamenti SET TrattamIva = 'U'");
        addInvoice(company, {.type = type,
                             .payment = "TR2",
                             .fields = {{"Tipo", accountKind}, {"Acconto", 200}},
                             .lines = {{100_cur}}});
        post(company);
        ASSERT_EQ(company.rows("SELECT EntrataUscita, ImportoScad FROM Scadenze ORDER BY Rata"),
                  dueDates);

        EXPECT_THAT(reverse(company), IsEmpty());
        expectNothingLeft(company);
    }
}

TEST_P(ReversalRun, FlushesBeforeItsErrorsAreToldAndAFailedFlushHidesNone) {
    addPosted(1);
    company.watcher = [refuse = failOnStatement("INSERT INTO LockGest")](const Step& step) {
        if (step.kind == Step::Kind::Flush)
            throw Error{errors::databaseFailure, "disco pieno"};
        refuse(step);
    };
    EXPECT_THAT(reverse(company),
                ElementsAre(HasSubstr("disco pieno"), HasSubstr("errore nel loccaggio")));
}

TEST_P(ReversalRun, GivingUpOnAMovementInUseReleasesOnlyOurLocks) {
    addPosted(1);
    addPosted(2);
    const auto other = company.anotherDesk();
    const TentativoLock held = BloccaRecord(other->context, {.chiave = {"T", 2026, 2}});
    const Rows before = ledger::books(company);

    EXPECT_THAT(reverse(company, everything, {2}),
                ElementsAre("Il movimento 2026/2 in uso da BRUNO"));
    EXPECT_EQ(ledger::books(company), before);
}

TEST_P(ReversalRun, PassesOverAnInvoiceThatIsNoLongerPostedOnceItIsLocked) {
    addPosted(1);
    const auto other = company.anotherDesk();
    TentativoLock held = BloccaRecord(other->context, {.chiave = {"F", 2026, 1}});
    company.user.whileBoxIsOpen = [&] {
        if (company.user.messages.size() == 2) {
            other->db().EseguiSql("UPDATE FatTest SET Stato = 'S'");
            held.lock.reset();
        }
    };

    EXPECT_THAT(reverse(company, everything, {1}),
                ElementsAre(::testing::MatchesRegex(
                    R"(La fattura [0-9]{2}/[0-9]{2}/2026 rif\.2026/1 in uso da BRUNO)")));
    EXPECT_EQ(company.count("MovPnTes"), 1);
    EXPECT_EQ(company.count("LockGest"), 0);
}

TEST_P(ReversalRun, FollowsAMovementThatIsTransferredMeanwhile) {
    addPosted(1);
    const auto other = company.anotherDesk();
    bool moved = false;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Begin && !std::exchange(moved, true)) {
            (void)ContabMovPn(other->context, {.piAnno = 2026});
            ledger::add(*other, ledger::sale(2, 50)); // takes the number that was set free
        }
    };

    EXPECT_THAT(reverse(company), IsEmpty());

    EXPECT_EQ(company.count("MovPnTes"), 0);
    EXPECT_EQ(company.row("SELECT NumRifFat FROM MovPnTesFatt"), "50");
}

TEST_P(ReversalRun, TwoReversalsAndATransferAtOnceLeaveNothing) {
    for (int invoice = 1; invoice <= 20; ++invoice)
        addPosted(invoice);
    const auto second = company.anotherDesk();
    const auto third = company.anotherDesk("CARLA");
    const auto reverseRange = [](Desk& desk, int from, int to) {
        // A number set free may still be locked by the other desk.
        reverse(desk, {everything.daData, everything.aData, "", from, to}, std::deque(100'000, 1));
    };
    {
        const std::jthread transfer{
            [&] { EXPECT_EQ(ContabMovPn(third->context, {.piAnno = 2026}).psErr, ""); }};
        const std::jthread lastTen{[&] { reverseRange(*second, 11, 20); }};
        reverseRange(company, 1, 10);
    }
    expectNothingLeft(company);
}

class PostedDemo : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(PostedDemo);

TEST_P(PostedDemo, IsReversedWithoutATraceInEveryPostingMode) {
    DemoCompany company{GetParam()};
    company.menu.values["Fat.FattCreaScad"] = "S";
    company.menu.setPersonal("Fatture", "CopiaOrigInDoc", "S");
    for (const auto& [mode, signRule] : {std::pair{"D", "N"}, {"A", "T"}, {"N", "N"}, {"N", "S"}}) {
        SCOPED_TRACE(concat(mode, signRule));
        company.menu.values["Fat.ContFatt"] = mode;
        company.menu.setPersonal("Scadenze", "NotaCredInvSegno", signRule);
        post(company);
        ASSERT_THAT(company.user.messages, IsEmpty());
        ASSERT_GT(company.count("Scadenze"), 0);

        EXPECT_THAT(reverse(company), IsEmpty());
        expectNothingLeft(company);
    }
}

} // namespace
} // namespace vatrel::testing
