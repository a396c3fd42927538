#include "desktop/frm_aiuto.h"
#include "formkit/qt_user_interface.h"
#include "installation.h"

#include <QTest>
#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

/// A program that has started on frmProva, under the key "SEC".
class Running : public ::testing::Test, public Installation {
protected:
    void SetUp() override {
        ASSERT_TRUE(start());
        testing::open(form());
        menu.calls.clear();
    }

    /// Long enough for a close that is being held back to have been tried again.
    static void waitForRetries() { QTest::qWait(150); }
};

TEST_F(Running, AnswersTheMenusQuestions) {
    context.gsLanciaKeyPrim = "PRIM";
    context.gsLanciaKeySec = "SECO";
    const std::pair<const char*, const char*> cases[] = {
        {"ESISTE", "-1"},       {"keyprgprim", "PRIM"}, {"KeyPrgSec", "SECO"},
        {"comandoprgclie", ""}, {"sconosciuto", ""},    {"paramprgclie", "$Default$"},
        {"ritornoa", ""},       {"preppassaa", ""}};
    for (const auto& [word, answer] : cases)
        EXPECT_EQ(send(word), answer) << word;
    EXPECT_THAT(menu.calls, ElementsAre("RegistraForm|Prova - Prova S.r.l.|frmProva|SEC"));
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(Running, IgnoresAnotherMenu) {
    for (const char* word : {"esiste", "fine", "attiva"})
        EXPECT_EQ(menu.gestore({.psIdMenu = "ALTRO", .psCom = word}), Value{""}) << word;
    EXPECT_THAT(menu.calls, IsEmpty());
    EXPECT_TRUE(form().isVisible());
}

TEST_F(Running, ShowsWhatBecameOfTheElectronicInvoices) {
    const auto report = [](Value error, Value detail, Value sent = {}) {
        return std::vector<Value>{{}, {}, std::move(error), std::move(detail),
                                  {}, {}, std::move(sent)};
    };
    const struct {
        const char* word;
        ParametroMenu parameter;
        Rows messages;
    } cases[] = {
        {"FEINVIO", report(0, "", 1234), {"Inviate 1.234 fatture"}},
        {"FEInvio",
         report(0, ": 7", 2),
         {"Inviate 2 fatture\r\nFatture non inviate per errori: 7"}},
        {"FEInvio", report(12, "rete"), {"Errore nell'invio delle fatture\r\nErr: 12 - rete"}},
        {"FEAttesa", report(0, 3), {"Ci sono 3 fatture in attesa"}},
        {"FEAttesa", report(0, 0), {}},
        {"FEAttesa",
         report(5, "rete"),
         {"Errore nella richiesta di fatture in attesa\r\nErr: 5 - rete"}},
        {"FEInvio", Value{"testo"}, {"Errore(9): Parametro non valido per il comando FEInvio"}},
        {"FEAttesa",
         std::vector<Value>{},
         {"Errore(9): Parametro non valido per il comando FEAttesa"}},
        {"FEAttesa", report(0, "molte"), {"Errore(13): Tipo non corrispondente: \"molte\""}},
    };
    for (const auto& [word, parameter, messages] : cases) {
        user.messages.clear();
        EXPECT_EQ(send(word, parameter), "");
        EXPECT_EQ(user.messages, messages);
    }
    EXPECT_TRUE(form().isVisible());
}

TEST_F(Running, ALoadedFormComesBackAndTakesNewKeysOnlyFromALauncher) {
    frmProva& first = form();
    first.hide();
    menu.datiAvvio = {.osParam = "/F frmprova"};
    send("attiva", {}, "NUOVA");
    EXPECT_THAT(menu.calls, ElementsAre("Attiva|NUOVA"));
    EXPECT_EQ(&form(), &first);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.osKeySec, "SEC");

    menu.datiAvvio = {.osChiLancia = "FAT", .osKeySecLancia = "F2", .osParamLancia = "17"};
    send("passaa", "frmProva", "NUOVA");
    send("ritornoa", "frmProva");
    menu.calls.clear();
    click(first, "&Annulla");
    EXPECT_TRUE(endsByItself());
    EXPECT_THAT(menu.calls,
                ElementsAre("TornaALanciante|FAT|F2|17", "RilasciaChiave|NUOVA", "Scollega"));
}

