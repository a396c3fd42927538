#include "faults/books.h"
#include "faults/faults.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "support/movements.h"
#include "support/posting.h"

#include <gmock/gmock.h>

// Wherever a posting, a transfer or a reversal is interrupted, running it again gives the books of
// an undisturbed run.

namespace vatrel::testing {
namespace {

class InterruptedRun : public OnBothEngines {
protected:
    /// Four invoices of eight movements and eight due dates.
    void setUp(const PostingMode& mode) {
        setUpPosting(company, mode);
        addStampTable(company);
        // A gift, an advance and a withholding, each with its further movement.
        addInvoice(company, {.number = 1,
                             .payment = "RB3",
                             .fields = {{"Acconto", 32}, {"PercRitAcc", 20}},
                             .lines = {{.value = 300_cur, .fields = {{"SoggRitAcc", "S"}}},
                                       {.value = 10_cur, .fields = {{"Omaggio", "S"}}}}});
        // Two unequal bills, each with its own stamp and charge, which only the posting knows.
        company.db().EseguiSql("UPDATE Pagamenti SET TrattamIva = 'P' WHERE Pagamento = 'TR2'");
        addInvoice(company, {.number = 2,
                             .payment = "TR2",
                             .fields = {{"Bolli", "S"}},
                             .lines = {{100_cur}},
                             .expenses = {{"INC", 1_cur, "E15"}}});
        // 122 dollars less an advance of 22, on two dates of the invoice's own.
        addInvoice(company, {.number = 3,
                             .type = "FE",
                             .customer = accounts::otherCustomer,
                             .currency = "USD",
                             .rate = 1.25,
                             .fields = {{"Acconto", 22}},
                             .lines = {{100_cur}}});
        for (const int row : {1, 2})
            company.insert("FatScadenze", {{"Anno", 2026},
                                           {"NumRif", 3},
                                           {"Riga", row},
                                           {"DataScad", "01/08/2026"_date.addMonths(row)},
                                           {"Importo", 50},
                                           {"ImportoEuro", 40}});
        addInvoice(company, {.number = 4, .type = "NC", .lines = {{50_cur}}});
    }

    /// `outcome` is what the undisturbed job leaves: posted invoices, movements in the journal and
    /// in the work archive, and due dates.
    void expectARerunMendsIt(const Job& job, Locks locks, const std::string& outcome,
                             Rows (*books)(Desk&) = ledger::books) {
        ASSERT_THAT(company.user.messages, ::testing::IsEmpty());
        Rows undisturbed;
        interruptEverywhere(
            company, job, locks,
            [&] {
                EXPECT_EQ(concat(company.count("FatTest WHERE Stato = 'C'"), "|",
                                 company.count("MovPnTes"), "|", company.count("MovPnTesFatt"), "|",
                                 company.count("Scadenze")),
                          outcome);
                undisturbed = books(company);
            },
            [&] {
                job(company);
                EXPECT_TRUE(sameRows(books(company), undisturbed));
            });
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(InterruptedRun);

TEST_P(InterruptedRun, PostingIntoTheJournal) {
    setUp({"D"});
    expectARerunMendsIt(postAll, Locks::MayStay, "4|8|0|8");
}

TEST_P(InterruptedRun, PostingIntoTheWorkArchive) {
    setUp({"A", true});
    expectARerunMendsIt(postAll, Locks::MayStay, "4|0|8|8");
}

TEST_P(InterruptedRun, PostingOfDueDatesAlone) {
    setUp({"N", true});
    expectARerunMendsIt(postAll, Locks::MayStay, "4|0|0|8");
}

// A transfer goes on after a failure, so the invoice that it left behind gets later numbers.

TEST_P(InterruptedRun, TransferThatWritesTheDueDates) {
    setUp({"A", false});
    postAll(company);
    expectARerunMendsIt(transferAll, Locks::Released, "4|8|0|8", unnumberedBooks);
}

TEST_P(InterruptedRun, TransferThatRelinksTheDueDates) {
    setUp({"A", true});
    postAll(company);
    expectARerunMendsIt(transferAll, Locks::Released, "4|8|0|8", unnumberedBooks);
}

TEST_P(InterruptedRun, ReversalFromBothArchives) {
    setUp({"A", true});
    postAll(company);
    // As an older version could leave them, two of the first invoice's four movements wait on,
    // and so does the credit note.
    for (const int number : {1, 2, 5, 6, 7}) {
        const ChiaveMovimento movimento{2026, number};
        const ChiaveFattura fattura = FatturaDiMovimento(
            company.db()
                .ApriRs("SELECT AnnoFat, NumRifFat FROM MovPnTesFatt WHERE NumReg = ?", {number})
                .PrimoRecord());
        ASSERT_EQ(ContabMovPn(company.context,
                              {.soloIMovimenti = GruppoDiMovimenti{fattura, {movimento}}})
                      .piNerr,
                  0);
    }
    ASSERT_EQ(company.count("MovPnTes"), 5);
    expectARerunMendsIt(reverseAll, Locks::Released, "0|0|0|0");
}

} // namespace
} // namespace vatrel::testing
