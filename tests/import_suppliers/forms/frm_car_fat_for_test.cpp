#include "import_suppliers/forms/frm_car_fat_for.h"
#include "support/demo.h"
#include "support/gui/workbench.h"
#include "support/import_files.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class DistributorForm : public ::testing::Test {
protected:
    DistributorForm() { company.context.gsDecodHelpAbil = "N"; }

    frmCarFatFor& open() {
        auto& form = bench.open<frmCarFatFor>();
        fill(form, ImportForm::campoFile,
             company.folder.write("Fatture.txt", tabs("1||10/06/2026|110\n")));
        return form;
    }

    Rows messages() { return std::exchange(company.user.messages, {}); }

    DemoCompany company;
    Workbench bench{company};
};

TEST_F(DistributorForm, StartsFromTheUsersDefaults) {
    auto& form = open();
    EXPECT_EQ(form.txt(10).Text(), "30/06/2026");
    EXPECT_EQ(form.txt(70).Text(), "03-01-01");
    EXPECT_EQ(form.lab(70).text(), "Distributore di energia");
    click(form, "&Annulla");

    company.menu.values["Ditta.RegIvaAcq"] = "R";
    company.menu.setPersonal("CarFatF", "Prefisso", "");
    EXPECT_EQ(open().txt(47).Text(), "R");
    click(*bench.loaded<frmCarFatFor>(), "&Annulla");

    company.menu.values.erase("Personal.CarFatF.§Prefisso");
    EXPECT_EQ(open().txt(47).Text(), ".");
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(DistributorForm, NoRunStartsFromFieldsThatAreMissingOrWrong) {
    const char* missing = "I campi Causali , Prefisso e Codici conto devono essere compilati";
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {20, "01/07/2026",
         "Si prega di inserire le date delle fatture da caricare in ordine crescente"},
        {45, " ", missing},
        {47, "", missing},
        {10, "31/06/2026", "Dato Errato"},
        {35, "NA", "Dato Errato"}, // a credit note's causal
        {40, "FA", "Dato Errato"},
        {45, "99", "Dato Errato"},
        {70, "020101", "Dato Errato"}, // a customer
        {90, "030101", "Dato Errato"}, // a supplier
    };
    for (const Case& each : cases) {
        auto& form = open();
        fill(form, 30, "30/06/2026");
        form.focusOn(form.txt(each.field));
        form.txt(each.field).SetText(each.text);
        for (int attempt = 0; attempt < 2; ++attempt) {
            click(form, "&Carica");
            EXPECT_THAT(messages(), ElementsAre(each.message)) << each.field;
        }
        click(form, "&Annulla");
    }
    EXPECT_EQ(company.count("MovPnTesFatt"), 0);
}

TEST_F(DistributorForm, TheRunTakesTheFieldsAsTheyStandEvenAPrefixNotAdmitted) {
    company.menu.values["Ditta.EleRegIvaAcq"] = "ABC";
    auto& form = open();
    fill(form, 47, "bc");
    EXPECT_THAT(messages(), IsEmpty());
    fill(form, 47, "D");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Il Prefisso iva acquisti deve essere")));

    form.focusOn(form.txt(45));
    type("10");
    button(form, "&Carica").click();
    EXPECT_EQ(
        company.row("SELECT PreProt, Iva, Importo, Imposta FROM MovPnDettFatt WHERE RigReg = 2"),
        "D|10|100.00|10.00");
}

// Pasted from a spreadsheet, a code brings blanks of other kinds around it; the field lays out
// the chart's own code before the run reads it.
TEST_F(DistributorForm, ReadsItsAccountCodesAsTheImportsDo) {
    company.insert("PianoConti", {{"Gruppo", "03"},
                                  {"Mastro", "01"},
                                  {"Conto", "0002"},
                                  {"Tipo", TipoPartita::fornitore},
                                  {"Descrizione", "Altro distributore"}});
    auto& form = open();
    fill(form, 45, "10");
    fill(form, 90, "\u200306-02-01");
    form.focusOn(form.txt(70));
    form.txt(70).SetText("\u00A003-01-0002\v");
    click(form, "&Carica");

    EXPECT_THAT(company.rows("SELECT TipoPartita, GruppoPartita, MastroPartita, ContoPartita"
                             " FROM MovPnDettFatt WHERE RigReg <= 2 ORDER BY RigReg"),
                ElementsAre("2|03|01|0002", "1|06|02|01"));
    EXPECT_THAT(messages(), ElementsAre("Elaborazione terminata"));
}

// A character that shows like a digit or like nothing is no part of a code, nor of one that the
// chart has: the field is refused and nothing is imported.
TEST_F(DistributorForm, RefusesAnAccountCodeOutsideTheChartsForm) {
    for (const char* code : {"06-02-0\u28001", "06-02-\uFF10\uFF11", "06-02-0\u03011"}) {
        SCOPED_TRACE(code);
        auto& form = open();
        fill(form, 45, "10");
        fill(form, 90, code);
        click(form, "&Carica");
        EXPECT_THAT(messages(), ElementsAre("Dato Errato"));
        EXPECT_EQ(company.count("MovPnTesFatt"), 0);
        form.close();
    }
}

TEST_F(DistributorForm, TheLookUpOfACausalOffersOnlyThoseOfItsKind) {
    company.insert("Causali", {{"Causale", "AA"}, {"TipoCausale", "A"}, {"SegnoPrinc", "A"}});
    auto& form = open();
    form.focusOn(form.txt(40));
    form.txt(40).clear();
    ModalAnswers windows;
    windows.then([](QWidget&) { press(Qt::Key_Return); });
    press(Qt::Key_F2);
    EXPECT_EQ(form.txt(40).Text(), "NA");
}

} // namespace
} // namespace vatrel::testing
