#include "desktop/elenco_codici.h"
#include "desktop/frm_aiuto.h"
#include "formkit/campi.h"
#include "formkit/codici.h"
#include "sample_form.h"

#include <QTableView>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Rows listed(const QWidget& window) {
    const QAbstractItemModel& model = *window.findChild<QTableView*>()->model();
    Rows rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.push_back(model.index(row, column).data().toString().toStdString());
        rows.push_back(join(cells, "|"));
    }
    return rows;
}

struct Books : Workbench {
    explicit Books(Engine engine = Engine::Sqlite) : Workbench{engine} {
        company.db().EseguiSql("INSERT INTO Causali (Causale, Descrizione, TipoCausale) VALUES "
                               "('FR', 'Fattura ricevuta', 'A'), ('NC', 'Accredito', 'A'), "
                               "('FE', 'Fattura emessa', 'V')");
        company.db().EseguiSql(
            "INSERT INTO PianoConti (Gruppo, Mastro, Conto, Tipo, Descrizione, Localita, DataAp) "
            "VALUES ('20', '01', '01', '2', 'Zanè & <b>C</b>', 'Como', '2026-03-01'), "
            "('20', '01', '02', '2', 'D''Amico 100%', 'Bari', NULL), "
            "('10', '01', '01', '3', 'Rossi', 'Roma', NULL)");
        open(form);
    }

    std::string shown(int index) const {
        return form.txt(index).Text() + "|" + form.lab(index).text().toStdString();
    }

    void lookUp(int index, Qt::Key key) {
        form.focusOn(form.txt(index));
        press(key);
    }

    /// The next look-up has to list these rows, and is left with the key.
    void expectList(const Rows& rows, Qt::Key key = Qt::Key_Escape) {
        boxes.then([rows, key](QWidget& window) {
            EXPECT_EQ(listed(window), rows);
            press(key);
        });
    }

    ModalAnswers boxes;
};

class Codes : public OnBothEngines, protected Books {
protected:
    Codes() : Books{GetParam()} {}
};
RUN_ON_BOTH_ENGINES(Codes);

class LookUp : public ::testing::Test, protected Books {};

TEST_P(Codes, AreDecodedWhenTheFieldIsLeft) {
    struct Case {
        int index;
        const char* typed;
        const char* expected;
    };
    for (const auto& [index, typed, expected] : std::initializer_list<Case>{
             {SampleForm::causale, "FE", "FE|** INESISTENTE **"},
             {SampleForm::causale, " fr", "FR|Fattura ricevuta"},
             {SampleForm::causale, "' OR ''='", "' OR ''='|** INESISTENTE **"},
             {SampleForm::causale, "", "|"},
             {SampleForm::fornitore, "100101", "10-01-01|** INESISTENTE **"},
             {SampleForm::fornitore, "01", "01|** INESISTENTE **"},
             {SampleForm::fornitore, "200101", "20-01-01|Zanè & <b>C</b>"},
         }) {
        fill(form, index, typed);
        EXPECT_EQ(shown(index), expected);
        EXPECT_EQ(ControllaCampiForm(form) != nullptr, containsText(expected, "INESISTENTE"))
            << typed;
    }
}

TEST_P(Codes, AreListedByCodeOrByDescriptionAndChosenByKeyboard) {
    expectList({"FR|Fattura ricevuta", "NC|Accredito"});
    lookUp(SampleForm::causale, Qt::Key_F2);
    EXPECT_EQ(shown(SampleForm::causale), "|");

    expectList({"NC|Accredito", "FR|Fattura ricevuta"}, Qt::Key_Return);
    lookUp(SampleForm::causale, Qt::Key_F3);
    EXPECT_EQ(shown(SampleForm::causale), "NC|Accredito");

    // On a whole code the list is complete, with the cursor there.
    boxes.then([](QWidget&) {
        press(Qt::Key_Up);
        press(Qt::Key_Return);
    });
    lookUp(SampleForm::causale, Qt::Key_F5);
    EXPECT_EQ(shown(SampleForm::causale), "FR|Fattura ricevuta");

    lookUp(SampleForm::causale, Qt::Key_F6);
    press(Qt::SHIFT | Qt::Key_F2);
    EXPECT_EQ(ApriHelp(form, SampleForm::causale, {.tasto = tasti::F1}), EsitoRicerca::Annullata);
}

