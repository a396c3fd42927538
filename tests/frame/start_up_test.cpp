#include "desktop/frm_aiuto.h"
#include "desktop/schermo.h"
#include "installation.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class StartUp : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(StartUp);

TEST_P(StartUp, RegistersLoadsTheSettingsAndOpensTheForm) {
    Installation pc{GetParam()};
    pc.writeIni("BeepCome=440;200\n");
    pc.menu.values["VersMenu"] = "1.07";
    pc.menu.values["DescAzie"] = "Rossi S.p.A.";
    pc.menu.replies["PrepProcCorr"] = "P7";
    pc.menu.setPersonal("Tutti", "DataMinima", "01/01/2020");
    pc.menu.setPersonal("Help", "HlpSpost", "3");
    pc.menu.datiAvvio = {.osParam = "/H guida.chm", .osChiLancia = "FAT", .osTipoForm = "2"};

    ASSERT_TRUE(pc.start("/M MENU /P  PRG B C /F FRMPROVA"));

    EXPECT_THAT(pc.menu.calls,
                ElementsAre("Collega|MENU|PRG|B C", "InviaComando|PrepProcCorr|Tutti|",
                            "InviaComando|AddSeg|Tutti|[46,P7]"));
    EXPECT_THAT(pc.user.messages, IsEmpty());
    EXPECT_EQ(pc.context.ggDbComune.ApriRs("SELECT * FROM Appoggio").Conteggio(), 0);
    EXPECT_EQ(pc.context.gsBeepCome, "440;200");
    EXPECT_EQ(pc.context.gsDataMinima, "01/01/2020");
    EXPECT_EQ(pc.kit.helpFile, "guida.chm");
    EXPECT_EQ(pc.kit.ogPelAiuti.FormAiuto().oiSpostaCurs, 3);

    ASSERT_EQ(pc.kit.Forms.Count(), 2) << "the main form and the task, without frmConn";
    EXPECT_FALSE(pc.kit.Forms[0].isVisible());
    EXPECT_TRUE(pc.form().isVisible() && pc.form().isMaximized());
    EXPECT_EQ(pc.form().Caption(), "Prova - Rossi S.p.A.");
    EXPECT_EQ(pc.form().osKeySec, "B C");
    EXPECT_EQ(pc.form().osKeyLancia, "FAT");
}

TEST(StartUpRoad, AnOlderMenuIsToldOnlyTheCode) {
    Installation pc;
    pc.menu.values["VersMenu"] = "1.06";
    ASSERT_TRUE(pc.start());
    EXPECT_THAT(pc.menu.calls, Contains("InviaComando|AddSeg|Tutti|46"));
}

TEST(StartUpRoad, SettlesTheScreenRatios) {
    const double screen = FattoreRisoluzione();
    const struct {
        const char* keys;
        std::array<double, 5> generalePersBaseStaVidHelpMsgCom;
    } cases[] = {
        {"", {0, 0, screen, screen, screen}},
        {"Generale=1.25\nPersBase=3\nMsgCom=0", {1.25, 1.25, 1.25, 1.25, screen}},
        {"Generale=-2\nPersBase=0,9\nStaVid=1.1", {-2, 0.9, 1.1, 0.9, 0.9}},
    };
    for (const auto& [keys, expected] : cases) {
        Installation pc;
        pc.writeIni(std::string{"[Risoluzione Video]\n"} + keys);
        ASSERT_TRUE(pc.start());
        const Context& context = pc.context;
        EXPECT_EQ(
            (std::array{context.gdRisVidGenerale, context.gdRisVidPersBase, context.gdRisVidStaVid,
                        pc.kit.ogPelAiuti.FormAiuto().odRisVid, context.gdRisVidMsgCom}),
            expected)
            << keys;
    }
}

TEST(StartUpRoad, AFailureShowsOneMessageAndEndsTheProgram) {
    const auto ini = [](const char* text) {
        return [text](Installation& pc) { pc.folder.write("Pelvar.ini", text); };
    };
    const struct {
        std::function<void(Installation&)> spoil;
        const char* message;
    } cases[] = {
        {[](Installation& pc) { pc.menu.gone = true; },
         "Il menu principale non è in esecuzione\r\nQuesto programma non può essere eseguito"},
        {[](Installation& pc) { pc.menu.percorsoIni.clear(); },
         "File ini non trovato\r\nSistemare e rieseguire"},
        {ini(""), "File di inizializzazione non trovato\no con informazioni non corrette.\n"},
        {[](Installation& pc) { pc.menu.values["NomeDBAzie"] = "/nowhere/ditta.db"; },
         "Errore(3024): "},
        {ini("[Parametri Generali]\nOrdIniDBase="), "File di inizializzazioni: \n/"},
        {ini("[Parametri Generali]\nOrdIniDBase=\n[Menu]\nNomeDB=/nowhere/comune.db"),
         "Errore(3024): "},
        {[](Installation& pc) { pc.writeIni("[Risoluzione Video]\nGenerale=grande"); },
         "Errore (13): Tipo non corrispondente: \"grande\"\r\nProbabilmente il menù non è stato"},
    };
    for (const auto& [spoil, message] : cases) {
        SCOPED_TRACE(message);
        Installation pc;
        spoil(pc);
        EXPECT_FALSE(pc.start());
        EXPECT_FALSE(pc.kit.Forms.FormInUso());
        EXPECT_TRUE(pc.endsByItself());
        EXPECT_THAT(pc.user.messages, ElementsAre(StartsWith(message)));
    }
}

TEST(StartUpRoad, AFormThatIsNotTheProgramsEndsIt) {
    for (const char* switches : {"/M MENU /P PRG", "/M MENU /P PRG /F frmPrincipale"}) {
        Installation pc;
        EXPECT_FALSE(pc.start(switches));
        EXPECT_TRUE(pc.endsByItself());
        EXPECT_THAT(pc.user.messages, ElementsAre("La form richiesta e' inesistente"));
    }
}

TEST(StartUpRoad, CommandsThatArriveMeanwhileNeitherCloseNorOpenAnything) {
    Installation pc;
    pc.writeIni("VisParam=tutto\n");
    pc.user.systemAnswers = {Risposta::Si};
    pc.user.whileBoxIsOpen = [&] {
        EXPECT_EQ(pc.send("fine"), "No Chiudi");
        pc.send("passaa", "frmAltra");
        EXPECT_FALSE(pc.kit.Forms.FormInUso());
    };
    ASSERT_TRUE(pc.start());
    EXPECT_TRUE(eventually([&] { return pc.kit.Forms.FormCaricata("frmAltra"); }));
}

} // namespace
} // namespace vatrel::testing
