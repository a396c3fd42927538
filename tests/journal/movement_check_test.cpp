#include "context/transaction.h"
#include "fixture.h"
#include "journal/movement_check.h"

namespace vatrel::testing {
namespace {

using journal::Difetto;
using journal::DifettoDelMovimento;
using ledger::Entry;

const CodiceConto sales = accounts::sales;
const CodiceConto customer = accounts::customer;

class MovementCheck : public JournalFixture {
protected:
    /// The sentence of the movement's defect, or nothing when it may enter the journal.
    std::string check(const ledger::Movement& movement) {
        const Transaction transaction{company.context}; // the caller's, left unconfirmed
        add(movement);
        const std::optional<Difetto> difetto =
            DifettoDelMovimento(company.context, TabelleDi(Archivio::Lavoro), {2026, 5});
        return difetto ? difetto->testo() : "";
    }
};
RUN_ON_BOTH_ENGINES(MovementCheck);

TEST_P(MovementCheck, NamesWhatKeepsAMovementOutOfTheJournal) {
    const Fields dollars{{"ImportoMon", 80}};
    struct Case {
        const char* name;
        std::string causal;
        std::vector<Entry> entries;
        std::string defect;
    };
    const std::string head = "Movimento 2026/5 del 15/03/2026 ";
    const Case cases[]{
        {"balanced over several rows",
         "FV",
         {{customer, "D", 122_cur}, {sales, "A", 100_cur}, {ledger::vat, "A", 22_cur}},
         ""},
        {"a side in small letters is still a debit",
         "GIR",
         {{ledger::bank, "d", 50_cur}, {ledger::bank, "D", 50_cur}, {sales, "A", 100_cur}},
         ""},
        {"short by a cent",
         "FV",
         {{customer, "D", 122_cur}, {sales, "A", 100_cur}, {ledger::vat, "A", 21.99_cur}},
         head + "non quadra: dare 122,00, avere 121,99"},
        {"by a ten-thousandth, shown in full",
         "GIR",
         {{ledger::bank, "D", 100.0001_cur}, {sales, "A", 100_cur}},
         head + "non quadra, riga 1 con importo oltre i decimali della moneta: "
                "dare 100,0001, avere 100,0000"},
        {"half a cent each way balances, but the balances would keep neither",
         "GIR",
         {{ledger::bank, "D", 0.005_cur}, {ledger::bank, "D", 0.005_cur}, {sales, "A", 0.01_cur}},
         head + "riga 1 con importo oltre i decimali della moneta, riga 2 con importo oltre i "
                "decimali della moneta: dare 0,01, avere 0,01"},
        {"a side that is neither D nor A counts in neither total",
         "GIR",
         {{ledger::bank, "D", 100_cur}, {sales, "A", 100_cur}, {sales, "X", 5_cur}},
         head + "riga 3 con dare/avere non valido: dare 100,00, avere 100,00"},
        {"a blank side is none",
         "GIR",
         {{ledger::bank, "D", 100_cur}, {sales, "", 100_cur}},
         head + "non quadra, riga 2 con dare/avere non valido: dare 100,00, avere 0,00"},
        {"a debit written with a blank after it is none, though its writer balanced it",
         "GIR",
         {{ledger::bank, "D", 60_cur}, {sales, "A", 70_cur}, {ledger::bank, "D ", 10_cur}},
         head + "non quadra, riga 3 con dare/avere non valido: dare 60,00, avere 70,00"},
        {"no causal",
         "",
         {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}},
         head + "senza causale: dare 10,00, avere 10,00"},
        {"a causal of blanks",
         "  ",
         {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}},
         head + "senza causale: dare 10,00, avere 10,00"},
        {"a causal that Causali lacks",
         "ZZZ",
         {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}},
         head + "con causale ZZZ che la tabella delle causali non ha: dare 10,00, avere 10,00"},
        {"a blank account",
         "GIR",
         {{ledger::bank, "D", 10_cur}, {{"", "", ""}, "A", 10_cur}},
         head + "riga 2 senza conto: dare 10,00, avere 10,00"},
        {"an account without its mastro",
         "GIR",
         {{{"01", " ", "0001"}, "D", 10_cur}, {sales, "A", 10_cur}},
         head + "riga 1 senza conto: dare 10,00, avere 10,00"},
        {"a blank after the account",
         "GIR",
         {{{"01", "01", "02 "}, "D", 30_cur}, {sales, "A", 30_cur}},
         head + "riga 1 con conto non valido: dare 30,00, avere 30,00"},
        {"a blank before the group",
         "GIR",
         {{ledger::bank, "D", 30_cur}, {{" 04", "01", "0001"}, "A", 30_cur}},
         head + "riga 2 con conto non valido: dare 30,00, avere 30,00"},
        {"an account that the chart lacks",
         "GIR",
         {{{"09", "09", "0009"}, "D", 10_cur}, {sales, "A", 10_cur}},
         head +
             "riga 1 con conto 09-09-0009 che il piano dei conti non ha: dare 10,00, avere 10,00"},
        {"the company's currency balances, the document's does not",
         "FVE",
         {{customer, "D", 100_cur}, {sales, "A", 100_cur, dollars}},
         ""},
        {"the document's currency balances, the company's does not",
         "FVE",
         {{customer, "D", 100_cur, dollars}, {sales, "A", 99_cur, dollars}},
         head + "non quadra: dare 100,00, avere 99,00"},
        {"every reason at once",
         "",
         {{{"", "", ""}, "D", 10_cur}, {sales, "A", 5_cur}, {{"04", "", ""}, "A", 1_cur}},
         head + "non quadra, senza causale, riga 1 senza conto, riga 3 senza conto: "
                "dare 10,00, avere 6,00"},
        {"a header alone", "GIR", {}, head + "senza righe: dare 0,00, avere 0,00"},
        {"debits beyond any total, which no balance could hold either",
         "GIR",
         {{ledger::bank, "D", 900'000'000'000'000_cur},
          {ledger::bank, "D", 900'000'000'000'000_cur},
          {sales, "A", 10_cur}},
         head + "importi oltre ogni totale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check({.number = 5, .causal = c.causal, .entries = c.entries}), c.defect);
    }
}

