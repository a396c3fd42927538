#include "footer/calc_piede_fat.h"
#include "journal/deletion.h"
#include "journal/movement_fields.h"
#include "journal/transfer.h"
#include "office.h"

// What must hold of the books whatever the invoices.

namespace vatrel::testing {
namespace {

class PostedBooks : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(PostedBooks);

TEST_P(PostedBooks, AgreeForRandomInvoicesAndReturnToZeroOnceDeleted) {
    const int count = GetParam() == Engine::Sqlite ? 150 : 30;
    std::uint32_t seed = 0;
    for (const PostingMode& mode : {PostingMode{"D"}, {"A", true}, {"A", false}, {"C", true}}) {
        SCOPED_TRACE(concat(mode.contFatt, ++seed));
        Office office{mode, GetParam()};
        office.menu.setPersonal("Tutti", "CassaPrevNoImpon", SiNo(seed % 2 == 1));
        addRandomInvoices(office, seed, count);
        office.book({});
        EXPECT_EQ(office.count("FatTest WHERE Stato = 'C'"), count);
        EXPECT_EQ(ContabMovPn(office.context, {.piAnno = 2026}).psErr, "");

        expectBooksAgree(office);
        expectDueDatesAgree(office);
        EXPECT_EQ(office.count("MovPnTes WHERE Pagamento IS NOT NULL"), count);
        EXPECT_EQ(office.count("Scadenze S WHERE NOT EXISTS (SELECT 1 FROM MovPnTes T"
                               " WHERE T.NumReg = S.NumReg AND T.NumProt = S.NumProt)"),
                  0);

        for (const Record& header : office.db().ApriRs("SELECT Anno, NumReg FROM MovPnTes"))
            CancellaMovPn(office.context, {.movimento = LeggiChiaveMovimento(header)});
        EXPECT_EQ(office.count("PdcProg WHERE ProgrDare <> 0 OR ProgrAvere <> 0"), 0);
    }
}

TEST_P(PostedBooks, DueDatesAloneAddUpToEachInvoicesAmountToPay) {
    Office office{{"N", true}, GetParam()};
    addRandomInvoices(office, 5, 60);
    office.sql("UPDATE FatTest SET Moneta = 'Euro'");
    office.book({});

    std::map<int, Currency> due;
    for (const Record& row : office.db().ApriRs("SELECT NumProt, ImportoScad FROM Scadenze"))
        due[row.LeggiCampo<int>("NumProt")] += row.LeggiCampo<Currency>("ImportoScad");
    scCalcPiedeFat footers{office.context};
    for (int number = 1; number <= 60; ++number) {
        // The public body pays the VAT of a split-payment invoice to the State.
        const Piede footer = footers.CalcPiedeFat({2026, number});
        const bool split = office.count(concat("FatTest WHERE NumRif = ", number,
                                               " AND FattDocumento = 'PA'")) == 1;
        EXPECT_EQ(due[number], footer.odTotPagare - (split ? footer.odTotIva : Currency{}))
            << number;
    }
}

} // namespace
} // namespace vatrel::testing
