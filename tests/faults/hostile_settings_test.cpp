#include "dialogs/forms/frm_can_mo_sca.h"
#include "dialogs/forms/frm_con_mo_fat.h"
#include "dialogs/forms/frm_vatrel.h"
#include "faults/books.h"
#include "faults/hostile_inputs.h"
#include "frame/programma.h"
#include "import/forms/frm_car_mo_fat.h"
#include "import/forms/frm_car_zov_paghe.h"
#include "import_suppliers/forms/frm_car_ag_viag.h"
#include "import_suppliers/forms/frm_car_fat_for.h"
#include "menu/menu_values.h"
#include "platform/ini_file.h"
#include "support/demo.h"
#include "support/gui/widgets.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>

// Whatever the ini files hold, the program either opens its form or says why it cannot; it then
// ends, and has written nothing to the books.

/// The ODBC driver manager loses a few blocks of its own in a process that keeps connecting.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:libodbc.so";
}

namespace vatrel::testing {
namespace {

const std::vector<TipoForm> taskForms{
    tipoForm<frmVatrel>,      tipoForm<frmCanMoSca>,  tipoForm<frmConMoFat>, tipoForm<frmCarMoFat>,
    tipoForm<frmCarZovPaghe>, tipoForm<frmCarFatFor>, tipoForm<frmCarAgViag>};

/// Every key that the start-up and the forms read, but for the name of the common database.
constexpr const char* programSettings = R"(
DriveDB=
Connect=
[Parametri Generali]
OrdIniDBase=
NumIni=0
VisParam=
BeepCome=440;200
[Lista File Ini]
OrdIniDBase1=Altro.ini
[Connessioni]
DriveDB=
[Base]
DirCarica=carica
[Configurazioni]
FormatData=dd/mm/yyyy
[Risoluzione Video]
Generale=-2
PersBase=1,1
StaVid=1
Help=1
MsgCom=1
PRG-SEC=1,25
[Opzioni Stampa]
StaVid=0
ForzaVert=0
NomeStampante=Laser (redirected 3)
[Carico Mov Pn Fat]
NomeFile=carica/MovPN001.txt
[ZovPaghe]
NomeFile=carica/ZovPaghe-202605.txt
)";

/// What the demo company leaves to the defaults.
constexpr const char* personalSettings = R"(
VersMenu=1.07
ConnectDBAzie=
ColBackGotFocus=16777088
ColBacklostFocus=-2147483643
Personal.Tutti.§ColBackForm=12632256
Personal.Tutti.§Massimizzato=46
Personal.Tutti.§DataMinima=01/01/2000
Personal.Tutti.§DecodHelpAbil=S
Personal.Help.§HlpSpost=3
)";

class HostileSettings : public OnBothEngines {
protected:
    HostileSettings() {
        QObject::connect(&impatience_, &QTimer::timeout, [] {
            if (QWidget* window = QApplication::activeModalWidget())
                window->close();
        });
        impatience_.start(1);
    }

    void tryMutationsOf(const std::string& file) {
        const std::map<std::string, std::string> files{
            {"Pelvar.ini",
             concat("[Menu]\nNomeDB=", company.comune.address().name, programSettings)},
            {"menu.ini", concat(sourceText("demo/menu.ini"),
                                "NomeDBAzie=", company.ditta.address().name, personalSettings)}};
        for (const auto& [name, content] : files)
            company.folder.write(name, content);
        const Rows before = unnumberedBooks(company);
        for (const TipoForm& form : taskForms)
            ASSERT_TRUE(startAndEnd(form)) << "even undamaged";

        const Sample sample{files.at(file),
                            {"[Valori]", "[Menu]", "[", "S", "L.", "DB1", "-2", "1000", "0,001",
                             "/", "/dev/zero", "ODBC;", "C:\\", company.menu.percorsoIni}};
        withHostileInputs(sample, GetParam() == Engine::Sqlite ? 60 : 10, [&](const auto& input) {
            company.folder.write(file, input);
            startAndEnd(taskForms[input.size() % taskForms.size()]);
        });
        EXPECT_TRUE(sameRows(unnumberedBooks(company), before));
    }

private:
    void readMenuValues(MemoryMenu& menu) const {
        const std::string file = company.folder.path() / "menu.ini";
        const MenuValues values{file};
        for (const auto& [name, value] : LeggiSezioneIni("Valori", file))
            menu.values[name] = values.get(name);
        for (const char* name : {"Utente", "DataLavoro", "CodiceProgramma"})
            menu.values[name] = values.get(name);
        menu.percorsoIni = company.menu.percorsoIni;
    }

    bool startAndEnd(const TipoForm& form) {
        Desk desk;
        readMenuValues(desk.menu);
        desk.user.whileBoxIsOpen = [&] {
            desk.user.answers = {2};
            desk.user.systemAnswers = {Risposta::Annulla};
        };
        FormKit kit{desk.context};
        Programma program{kit, taskForms};

        const bool started =
            program.AvvioProgramma(concat("/M MENU /P PRG SEC /F ", form.nome), {.numero = 46});
        settle();
        if (const auto position = kit.Forms.IndiceForm(form.nome)) {
            EXPECT_TRUE(started && kit.Forms[*position].isVisible());
            kit.Forms[*position].Unload();
        } else {
            const bool toldByMenu = containsText(join(desk.menu.calls, "\n"), "|MsgBox|");
            EXPECT_TRUE(!desk.user.messages.empty() || toldByMenu) << "it ended without a word";
        }
        EXPECT_TRUE(eventually([&] { return kit.Forms.Count() == 0 && !desk.db().isOpen(); }))
            << "the program does not end";
        return started;
    }

    DemoCompany company{GetParam()};
    QTimer impatience_; ///< closes each window that asks a question
};
RUN_ON_BOTH_ENGINES(HostileSettings);

TEST_P(HostileSettings, ProgramIni) {
    tryMutationsOf("Pelvar.ini");
}

TEST_P(HostileSettings, MenuIni) {
    tryMutationsOf("menu.ini");
}

} // namespace
} // namespace vatrel::testing
