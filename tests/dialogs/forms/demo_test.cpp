#include "dialogs/forms/frm_can_mo_sca.h"
#include "dialogs/forms/frm_con_mo_fat.h"
#include "dialogs/forms/frm_vatrel.h"
#include "support/demo.h"
#include "support/gui/workbench.h"
#include "support/movements.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

/// The demo company's half year, worked through the real forms.
class DemoHalfYear : public OnBothEngines {
protected:
    DemoCompany company{GetParam()};
    Workbench bench{company};

    template <typename F>
    void confirm(F& form) {
        click(form, "&Conferma");
        EXPECT_FALSE(form.isLoaded());
        EXPECT_THAT(company.user.messages, IsEmpty());
        EXPECT_EQ(company.count("LockGest"), 0);
    }

    void post() {
        confirm(bench.open<frmVatrel>());
        EXPECT_EQ(company.count("FatTest WHERE Stato = 'C'"), 36);
    }

    void reverseAll() {
        auto& form = bench.open<frmCanMoSca>();
        fill(form, 10, "01/01/2026");
        company.user.answers = {1};
        click(form, "&Conferma");
        EXPECT_FALSE(form.isLoaded());
        EXPECT_THAT(std::exchange(company.user.messages, {}),
                    ElementsAre(StartsWith("Fatture contabilizzate da reintegrare: 36")));

        for (const char* nothing :
             {"MovPnTes", "MovPnDett", "MovPnIva", "MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt",
              "Scadenze", "LockGest",
              "PdcProg WHERE SaldoIniziale <> 0 OR ProgrDare <> 0 OR ProgrAvere <> 0",
              "FatTest WHERE Stato <> 'S' OR AnnoCont <> 0 OR NumCont <> 0"})
            EXPECT_EQ(company.count(nothing), 0) << nothing;
    }

    Rows dueDatesOfFirstInvoice() {
        return company.rows(
            "SELECT DataScad, ImportoScad FROM Scadenze WHERE NumProt = 1 ORDER BY DataScad");
    }

    /// The journal's rows, the balances and the due dates, less their numbering.
    Rows accounts() {
        Rows all;
        for (const char* sql :
             {"SELECT T.NumRifFat, T.Causale, T.DataReg, D.RigReg, D.GruppoPartita,"
              " D.MastroPartita, D.ContoPartita, D.DareAvere, D.Importo, D.Imposta"
              " FROM MovPnTes T JOIN MovPnDett D ON D.Anno = T.Anno AND D.NumReg = T.NumReg",
              "SELECT CoPartGruppo, CoPartMastro, CoPartConto, ProgrDare, ProgrAvere FROM PdcProg",
              "SELECT NumProt, ContoScad, DataScad, ImportoScad FROM Scadenze"})
            std::ranges::copy(company.rows(sql), std::back_inserter(all));
        std::ranges::sort(all);
        return all;
    }
};
RUN_ON_BOTH_ENGINES(DemoHalfYear);

TEST_P(DemoHalfYear, PostedReversedAndPostedAgainGivesTheSameBooks) {
    post();
    // Goods for 5,880 and transport for 120, with 22% of VAT, in three months' ends.
    EXPECT_THAT(dueDatesOfFirstInvoice(),
                ElementsAre("28/02/2026|2440.00", "31/03/2026|2440.00", "30/04/2026|2440.00"));
    // Two maintenance fees of 1,200.
    EXPECT_EQ(
        company.row("SELECT ProgrDare, ProgrAvere FROM PdcProg"
                    " WHERE CoPartGruppo = '05' AND CoPartMastro = '01' AND CoPartConto = '03'"),
        "0.00|2400.00");
    const Rows first = ledger::books(company);

    reverseAll();
    post();
    EXPECT_EQ(ledger::books(company), first);
}

TEST_P(DemoHalfYear, ThroughTheWorkArchiveItReachesTheSameAccounts) {
    post();
    const Rows direct = accounts();
    reverseAll();

    company.menu.values["Fat.ContFatt"] = "A";
    post();
    EXPECT_EQ(company.count("MovPnTes"), 0);
    reverseAll();

    post();
    confirm(bench.open<frmConMoFat>());
    EXPECT_EQ(company.count("MovPnTesFatt"), 0);
    EXPECT_EQ(company.count("Scadenze WHERE NumReg <= 0"), 0);
    EXPECT_THAT(accounts(), ::testing::ContainerEq(direct));
    reverseAll();
}

} // namespace
} // namespace vatrel::testing
