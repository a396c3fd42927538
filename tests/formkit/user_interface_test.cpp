#include "formkit/qt_user_interface.h"
#include "sample_form.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Boxes : public ::testing::Test, protected Workbench {
protected:
    Boxes() { context.gdRisVidMsgCom = 1; }

    /// The box's answer to these keys.
    int answerTo(const Messaggio& messaggio, const std::vector<Qt::Key>& keys) {
        boxes.then([keys](QWidget& box) {
            for (const Qt::Key key : keys) {
                EXPECT_FALSE(box.close());
                ASSERT_TRUE(box.isVisible());
                press(key);
            }
        });
        return user.msgCom(messaggio);
    }

    void inspect(const Messaggio& messaggio, const std::function<void(QWidget&)>& look) {
        boxes.then([&](QWidget& box) {
            look(box);
            click(box, messaggio.psCom1);
        });
        user.msgCom(messaggio);
    }

    QtUserInterface user{kit};
    ModalAnswers boxes;
};

TEST_F(Boxes, AreClosedOnlyByTheirButtons) {
    using enum Qt::Key;
    const Messaggio domanda{.psLabel = "Procedo?", .psCom1 = "&Sì", .pvCom2 = "&No"};
    Messaggio treVie = domanda;
    treVie.pvCom3 = "Forse";
    treVie.piComDefault = 3;

    EXPECT_EQ(answerTo(domanda, {Key_Return}), 1);
    EXPECT_EQ(answerTo(domanda, {Key_Escape}), 2);
    EXPECT_EQ(answerTo(domanda, {Key_Tab, Key_Return}), 2);
    EXPECT_EQ(answerTo(treVie, {Key_Escape, Key_Return}), 3);
    EXPECT_EQ(answerTo({.psLabel = "Fatto", .pvCom3 = "Mai", .piComDefault = 2},
                       {Key_Escape, Key_Tab, Key_Space}),
              1);
    EXPECT_EQ(kit.Forms.Count(), 0);

    boxes.then([](QWidget& box) { box.hide(); });
    EXPECT_EQ(user.msgCom(domanda), 2);
}

