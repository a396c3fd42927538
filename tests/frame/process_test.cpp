#include "menu/menu_server.h"
#include "menu/menu_window.h"
#include "support/company.h"
#include "support/gui/widgets.h"

#include <gmock/gmock.h>

#include <csignal>
#include <memory>

namespace vatrel::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

/// The real program in a process of its own, under the real menu. See remote_user.cpp for its user.
class Process : public ::testing::Test, public CompanyStore {
protected:
    Process() : CompanyStore{Engine::Sqlite} {
        qputenv("QT_PLUGIN_PATH", REMOTE_USER_FOLDER);
        qputenv("QT_QPA_GENERIC_PLUGINS", "remote_user");
        folder.write("boxes", "");
        folder.write("menu.ini", "[Valori]\nNomeDBAzie=ditta.db\nDescAzie=Prova\nVersMenu=1.07\n");
        folder.write("Pelvar.ini",
                     "[Parametri Generali]\nOrdIniDBase=\n[Menu]\nNomeDB=comune.db\n");

        menu = std::make_unique<MenuServer>(folder.path(), VATREL_PROGRAM);
        menu->events.requested = [this](const std::string& what) { requests.push_back(what); };
        menu->events.programEnded = [this](int code) { exitCode = code; };
    }

    ~Process() override {
        if (menu && menu->isRunning())
            ::kill(static_cast<pid_t>(menu->processId()), SIGKILL);
    }

    std::optional<Value> send(const std::string& word) {
        const auto answer = std::make_shared<std::optional<std::optional<Value>>>();
        menu->send({.psCom = word}, [answer](const auto& given) { answer->emplace(given); });
        eventually([&] { return answer->has_value(); });
        return answer->value_or(std::nullopt);
    }

    /// Asks for a form, and waits until the program announces it.
    bool launch(const std::string& form) {
        menu->launch(form);
        return eventually([&] {
            requests.clear();
            return send("preppassaa") && !requests.empty() &&
                   requests.back().ends_with(concat("|", form, "|", form));
        });
    }

    bool endsWith(int code) {
        return eventually([this] { return exitCode.has_value(); }) && exitCode == code &&
               !menu->isRunning();
    }

    std::unique_ptr<MenuServer> menu;
    Rows requests;
    std::optional<int> exitCode;
};

TEST_F(Process, RegistersAndEndsWhenItsFormIsClosed) {
    folder.write("click", "&Annulla");
    menu->launch("frmVatrel");
    EXPECT_TRUE(endsWith(0));

    std::erase(requests, "DatiAvvio");
    EXPECT_THAT(requests, ElementsAre("Collega|" + menu->id() + "|Vatrel|frmVatrel",
                                      "InviaComando|PrepProcCorr|Tutti|", "PercorsoIni",
                                      "InviaComando|AddSeg|Tutti|", "AttivaMenu|Tutti",
                                      "RilasciaChiave|frmVatrel", "Scollega"));
    EXPECT_THAT(folder.read("boxes"), IsEmpty());
}

TEST_F(Process, OpensEveryFormAnswersTheMenuAndEndsAtItsWord) {
    for (const char* form : {"frmVatrel", "frmCanMoSca", "frmConMoFat", "frmCarMoFat",
                             "frmCarZovPaghe", "frmCarFatFor", "frmCarAgViag"})
        ASSERT_TRUE(launch(form)) << form << folder.read("boxes");
    EXPECT_THAT(requests, Contains("RegistraForm|Contabilizzazione fatture e generazione scadenze "
                                   "- Prova|frmVatrel|frmVatrel"));
    EXPECT_EQ(send("esiste"), Value{-1});
    EXPECT_EQ(send("paramprgclie"), Value{"$Default$"});

    EXPECT_EQ(send("fine"), Value{""});
    EXPECT_TRUE(endsWith(0));
    EXPECT_THAT(requests, IsSupersetOf({"RilasciaChiave|frmConMoFat", "Scollega"}));
    EXPECT_THAT(folder.read("boxes"), IsEmpty());
}

