#include "platform/text.h"
#include "sample_database.h"

#include <cmath>

namespace vatrel::testing {
namespace {

using namespace std::chrono_literals;

class Writing : public SampleDatabase {};
RUN_ON_BOTH_ENGINES(Writing);

TEST_P(Writing, ValuesAreConvertedToTheColumnsType) {
    const Date day = "31/03/2026"_date;
    const std::tuple<std::string, Value, Value> cases[] = {
        {"Pezzi", "12", 12},
        {"Pezzi", 3_cur, 3},
        {"Pezzi", " ", {}},
        {"Cambio", "1,5", 1.5},
        {"Cambio", 2, 2.0},
        {"Importo", "1.234,50", 1'234.5_cur},
        {"Importo", 0.1 + 0.2, 0.3_cur},
        {"Importo", 123'456'789'012.34_cur, 123'456'789'012.34_cur},
        {"Importo", "", {}},
        {"Data", "31/03/2026", day},
        {"Data", Timestamp{day, 9h}, day},
        {"Data", "", {}},
        {"Istante", day, Timestamp{day}},
        {"Codice", 12, "12"},
        {"Codice", "àèìòù", "àèìòù"},
        {"Codice", "", ""},
    };
    for (int number = 0; const auto& [field, written, stored] : cases) {
        SCOPED_TRACE(concat(field, " ", written));
        PendingRow line = newLine(++number);
        line.ScriviCampo(field, written).Aggiorna();
        EXPECT_EQ(line.ValoreCampo(field), stored);
        EXPECT_EQ(db.ApriRs("SELECT * FROM Righe WHERE Numero = ?", {number}).ValoreCampo(field),
                  stored);
    }
}

TEST_P(Writing, WhatAColumnCannotHoldIsRefused) {
    const std::tuple<std::string, Value, int> cases[] = {
        {"Pezzi", "dodici", errors::typeMismatch},
        {"Pezzi", 32768, errors::overflow},
        {"Pezzi", 2.5, errors::overflow},
        {"Numero", 2'147'483'648, errors::overflow},
        {"Numero", 1e30, errors::overflow},
        {"Cambio", std::nan(""), errors::overflow},
        {"Importo", "31/03/2026"_date, errors::typeMismatch},
        {"Importo", 1.23456, errors::overflow},
        {"Importo", "1,23456", errors::overflow},
        {"Importo", 900'000'000'000'000.0001_cur, errors::overflow},
        {"Data", 46000, errors::typeMismatch},
        {"Data", "31/02/2026", errors::typeMismatch},
        {"Codice", "ABCDE ", errors::textTooLong},
        {"Nome", "citt\xE0", errors::typeMismatch},
        {"Nome", std::string{"a\0b", 3}, errors::typeMismatch},
        {"Colore", 1, errors::unknownField},
    };
    for (const auto& refused : cases) {
        const auto write = [&] { newLine(1).ScriviCampo(get<0>(refused), get<1>(refused)); };
        SCOPED_TRACE(concat(get<0>(refused), " ", get<1>(refused)));
        EXPECT_EQ(errorOf(write), get<2>(refused));
        EXPECT_TRUE(containsText(descriptionOf(write), "Righe." + get<0>(refused)));
    }
}

TEST_P(Writing, FieldsNotWrittenKeepTheirDefaultOrTheirValue) {
    newLine(1).ScriviCampo("Importo", 1).ScriviCampo("importo", 5).Aggiorna();
    newLine(2).Aggiorna();
    PendingRow edit = db.Modifica("Righe", {2026, 1});
    connect().EseguiSql("UPDATE Righe SET Pezzi = 3 WHERE Numero = 1");
    edit.ScriviCampo("Nome", {}).ScriviCampo("Numero", 9).Aggiorna();

    std::vector<std::vector<Value>> rows;
    for (const Record& row : db.ApriRs("SELECT Numero, Nome, Pezzi, Importo FROM Righe ORDER BY 1"))
        rows.push_back(row.values());
    EXPECT_EQ(rows, (decltype(rows){{2, "nuova", 0, {}}, {9, {}, 3, 5_cur}}));
}

TEST_P(Writing, ARowOfAJoinIsCopiedAndEditedByItsOwnFields) {
    db.EseguiSql("INSERT INTO Conti VALUES ('A', 'Cassa', 7), ('B', 'Banca', 8)");
    newLine(1).ScriviCampo("Codice", "A").ScriviCampo("Pezzi", {}).Aggiorna();
    const Record joined =
        db.ApriRs("SELECT * FROM Righe JOIN Conti ON Conti.Codice <> Righe.Codice").PrimoRecord();

    db.NuovoRecord("Righe").CopiaRecord(joined).ScriviCampo("Numero", 2).Aggiorna();
    EXPECT_EQ(
        db.ApriRs("SELECT Codice, Nome, Pezzi FROM Righe WHERE Numero = 2").PrimoRecord().values(),
        (std::vector<Value>{"A", "nuova", {}}));

    db.CancellaRecord("Conti", joined);
    EXPECT_EQ(committedAccounts(), "A");
}

TEST_P(Writing, ARowThatIsGoneIsNeitherEditedNorDeleted) {
    addAccount(db, "A");
    db.Modifica("Conti", {"a"}).Aggiorna();
    PendingRow edit = db.Modifica("Conti", {"a"});
    connect().CancellaRecord("Conti", {"a"});

    EXPECT_EQ(errorOf([&] { edit.Aggiorna(); }), errors::rowGone);
    EXPECT_EQ(errorOf([&] { edit.ScriviCampo("Saldo", 1).Aggiorna(); }), errors::rowGone);
    EXPECT_EQ(errorOf([&] { db.CancellaRecord("Conti", {"A"}); }), errors::rowGone);
    EXPECT_FALSE(db.lockRow("Conti", {"A"}));
}

TEST_P(Writing, EditsNeedTheWholeKey) {
    db.NuovoRecord("0_Senza Chiave").Aggiorna();
    EXPECT_EQ(errorOf([&] { db.CancellaRecord("0_Senza Chiave", {}); }), errors::invalidCall);
    EXPECT_EQ(errorOf([&] { db.CancellaRecord("Righe", {2026}); }), errors::invalidCall);
}

TEST_P(Writing, OnlyARepeatedKeyIsADuplicate) {
    db.EseguiSql("INSERT INTO Conti VALUES ('A', 'Cassa', 0)");
    const std::pair<std::string, int> cases[] = {
        {"INSERT INTO Conti VALUES ('a', 'Banca', 0)", errors::duplicateKey},
        {"INSERT INTO Conti VALUES ('B', 'CASSA', 0)", errors::duplicateKey},
        {"INSERT INTO Conti VALUES (NULL, 'Banca', 0)", errors::databaseFailure},
        {"INSERT INTO Conti VALUES ('B', 'Banca', -1)", errors::databaseFailure},
        {"INSERT INTO Conti VALUE ('B')", errors::databaseFailure},
        {"INSERT INTO Altra VALUES (1)", errors::unknownTable},
        {"INSERT INTO Conti (Colore) VALUES (1)", errors::unknownField},
        {"UPDATE Conti SET Nome = \"Colore\"", errors::unknownField},
    };
    for (const auto& refused : cases)
        EXPECT_EQ(errorOf([&] { db.EseguiSql(refused.first); }), refused.second) << refused.first;
}

TEST_P(Writing, AStatementCountsItsOwnRows) {
    EXPECT_EQ(db.EseguiSql("INSERT INTO Conti (Codice) VALUES ('A'), ('B')"), 2);
    EXPECT_EQ(db.EseguiSql("CREATE INDEX ContiSaldo ON Conti (Saldo)"), 0);
    EXPECT_EQ(db.EseguiSql("DELETE FROM Conti WHERE Codice = ?", {"' OR ''='"}), 0);
    EXPECT_EQ(db.EseguiSql("DELETE FROM Conti"), 2);
}

} // namespace
} // namespace vatrel::testing
