#include "formkit/campi.h"
#include "formkit/frm_conn.h"
#include "formkit/ris_vid.h"
#include "sample_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QListView>
#include <QRadioButton>
#include <QStyle>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Forms : public ::testing::Test, protected Workbench {};

TEST_F(Forms, AreListedInLoadOrderUntilTheyAgreeToUnload) {
    Form principale{kit, "frmPrincipale", "Principale"};
    principale.Load();
    EXPECT_FALSE(kit.Forms.FormInUso());
    open(form);

    EXPECT_EQ(kit.Forms.Count(), 2);
    EXPECT_EQ(kit.Forms.IndiceForm("FRMPROVA"), 1);
    EXPECT_EQ(kit.Forms.IndiceForm("frmProva", "s.R.l"), 1);
    EXPECT_EQ(kit.Forms.IndiceForm("frmProva", "Principale"), std::nullopt);
    EXPECT_EQ(kit.Forms.ActiveForm(), &form);

    form.refuses = true;
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(kit.Forms.FormInUso());

    form.refuses = false;
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(kit.Forms.FormCaricata("frmProva"));
    EXPECT_EQ(kit.Forms.ActiveForm(), nullptr);
    EXPECT_EQ(MostraModale(form, StatoFinestra::Normale), -1);
}

TEST_F(Forms, LoadWithTheCompanysLookAndTheLaunchSwitches) {
    context.glColBackForm = 0xC0FFC0;
    context.gsStatoFinestra = "2";
    company.menu.values["Versione"] = "7.10";
    form.osParam = "/F frmProva /ro";
    setBackColor(*form.annulla, 0x00FFFF);

    InizioCaricaForm(form);
    EXPECT_THAT(textOf(kit.FormConn()), ::testing::HasSubstr("Versione 7.10"));
    EXPECT_EQ(kit.FormConn().txtNomeDb.text(), "Caricamento maschera Prova");
    EXPECT_TRUE(kit.FormConn().isVisible());
    FineCaricaForm(form);

    EXPECT_FALSE(kit.Forms.FormCaricata("frmConn"));
    EXPECT_EQ(form.Caption(), "Prova - Prova S.r.l.");
    EXPECT_FALSE(form.oiAbilRW);
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(BackColor(*form.carica), 0xC0FFC0U);
    EXPECT_EQ(BackColor(*form.annulla), 0x00FFFFU);
    EXPECT_EQ(BackColor(form.txt(SampleForm::da)), coloreFinestra);
}

TEST_F(Forms, LoadAlthoughTheMenuIsGone) {
    company.menu.gone = true;
    form.Load();
    EXPECT_EQ(MostraModale(form, StatoFinestra::Massimizzata), 0);
    EXPECT_TRUE(form.isVisible() && form.isMaximized() && form.oiAbilRW);
}

TEST_F(Forms, ShowAnErrorThatEscapesAHandlerAndGoOn) {
    form.run = [] { throw Error{5, "Pulsante"}; };
    form.txt(SampleForm::da).check = [] { throw Error{6, "Campo"}; };
    open(form);
    click(form, "&Carica");
    EXPECT_THAT(company.user.messages, ElementsAre("Errore(6): Campo", "Errore(5): Pulsante"));
}

TEST_F(Forms, CheckTheFieldBeingEditedBeforeAButtonActs) {
    const TextBox* errato = nullptr;
    form.run = [&] { errato = ControllaCampiForm(form); };
    open(form);
    type("31/02/2026");
    press(Qt::ALT | Qt::Key_C);
    ASSERT_TRUE(eventually([&] { return errato != nullptr; }));
    EXPECT_EQ(errato->Index(), SampleForm::da);
}

TEST_F(Forms, DoNotLeaveAFieldWhenAnotherWindowTakesTheKeyboard) {
    open(form);
    type("31/");
    Form altra{kit, "frmAltra", "Altra"};
    open(altra);
    open(form);
    type("03/2026");
    EXPECT_EQ(form.txt(SampleForm::da).Text(), "31/03/2026");
    EXPECT_EQ(BackColor(form.txt(SampleForm::da)), context.glColBackGotFocus);
}