TEST_F(Process, OpensEachOfTwoTasksAskedForAtOnce) {
    ASSERT_TRUE(launch("frmVatrel"));
    menu->launch("frmCanMoSca");
    ASSERT_TRUE(launch("frmConMoFat"));
    EXPECT_THAT(requests, Contains(::testing::EndsWith("|frmCanMoSca|frmCanMoSca")));
}

TEST_F(Process, EndsWhenTheMenusWindowIsClosed) {
    MenuWindow window{*menu};
    window.onFinished = [this](int code) { exitCode = code; };
    window.show();
    ASSERT_TRUE(launch("frmVatrel"));

    EXPECT_FALSE(window.close()) << "it stays until the program has gone";
    EXPECT_TRUE(endsWith(0));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Process, AMenuStartedOnOneTaskEndsWithItOnceItsMessagesAreRead) {
    MenuWindow window{*menu};
    window.onFinished = [this](int code) { exitCode = code; };
    window.show();
    ModalAnswers boxes;
    boxes.then([this](QWidget& box) {
        EXPECT_TRUE(eventually([this] { return !menu->isRunning(); }));
        EXPECT_EQ(exitCode, std::nullopt);
        box.close();
    });

    window.runOnly("frmNessuna");
    menu->events.showMessage("<b>Errore</b>\r\nsegnalato");
    EXPECT_TRUE(endsWith(1));
    EXPECT_THAT(boxes.texts, ElementsAre("<b>Errore</b>\nsegnalato"));
}

TEST_F(Process, TheMenuSaysThatTheProgramWaitsForAnAnswerInTheMiddleOfATask) {
    MenuWindow window{*menu};
    window.show();
    ASSERT_TRUE(launch("frmVatrel"));
    folder.write("hold", "");
    folder.write("click", "&Conferma");
    ASSERT_TRUE(eventually([this] { return !folder.read("boxes").empty(); }));

    ModalAnswers boxes;
    boxes.then([](QWidget& box) { box.close(); });
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(eventually([&] { return !boxes.texts.empty(); }));
    EXPECT_THAT(boxes.texts, ElementsAre("Il programma non può essere chiuso ora perché una sua "
                                         "finestra attende una risposta. Rispondere e riprovare."));
    EXPECT_TRUE(menu->isRunning());
    std::filesystem::remove(folder.path() / "hold");
}

TEST_F(Process, ShowsQtsOwnWordsInItalian) {
    ASSERT_TRUE(launch("frmCarMoFat"));
    folder.write("hold", "");
    folder.write("click", "Cambia");
    EXPECT_TRUE(eventually([this] { return !folder.read("boxes").empty(); }));
    EXPECT_THAT(folder.read("boxes"),
                ::testing::HasSubstr("Nome|Dimensione|Tipo|Data di modifica|"));
}

TEST_F(Process, FailsToStartWithoutTheCommonDatabase) {
    std::filesystem::remove(comune.address().name);
    menu->launch("frmVatrel");
    EXPECT_TRUE(endsWith(1));
    EXPECT_THAT(folder.read("boxes"), ::testing::StartsWith("Errore(3024): "));
    EXPECT_EQ(requests.back(), "Scollega");
}

TEST_F(Process, DoesNotRunWithoutAMenuAndEndsWhenItLosesIt) {
    QProcess program;
    program.setWorkingDirectory(folder.path().c_str());
    const auto hasEnded = [&] { return program.state() == QProcess::NotRunning; };

    program.start(VATREL_PROGRAM, {"/P", "Vatrel", "/F", "frmVatrel"});
    ASSERT_TRUE(eventually(hasEnded));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_THAT(
        folder.read("boxes"),
        ::testing::MatchesRegex("Il menu principale non è in esecuzione\\s+Questo programma "
                                "non può essere eseguito autonomamente"));

    folder.write("boxes", "");
    program.start(VATREL_PROGRAM, {"/M", menu->id().c_str(), "/P", "Vatrel", "/F", "frmVatrel"});
    ASSERT_TRUE(eventually(
        [&] { return send("preppassaa") && requests.back().starts_with("RegistraForm"); }));
    menu.reset();
    folder.write("click", "&Annulla");
    ASSERT_TRUE(eventually(hasEnded));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(folder.read("boxes"), "Il menu non è più disponibile");
}

} // namespace
} // namespace vatrel::testing
