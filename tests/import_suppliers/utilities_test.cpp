#include "import_suppliers/riepilogo_iva.h"
#include "import_suppliers/util_pn.h"
#include "support/company.h"

#include <gmock/gmock.h>

// What these routines do beyond the uses that the two imports make of them.

namespace vatrel::testing {
namespace {

TEST(VatSummary, TheLatestRowOfACodeSaysWhetherItsVatIsForced) {
    Company company;
    RiepilogoRegistrazione summary{company.context};
    summary.SommaDettIva({"10", 100_cur, 10.01_cur, true, 10});
    EXPECT_EQ(summary.RigheIva().at(0).imposta.conto, 10.01_cur);

    summary.SommaDettIva({"10", 100_cur, 10.01_cur, false, 22});
    EXPECT_EQ(summary.RigheIva().at(0).imposta.conto, 20_cur);
}

TEST(Counterparts, UnlessForcedASideOfSeveralRowsChangesNothing) {
    Company company;
    int row = 0;
    for (const char* side : {"D", "D", "A"}) {
        company.insert("MovPnDettFatt", {{"Anno", 2026},
                                         {"NumReg", 1},
                                         {"RigReg", ++row},
                                         {"DareAvere", side},
                                         {"Iva", "22"},
                                         {"ContoPartita", side},
                                         {"ContoCPartita", "given"}});
    }
    UtilPN::AggContropartite(company.context, {2026, 1}, {});
    EXPECT_THAT(company.rows("SELECT ContoCPartita FROM MovPnDettFatt ORDER BY RigReg"),
                ::testing::ElementsAre("A", "A", "given"));
}

} // namespace
} // namespace vatrel::testing