TEST_F(Running, EndsWhenTheLastTaskFormHasClosed) {
    send("ritornoa", "frmAltra");
    EXPECT_FALSE(kit.Forms.FormCaricata("frmAltra"));
    send("passaa", "frmAltra", "DUE");

    form().close();
    waitForRetries();
    EXPECT_THAT(menu.calls, ElementsAre("AttivaMenu|Tutti", "RilasciaChiave|SEC"));
    send("passaa", "frmProva", "TRE");
    EXPECT_EQ(form().Caption(), "Prova - Prova S.r.l.") << "a closed form opens afresh";

    form().close();
    form("frmAltra").close();
    EXPECT_TRUE(endsByItself());
}

TEST_F(Running, EndsAlthoughTheMenuIsGone) {
    send("passaa", "frmAltra");
    form().osKeyLancia = "FAT";
    menu.gone = true;
    form().close();
    form("frmAltra").close();
    EXPECT_TRUE(endsByItself());
    EXPECT_EQ(user.messages, Rows(2, "Il menu non è più disponibile"));
}

TEST_F(Running, FineClosesEveryFormWithoutGoingBackToTheMenu) {
    EXPECT_EQ(send("Fine"), "");
    EXPECT_TRUE(ended());
    EXPECT_THAT(menu.calls, ElementsAre("RilasciaChiave|SEC", "Scollega"));
}

// Also in the middle of a run, which holds back every close: the user can answer the box.
TEST_F(Running, FineIsRefusedUnderAModalWindow) {
    ModalAnswers boxes;
    const auto refused = [this](QWidget& box) {
        EXPECT_EQ(send("fine"), "Maschera Modal");
        click(box, "&Ok");
    };
    boxes.then(refused);
    QtUserInterface{kit}.msgCom({.psLabel = "Un momento"});
    EXPECT_TRUE(form().isVisible() && context.ggDb.isOpen());

    form().work = [this] { QtUserInterface{kit}.msgCom({.psLabel = "Fatto"}); };
    boxes.then(refused);
    click(form(), "&Conferma");
    EXPECT_EQ(boxes.texts, Rows({"Un momento", "Fatto"}));
    EXPECT_TRUE(form().isVisible() && context.ggDb.isOpen());
}

TEST_F(Running, FineStopsAtAFormThatRefuses) {
    struct Stubborn : Form {
        using Form::Form;
        bool Form_QueryUnload() override { return false; }
    } stubborn{kit, "frmOstinata", "Ostinata"};
    stubborn.Load();
    send("passaa", "frmAltra");

    EXPECT_EQ(send("fine"), "No Chiudi");
    EXPECT_FALSE(kit.Forms.FormCaricata("frmAltra"));
    EXPECT_TRUE(stubborn.isVisible() && form().isLoaded() && context.ggDb.isOpen());

    program.frame.chiusura.ggFormPrincipale.close();
    EXPECT_FALSE(program.frame.chiusura.terminato());
}

TEST_F(Running, TheLookUpGivesWayToAnotherFormAndToTheEnd) {
    const frmAiuto& lookUp = kit.ogPelAiuti.FormAiuto();
    ModalAnswers boxes;
    boxes.then([&](QWidget&) {
        send("passaa", "frmProva");
        EXPECT_TRUE(lookUp.isVisible()) << "it serves this very form";
        send("passaa", "frmAltra");
    });
    press(Qt::Key_F2);
    EXPECT_TRUE(eventually([&] { return form("frmAltra").isActiveWindow(); }));

    boxes.then([&](QWidget&) { EXPECT_EQ(send("fine"), ""); });
    press(Qt::Key_F2);
    EXPECT_TRUE(ended());
    EXPECT_THAT(user.messages, IsEmpty());
    EXPECT_EQ(menu.calls.back(), "Scollega");
}