TEST_F(Forms, CheckADateWhenItIsLeft) {
    struct Case {
        const char* typed;
        const char* shown;
        bool good;
    };
    open(form);
    const TextBox& campo = form.txt(SampleForm::da);
    for (const auto& [typed, shown, good] : std::initializer_list<Case>{
             {"31/02/2026", "31/02/2026", false},
             {"1/3/26", "01/03/2026", true},
             {"31/12/1899", "31/12/1899", false},
             {"01011900", "01/01/1900", true},
             {"ieri", "ieri", false},
             {"", "", true},
         }) {
        SCOPED_TRACE(typed);
        fill(form, SampleForm::da, typed);
        EXPECT_EQ(campo.Text(), shown);
        EXPECT_EQ(BackColor(campo), good ? context.glColNormale : context.glColErrore);
        EXPECT_EQ(form.focusWidget(), &form.txt(SampleForm::a));

        press(Qt::SHIFT | Qt::Key_Return);
        EXPECT_EQ(BackColor(campo), good ? context.glColBackGotFocus : context.glColErrore);
        EXPECT_EQ(campo.selectedText(), shown);
    }
    EXPECT_THAT(company.user.messages, IsEmpty());
}

TEST_F(Forms, TellOfAFieldThatIsWrongAndGoBackToIt) {
    open(form);
    TextBox& fine = form.txt(SampleForm::a);
    fine.SetText("01/01/1800");
    EXPECT_FALSE(
        ControllaData(form, fine, {.colora = false, .fuoco = true, .messaggio = true}).valida());
    EXPECT_EQ(form.focusWidget(), &fine);
    EXPECT_EQ(ControllaCampiForm(form), nullptr);

    EXPECT_FALSE(ControllaObbligatorio(form, fine, "Data"));
    EXPECT_TRUE(ControllaObbligatorio(form, form.txt(SampleForm::file), "File"));
    EXPECT_EQ(form.focusWidget(), &form.txt(SampleForm::file));
    EXPECT_THAT(company.user.messages, ElementsAre("Data troppo piccola", "File Obbligatorio"));

    // A field that the user cannot reach must not hold the form up.
    EXPECT_EQ(ControllaCampiForm(form), &fine);
    fine.hide();
    EXPECT_EQ(ControllaCampiForm(form), nullptr);
}

TEST_F(Forms, FindARangeReversedOnlyBetweenTwoDates) {
    const auto rovesciato = [this](const char* da, const char* a) {
        form.txt(SampleForm::da).SetText(da);
        form.txt(SampleForm::a).SetText(a);
        return ControllaIntervallo(form.txt(SampleForm::da), form.txt(SampleForm::a)) ==
               Intervallo::Rovesciato;
    };
    EXPECT_TRUE(rovesciato("01/02/2026", "31/01/2026"));
    EXPECT_FALSE(rovesciato("31/01/2026", "01/02/2026"));
    EXPECT_FALSE(rovesciato("01/02/2026", "1/2/26"));
    EXPECT_FALSE(rovesciato("01/02/2026", ""));
    EXPECT_FALSE(rovesciato("", "01/02/2026"));
}

TEST(Flags, AreTrueOnlyAtMinusOne) {
    EXPECT_TRUE(VeroDaIntero(-1));
    EXPECT_FALSE(VeroDaIntero(0) || VeroDaIntero(1));
}

TEST(NumberMasks, GroupTheThousands) {
    EXPECT_EQ(FormatoNumero(7, 2, true), "#,###,##0.00");
    EXPECT_EQ(FormatoNumero(3, 0, true), "##0");
    EXPECT_EQ(FormatoNumero(4, 1, false), "###0.0");
}

