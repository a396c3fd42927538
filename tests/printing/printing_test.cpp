#include "printing/ini_opz_sta.h"
#include "printing/print_forms.h"
#include "support/company.h"
#include "support/gui/widgets.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Printing : public ::testing::Test {
protected:
    Printing() {
        company.context.gsKeyPrgPrim = "VAT";
        task.osKeySec = "SEC";
    }

    void ini(std::string_view content) { company.folder.write("Pelvar.ini", content); }

    VelkOpzioniStampa load(const SezioneOpzSta& section = {}, const Stampanti& printers = {}) {
        company.user.messages.clear();
        VelkOpzioniStampa options{.FileForm = "kept"};
        IniOpzSta(options, task, section, printers);
        return options;
    }

    Company company;
    FormKit kit{company.context};
    Form task{kit, "frmProva", "Prova"};
};

TEST_F(Printing, AnOptionComesFromTheTaskElseFromTheCommonSectionElseStays) {
    ini("[Opzioni Stampa]\nStaVid=1\nNomeStampante=Laser\nFileName=tutti.txt\nSepCampi=|\n"
        "[VATSEC]\nStaVid=2\nForzaVert=-1\nSepCampi=\nPathDefault=/stampe\n"
        "[VATSEC2]\nNomePorta=lp2\n"
        "[Altra]\nNomePorta=lp3\n");

    EXPECT_EQ(load(), (VelkOpzioniStampa{.StaVid = DestinazioneStampa::File,
                                         .NomeStampante = "Laser",
                                         .ForzaVert = true,
                                         .FileForm = "kept",
                                         .FileName = "tutti.txt",
                                         .PathDefault = "/stampe",
                                         .SepCampi = ""}));
    EXPECT_EQ(load({.suffisso = "2"}).NomePorta, "lp2");
    EXPECT_EQ(load({.chiave = "Altra", .suffisso = "2"}).NomePorta, "lp3");

    const VelkOpzioniStampa own = load({.nonComuni = ",filename,StaVid"});
    EXPECT_EQ(own.FileName, "");
    EXPECT_EQ(own.StaVid, DestinazioneStampa::File);
    EXPECT_THAT(company.user.messages, IsEmpty());
}

TEST_F(Printing, OneBadValueLeavesEveryOptionAsItWas) {
    for (const char* bad : {"StaVid=3", "StaVid=video", "StaVid=1\nForzaVert=forse"}) {
        ini(concat("[VATSEC]\nNomeStampante=Laser\n", bad, "\n"));
        EXPECT_EQ(load(), VelkOpzioniStampa{.FileForm = "kept"}) << bad;
        EXPECT_THAT(company.user.messages,
                    ElementsAre("(IniOpzSta) Problemi nei parametri \r\n"
                                "nel file di inizializzazione. \r\nUso i valori di default"));
    }
}

TEST_F(Printing, WarnsOfAPrinterThatIsGoneOrIsAnotherSessions) {
    const std::string three = "Laser (da PC7) nella sessione 3";
    const std::string twelve = "Laser (redirected 12)";
    const std::vector<std::string> all{"Laser 12", three, twelve};
    const struct {
        Stampanti printers;
        std::string saved;
        Rows messages;
        std::string destination;
    } cases[] = {
        {{}, "", {}, "Nessuna stampante"},
        {{all, "Laser 12", 3}, "", {}, "Laser 12"},
        {{all, three, 3}, three, {}, three},
        {{all, three, 0}, twelve, {}, twelve},
        {{all, "", 0}, "", {"Stampante di default non disponibile"}, "Nessuna stampante"},
        {{all, twelve, 2}, "", {"Stampante di default di altra sessione (" + twelve + ")"}, twelve},
        {{all, twelve, 12},
         three,
         {"La stampante (" + three + ") predefinita appartiene ad un'altra sessione"},
         twelve},
    };
    for (const auto& c : cases) {
        ini("[VATSEC]\nNomeStampante=" + c.saved + "\n");
        EXPECT_EQ(load({}, c.printers).DescrDestinazione(c.printers.predefinita), c.destination);
        EXPECT_EQ(company.user.messages, c.messages);
    }
}

TEST_F(Printing, TheDestinationIsDescribedByItsKind) {
    VelkOpzioniStampa options{.NomeStampante = "Laser",
                              .NomePorta = "lp0",
                              .FileName = "a.txt",
                              .PathDefault = "/stampe"};
    EXPECT_EQ(options.DescrDestinazione("Altra"), "Laser su lp0");
    options.StaVid = DestinazioneStampa::Video;
    EXPECT_EQ(options.DescrDestinazione("Altra"), "Video");
    options.StaVid = DestinazioneStampa::File;
    EXPECT_EQ(options.DescrDestinazione("Altra"), "File /stampe/a.txt");
}

TEST_F(Printing, TheThreeFormsShareOneScreenRatio) {
    company.context.gdRisVidGenerale = risVid::daImpostazioni;
    ini("[Risoluzione Video]\nStaVid=1,25\n");
    FrmSceltaStam choice{kit};
    FrmVStampa preview{kit};
    frmStampaInCorso running{kit};
    const QSize picture = running.picStampa.size();

    for (Form* form : std::initializer_list<Form*>{&choice, &preview, &running}) {
        open(*form);
        EXPECT_DOUBLE_EQ(form->odRisVidVal, 1.25) << form->Name();
        EXPECT_THAT(clippedTexts(*form), IsEmpty());
    }
    EXPECT_EQ(running.picStampa.size(), picture);
}

TEST_F(Printing, TheEmailAccountIsLookedUpAmongAllKinds) {
    company.insert("PianoConti", {{"Gruppo", "01"},
                                  {"Mastro", "02"},
                                  {"Conto", "03"},
                                  {"Tipo", TipoPartita::cliente},
                                  {"Descrizione", "Rossi"}});
    FrmSceltaStam form{kit};
    open(form);

    ModalAnswers lookUp;
    lookUp.then([](QWidget&) { press(Qt::Key_Return); });
    form.ComHlp_Click(FrmSceltaStam::txtContoEmail);

    EXPECT_EQ(form.txt(FrmSceltaStam::txtContoEmail).Text(), "01-02-03");
    EXPECT_THAT(textOf(form), HasSubstr("Rossi"));
}

} // namespace
} // namespace vatrel::testing