// Another program may write into the work archive a code or a kind that looks right and is not:
// the balances would keep it apart from the account of the chart that it looks like.
TEST_P(MovementCheck, RefusesACodeOrAKindWithABlankOfAnyKindAroundOrInside) {
    struct Case {
        const char* name;
        CodiceConto account;
        std::string kind;
        const char* defect; ///< of the row, or nothing
    };
    const char* code = "con conto non valido";
    const char* kindDefect = "con tipo di conto non valido";
    const Case cases[]{
        {"sound", {"04", "01", "0001"}, "1", nullptr},
        {"an account of letters, in either case", {"AB", "cd", "e1"}, "2", nullptr},
        {"a no-break space after the account", {"04", "01", "0001\u00A0"}, "1", code},
        {"a vertical tab before the group", {"\v04", "01", "0001"}, "1", code},
        {"a form feed after the mastro", {"04", "01\f", "0001"}, "1", code},
        {"a blank inside the account", {"04", "01", "00 01"}, "1", code},
        {"a zero-width space inside the mastro", {"04", "0\u200B1", "0001"}, "1", code},
        {"a byte-order mark before the group", {"\uFEFF04", "01", "0001"}, "1", code},
        {"a next-line control after the account", {"04", "01", "0001\u0085"}, "1", code},
        {"an ideographic space inside the group", {"0\u30004", "01", "0001"}, "1", code},
        {"a narrow no-break space after the group", {"04\u202F", "01", "0001"}, "1", code},
        {"DEL after the account", {"04", "01", "0001\x7F"}, "1", code},
        {"a soft hyphen inside the account", {"04", "01", "00\u00AD01"}, "1", code},
        {"a line separator before the mastro", {"04", "\u202801", "0001"}, "1", code},
        {"a part of no-break spaces alone is blank",
         {"04", "\u00A0\u00A0", "0001"},
         "1",
         "senza conto"},
        {"a blank after the kind", {"04", "01", "0001"}, "1 ", kindDefect},
        {"a no-break space before the kind", {"04", "01", "0001"}, "\u00A01", kindDefect},
        {"a vertical tab after the kind", {"04", "01", "0001"}, "3\v", kindDefect},
        {"no kind", {"04", "01", "0001"}, "", kindDefect},
        {"a kind that the chart has not", {"04", "01", "0001"}, "4", kindDefect},
        {"a kind with a nought before it", {"04", "01", "0001"}, "01", kindDefect},
    };
    const std::string head = "Movimento 2026/5 del 15/03/2026 ";
    company.insert("PianoConti",
                   {{"Gruppo", "ab"}, {"Mastro", "CD"}, {"Conto", "E1"}, {"Tipo", "2"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string defect =
            check({.number = 5,
                   .entries = {{ledger::bank, "D", 10_cur},
                               {c.account, "A", 10_cur, {{"TipoPartita", c.kind}}}}});
        EXPECT_EQ(defect, c.defect == nullptr
                              ? ""
                              : concat(head, "riga 2 ", c.defect, ": dare 10,00, avere 10,00"));
    }
}

// SQLite keeps any bytes, and a program that writes Windows-1252 leaves a no-break space as A0.
TEST_P(MovementCheck, RefusesACodeThatIsNoText) {
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "PostgreSQL keeps only UTF-8";
    const Transaction transaction{company.context};
    add({.number = 5, .entries = {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}}});
    run("UPDATE MovPnDettFatt SET ContoPartita = CAST(X'3031A0' AS TEXT) WHERE RigReg = 2");
    const std::optional<Difetto> difetto =
        DifettoDelMovimento(company.context, TabelleDi(Archivio::Lavoro), {2026, 5});
    ASSERT_TRUE(difetto);
    EXPECT_EQ(difetto->motivo(), "riga 2 con conto non valido");
}

// Another program may leave in the work archive, in any column that the journal's readers use, a
// value that looks sound and is not. Each is refused by the check that the imports ask and by the
// transfer, naming its column, while a sound movement of the same run moves; the balances that
// the run leaves are the same on both engines.
TEST_P(MovementCheck, RefusesAnyValueOutsideWhatASoundMovementHolds) {
    const bool sqlite = GetParam() == Engine::Sqlite;
    const auto onRow = [](const std::string& set) {
        return "UPDATE MovPnDettFatt SET " + set + " WHERE NumReg = 5 AND RigReg = 2";
    };
    const auto onHeader = [](const std::string& set) {
        return "UPDATE MovPnTesFatt SET " + set + " WHERE NumReg = 5";
    };
    const auto onVatRow = [](const std::string& set) {
        return "UPDATE MovPnIvaFatt SET " + set + " WHERE NumReg = 5";
    };
    const auto account = [](const char* kind, const char* conto, const std::string& suffix) {
        return concat("Tipo", suffix, " = '", kind, "', Gruppo", suffix, " = '01', Mastro", suffix,
                      " = '03', Conto", suffix, " = '", conto, "'");
    };
    const std::string side = "non quadra, riga 2 con dare/avere non valido";
    const std::string code = "riga 2 con conto non valido";
    const std::string causal = "con causale non valida";
    // The reading takes an amount beyond any, or the server's NaN, for no amount at all.
    // The server gives the names of the fields as it folds them.
    const std::string unreadable =
        sqlite ? "Campo MovPnDettFatt.Importo: Overflow"
               : "Campo movpndettfatt.importo: Tipo non corrispondente: \"NaN\"";
    struct Case {
        const char* name;
        std::string sql;
        std::string defect; ///< of movement 5, as the check and the transfer give it; none when it
                            ///< moves too
    };
    const Case cases[]{
        {"sound, with a side in small letters", onRow("DareAvere = 'a'"), ""},
        {"a side with a blank after it", onRow("DareAvere = 'A '"), side},
        {"a side with a no-break space after it", onRow("DareAvere = 'A\u00A0'"), side},
        {"a side that is neither", onRow("DareAvere = 'X'"), side},
        {"both sides", onRow("DareAvere = 'DA'"), side},
        {"a side of NULL", onRow("DareAvere = NULL"), side},
        {"a fullwidth side, which the server's collation takes for A",
         onRow("DareAvere = '\uFF21'"), side},
        {"a side with an accent", onRow("DareAvere = '\u00C1'"), side},
        {"a braille blank", onRow("ContoPartita = '0001\u2800'"), code},
        {"an interlinear annotation anchor", onRow("ContoPartita = '0001\uFFF9'"), code},
        {"an Arabic number sign", onRow("ContoPartita = '\u06000001'"), code},
        {"a combining acute accent", onRow("ContoPartita = '0001\u0301'"), code},
        {"fullwidth digits", onRow("MastroPartita = '\uFF10\uFF11'"), code},
        {"an object replacement character", onRow("GruppoPartita = '04\uFFFC'"), code},
        {"a private use character", onRow("ContoPartita = '00\uE00001'"), code},
        {"a letter with an accent", onRow("ContoPartita = '000\u00C8'"), code},
        {"a group of three", onRow("GruppoPartita = '004'"), code},
        {"a well-formed code that the chart lacks", onRow("MastroPartita = '0A'"),
         "riga 2 con conto 04-0A-0001 che il piano dei conti non ha"},
        {"a kind that the chart does not give the account", onRow("TipoPartita = '3'"),
         "riga 2 con conto 04-01-0001 di tipo 3 che il piano dei conti ha di tipo 1"},
        {"a kind with a zero-width space", onRow("TipoPartita = '1\u200B'"),
         "riga 2 con tipo di conto non valido"},
        {"a kind of NULL", onRow("TipoPartita = NULL"), "riga 2 con tipo di conto non valido"},
        {"a fullwidth kind", onRow("TipoPartita = '\uFF11'"),
         "riga 2 con tipo di conto non valido"},
        {"a counterpart that the chart lacks", onRow(account("3", "09", "CPartita")), ""},
        {"a counterpart with a no-break space", onRow(account("3", "07\u00A0", "CPartita")),
         "riga 2 con contropartita non valida"},
        {"a counterpart of half a code", onRow("GruppoCPartita = '01', TipoCPartita = '1'"),
         "riga 2 con contropartita non valida"},
        {"a counterpart's kind with a zero-width space",
         onRow(account("3\u200B", "07", "CPartita")),
         "riga 2 con tipo di contropartita non valido"},
        {"a counterpart without its kind", onRow(account("", "07", "CPartita")),
         "riga 2 con tipo di contropartita non valido"},
        {"a VAT row on the customer", onVatRow(account("3", "0001", "Partita")), ""},
        {"a VAT row's account with a no-break space", onVatRow(account("3", "07\u00A0", "Partita")),
         "riga IVA 2 con conto non valido"},
        {"a VAT row's account of fullwidth digits",
         onVatRow(account("3", "\uFF10\uFF17", "Partita")), "riga IVA 2 con conto non valido"},
        {"a VAT row's account without its kind", onVatRow(account("", "07", "Partita")),
         "riga IVA 2 con tipo di conto non valido"},
        {"a causal in small letters", onHeader("Causale = 'gir'"), ""},
        {"a causal with a no-break space", onHeader("Causale = 'GIR\u00A0'"), causal},
        {"a causal with a character that shows nothing", onHeader("Causale = 'GIR\uFFF9'"), causal},
        {"a causal of a fullwidth letter", onHeader("Causale = '\uFF27IR'"), causal},
        {"a causal that the table lacks", onHeader("Causale = 'GIRO'"),
         "con causale GIRO che la tabella delle causali non ha"},
        {"no amount", onRow("Importo = NULL"), "non quadra, riga 2 senza importo"},
        {"an amount that is no finite number",
         onRow(sqlite ? "Importo = 1e999" : "Importo = 'NaN'"),
         "non trasferibile (" + unreadable + ")"},
        {"an amount below any", onRow(sqlite ? "Importo = -1e999" : "Importo = 'NaN'"),
         "non trasferibile (" + unreadable + ")"},
        {"an amount that is no number", onRow(sqlite ? "Importo = 'dieci'" : "Importo = NULL"),
         sqlite ? "non quadra, riga 2 con importo non valido" : "non quadra, riga 2 senza importo"},
        {"the last day before the calendar", onHeader("DataReg = '1899-12-31'"), "senza data"},
        {"the calendar's first day", onHeader("DataReg = '1900-01-01'"), ""},
        {"an invoice without its year", onHeader("AnnoFat = NULL, NumRifFat = 77"),
         "con riferimento alla fattura non valido (AnnoFat)"},
        {"a year without its invoice", onHeader("AnnoFat = 2026, NumRifFat = 0"),
         "con riferimento alla fattura non valido (NumRifFat)"},
        {"a year with no invoice given", onHeader("AnnoFat = 2026, NumRifFat = NULL"),
         "con riferimento alla fattura non valido (NumRifFat)"},
        // The server rounds a fraction as it stores it in a number's column; the file keeps it.
        {"an invoice number that is a fraction", onHeader("AnnoFat = 2026, NumRifFat = 77.5"),
         sqlite ? "con riferimento alla fattura non valido (NumRifFat)" : ""},
    };
    const ledger::Movement sound{.number = 1,
                                 .entries = {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            run(concat("DELETE FROM ", table));
        ledger::emptyJournal(company);
        add(sound);
        add({.number = 5,
             .date = "20/03/2026"_date,
             .entries = {{ledger::bank, "D", 10_cur},
                         {sales, "A", 10_cur, {{"Iva", "22"}, {"Imposta", 0}}}}});
        run(c.sql);

        const std::optional<Difetto> difetto =
            DifettoDelMovimento(company.context, TabelleDi(Archivio::Lavoro), {2026, 5});
        EXPECT_EQ(difetto ? difetto->motivo() : "", c.defect);

        const EsitoTrasferimento outcome = ContabMovPn(company.context, {.piAnno = 2026});
        EXPECT_EQ(outcome.piNerr, 0) << outcome.psErr;
        const bool moves = c.defect.empty();
        EXPECT_EQ(company.count("MovPnTesFatt"), moves ? 0 : 1);
        ASSERT_EQ(outcome.difetti.size(), moves ? 0U : 1U);
        if (!moves)
            EXPECT_EQ(outcome.difetti.front().motivo(), c.defect);
        const std::string moved = moves ? "20.00" : "10.00";
        EXPECT_THAT(balances(), ElementsAre(concat("0101|0.00|", moved, "|0.00"),
                                            concat("0401|0.00|0.00|", moved)));
    }
}

// The server's collation takes a fullwidth digit for the plain one and passes over a character
// that shows nothing, and SQLite does not: such codes waiting beside sound movements leave the same
// balances on both engines, those of the sound movements alone.
TEST_P(MovementCheck, LeavesTheSameBalancesOnBothEngines) {
    const ledger::Movement sound{.number = 1,
                                 .entries = {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}}};
    add(sound);
    add({.number = 2, .entries = {{ledger::bank, "D", 7_cur}, {sales, "A", 7_cur}}});
    int number = 10;
    for (const char* conto : {"\uFF10\uFF10\uFF10\uFF11", "0001\uFFF9", "\u06000001", "0001\u2800",
                              "0001\u0301", "00\uFFFC01"}) {
        add({.number = number,
             .entries = {{ledger::bank, "D", 1000_cur}, {{"04", "01", conto}, "A", 1000_cur}}});
        ++number;
    }
    const EsitoTrasferimento outcome = transfer();
    EXPECT_EQ(outcome.difetti.size(), 6U);
    EXPECT_THAT(balances(), ElementsAre("0101|0.00|17.00|0.00", "0401|0.00|0.00|17.00"));
    EXPECT_EQ(company.count("MovPnDett"), 4);
}

// An older chart may hold an account without its kind, or under one that is none of the three.
TEST_P(MovementCheck, TakesAnAccountOnlyUnderTheKindThatTheChartGivesIt) {
    const std::pair<const char*, const char*> cases[]{
        {"NULL", "senza tipo"}, {"'1 '", "di tipo non valido"}, {"'3'", "di tipo 3"}};
    for (const auto& [kind, said] : cases) {
        SCOPED_TRACE(kind);
        run(concat("UPDATE PianoConti SET Tipo = ", kind,
                   " WHERE Gruppo = '04' AND Mastro = '01' AND Conto = '0001'"));
        EXPECT_EQ(
            check({.number = 5, .entries = {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}}}),
            concat("Movimento 2026/5 del 15/03/2026 riga 2 con conto 04-01-0001 di tipo 1 che"
                   " il piano dei conti ha ",
                   said, ": dare 10,00, avere 10,00"));
    }
}