TEST_P(Codes, ShowOnlyRealColumnsOfThePersonalList) {
    company.menu.setPersonal("Help", "ContoCampi", ",localita,(SELECT 1),Nessuna,DataAp,Localita");
    expectList({"20-01-01|Zanè & <b>C</b>|Como|01/03/2026", "20-01-02|D'Amico 100%|Bari|"});
    lookUp(SampleForm::fornitore, Qt::Key_F2);

    company.menu.setPersonal("Help", "ContoCampi2", ",NO,Localita");
    expectList({"20-01-01|Zanè & <b>C</b>|2", "20-01-02|D'Amico 100%|2"});
    ApriHelp(form, SampleForm::fornitore,
             {.codici = {.selettore = "2"}, .tasto = tasti::F2, .colonne = "Tipo"});
}

TEST_F(LookUp, NarrowsAsOneTypes) {
    boxes.then([](QWidget& window) {
        const auto found = [&](const char* text) {
            press(Qt::CTRL | Qt::Key_A);
            type(text);
            return listed(window);
        };
        EXPECT_THAT(found("NÈ"), ElementsAre("20-01-01|Zanè & <b>C</b>"));
        EXPECT_EQ(found("2001").size(), 2U);
        EXPECT_THAT(found("_"), IsEmpty());
        press(Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
        EXPECT_THAT(found("d'a"), ElementsAre("20-01-02|D'Amico 100%"));
        press(Qt::Key_Return);
    });
    type("31/02/2026");
    form.findChild<QAbstractButton*>("ComHlp40")->click();

    EXPECT_EQ(shown(SampleForm::fornitore), "20-01-02|D'Amico 100%");
    EXPECT_EQ(form.focusWidget(), &form.txt(SampleForm::fornitore));
    EXPECT_EQ(ControllaCampiForm(form), &form.txt(SampleForm::da));
}

TEST_F(LookUp, TakesTheKindOfAccountFromATypedLetter) {
    form.txt(SampleForm::fornitore).SetText("cros");
    expectList({"10-01-01|Rossi"});
    ApriHelp(form, SampleForm::fornitore, {.codici = {.selettore = "x1"}, .tasto = tasti::F3});
}

TEST_F(LookUp, OpensByItselfOnAnUnknownCodeWhenTheUserWantsIt) {
    context.gsDecodHelpAbil = "D";
    expectList({"NC|Accredito", "FR|Fattura ricevuta"});
    fill(form, SampleForm::causale, "t");
    EXPECT_EQ(shown(SampleForm::causale), "t|** INESISTENTE **");

    context.gbDecodHelpPersKey = true;
    company.menu.setPersonal("Tutti", "HlpCausale", "2");
    expectList({"FR|Fattura ricevuta", "NC|Accredito"}, Qt::Key_Return);
    fill(form, SampleForm::causale, "t");
    EXPECT_EQ(shown(SampleForm::causale), "FR|Fattura ricevuta");
    EXPECT_EQ(ControllaCampiForm(form), nullptr);

    // Nothing to offer: no window, and the text stays as it was laid out.
    fill(form, SampleForm::fornitore, "999999");
    EXPECT_EQ(shown(SampleForm::fornitore), "99-99-99|** INESISTENTE **");
    form.txt(SampleForm::causale).SetText("t");
    EXPECT_FALSE(DecodCampo(form, SampleForm::causale, {{.tipo = TipoCodice::Causale}}, true));
}

TEST_F(LookUp, ShowsThePictureOfTheArticleAndLeavesOutInactiveOnes) {
    QImage foto{40, 20, QImage::Format_RGB32};
    foto.fill(Qt::green);
    ASSERT_TRUE(foto.save(QString::fromStdString(company.folder.path() / "vite.png")));
    company.folder.write("Pelvar.ini", "[Base]\nDirImmagini=" + company.folder.path().string());
    company.db().EseguiSql(
        "INSERT INTO Articoli (Articolo, Descrizione, Inattivo, Immagine) VALUES "
        "('V1', 'Vite', NULL, 'vite.png'), ('V2', 'Vecchia vite', 'S', NULL)");
    company.menu.setPersonal("Articoli", "Immagini", "S");
    company.menu.setPersonal("Articoli", "ImgDove", "b");
    company.menu.setPersonal("Articoli", "NoDecInattivi", "S");
    context.gsDecodHelpAbil = "S";

    boxes.then([](QWidget& window) {
        EXPECT_THAT(listed(window), ElementsAre("V1|Vite"));
        const auto labels = window.findChildren<QLabel*>();
        const auto picture = std::ranges::find(
            labels, QSize{40, 20}, [](QLabel* label) { return label->pixmap().size(); });
        ASSERT_NE(picture, labels.end());
        EXPECT_GT((*picture)->y(), window.findChild<QTableView*>()->geometry().bottom());
        press(Qt::Key_Return);
    });
    form.txt(SampleForm::causale).SetText("v");
    EXPECT_TRUE(DecodCampo(form, SampleForm::causale, {{.tipo = TipoCodice::Articolo}}));

    const RichiestaDecod perCodice{{.tipo = TipoCodice::ArticoloCod}};
    form.txt(SampleForm::causale).SetText("V2");
    EXPECT_TRUE(DecodCampo(form, SampleForm::causale, perCodice, true));
    expectList({"V1|Vite", "V2|Vecchia vite"}, Qt::Key_Return);
    EXPECT_FALSE(DecodCampo(form, SampleForm::causale, perCodice));
}

TEST_F(LookUp, IsHandedTheUsersSettingsForItsType) {
    company.menu.setPersonal("Help", "CausaleSQLPass", "s");
    company.menu.setPersonal("Tutti", "CFHelpRic11", "A");
    company.menu.setPersonal("Tutti", "CFHelpRic12", "B");
    for (const auto& [index, expected] :
         {std::pair{SampleForm::causale, "S"}, {SampleForm::fornitore, "NAB"}}) {
        boxes.then([expected = expected](QWidget& window) {
            const Ricerca& ricerca =
                dynamic_cast<ElencoCodici&>(*window.findChild<QTableView*>()->model()).ricerca();
            EXPECT_EQ(SiNo(ricerca.ForzaPassThrough) + ricerca.CFHelpRic11 + ricerca.CFHelpRic12,
                      expected);
            press(Qt::Key_Escape);
        });
        lookUp(index, Qt::Key_F2);
    }
}

struct EventLog : PelAiutoEventi {
    void ClsMainMenuFrm() override { events.emplace_back("menu"); }
    bool ClsPrepDecod(PreparazioneDecod& decodifica) override {
        events.push_back(decodifica.psKeyBase + "=" + decodifica.pvValore);
        return false;
    }
    void LanciaKeyPrim(const std::string& chiave) override { events.push_back("prim" + chiave); }
    void LanciaKeySec(const std::string& chiave) override { events.push_back("sec" + chiave); }

    std::vector<std::string> events;
};

TEST_F(LookUp, TellsTheProgramOfItsEventsAndObeysItsCommands) {
    EventLog log;
    kit.ogPelAiuti.Sorgente(&log);
    fill(form, SampleForm::causale, "FR");
    EXPECT_EQ(shown(SampleForm::causale), "FR|** INESISTENTE **");

    boxes.then([this](QWidget& window) {
        frmAiuto& aiuto = kit.ogPelAiuti.FormAiuto();
        EXPECT_EQ(aiuto.ofrmAttiva(), &form);
        EXPECT_FALSE(form.SetFocus());
        company.db().EseguiSql("DELETE FROM PianoConti WHERE Conto = '01'");
        aiuto.ButtonComando("Aggiorna");
        EXPECT_THAT(listed(window), ElementsAre("20-01-02|D'Amico 100%"));
        form.Unload();
        aiuto.HideFrm();
    });
    press(Qt::Key_F2);
    EXPECT_THAT(log.events, ElementsAre("Causale=FR", "prim", "sec", "menu"));
}

TEST_F(LookUp, ReadsFiftyThousandAccountsOnceHoweverMuchIsTyped) {
    company.db().EseguiSql(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49999) "
        "INSERT INTO PianoConti (Gruppo, Mastro, Conto, Tipo, Descrizione) SELECT 30 + i / 10000, "
        "printf('%02d', i / 100 % 100), printf('%02d', i % 100), '2', 'Ditta ' || i FROM n");
    int queries = 0;
    company.watcher = [&](const Step&) { ++queries; };
    boxes.then([](QWidget&) {
        type("ditta 49876");
        press(Qt::Key_Return);
    });
    lookUp(SampleForm::fornitore, Qt::Key_F2);
    EXPECT_EQ(shown(SampleForm::fornitore), "34-98-76|Ditta 49876");
    EXPECT_EQ(queries, 1);
}

} // namespace
} // namespace vatrel::testing
