#include "sample_database.h"

#include <clocale>

namespace vatrel::testing {
namespace {

using namespace std::chrono_literals;

class Reading : public SampleDatabase {};
RUN_ON_BOTH_ENGINES(Reading);

std::string repeated(std::string_view text, int times) {
    std::string whole;
    while (times-- > 0)
        whole += text;
    return whole;
}

TEST_P(Reading, ValuesOfEveryTypeComeBackAsTheyWereBound) {
    const std::pair<std::string, Value> cases[] = {
        {"Pezzi", -32768},
        {"Cambio", 0.1 + 0.2},
        {"Cambio", -1.5e-9},
        {"Cambio", 1e300},
        {"Cambio", 2.0},
        {"Importo", 0.0001_cur},
        {"Importo", 1.125_cur},
        {"Importo", -1'220_cur},
        {"Importo", 99'999'999'999.9999_cur},
        {"Importo", 922'337'203'685'477_cur},
        {"Data", "29/02/2028"_date},
        {"Data", CreaData(1, 1, 100)},
        {"Data", Date{}},
        {"Istante", Timestamp{"31/12/2026"_date, 23h + 59min + 58s}},
        {"Nome", ""},
        {"Nome", "2026-01-31"},
        {"Nome", "L'è \"così\"; -- ? {d} \\ 5€ \r\n\n😀 "},
        {"Nome", repeated("è😀", 7000)},
        {"Nome", Value{}},
        {"Data", Value{}},
        {"Importo", Value{}},
        {"Pezzi", Value{}},
    };
    for (int number = 0; const auto& [field, value] : cases) {
        SCOPED_TRACE(concat(field, " ", value).substr(0, 60));
        db.EseguiSql("INSERT INTO Righe (Anno, Numero, " + field + ") VALUES (2026, ?, ?)",
                     {++number, value});
        EXPECT_EQ(db.ApriRs("SELECT * FROM Righe WHERE Numero = ?", {number}).ValoreCampo(field),
                  value);
        EXPECT_EQ(db.EseguiSql(concat("UPDATE Righe SET ", field, " = ? WHERE ", field,
                                      " = ? AND Numero = ?"),
                               {value, value, number}),
                  value.isNull() ? 0 : 1);
    }
}

TEST_P(Reading, TextsAndNumbersDoNotFollowTheProcessLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8", "it_IT.UTF-8", "it_IT.ISO-8859-1"}) {
        if (!std::setlocale(LC_ALL, locale))
            continue; // not installed
        SCOPED_TRACE(locale);
        TabrixDatabase other = connect();
        other.EseguiSql("DELETE FROM Righe");
        other.EseguiSql("INSERT INTO Righe (Anno, Numero, Codice, Nome, Cambio, Importo) "
                        "VALUES (1, 1, 'è€', ?, ?, ?)",
                        {"Città €", 1.125, 1.125_cur});
        EXPECT_EQ(other
                      .ApriRs("SELECT Codice, Nome, LENGTH(Codice || Nome), Cambio, Importo "
                              "FROM Righe")
                      .PrimoRecord()
                      .values(),
                  (std::vector<Value>{"è€", "Città €", 9, 1.125, 1.125_cur}));
    }
    std::setlocale(LC_ALL, before.c_str());
}

TEST_P(Reading, OneStatementTakesParametersOfChangingTypes) {
    newLine(1).ScriviCampo("Importo", 2.25_cur).Aggiorna();
    const std::pair<Value, int> cases[] = {{2, 1},   {2.3, 0},     {Value{}, 0},
                                           {2.2, 1}, {2.2_cur, 1}, {5'000'000'000, 0}};
    for (const auto& [limit, rows] : cases)
        EXPECT_EQ(db.ApriRs("SELECT * FROM Righe WHERE Importo > ?", {limit}).Conteggio(), rows);
    EXPECT_EQ(errorOf([&] { db.ApriRs("SELECT * FROM Righe WHERE Importo > ?"); }),
              errors::invalidCall);
}

TEST_P(Reading, AParameterCanSwitchAConditionOff) {
    newLine(1).ScriviCampo("Data", "10/03/2026"_date).Aggiorna();
    const auto count = [&](const Value& from, const Value& name) {
        return db
            .ApriRs("SELECT * FROM Righe WHERE (? IS NULL OR Data >= ?) "
                    "AND (? = '' OR Nome = ?)",
                    {from, from, name, name})
            .Conteggio();
    };
    EXPECT_EQ(count({}, ""), 1);
    EXPECT_EQ(count("11/03/2026"_date, ""), 0);
    EXPECT_EQ(count("10/03/2026"_date, "NUOVA"), 1);
    EXPECT_EQ(count({}, "altra"), 0);
}

TEST_P(Reading, TextsCompareWithoutRegardToCase) {
    addAccount(db, "Città");
    EXPECT_FALSE(db.ApriRs("SELECT * FROM Conti WHERE Codice = ?", {"cITTà"}).Vuoto());
    EXPECT_TRUE(db.ApriRs("SELECT * FROM Conti WHERE Codice = ?", {"Citta"}).Vuoto());
    EXPECT_FALSE(
        db.ApriRs("SELECT * FROM Conti WHERE UPPER(SUBSTR(Codice, ?)) = ?", {4, "TÀ"}).Vuoto());
}

TEST_P(Reading, AggregatesAndExpressionsAreUsable) {
    newLine(1).ScriviCampo("Importo", 0.1_cur).ScriviCampo("Data", "02/01/2026"_date).Aggiorna();
    newLine(7).ScriviCampo("Importo", 0.2_cur).ScriviCampo("Data", "01/02/2026"_date).Aggiorna();
    const auto totals = db.ApriRs(
        "SELECT COUNT(*) AS Righe, MAX(Numero) + 1 AS Prossimo, SUM(Importo) AS Totale, "
        "MIN(Importo) / 32 AS Quota, MAX(Data) AS Ultima, MAX(Cambio) AS Nessuno FROM Righe");
    EXPECT_EQ(totals.LeggiCampo<int>("Righe"), 2);
    EXPECT_EQ(totals.LeggiCampo<int>("Prossimo"), 8);
    EXPECT_EQ(totals.LeggiCampo<Currency>("Totale"), 0.3_cur);
    EXPECT_DOUBLE_EQ(totals.LeggiCampo<double>("Quota"), 0.003125);
    EXPECT_EQ(totals.LeggiCampo<Date>("Ultima"), "01/02/2026"_date);
    EXPECT_TRUE(totals.ValoreCampo("Nessuno").isNull());
}

TEST_P(Reading, FieldsAreFoundBareOrWithTheirTable) {
    db.EseguiSql("INSERT INTO Conti (Codice, Nome) VALUES ('A', 'Cassa')");
    newLine(1).ScriviCampo("Codice", "a").Aggiorna();
    const auto rows = db.ApriRs("SELECT r.*, c.*, c.Nome AS Titolo FROM Righe r "
                                "LEFT JOIN Conti c ON c.Codice = r.Codice");
    EXPECT_EQ(rows.LeggiCampo("NOME"), "nuova");
    EXPECT_EQ(rows.LeggiCampo("righe.nome"), "nuova");
    EXPECT_EQ(rows.LeggiCampo("Conti.Nome"), "Cassa");
    EXPECT_EQ(rows.LeggiCampo("Titolo"), "Cassa");
    EXPECT_FALSE(rows.PrimoRecord().hasField("Conti.Importo"));
    EXPECT_EQ(errorOf([&] { rows.ValoreCampo("Colore"); }), errors::unknownField);
}

TEST_P(Reading, AnEmptyResultReadsAsNullButKnowsItsFields) {
    const auto none = db.ApriRs("SELECT * FROM Righe WHERE Anno = ?", {1});
    EXPECT_TRUE(none.Vuoto());
    EXPECT_EQ(none.LeggiCampo("Righe.Nome"), "");
    EXPECT_EQ(none.LeggiCampo<Currency>("Importo"), 0_cur);
    EXPECT_EQ(none.LeggiCampo<Date>("Data"), std::nullopt);
    EXPECT_EQ(errorOf([&] { none.LeggiCampo("Colore"); }), errors::unknownField);
}

TEST_P(Reading, ARecordsetOutlivesItsRowsItsStatementAndItsDatabase) {
    addAccount(db, "A");
    const auto before = db.ApriRs("SELECT * FROM Conti");
    connect().EseguiSql("DELETE FROM Conti");
    db.IniziaTransazione();
    for (int number = 0; number < 1000; ++number) // more statements than are kept
        ASSERT_EQ(db.ApriRs(concat("SELECT ", number, " AS n")).LeggiCampo<int>("n"), number);
    EXPECT_TRUE(db.ApriRs("SELECT * FROM Conti").Vuoto());
    db.ChiudiDatabase();
    EXPECT_EQ(before.LeggiCampo("Codice"), "A");
    EXPECT_EQ(errorOf([&] { db.ApriRs("SELECT 1"); }), errors::notOpen);
}

TEST_P(Reading, TheCatalogueDescribesRealTablesOnly) {
    const Table* lines = db.TabellaDao("rIGHE");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->primaryKey(), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(lines->find("CODICE"), 2U);
    EXPECT_EQ(lines->columns()[2].maxLength, 5U);

    const Table* odd = db.TabellaDao("0_senza chiave");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(db.ApriRs("SELECT * FROM " + quoteName(odd->name())).Vuoto());

    using namespace std::string_literals;
    for (const std::string& name : {""s, "Righ_"s, "%"s, "Righe\"; DROP TABLE Conti"s, "Righe\0"s,
                                    "\xFF"s, "sqlite_master"s, "pg_authid"s})
        EXPECT_EQ(db.TabellaDao(name), nullptr) << name;
    EXPECT_EQ(errorOf([&] { db.NuovoRecord("Altra"); }), errors::unknownTable);
}

TEST_P(Reading, AnAlteredTableIsSeenAsItNowIs) {
    addAccount(db, "A", 5_cur);
    db.ApriRs("SELECT * FROM Conti");
    db.EseguiSql("ALTER TABLE Conti RENAME COLUMN Saldo TO Avere");
    EXPECT_EQ(db.ApriRs("SELECT * FROM Conti").LeggiCampo<Currency>("Conti.Avere"), 5_cur);
    EXPECT_EQ(db.TabellaDao("Conti")->find("Saldo"), std::nullopt);
}

} // namespace
} // namespace vatrel::testing