TEST_P(MovementCheck, RefusesAMovementWithoutARegistrationDate) {
    struct Case {
        const char* dataReg;
        std::string defect;
    };
    const std::string balanced = ": dare 10,00, avere 10,00";
    const Case cases[]{
        {"NULL", "Movimento 2026/5 senza data" + balanced},
        {"'1899-12-30'", "Movimento 2026/5 senza data" + balanced},
        {"'0100-01-01'", "Movimento 2026/5 senza data" + balanced},
        {"'1899-12-31'", "Movimento 2026/5 senza data" + balanced},
        {"'0001-01-01'", "Movimento 2026/5 senza data" + balanced},
        {"'1900-01-01'", ""},
        {"'2026-01-01'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataReg);
        const Transaction transaction{company.context};
        add({.number = 5, .entries = {{ledger::bank, "D", 10_cur}, {sales, "A", 10_cur}}});
        run(concat("UPDATE MovPnTesFatt SET DataReg = ", c.dataReg, " WHERE NumReg = 5"));
        const std::optional<Difetto> difetto =
            DifettoDelMovimento(company.context, TabelleDi(Archivio::Lavoro), {2026, 5});
        EXPECT_EQ(difetto ? difetto->testo() : "", c.defect);
    }
}

// The balances keep what the company's currency has: whole Lire, or cents.
TEST_P(MovementCheck, TakesAmountsToTheCompanysDecimalsAndNoFiner) {
    struct Case {
        int decimals;
        Currency amount;
        bool refused;
    };
    const Case cases[]{
        {0, 1000_cur, false},  {0, 1000.5_cur, true},  {2, 12.34_cur, false},
        {2, 12.345_cur, true}, {4, 0.0001_cur, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(concat(c.decimals, " ", c.amount));
        company.context.giDecMonetaDitta = c.decimals;
        const std::string defect = check(
            {.number = 5, .entries = {{ledger::bank, "D", c.amount}, {sales, "A", c.amount}}});
        EXPECT_EQ(defect.find("riga 1 con importo oltre i decimali della moneta, riga 2 con importo"
                              " oltre i decimali della moneta") != std::string::npos,
                  c.refused)
            << defect;
        EXPECT_EQ(defect.empty(), !c.refused);
    }
}

TEST_P(MovementCheck, ReadsTheFamilyAskedForAndKeepsTheMovementsKeys) {
    add({.number = 5, .family = "", .entries = {{ledger::bank, "D", 7_cur}}});
    add({.number = 5, .invoice = 9, .entries = {{ledger::bank, "D", 7_cur}, {sales, "A", 7_cur}}});
    company.context.giDecMonetaDitta = 0;

    EXPECT_FALSE(DifettoDelMovimento(company.context, TabelleDi(Archivio::Lavoro), {2026, 5}));
    const std::optional<Difetto> journal =
        DifettoDelMovimento(company.context, TabelleDi(Archivio::PrimaNota), {2026, 5});
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->testo(), "Movimento 2026/5 del 15/03/2026 non quadra: dare 7, avere 0");
    EXPECT_EQ(journal->chiave, (ChiaveMovimento{2026, 5}));
    EXPECT_EQ(journal->DataReg, "15/03/2026"_date);
    EXPECT_EQ(journal->dare, 7_cur);
    EXPECT_EQ(journal->avere, 0_cur);

    const std::optional<Difetto> missing =
        DifettoDelMovimento(company.context, TabelleDi(Archivio::Lavoro), {2026, 6});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->testo(), "Movimento 2026/6 senza testata: dare 0, avere 0");
}

} // namespace
} // namespace vatrel::testing