TEST_F(Forms, TakeTheirRatioFromTheSettingsAndTheScreen) {
    const QRect intero{0, 0, 1024, 768};
    const Schermo libero{intero, intero};
    const Schermo conTaskbar{intero, {0, 0, 1024, 736}};
    const Schermo conPannello{intero, {0, 32, 1024, 736}};
    company.folder.write("Pelvar.ini", "[Risoluzione Video]\nPRG-A=1,1\nPRG-B=-1\nStaVid=1,15\n");
    context.gsKeyPrgPrim = "PRG";
    context.gdRisVidPersBase = 1.05;

    struct Case {
        double generale;
        const char* keySec;
        const char* risVidKey;
        QSize design;
        Schermo schermo;
        double expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {-1, "A", "", {400, 300}, libero, 1},
             {1.5, "A", "", {400, 300}, libero, 1.5},
             {1e11, "A", "", {400, 300}, libero, 10},
             {-2, "A", "", {400, 300}, libero, 1.1},
             {-2, "B", "", {400, 300}, libero, 1},
             {-2, "C", "", {400, 300}, libero, 1.05},
             {-2, "A", "StaVid", {400, 300}, libero, 1.15},
             {-7, "A", "", {400, 300}, libero, 1},
             {0, "A", "", {400, 300}, libero, 1.28},
             {0, "A", "", {400, 640}, libero, 1.2},
             {0, "A", "", {1000, 300}, libero, 1.024},
             {1.5, "A", "", {1000, 640}, conTaskbar, 1.15},
             {1.5, "A", "", {1000, 640}, conPannello, 1.5},
         }) {
        Form prova{kit, "frmMisura", "Misura"};
        prova.osKeySec = c.keySec;
        prova.osRisVidKey = c.risVidKey;
        prova.resize(c.design);
        context.gdRisVidGenerale = c.generale;
        EXPECT_DOUBLE_EQ(AdattaRisVid(prova, {}, c.schermo), c.expected);
        EXPECT_EQ(prova.size(), c.design * c.expected);
    }
}

TEST_F(Forms, ScaleEverythingOnceButWhatIsExcluded) {
    const double points = form.font().pointSizeF();
    form.note->setFixedSize(100, 40);
    form.carica->setMinimumSize(100, 40);
    RidimControlli(form, 2,
                   {{.controllo = form.note, .tieniDimensioni = true},
                    {.controllo = form.carica, .tieniFont = true}});

    EXPECT_EQ(form.note->maximumSize(), QSize(100, 40));
    EXPECT_EQ(form.note->font().pointSizeF(), 2 * points);
    EXPECT_EQ(form.carica->minimumSize(), QSize(200, 80));
    EXPECT_EQ(form.carica->font().pointSizeF(), points);
    EXPECT_EQ(form.txt(SampleForm::da).font().pointSizeF(), 2 * points);
}

TEST(Scaling, MovesAndResizesTheControlsThatNoLayoutPlaces) {
    QWidget window;
    QFrame line{&window};
    QLineEdit staying{&window};
    QLabel picture{&window};
    QLabel stretched{&window};
    QListView list{&window};
    const QRect design{40, 20, 80, 6};
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setGeometry(design);
    line.setFrameShape(QFrame::HLine);
    picture.setPixmap(QPixmap{8, 8});
    stretched.setPixmap(QPixmap{8, 8});
    stretched.setScaledContents(true);

    RidimControlli(window, 0.5, {{.controllo = &staying, .tieniPosizione = true}});
    EXPECT_EQ(line.geometry(), QRect(20, 10, 40, 3));
    EXPECT_EQ(staying.geometry(), QRect(40, 20, 40, 3));
    EXPECT_EQ(picture.geometry(), design);
    EXPECT_EQ(stretched.geometry(), QRect(20, 10, 40, 3));
    EXPECT_EQ(list.geometry(), QRect(20, 10, 40, 5));
}

TEST(Scaling, EnlargesTheMarksOfCheckBoxesAndOptionButtons) {
    QWidget window;
    const QCheckBox box{&window};
    const QRadioButton option{&window};
    const auto marks = [&] {
        return QSize{box.style()->pixelMetric(QStyle::PM_IndicatorWidth),
                     option.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)};
    };
    const QSize design = marks();
    RidimControlli(window, 2);
    EXPECT_EQ(marks(), design * 2);
}

TEST_F(Forms, ClipNoTextAtAnyRatio) {
    for (const double ratio : {1.0, 1.28, 1.5, 1.8, 2.0}) {
        context.gdRisVidGenerale = ratio;
        SampleForm scaled{kit};
        open(scaled);
        scaled.lab(SampleForm::causale).setText(QString{70, 'W'});
        scaled.resize(1, 1);
        EXPECT_THAT(clippedTexts(scaled), IsEmpty()) << ratio;
    }
}

} // namespace
} // namespace vatrel::testing