TEST_F(Running, NothingEndsOrRestartsARun) {
    send("passaa", "frmAltra");
    program.frame.chiusura.gsMotivoNoChiusura = "Maschera Modal";
    int runs = 0;
    form().work = [&] {
        ++runs;
        EXPECT_EQ(send("fine"), "No Chiudi");
        click(form(), "&Conferma");
        click(form(), "&Annulla");
        form().close();
        EXPECT_FALSE(form("frmAltra").runExclusively([] {}));
        EXPECT_TRUE(form().isVisible() && context.ggDb.isOpen());
        throw Error{errors::overflow, "Overflow"};
    };
    click(form(), "&Conferma");
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(user.messages, ElementsAre("Errore(6): Overflow"));
    EXPECT_EQ(send("fine"), "");
}

TEST_F(Running, WindowsAskedForDuringARunOpenAfterItAlthoughItsFormHasClosed) {
    form().runExclusively([&] {
        send("FEAttesa", std::vector<Value>{0, 0, 0, 4});
        send("passaa", "frmAltra");
        waitForRetries();
        EXPECT_THAT(user.messages, IsEmpty());
        EXPECT_FALSE(kit.Forms.FormCaricata("frmAltra"));
    });
    form().Unload();

    ASSERT_TRUE(eventually([&] { return kit.Forms.FormCaricata("frmAltra"); }));
    EXPECT_THAT(user.messages, ElementsAre("Ci sono 4 fatture in attesa"));
    form("frmAltra").close();
    EXPECT_TRUE(endsByItself());
}

TEST_F(Running, ABoxOnlyPutsOffTheEndThatTheLastFormAskedFor) {
    ModalAnswers boxes;
    boxes.then([this](QWidget& box) {
        form().Unload();
        waitForRetries();
        EXPECT_FALSE(ended());
        click(box, "&Ok");
    });
    QtUserInterface{kit}.msgCom({.psLabel = "Inviate 3 fatture"});
    EXPECT_TRUE(endsByItself());
}

TEST_F(Running, AShortcutStillOnItsWayDoesNotRunAFormThatHasClosed) {
    send("passaa", "frmAltra");
    frmProva& closed = form();
    closed.work = [] { ADD_FAILURE() << "the run started"; };
    button(closed, "&Conferma").animateClick();
    closed.Unload();
    waitForRetries();
}

TEST_F(Running, AReadOnlyFormDoesNotRun) {
    menu.datiAvvio.osParam = "/F frmAltra /RO";
    send("attiva");
    EXPECT_FALSE(button(form("frmAltra"), "&Conferma").isEnabled());
    EXPECT_FALSE(form("frmAltra").runExclusively([] {}));
    EXPECT_TRUE(button(form(), "&Conferma").isEnabled());
}

TEST(FailedLoad, IsReportedThroughTheMenuAndEndsTheProgramAtOnce) {
    Installation pc;
    EXPECT_FALSE(pc.start("/M MENU /P PRG SEC /F frmGuasta"));
    EXPECT_TRUE(pc.ended());
    EXPECT_THAT(Rows(pc.menu.calls.end() - 2, pc.menu.calls.end()),
                ElementsAre("InviaComando|MsgBox|Tutti|Prova - Prova S.r.l.\r\n"
                            "Errore(13): Tipo non corrispondente",
                            "Scollega"));
    EXPECT_THAT(pc.user.messages, IsEmpty());
}

TEST_F(Running, WithoutAMenuAFailedLoadIsShownHere) {
    menu.gone = true;
    EXPECT_EQ(program.frame.CaricaForm<frmGuasta>(), nullptr);
    EXPECT_THAT(user.messages, ElementsAre(EndsWith("\r\nErrore(13): Tipo non corrispondente")));
    EXPECT_EQ(kit.Forms.Count(), 2);
}

} // namespace
} // namespace vatrel::testing
