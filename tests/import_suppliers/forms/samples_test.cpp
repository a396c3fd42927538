#include "dialogs/forms/frm_con_mo_fat.h"
#include "import/forms/frm_car_mo_fat.h"
#include "import/forms/frm_car_zov_paghe.h"
#include "import_suppliers/forms/frm_car_ag_viag.h"
#include "import_suppliers/forms/frm_car_fat_for.h"
#include "support/demo.h"
#include "support/gui/workbench.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Each sample file of the demo company, under its default name, through its form into the work
/// archive and on through the transfer into the journal.
class SampleFiles : public OnBothEngines {
protected:
    SampleFiles() {
        const auto samples = company.folder.path() / "carica";
        std::filesystem::copy(sourcePath("demo/carica"), samples);
        company.folder.write("Pelvar.ini", "[Base]\nDirCarica=" + samples.string() + "\n");
    }

    /// `report` is what the user is shown before the end of the run, `closing` what the closing box
    /// adds to "Elaborazione terminata".
    void importAndTransfer(ImportForm& form, const std::string& lastDate, Rows report = {},
                           const std::string& closing = "") {
        EXPECT_THAT(clippedTexts(form), IsEmpty());
        click(form, "&Carica");
        report.push_back("Elaborazione terminata" + closing);
        EXPECT_EQ(std::exchange(company.user.messages, {}), report);
        EXPECT_FALSE(form.isLoaded());
        EXPECT_EQ(company.count("MovPnTes"), 0);

        auto* transfer = bench.loaded<frmConMoFat>();
        ASSERT_NE(transfer, nullptr);
        EXPECT_EQ(transfer->txt(10).Text(), lastDate);
        click(*transfer, "&Conferma");
        EXPECT_THAT(company.user.messages, IsEmpty());
        EXPECT_EQ(company.count("MovPnTesFatt"), 0);
    }

    Rows journal() {
        return company.rows(
            "SELECT T.DataReg, T.Causale, T.PreProt, T.NumProt,"
            " D.GruppoPartita || D.MastroPartita || D.ContoPartita, D.DareAvere, D.Importo"
            " FROM MovPnTes T JOIN MovPnDett D ON D.Anno = T.Anno AND D.NumReg = T.NumReg"
            " ORDER BY T.NumReg, D.RigReg");
    }

    Rows vatRows() {
        return company.rows("SELECT Iva, GruppoPartita || MastroPartita || ContoPartita,"
                            " Imponibile, Imposta FROM MovPnIva ORDER BY NumReg, RigaIva");
    }

    Rows registers() {
        return company.rows("SELECT TipoReg, Pref, NumDoc FROM LibriIva ORDER BY TipoReg, Pref");
    }

    DemoCompany company{GetParam()};
    Workbench bench{company};
};
RUN_ON_BOTH_ENGINES(SampleFiles);

TEST_P(SampleFiles, Movements) {
    importAndTransfer(bench.open<frmCarMoFat>(), "12/06/2026",
                      {"Caricamento tabelle\r\nPianoConti Record inseriti: 1\r\n"
                       "TabIva Record inseriti: 1\r\n"});
    // 500 dollars at 1.25 are 400 Euro.
    EXPECT_THAT(journal(), ElementsAre("03/06/2026|FV|W|1|020108|D|1220.00",
                                       "03/06/2026|FV|W|1|050101|A|1000.00",
                                       "03/06/2026|FV|W|1|040101|A|220.00",
                                       "12/06/2026|INC|.|0|010102|D|400.00",
                                       "12/06/2026|INC|.|0|020107|A|400.00"));
    EXPECT_THAT(vatRows(), ElementsAre("22|020108|1000.00|220.00"));
    EXPECT_THAT(registers(), ElementsAre("A|A|20", "V|V|36", "V|W|1"));
    EXPECT_EQ(company.row("SELECT DataScad, ImportoScad FROM Scadenze"), "03/07/2026|1220.00");
}

TEST_P(SampleFiles, Payroll) {
    auto& form = bench.open<frmCarZovPaghe>();
    fill(form, 20, "2026");
    fill(form, 30, "5");
    // The last record is another company's: the box names the lines stored and why that one was
    // passed over, and the transfer follows.
    importAndTransfer(form, "31/05/2026", {},
                      "\r\nFile ZovPaghe-202605.txt: registrazioni importate dalle righe 1-6; riga"
                      " 7 di un'altra ditta o di un altro mese\r\nPrima di caricare di nuovo un"
                      " file, toglierne le righe importate qui indicate e nessun'altra.");
    EXPECT_THAT(
        journal(),
        ElementsAre("29/05/2026|PG||0|060301|D|6400.00", "29/05/2026|PG||0|040302|A|588.16",
                    "29/05/2026|PG||0|040303|A|1211.84", "29/05/2026|PG||0|040301|A|4600.00",
                    "31/05/2026|PG||0|060302|D|1920.00", "31/05/2026|PG||0|040302|A|1920.00"));
}

TEST_P(SampleFiles, DistributorsInvoices) {
    importAndTransfer(bench.open<frmCarFatFor>(), "30/06/2026");
    // 1,000 / 1.22 is 819.67, which leaves 180.33 of VAT.
    EXPECT_THAT(
        journal(),
        ElementsAre("30/06/2026|FA|A|21|030101|A|488.00", "30/06/2026|FA|A|21|060201|D|400.00",
                    "30/06/2026|FA|A|21|010201|D|88.00", "30/06/2026|FA|A|22|030101|A|1000.00",
                    "30/06/2026|FA|A|22|060201|D|819.67", "30/06/2026|FA|A|22|010201|D|180.33",
                    "30/06/2026|NA|A|23|030101|D|61.00", "30/06/2026|NA|A|23|060201|A|50.00",
                    "30/06/2026|NA|A|23|010201|A|11.00"));
    EXPECT_THAT(vatRows(), ElementsAre("22|030101|400.00|88.00", "22|030101|819.67|180.33",
                                       "22|030101|-50.00|-11.00"));
    EXPECT_THAT(registers(), ElementsAre("A|A|23", "V|V|36"));
}

TEST_P(SampleFiles, TravelAgency) {
    importAndTransfer(bench.open<frmCarAgViag>(), "25/06/2026");
    EXPECT_THAT(
        journal(),
        ElementsAre("08/06/2026|FV|T|7|020109|D|2440.00", "08/06/2026|FV|T|7|050104|A|2000.00",
                    "08/06/2026|FV|T|7|040101|A|440.00", "15/06/2026|FA|A|21|030102|A|880.00",
                    "15/06/2026|FA|A|21|060202|D|800.00", "15/06/2026|FA|A|21|010201|D|80.00",
                    "20/06/2026|CO|C|1|020201|D|110.00", "20/06/2026|CO|C|1|050104|A|100.00",
                    "20/06/2026|CO|C|1|040101|A|10.00", "25/06/2026|INC|.|0|010102|D|2440.00",
                    "25/06/2026|INC|.|0|020109|A|2440.00"));
    EXPECT_THAT(vatRows(), ElementsAre("22|020109|2000.00|440.00", "10|030102|800.00|80.00",
                                       "10|020201|100.00|10.00"));
    EXPECT_THAT(registers(), ElementsAre("A|A|21", "C|C|1", "V|T|7", "V|V|36"));
}

} // namespace
} // namespace vatrel::testing
