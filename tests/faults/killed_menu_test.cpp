#include "faults/books.h"
#include "faults/child.h"
#include "support/demo.h"
#include "support/movements.h"
#include "support/posting.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vatrel::testing {
namespace {

/// The real menu, which starts the real program on the posting form. Their user is the plug-in of
/// frame/remote_user.cpp. The program outlives the menu, and is then this process's to wait for.
class Suite {
public:
    explicit Suite(const std::filesystem::path& folder) : menu_{[&] { becomeMenu(folder); }} {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }

    ~Suite() {
        if (!ended_) {
            ::kill(-menu_.id(), SIGKILL);
            killMenu();
            programsEnding();
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;

    void killMenu() {
        ::kill(menu_.id(), SIGKILL);
        menu_.wait();
    }

    /// The status of the orphaned program; none if it runs on.
    std::optional<int> programsEnding() {
        int status = -1;
        ended_ = comesTrue([&] { return ::waitpid(-menu_.id(), &status, WNOHANG) != 0; });
        return ended_ ? std::optional{status} : std::nullopt;
    }

private:
    static void becomeMenu(const std::filesystem::path& folder) {
        ::setpgid(0, 0);
        std::filesystem::current_path(folder);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_QPA_PLATFORMTHEME", "", 1);
        ::setenv("QT_PLUGIN_PATH", REMOTE_USER_FOLDER, 1);
        ::setenv("QT_QPA_GENERIC_PLUGINS", "remote_user", 1);
        ::setenv("QT_LOGGING_RULES", "default.warning=false", 1);
        ::setenv("TMPDIR", folder.c_str(), 1); // a killed menu leaves its socket behind
        ::execl(MENU_PROGRAM, MENU_PROGRAM, folder.c_str(), "frmVatrel", nullptr);
        FAIL() << "The menu does not start";
    }

    Child menu_;
    bool ended_ = false;
};

void installDemo(const TemporaryFolder& folder) {
    std::filesystem::copy(sourcePath("demo/menu.ini"), folder.path());
    std::ofstream{folder.path() / "menu.ini", std::ios::app}
        << "Utente=CARLA\nNomeDBAzie=ditta.db\n";
    folder.write("Pelvar.ini", "[Parametri Generali]\nOrdIniDBase=\n[Menu]\nNomeDB=comune.db\n");
    folder.write("boxes", "");
}

TEST(KilledMenu, InTheMiddleOfAPostingIsToldAndTheProgramEnds) {
    DemoCompany company;
    installDemo(company.folder);
    // Somebody else's lock holds the run up half way, with its user pressing "Riprova".
    company.insert("LockGest",
                   {{"Tipo", "F"}, {"Anno", 2026}, {"NumReg", 20}, {"Utente", "BRUNO"}});
    company.folder.write("click", "&Conferma");
    const auto boxes = [&] { return company.folder.read("boxes"); };

    Suite suite{company.folder.path()};
    ASSERT_TRUE(comesTrue([&] { return !boxes().empty(); }));
    ASSERT_THAT(boxes(), ::testing::HasSubstr(" rif.2026/20 in uso da BRUNO"));
    suite.killMenu();
    clearLocks(company, "BRUNO");

    // It goes on for as long as it needs nothing but the settings that it has read.
    EXPECT_EQ(suite.programsEnding(), 0);
    EXPECT_THAT(boxes(), ::testing::HasSubstr("Il menu non è più disponibile"));
    EXPECT_GE(company.count("FatTest WHERE Stato = 'C'"), 19);
    expectBooksAgree(company);

    clearLocks(company, "CARLA");
    postAll(company);
    DemoCompany undisturbed;
    postAll(undisturbed);
    EXPECT_TRUE(sameRows(ledger::books(company), ledger::books(undisturbed)));
}

} // namespace
} // namespace vatrel::testing