TEST_F(Boxes, AnswerZeroWhileOneIsOpenAndPutTheHourglassAway) {
    user.ImpostaPuntatore(true);
    user.ImpostaPuntatore(true);
    inspect({.psLabel = "Prima"}, [this](QWidget&) {
        EXPECT_EQ(user.msgCom({.psLabel = "Seconda"}), 0);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    });
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    user.ImpostaPuntatore(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Boxes, NeverCutAMessage) {
    const auto repeated = [](const char* text, int times) {
        return QString{text}.repeated(times).toStdString();
    };
    const std::vector<std::pair<Messaggio, bool>> scrolls{
        {{.psLabel = "Dato Errato", .psCom1 = "Riprova fra qualche minuto", .pvFontSize = 12},
         false},
        {{.psLabel = repeated("fattura ", 60)}, false},
        {{.psLabel = repeated("riga\r\n", 200)}, true},
        {{.psLabel = repeated("W", 300)}, true},
        {{.psLabel = "Breve", .pbSempreTxt = true}, true},
    };
    const QSize screen = QApplication::primaryScreen()->availableSize();
    for (const double ratio : {1.0, 2.0}) {
        context.gdRisVidMsgCom = ratio;
        for (const auto& caso : scrolls) {
            inspect(caso.first, [&](QWidget& box) {
                EXPECT_THAT(clippedTexts(box), IsEmpty());
                EXPECT_EQ(box.findChild<QPlainTextEdit*>()->isVisible(), caso.second);
                EXPECT_LE(box.width(), screen.width() * 80 / 100);
                EXPECT_LE(box.height(), screen.height());
            });
        }
    }
}

TEST_F(Boxes, ShowMarkupAsItIsWritten) {
    const std::string testo = "<b>Rossi</b> & C.";
    const auto isPlain = [&](QWidget& box) {
        for (const QLabel* label : box.findChildren<QLabel*>())
            EXPECT_TRUE(label->text().isEmpty() || label->textFormat() == Qt::PlainText);
    };
    inspect({.psLabel = testo}, isPlain);
    for (int i = 0; i < 2; ++i) {
        boxes.then([&](QWidget& box) {
            isPlain(box);
            press(Qt::Key_Escape);
        });
    }
    EXPECT_EQ(user.MsgBox({.testo = testo, .pulsanti = Pulsanti::SiNoAnnulla}), Risposta::Annulla);
    EXPECT_EQ(InputBox({.domanda = testo, .predefinito = "1"}), "");
    EXPECT_THAT(boxes.texts, ElementsAre(testo, testo, testo));

    boxes.click("&No").then([](QWidget&) { press(Qt::Key_Escape); });
    EXPECT_EQ(user.MsgBox({.testo = testo, .pulsanti = Pulsanti::SiNoAnnulla}), Risposta::No);
    EXPECT_EQ(user.MsgBox({.testo = testo}), Risposta::Ok);
}

TEST_F(Boxes, ProgressShowsTheCountWithoutRepaintingForEveryItem) {
    context.gdRisVidGenerale = 2;
    const auto avanzamento = user.NuovoAvanzamento();
    avanzamento->Avvia("Trasferimento Movimenti: Caricamento tabelle", "Inizio");
    avanzamento->ImpostaTotale(2000);
    const Form& finestra = kit.Forms[0];
    int repaints = 0;
    QObject::connect(finestra.findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                     [&] { ++repaints; });
    for (int i = 1; i < 1500; ++i)
        avanzamento->Passo(i, "In corso");
    EXPECT_LT(repaints, 100);

    QThread::msleep(60);
    avanzamento->Passo(1500, "");
    EXPECT_EQ(textOf(finestra),
              "Trasferimento Movimenti: Caricamento tabelle\nIn corso\n1.500\ndi\n2.000");
    EXPECT_THAT(clippedTexts(finestra), IsEmpty());
    avanzamento->Termina();
    EXPECT_EQ(kit.Forms.Count(), 0);
}

TEST_F(Boxes, DuringARunOnlyABoxTakesInput) {
    open(form);
    {
        const auto avanzamento = user.NuovoAvanzamento();
        avanzamento->Avvia("Contabilizzazione", "");
        EXPECT_FALSE(kit.Forms[1].close());
        form.SetFocus();
        type("1");
        press(Qt::ALT | Qt::Key_A);
        EXPECT_FALSE(form.annulla->isDown());
        EXPECT_FALSE(form.close());
        EXPECT_EQ(answerTo({.psLabel = "Bloccata", .psCom1 = "Riprova", .pvCom2 = "Esci"},
                           {Qt::Key_Escape}),
                  2);
    }
    type("2");
    EXPECT_EQ(form.txt(SampleForm::da).Text(), "2");
}

TEST_F(Boxes, StayInFrontOfTheRunOrTheFormThatTheyInterrupt) {
    const auto ownerOf = [](const QWidget& window) {
        return window.windowHandle()->transientParent();
    };
    const auto ownersOfBoxes = [&] {
        std::vector<const QWindow*> owners;
        for (int box = 0; box < 2; ++box) {
            boxes.then([&](QWidget& window) {
                owners.push_back(ownerOf(window));
                press(Qt::Key_Return);
            });
        }
        user.msgCom({.psLabel = "Fattura in uso", .psCom1 = "Riprova", .pvCom2 = "Esci"});
        user.MsgBox({.testo = "Errore"});
        return owners;
    };
    open(form);
    EXPECT_THAT(ownersOfBoxes(), ::testing::Each(form.windowHandle()));

    const auto avanzamento = user.NuovoAvanzamento();
    avanzamento->Avvia("Contabilizzazione", "");
    const Form& progress = kit.Forms[1];
    EXPECT_EQ(ownerOf(progress), form.windowHandle());
    // A click on the part of the form that shows beside the progress.
    form.activateWindow();
    settle();
    EXPECT_THAT(ownersOfBoxes(), ::testing::Each(progress.windowHandle()));
    EXPECT_TRUE(progress.isVisible());

    avanzamento->Termina();
    EXPECT_THAT(ownersOfBoxes(), ::testing::Each(form.windowHandle()));
}

} // namespace
} // namespace vatrel::testing
