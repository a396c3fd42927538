#include "formkit/frm_conn.h"
#include "frame/apertura_db.h"
#include "installation.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

TEST(IniFile, IsSoughtAtTheSwitchThenTheInstallIniThenTheFolders) {
    const TemporaryFolder folder;
    const std::string named = folder.write("named.ini", "");
    const std::string installed = folder.write("installed.ini", "");
    const std::string inFolder = folder.write("Pelvar.ini", "");
    RicercaIni search{.rigaComando = "/M MENU /I " + named,
                      .psIniInstallazione =
                          folder.write("PelvarInst.ini", "[Setup]\nIniPrincipale=" + installed),
                      .psCartella1 = "/nowhere/",
                      .psCartella2 = folder.path().string() + "/"};

    for (const std::string& expected : {named, installed, inFolder}) {
        EXPECT_EQ(CercaFileIni(search), expected);
        std::filesystem::remove(expected);
    }
    EXPECT_EQ(CercaFileIni(search), std::nullopt);
}

TEST(IniFile, TheUserPicksTheParametersFileFromTheList) {
    const std::pair<const char*, const char*> cases[] = {
        {"2", "due.ini"}, {"0", "base.ini"}, {"5", "base.ini"}, {"x", "base.ini"}, {"-1", ""}};
    Company company;
    company.folder.write("Pelvar.ini", "[Parametri Generali]\nNumIni=2\nOrdIniDBase=base.ini\n"
                                       "[Lista File Ini]\nOrdIniDBase2=due.ini");
    for (const auto& [answer, file] : cases) {
        company.context.gsFileParametri.clear();
        ModalAnswers boxes;
        boxes.then([answer = answer](QWidget&) {
            type(answer);
            press(Qt::Key_Return);
        });
        EXPECT_TRUE(ScegliFileParametri(company.context));
        EXPECT_EQ(company.context.gsFileParametri, file) << answer;
        EXPECT_THAT(boxes.texts,
                    ElementsAre(AllOf(HasSubstr("(da 0 a  2)"), HasSubstr(" 2 -> due.ini"))));
    }
}

TEST(CompanyDatabase, TheParametersAreShownWithoutPasswordsUntilTheUserDecides) {
    Installation pc;
    pc.writeIni("VisParam=db1\n");
    pc.menu.values["NomeDBAzie"] = "ODBC;DSN=libri;PWD=segreta";
    pc.menu.values["ConnectDBAzie"] = "UID=anna;Password={se;greta}";
    pc.user.systemAnswers = {Risposta::No, Risposta::Annulla};

    EXPECT_FALSE(pc.start());
    EXPECT_THAT(pc.user.messages,
                AllOf(SizeIs(2), Each(AllOf(HasSubstr("Database: ODBC;DSN=libri;"),
                                            HasSubstr("Tipo Connessione: UID=anna;"),
                                            Not(HasSubstr("greta"))))));
    EXPECT_TRUE(pc.endsByItself());
}

TEST(CompanyDatabase, CanBeNamedByASectionOfTheIni) {
    Installation pc;
    const std::filesystem::path& folder = pc.folder.path();
    pc.context.gsFileIni = pc.folder.write(
        "Pelvar.ini", concat("[Parametri Generali]\nOrdIniDBase=\n[Connessioni]\nNomeDB=ditta.db\n",
                             "DriveDB=", folder.parent_path().string(),
                             "\n[Base]\nDirDB=", folder.filename().string(),
                             "\n[Menu]\nNomeDB=\\comune.db\nDriveDB=", folder.string()));
    AperturaDb opening{pc.kit};

    EXPECT_FALSE(opening.ApriDbDitta({.piSaltaSezione = false, .pvSezione = "Altra"}));
    EXPECT_THAT(pc.user.messages, ElementsAre(HasSubstr(pc.context.gsFileIni)));

    EXPECT_TRUE(opening.ApriDbDitta({.piSaltaSezione = false, .aspetto = {.psVersione = "V 2"}}));
    EXPECT_EQ(pc.count("Monete"), 2);
    EXPECT_EQ(pc.kit.FormConn().Caption(), "Connessione primaria al database");
    EXPECT_THAT(textOf(pc.kit.FormConn()), HasSubstr("V 2"));

    EXPECT_TRUE(opening.ApriDbMenu());
    EXPECT_FALSE(pc.kit.Forms.FormCaricata("frmConn"));
}

