#include "platform/text.h"
#include "sample_database.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

namespace vatrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(DatabaseNames, TellFilesFromOdbcSources) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"ditta.db", false, true},
        {"Ditta", true, false},
        {"/dati/ditta.DSN", true, true},
        {"odbc;Server=db.example.it", true, false},
    };
    for (const auto& [name, odbc, file] : cases) {
        EXPECT_EQ(EConnessioneOdbc(name), odbc) << name;
        EXPECT_EQ(EFileDb(name), file) << name;
    }
}

TEST(DatabaseNames, GiveTheirConnectStrings) {
    const std::pair<DatabaseAddress, const char*> cases[] = {
        {{"Ditta", " ", "x"}, "ODBC;DSN=Ditta;"},
        {{"Ditta", "anna"}, "ODBC;DSN=Ditta;UID=anna"},
        {{"d.dsn", "anna", "x"}, "ODBC;FIleDSN=d.dsn;UID=anna;PWD=x"},
        {{"ODBC;DSN=Ditta", "anna", "x"}, "ODBC;DSN=Ditta"},
        {{"Ditta", "anna", "", "ODBC;Port=1"}, "ODBC;DSN=Ditta;UID=anna;Port=1"},
        {{"a;b", "c{", "x};Server=altro"}, "ODBC;DSN={a;b};UID={c{};PWD={x}};Server=altro}"},
    };
    for (const auto& [address, text] : cases)
        EXPECT_EQ(odbcConnectString(address), text);
}

TEST(DatabaseNames, HaveTheirPasswordsMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"ODBC;UID=anna;PWD=a=b c;Port=1", "ODBC;UID=anna;PWD=***;Port=1"},
        {"Password = {a;}};b};pwd=c", "Password =***;pwd=***"},
        {"Database: ODBC;PWD=x\r\nTipo: y", "Database: ODBC;PWD=***\r\nTipo: y"},
        {"PWD={mai;chiusa", "PWD=***"},
        {"/dati/pwd/ditta.db", "/dati/pwd/ditta.db"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(maskPasswords(text), masked);
}

class DatabaseFile : public SampleDatabase {};
INSTANTIATE_TEST_SUITE_P(, DatabaseFile, ::testing::Values(Engine::Sqlite), engineName);

TEST_P(DatabaseFile, IsNeverCreatedByOpeningIt) {
    const std::string name = folder.path() / "PWD=segreta.db";
    const auto open = [&] { openConnection({name}); };
    EXPECT_EQ(errorOf(open), errors::databaseNotFound);
    EXPECT_THAT(descriptionOf(open), Not(HasSubstr("segreta")));
    EXPECT_FALSE(RiparaDatabase(name));
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_P(DatabaseFile, HoldsPlainNumbersAndIsoDatesBehindAWriteAheadLog) {
    newLine(1).ScriviCampo("Importo", 12.34_cur).ScriviCampo("Data", "01/03/2026"_date).Aggiorna();
    EXPECT_EQ(db.ApriRs("SELECT Importo || ' ' || Data AS t FROM Righe").LeggiCampo("t"),
              "12.34 2026-03-01");
    EXPECT_EQ(
        db.ApriRs("SELECT * FROM pragma_journal_mode, pragma_synchronous").PrimoRecord().values(),
        (std::vector<Value>{"wal", 1}));
}

TEST_P(DatabaseFile, BeyondRepairIsReportedAndLeftAlone) {
    const std::string content(5000, 'x');
    const std::string name = folder.write("rotto.db", content);
    EXPECT_EQ(errorOf([&] { openConnection({name}); }), errors::damagedDatabase);
    EXPECT_FALSE(RiparaDatabase(name));
    EXPECT_EQ(folder.read("rotto.db"), content);
}

TEST_P(DatabaseFile, WithADamagedIndexIsRepaired) {
    addAccount(db, "QWERT");
    db.ChiudiDatabase();
    std::string content = folder.read("comune.db");
    content.replace(content.rfind("QWERT"), 5, "ZZZZZ"); // the index lies after its table
    folder.write("comune.db", content);
    ASSERT_FALSE(connect().lockRow("Conti", {"QWERT"}));

    EXPECT_TRUE(RiparaDatabase(scratch.address().name));
    EXPECT_TRUE(connect().lockRow("Conti", {"QWERT"}));
}

class DatabaseServer : public SampleDatabase {
protected:
    static constexpr const char* password = "a;b}c{+%41 è";

    DatabaseServer() { db.EseguiSql(concat("CREATE USER ", user, " PASSWORD '", password, "'")); }
    ~DatabaseServer() override { db.EseguiSql("DROP USER " + user); }

    /// The scratch database as a section of an ODBC ini file, without the credentials.
    std::string section(const std::string& name) const {
        std::string text = "[" + name + "]\n";
        for (const std::string& attribute : Dividi(scratch.address().name, ";")) {
            if (!isOneOf(left(attribute, 4), {"ODBC", "UID=", "PWD="}))
                text += SostituisciSegnaposti(attribute,
                                              {{"{", ""}, {"}", ""}, {"Server", "Servername"}}) +
                        "\n";
        }
        return text;
    }

    const std::string user = concat("utente", std::random_device{}());
};
INSTANTIATE_TEST_SUITE_P(, DatabaseServer, ::testing::Values(Engine::PostgreSql), engineName);

TEST_P(DatabaseServer, TakesOnlyTheRightLoginThroughADataSourceOrADsnFile) {
    const EnvironmentVariable dataSources{"ODBCINI", folder.write("odbc.ini", section("Ditta"))};
    for (const std::string& name : {std::string{"Ditta"}, folder.write("d.dsn", section("ODBC"))}) {
        SCOPED_TRACE(name);
        TabrixDatabase desk;
        EXPECT_EQ(errorOf([&] {
                      desk.ApriDatabase({name, user, "errata"});
                  }),
                  errors::loginRejected);
        EXPECT_EQ(errorOf([&] { desk.ApriDatabase({name, user}); }), errors::loginRejected);
        desk.ApriDatabase({name, user, password});
        EXPECT_EQ(desk.ApriRs("SELECT current_user AS nome").LeggiCampo("nome"), user);
    }
}

TEST_P(DatabaseServer, ThatCannotBeReachedIsNoRejectedLogin) {
    EXPECT_EQ(errorOf([&] { openConnection({scratch.address().name + ";Port=1"}); }),
              errors::connectionFailed);
    EXPECT_EQ(errorOf([&] {
                  openConnection({"NessunaOrigine", user, password});
              }),
              errors::databaseNotFound);
}

} // namespace
} // namespace vatrel::testing
