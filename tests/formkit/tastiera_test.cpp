#include "formkit/tastiera.h"
#include "formkit/tasto_f1.h"
#include "sample_form.h"

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr auto ctrlAltShift = ctrlAlt | Qt::ShiftModifier;

class Keys : public ::testing::Test, protected Workbench {
protected:
    Keys() {
        open(form);
        form.focusOn(campo);
    }

    /// The text with its selection between brackets.
    std::string marked() const {
        QString text = campo.text();
        if (campo.hasSelectedText())
            text.insert(campo.selectionEnd(), ']').insert(campo.selectionStart(), '[');
        return text.toStdString();
    }

    void answer(const char* text) {
        boxes.then([text](QWidget&) {
            type(text);
            press(Qt::Key_Return);
        });
    }

    TextBox& campo = form.txt(SampleForm::file);
    ModalAnswers boxes;
};

TEST_F(Keys, EnterGoesRoundTheTabStopsThatTakeTheFocus) {
    form.txt(SampleForm::a).setEnabled(false);
    form.txt(SampleForm::fornitore).hide();
    const std::vector<QWidget*> giro{form.note,
                                     form.carica,
                                     form.annulla,
                                     &form.txt(SampleForm::da),
                                     &form.txt(SampleForm::causale),
                                     &campo};
    for (const QWidget* atteso : giro) {
        press(Qt::Key_Return);
        EXPECT_EQ(form.focusWidget(), atteso);
    }
    press(Qt::SHIFT | Qt::Key_Enter);
    EXPECT_EQ(form.focusWidget(), &form.txt(SampleForm::causale));
}

TEST_F(Keys, EnterGivesUpWhenNoOtherControlTakesTheFocus) {
    for (QWidget* controllo : form.findChildren<QWidget*>())
        controllo->setEnabled(controllo == &campo);
    campo.setFocusPolicy(Qt::ClickFocus);
    EXPECT_FALSE(SpostaFuoco(form, Direzione::Avanti));
    EXPECT_FALSE(SpostaFuoco(form, Direzione::Indietro));
    EXPECT_EQ(form.focusWidget(), &campo);
}

TEST_F(Keys, EnterPassesThroughAMultiLineBoxUntilTheCaretMoves) {
    form.note->setPlainText("uno");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(form.focusWidget(), form.carica);

    press(Qt::SHIFT | Qt::Key_Return);
    press(Qt::Key_End);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    type("due");
    EXPECT_EQ(form.note->toPlainText(), "uno\ndue");
}

TEST_F(Keys, OnlyTheKeypadsPointBecomesACommaAndOnlyOnRequest) {
    const QKeyCombination tastierino = Qt::KeypadModifier | Qt::Key_Period;
    press(tastierino);
    context.gsTastierinoVirgola = "s";
    press(tastierino);
    press(Qt::Key_Period);
    press((Qt::KeypadModifier | Qt::ShiftModifier) | Qt::Key_Period);
    EXPECT_EQ(campo.Text(), ".,..");
}

TEST_F(Keys, CtrlAsksTheMenuForAMacro) {
    struct Case {
        const char* risposta;
        const char* atteso;
    };
    for (const auto& [risposta, atteso] : std::initializer_list<Case>{{"", "[prima]"},
                                                                      {"0", "[prima]"},
                                                                      {"1", "prima"},
                                                                      {"D  Roma ", "Roma"},
                                                                      {"nÈ", "È"}}) {
        campo.SetText("prima");
        company.menu.replies["TastiCtrl"] = risposta;
        press(Qt::CTRL | Qt::Key_A);
        EXPECT_EQ(marked(), atteso) << risposta;
    }

    form.note->setPlainText("caff");
    form.focusOn(*form.note);
    press(Qt::Key_End);
    company.menu.calls.clear();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_B);
    EXPECT_EQ(form.note->toPlainText(), "caffÈ");
    EXPECT_THAT(company.menu.calls, ElementsAre("InviaComando|TastiCtrl|Tutti|-66"));
}

TEST_F(Keys, CtrlKeysStillWorkWhenTheMenuIsGone) {
    campo.SetText("prima");
    company.menu.gone = true;
    press(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(marked(), "[prima]");
    EXPECT_THAT(company.user.messages, IsEmpty());
}

TEST_F(Keys, FindGoesOnFromTheSelectionInEitherDirection) {
    campo.SetText("èABC, abc, ABC");
    press(ctrlAlt | Qt::Key_PageUp);
    EXPECT_EQ(marked(), "èABC, abc, ABC");

    answer("abc");
    press(ctrlAlt | Qt::Key_F);
    EXPECT_EQ(marked(), "è[ABC], abc, ABC");

    answer("");
    press(ctrlAltShift | Qt::Key_F);
    EXPECT_EQ(marked(), "èABC, abc, [ABC]");

    press(ctrlAltShift | Qt::Key_Super_R);
    press(ctrlAlt | Qt::Key_PageUp);
    EXPECT_EQ(marked(), "èABC, [abc], ABC");
    EXPECT_THAT(company.user.messages, IsEmpty());

    press(ctrlAlt | Qt::Key_PageDown);
    EXPECT_EQ(marked(), "èABC, [abc], ABC");
    EXPECT_THAT(company.user.messages, ElementsAre("Testo non trovato"));
}

TEST_F(Keys, ReplaceTakesTheSelectedOccurrenceElseTheNext) {
    campo.SetText("via A, via B, via C");
    answer("via");
    boxes.click("Annulla");
    press(ctrlAlt | Qt::Key_S);
    EXPECT_EQ(marked(), "via A, via B, via C");

    answer("");
    answer("corso");
    press(ctrlAlt | Qt::Key_S);
    EXPECT_EQ(marked(), "[corso] A, via B, via C");

    press(ctrlAlt | Qt::Key_PageDown);
    press(ctrlAltShift | Qt::Key_PageDown);
    EXPECT_EQ(marked(), "corso A, corso B, [via] C");
    EXPECT_THAT(boxes.texts, ElementsAre("Stringa da cercare", "Sostituire con",
                                         "Stringa da cercare", "Sostituire con"));

    form.focusOn(*form.carica);
    EXPECT_FALSE(GestTastiForm(form, {'F', tasti::Ctrl | tasti::Alt}));
}

TEST_F(Keys, F1TakesTheNearestTopicAndNeedsAHelpFile) {
    EXPECT_FALSE(GestTastoF1(form, {tasti::F1}));
    setHelpContextID(form, 100);
    EXPECT_EQ(HelpIdControllo(form), 100);

    auto* cornice = new QWidget{&form};
    auto* dentro = new QLineEdit{cornice};
    setHelpContextID(*cornice, 500);
    cornice->show();
    form.focusOn(*dentro);
    EXPECT_EQ(HelpIdControllo(form), 500);
}

} // namespace
} // namespace vatrel::testing