/// Names the installation's databases by ".dsn" files, which carry no login; gives the password.
std::string nameByDataSources(Installation& pc) {
    std::string password;
    const auto dataSource = [&](const std::string& name, const ScratchDatabase& database) {
        std::string lines = "[ODBC]\n";
        for (const std::string& attribute : Dividi(database.address().name, ";")) {
            if (startsWithText(attribute, "PWD="))
                password = attribute.substr(4);
            else if (attribute != "ODBC" && !startsWithText(attribute, "UID="))
                lines += attribute + "\n";
        }
        return pc.folder.write(name, lines);
    };
    pc.menu.values["NomeDBAzie"] = dataSource("ditta.dsn", pc.ditta);
    pc.folder.write("Pelvar.ini", "[Parametri Generali]\nOrdIniDBase=\n[Menu]\nNomeDB=" +
                                      dataSource("comune.dsn", pc.comune));
    return password;
}

TEST(CompanyDatabase, ARejectedLoginIsAskedForAgainAndThenServesBothDatabases) {
    Installation pc{Engine::PostgreSql};
    const std::string password = nameByDataSources(pc);
    pc.menu.values["SqlLogin"] = "vatrel";
    pc.menu.values["SqlPwd"] = "sbagliata";
    pc.user.answers = {1, 1};
    pc.user.whileBoxIsOpen = [&] {
        if (pc.user.messages.size() == 2)
            pc.menu.values["SqlPwd"] = password;
    };

    EXPECT_TRUE(pc.start());
    EXPECT_THAT(pc.user.messages, AllOf(SizeIs(2), Each("Utente o password non validi per SQL")));
    EXPECT_TRUE(pc.context.ggDbComune.DbTipoSql());
}

TEST(CompanyDatabase, AUserWhoGivesUpTheLoginIsNotToldThatItWasWrong) {
    const struct {
        const char* user;
        std::deque<int> answers;
        Rows messages;
    } cases[] = {
        // Asked at once, for want of a user.
        {"", {}, {}},
        // Asked again after a refusal.
        {"vatrel", {1}, {"Utente o password non validi per SQL"}},
    };
    for (const auto& [user, answers, messages] : cases) {
        SCOPED_TRACE(user);
        Installation pc{Engine::PostgreSql};
        nameByDataSources(pc);
        pc.menu.values["SqlLogin"] = user;
        pc.menu.values["SqlPwd"] = "sbagliata";
        pc.menu.values["ChiediPwdSql"] = loginSqlAnnullato;
        pc.user.answers = answers;

        EXPECT_FALSE(pc.start());
        EXPECT_EQ(pc.user.messages, messages);
        EXPECT_TRUE(pc.endsByItself());
    }
}

TEST(CommonDatabase, ADamagedFileIsOpenedOnlyAfterARepairThatWorked) {
    const struct {
        Risposta answer;
        bool repairable;
        bool starts;
    } cases[] = {
        {Risposta::Ok, true, true}, {Risposta::Ok, false, false}, {Risposta::Annulla, true, false}};
    for (const auto& [answer, repairable, starts] : cases) {
        Installation pc;
        const std::string sound = pc.folder.read("comune.db");
        pc.folder.write("comune.db", std::string(4096, 'x'));
        pc.user.systemAnswers = {answer};
        if (repairable)
            pc.user.whileBoxIsOpen = [&] { pc.folder.write("comune.db", sound); };

        EXPECT_EQ(pc.start(), starts);
        EXPECT_EQ(pc.context.ggDbComune.isOpen(), starts);
        EXPECT_THAT(pc.user.messages,
                    ElementsAre("Errore nell'apertura del database " + pc.comune.address().name +
                                "\r\nVuoi tentare di recuperarlo"));
    }
}

} // namespace
} // namespace vatrel::testing
