#include "desktop/colori.h"
#include "dialogs/forms/frm_can_mo_sca.h"
#include "dialogs/forms/frm_con_mo_fat.h"
#include "dialogs/forms/frm_vatrel.h"
#include "support/demo.h"
#include "support/gui/workbench.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Dialogs : public ::testing::Test {
protected:
    DemoCompany company;
    Workbench bench{company};

    void postUpTo(const char* date) {
        auto& form = bench.open<frmVatrel>();
        fill(form, 10, date);
        click(form, "&Conferma");
    }

    Rows posted() {
        return company.rows("SELECT NumDoc FROM FatTest WHERE Stato = 'C' ORDER BY NumDoc");
    }

    /// Fills the fields in, and expects the confirmation to be refused at the first of them.
    template <typename F>
    void expectRefused(const std::vector<std::pair<int, const char*>>& fields) {
        SCOPED_TRACE(concat(F::nome, " ", fields.front().first, " ", fields.front().second));
        auto& form = bench.open<F>();
        for (const auto& [index, text] : fields)
            fill(form, index, text);
        click(form, "&Conferma");
        EXPECT_THAT(std::exchange(company.user.messages, {}), ElementsAre("Dato Errato"));
        EXPECT_EQ(form.focusWidget(), &form.txt(fields.front().first));
        click(form, "&Annulla");
        EXPECT_FALSE(form.isLoaded());
    }
};

TEST_F(Dialogs, RefuseABadField) {
    for (const char* date : {"", "31/02/2026", "31/12/1899"}) {
        expectRefused<frmVatrel>({{10, date}});
        expectRefused<frmConMoFat>({{10, date}});
        expectRefused<frmCanMoSca>({{10, date}});
        expectRefused<frmCanMoSca>({{15, date}});
    }
    expectRefused<frmVatrel>({{10, "30/12/1899"}});
    expectRefused<frmCanMoSca>({{10, "01/07/2026"}});
    expectRefused<frmCanMoSca>({{20, "ZZ"}});
    expectRefused<frmCanMoSca>({{30, "1,5"}});
    expectRefused<frmCanMoSca>({{35, "99999999999"}});
    expectRefused<frmCanMoSca>({{30, "7"}, {35, "6"}});
    EXPECT_THAT(posted(), IsEmpty());
}

TEST_F(Dialogs, FitTheirTextsAtEveryRatioAndDoNotRunWhenReadOnly) {
    for (const double ratio : {1.0, 1.3, 2.0}) {
        company.context.gdRisVidGenerale = ratio;
        for (TaskForm* form : std::initializer_list<TaskForm*>{&bench.open<frmVatrel>("/RO"),
                                                               &bench.open<frmConMoFat>("/RO"),
                                                               &bench.open<frmCanMoSca>("/RO")}) {
            EXPECT_THAT(clippedTexts(*form), IsEmpty()) << form->Name() << " " << ratio;
            EXPECT_FALSE(button(*form, "&Conferma").isEnabled());
            form->Unload();
        }
    }
}

TEST_F(Dialogs, PostingWaitsForTheCompanysParameters) {
    company.menu.values["CauCon.ContoAnt"] = "";
    company.menu.values["CauCon.CausOmaggi"] = "";
    postUpTo("31/01/2026");
    EXPECT_THAT(company.user.messages,
                ElementsAre(AllOf(HasSubstr("CauCon.ContoAnt"), HasSubstr("CauCon.CausOmaggi"))));
    EXPECT_THAT(posted(), IsEmpty());
    EXPECT_NE(bench.loaded<frmVatrel>(), nullptr);
}

TEST_F(Dialogs, ReversalTakesOnlyTheSelectedInvoices) {
    postUpTo("30/01/2026");
    auto& form = bench.open<frmCanMoSca>();
    for (const char* text : {"14/01/2026", "31/01/2026", "ft", "1", "5"}) {
        type(text);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(form.lab(20).text(), "Fattura");

    company.user.answers = {2, 1};
    click(form, "&Conferma");
    EXPECT_TRUE(form.isLoaded()) << "a user who declines can change the selection";
    click(form, "&Conferma");
    EXPECT_THAT(posted(), ElementsAre("1", "3", "6"));
}

TEST_F(Dialogs, TransferGoesUpToItsDateAndCanKeepTheNumbers) {
    company.menu.values["Fat.ContFatt"] = "A";
    postUpTo("20/01/2026");
    for (const std::string table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
        company.db().EseguiSql("UPDATE " + table + " SET NumReg = NumReg + 100");

    auto& form = bench.open<frmConMoFat>();
    type("14/01/2026");
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    click(form, "&Conferma");
    EXPECT_THAT(company.user.messages, IsEmpty());
    EXPECT_THAT(company.rows("SELECT NumReg FROM MovPnTes ORDER BY NumReg"),
                ElementsAre("101", "102"));
}

TEST_F(Dialogs, TransferTakesThePlaceOfAFormThatWroteNothing) {
    auto& previous = bench.open<frmVatrel>();
    PassaAlTrasferimento(previous, Date{});
    settle();
    EXPECT_FALSE(previous.isLoaded());
    auto* form = bench.loaded<frmConMoFat>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isActiveWindow());

    press(Qt::Key_Return);
    EXPECT_EQ(form->txt(10).Text(), "30/12/1899");
    EXPECT_NE(BackColor(form->txt(10)), company.context.glColErrore);
    click(*form, "&Conferma");
    EXPECT_THAT(company.user.messages, ElementsAre("Non ci sono movimenti nell'intervallo"));
    EXPECT_FALSE(form->isLoaded());
}

} // namespace
} // namespace vatrel::testing
