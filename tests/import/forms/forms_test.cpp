#include "dialogs/forms/frm_con_mo_fat.h"
#include "import/forms/frm_car_mo_fat.h"
#include "import/forms/frm_car_zov_paghe.h"
#include "platform/ini_file.h"
#include "support/gui/workbench.h"
#include "support/import_files.h"

#include <QFileDialog>
#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr int file = ImportForm::campoFile;

class ImportForms : public ::testing::Test {
protected:
    ImportForms() {
        company.menu.values["IdAzienda"] = "007";
        addImportCausals(company);
        addImportAccounts(company);
        company.folder.write("Pelvar.ini", "[Base]\nDirCarica=" + folder + "\n");
    }

    std::string savedName(const char* section) const {
        return LeggiIniFile(section, "NomeFile", company.context.gsFileIni).value_or("none");
    }

    std::string writeMovements() {
        company.folder.write("AltroTab.txt", "");
        return company.folder.write("Altro.txt",
                                    tabs("Movimenti\nT|||2026||05/03/2026|GC\n"
                                         "D||020101||D|100||||||||3\nD||050101||A|100||||||||1\n"));
    }

    Company company;
    const std::string folder = company.folder.path();
    Workbench bench{company};
};

TEST_F(ImportForms, TheFileNameIsSavedOnceTheUserChangesIt) {
    const char* section = "Carico Mov Pn Fat";
    auto& form = bench.open<frmCarMoFat>();
    EXPECT_EQ(form.txt(file).Text(), folder + "/MovPN007.txt");
    fill(form, file, folder + "/MOVPN007.TXT");
    ModalAnswers dialogs;
    dialogs.then([](QWidget&) { press(Qt::Key_Escape); });
    click(form, "Cambia");
    EXPECT_EQ(savedName(section), "none");

    const std::string chosen = writeMovements();
    dialogs.then([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Nome del file di stampa");
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("Altro.txt");
        dynamic_cast<QDialog&>(dialog).accept();
    });
    click(form, "Cambia");
    EXPECT_EQ(savedName(section), chosen);

    click(form, "&Annulla");
    EXPECT_EQ(bench.open<frmCarMoFat>().txt(file).Text(), chosen);
}

TEST_F(ImportForms, ARunTakesTheNameBeingTypedAndCannotBeDisturbed) {
    auto& form = bench.open<frmCarMoFat>();
    click(form, "&Carica");
    EXPECT_THAT(std::exchange(company.user.messages, {}), ElementsAre(StartsWith("Errore(53)")));
    EXPECT_EQ(bench.loaded<frmConMoFat>(), nullptr);

    form.focusOn(form.txt(file));
    type(writeMovements());
    company.user.whileBoxIsOpen = [&] {
        writeMovements();
        button(form, "&Carica").click();
        button(form, "&Annulla").click();
        EXPECT_FALSE(form.close());
    };
    button(form, "&Carica").click(); // as its shortcut does, without moving the focus

    EXPECT_THAT(company.user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_EQ(company.count("MovPnTesFatt"), 1);
    EXPECT_EQ(savedName("Carico Mov Pn Fat"), folder + "/Altro.txt");
    EXPECT_FALSE(form.isLoaded());
    ASSERT_NE(bench.loaded<frmConMoFat>(), nullptr);
    EXPECT_EQ(bench.loaded<frmConMoFat>()->txt(10).Text(), "05/03/2026");
}

TEST_F(ImportForms, ThePayrollFileFollowsThePeriodAndIsSavedOnlyByARun) {
    auto& form = bench.open<frmCarZovPaghe>();
    EXPECT_EQ(form.txt(10).Text(), "007");
    fill(form, 20, "2026");
    EXPECT_EQ(form.txt(file).Text(), folder + "/ZovPaghe-20260.txt");
    fill(form, 30, "6");
    EXPECT_EQ(form.txt(file).Text(), folder + "/ZovPaghe-202606.txt");

    const std::string other = company.folder.write("Estratto-giugno.txt", "");
    fill(form, file, other);
    fill(form, 20, "2026");
    EXPECT_EQ(form.txt(file).Text(), other);
    EXPECT_EQ(savedName("ZovPaghe"), "none");

    click(form, "&Carica");
    EXPECT_EQ(form.msMsgNonTrasf, "Elaborazione terminata\r\nNon ci sono dati da caricare");
    EXPECT_EQ(savedName("ZovPaghe"), other);
    click(form, "&Annulla");
    EXPECT_EQ(bench.open<frmCarZovPaghe>().txt(file).Text(), folder + "/Estratto-.txt");
}

TEST_F(ImportForms, ThePayrollRunNeedsItsFileAndItsPeriod) {
    struct Case {
        const char* year;
        const char* month;
        const char* file;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {"", "", "/missing.txt", "File da caricare inesistente", file},
        {"", "", "/ZOV.TXT", "Anno Elaborazione Obbligatorio", 20},
        {"2026", " ", "/Zov.txt", "Mese Elaborazione Obbligatorio", 30},
        {"2026", "giugno", "/Zov.txt", "Dato Errato", 30},
    };
    company.folder.write("Zov.txt", "");
    auto& form = bench.open<frmCarZovPaghe>();
    for (const Case& each : cases) {
        form.focusOn(form.txt(file));
        form.txt(20).SetText(each.year);
        form.txt(30).SetText(each.month);
        form.txt(file).SetText(folder + each.file);
        click(form, "&Carica");
        EXPECT_THAT(std::exchange(company.user.messages, {}), ElementsAre(each.message));
        EXPECT_EQ(form.focusWidget(), &form.txt(each.focus)) << each.message;
    }
    EXPECT_EQ(savedName("ZovPaghe"), "none");
}

} // namespace
} // namespace vatrel::testing
