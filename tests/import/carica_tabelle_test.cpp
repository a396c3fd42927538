#include "import/carica_movimenti.h"
#include "support/import_files.h"

#include <gmock/gmock.h>

#include <deque>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* question = "Vuoi proseguire col caricamento";
constexpr const char* done = "Elaborazione terminata";
/// The box of a run that refused a line of its tables file and stored none of them.
const std::string noneStored = concat(done, CRLF,
                                      "File MovTab.txt: nessun dato delle tabelle"
                                      " importato",
                                      CRLF, "File Mov.txt: nessuna registrazione importata");

std::string report(const std::string& table, int rows) {
    return concat("Caricamento tabelle\r\n", table, " Record inseriti: ", rows, CRLF);
}

class TableImport : public OnBothEngines {
protected:
    EsitoImportazione load(const std::string& tables, const std::string& movements = "") {
        company.user.messages.clear();
        company.folder.write("MovTab.txt", tabs(tables));
        return CaricaMovimenti(company.context,
                               company.folder.write("Mov.txt", "Movimenti\n" + movements));
    }

    void addRule(const std::string& code, const Fields& fields) {
        PendingRow rule = company.context.ggDbComune.NuovoRecord("Appoggio");
        rule.ScriviCampo("Codice", code).ScriviCampo("Descr1", "tabiva");
        for (const auto& [name, value] : fields)
            rule.ScriviCampo(name, value);
        rule.Aggiorna();
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(TableImport);

TEST_P(TableImport, InsertsRowsByTypeAndCountsThoseStored) {
    load(" TABELLA: |tabiva|4|Iva|8|Nessuno|3|aliquota|5|Descrizione|8|surplus\n"
         "22|not read|22,5|l'ordinaria'); DELETE FROM Monete; --\n"
         "\n"
         "22|x|4|duplicate\n"
         "E|x| | |surplus\n"
         "Tabella:|IvaRiep|4|Anno|2|DitAttivita|8|IvaPerCassaDa|7|Nessuno|8\n"
         "2026|1|1/2/2026\n");

    EXPECT_THAT(company.rows("SELECT Iva, Aliquota, Descrizione FROM TabIva ORDER BY Iva"),
                ElementsAre("22|22.50|l'ordinaria'); DELETE FROM Monete; --", "E||"));
    EXPECT_EQ(company.row("SELECT Anno, IvaPerCassaDa FROM IvaRiep"), "2026|01/02/2026");
    EXPECT_THAT(company.user.messages,
                ElementsAre(report("tabiva", 2) + "IvaRiep Record inseriti: 1\r\n", done));
}

TEST_P(TableImport, ARuleSaysWhichFieldsOfAnExistingRowAreUpdated) {
    struct Case {
        std::vector<Fields> rules;
        const char* row;
        const char* warning;
    };
    const Case cases[] = {
        {{}, "1.00|1|vecchia", nullptr},
        {{{{"Descr2", "TUTTI"}}}, "2.00||çç1§§", nullptr},
        {{{{"Memo1", "aliquota,Aliquota"}}, {{"Descr5", "Descrizione"}}}, "2.00|1|çç1§§", nullptr},
        {{{{"Descr2", "Aliquota"}, {"Descr3", "DescrMemo"}}},
         "2.00|1|vecchia",
         "Tabella TabIva: attenzione mancano dei campi indicati per l'aggiornamento"},
        {{{{"Descr2", "DescrMemo"}}},
         "1.00|1|vecchia",
         "Tabella TabIva: non è disponibile nessuno dei campi da aggiornare"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.row);
        company.db().EseguiSql("DELETE FROM TabIva");
        company.context.ggDbComune.EseguiSql("DELETE FROM Appoggio");
        addRule("Altro", {{"Descr2", "tutti"}});
        for (std::size_t n = 0; n < each.rules.size(); ++n)
            addRule(concat("importatab", n), each.rules[n]);

        load("Tabella:|TabIva|4|Descrizione|8|Aliquota|6|Iva|8|TipoIva|8\n"
             "vecchia|1|a|1\naltra|9|B|9\nçç1§§|2|A|\n");

        EXPECT_THAT(company.rows("SELECT Aliquota, TipoIva, Descrizione FROM TabIva ORDER BY Iva"),
                    ElementsAre(each.row, "9.00|9|altra"));
        const int updated = startsWithText(each.row, "2") ? 1 : 0;
        EXPECT_THAT(company.user.messages.front(),
                    StartsWith(each.warning ? each.warning : report("TabIva", 2 + updated)));
    }

    load("Tabella:|TabIva|1|DescrMemo|8\n");
    EXPECT_THAT(company.user.messages.front(),
                StartsWith("Tabella TabIva: non sono disponibili tutti i campi chiave necessari"));
}

TEST_P(TableImport, NothingIsStoredUnderADefinitionThatWasRejected) {
    const std::pair<std::string, const char*> cases[] = {
        {"Tabella:|TabIva", "Manca il numero dei campi\r\nTabella:\tTabIva"},
        {"Tabella:|TabIva|-1|Iva|8", "Manca il numero dei campi"},
        {"Tabella:|TabIva|2|Iva|8|TipoIva", "Troppo pochi campi\r\nTabella:\tTabIva\t2"},
        {"Tabella:|TabIva|uno|Iva|8", "Errore(13)"},
        {"Tabella:|TabIva|2|Iva|8|IVA|8", "Errore(5)"},
        {"Tabella:|TabIva|1|Iva) VALUES ('x'); --|8", "Errore(3265)"},
        {"Tabella:|Monete; DROP TABLE Stati|1|Moneta|8", "Errore(3078)"},
        {"Tabella:|sqlite_master|1|name|8", "Errore(3078)"},
        {"Tabella:|pg_class|1|relname|8", "Errore(3078)"},
    };
    for (const auto& [definition, problem] : cases) {
        company.user.answers = {1, 1};
        load("Tabella:|Stati|1|Stato|8\n" + definition + "\nXX\n");
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith(problem), HasSubstr("MovTab.txt, riga 2")),
                                question,
                                AllOf(StartsWith("Ci sono dei dati antecedenti la definizione"),
                                      EndsWith("MovTab.txt, riga 3")),
                                question, report("Stati", 0), noneStored));
    }
    EXPECT_EQ(company.count("Stati") + company.count("TabIva"), 0);
}

TEST_P(TableImport, ARowThatFailsIsShownAndTheUserMayStopEverything) {
    company.watcher = [](const Step& step) {
        if (!step.parameters.empty() && step.parameters[0].text() == "driver")
            throw Error{errors::driverCallFailed, "ODBC"};
    };
    company.user.answers = {1, 1, 2};
    const auto outcome =
        load("Tabella:|TabIva|2|Iva|8|Aliquota|5\ncorta\n22|22\ndriver|1\n10|dieci\n04|4\n");

    EXPECT_THAT(company.user.messages,
                ElementsAre(StartsWith("Errore(9)"), question, StartsWith("Errore(3146)"), question,
                            EndsWith("MovTab.txt, riga 5\r\n10\tdieci"), question,
                            report("TabIva", 1),
                            "Caricamento interrotto\r\nFile MovTab.txt: dati delle tabelle"
                            " importati dalla riga 3; dalla riga 4 nulla è stato importato\r\n"
                            "File Mov.txt: non letto, nessuna registrazione importata" +
                                reloadAdvice));
    EXPECT_EQ(company.row("SELECT Iva FROM TabIva"), "22");
    EXPECT_EQ(company.count("MovPnTesFatt"), 0);
    EXPECT_FALSE(outcome.dataTrasferimento);
    EXPECT_TRUE(std::filesystem::exists(company.folder.path() / "MovTab.txt"));
}

TEST_P(TableImport, AnInterruptedRunSaysWhichLinesOfEachFileItStored) {
    const std::string nul{"22\0\n", 4};
    const std::string movementsNotRead =
        "\r\nFile Mov.txt: non letto, nessuna registrazione importata";
    struct Case {
        std::string tables;
        std::string movements;
        std::deque<int> answers;
        std::vector<::testing::Matcher<std::string>> boxes;
    };
    const Case cases[] = {
        // The movement file stops at its first registration: the tables' report comes first.
        {"Tabella:|TabIva|2|Iva|8|Aliquota|5\n22|22\n10|10\n",
         "X\tTotale\n",
         {},
         {report("TabIva", 2),
          EndsWith("Mov.txt, riga 2\r\nFile MovTab.txt: dati delle tabelle importati dalle righe"
                   " 2-3\r\nFile Mov.txt: nessuna registrazione importata" +
                   reloadAdvice)}},
        // Lines refused, and the definitions that the lines after them need, are excepted.
        {"Tabella:|Stati|1|Stato|8\nIT\nTabella:|TabIva|2|Iva|8|Aliquota|5\n22|22\n04|x\n10|10\n" +
             nul,
         "",
         {1},
         {StartsWith("Errore(13)"), question, report("Stati", 1) + "TabIva Record inseriti: 2\r\n",
          EndsWith("MovTab.txt, riga 7\r\nFile MovTab.txt: dati delle tabelle importati dalle"
                   " righe 2-6, tranne le righe 3, 5; dalla riga 7 nulla è stato importato" +
                   movementsNotRead + reloadAdvice)}},
        // What was refused is not stored, though the user chose to go on.
        {"Tabella:|MovPnTes|3|Anno|2|NumReg|3|Causale|8\n2026|1|GC\n" + nul,
         "",
         {1, 1},
         {StartsWith("Errore(5)"), question, StartsWith("Ci sono dei dati"), question,
          EndsWith("MovTab.txt, riga 3\r\nFile MovTab.txt: nessun dato delle tabelle importato" +
                   movementsNotRead)}},
        // The user stops it.
        {"Tabella:|TabIva|2|Iva|8|Aliquota|5\n22|22\n10|dieci\n04|4\n",
         "",
         {2},
         {StartsWith("Errore(13)"), question, report("TabIva", 1),
          "Caricamento interrotto\r\nFile MovTab.txt: dati delle tabelle importati dalla riga 2;"
          " dalla riga 3 nulla è stato importato" +
              movementsNotRead + reloadAdvice}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tables);
        for (const char* table : {"Stati", "TabIva"})
            company.db().EseguiSql(concat("DELETE FROM ", table));
        company.user.answers = each.answers;
        const auto outcome = load(each.tables, each.movements);

        Rows shown;
        for (const std::string& box : company.user.messages)
            shown.push_back(
                SostituisciSegnaposti(box, {{(company.folder.path() / "").string(), ""}}));
        EXPECT_THAT(shown, ElementsAreArray(each.boxes));
        EXPECT_FALSE(outcome.dataTrasferimento);
    }
}

// The journal takes a movement only on an account of the chart, whose code has the chart's form and
// whose kind is one of the three; a code that looks like another parts the two engines.
TEST_P(TableImport, AChartRowOutsideTheChartsFormIsRefusedByItsLine) {
    struct Case {
        const char* line;
        const char* refusal; ///< the column and its value
    };
    const Case cases[]{
        {" 07|01|02|1|blank before", "Gruppo \" 07\""},
        {"07|01 |03|1|blank after", "Mastro \"01 \""},
        {"07|01|0 4|1|blank inside", "Conto \"0 4\""},
        {"07\u00A0|01|05|1|no-break space", "Gruppo \"07\u00A0\""},
        {"07|\v01|06|1|vertical tab", "Mastro \"\v01\""},
        {"07|01|0\u200B7|1|zero-width space", "Conto \"0\u200B7\""},
        {"07|01|5\u28001|1|braille blank", "Conto \"5\u28001\""},
        {"07|01|0\u03018|1|combining accent", "Conto \"0\u03018\""},
        {"07|\uFF10\uFF11|09|1|fullwidth digits", "Mastro \"\uFF10\uFF11\""},
        {"07|01|1\uE000|1|private use", "Conto \"1\uE000\""},
        {"07|01|\u060011|1|Arabic number sign", "Conto \"\u060011\""},
        {"7|01|12|1|a group of one", "Gruppo \"7\""},
        {"07|01|13|1 |kind with a blank", "Tipo \"1 \""},
        {"07|01|14||no kind", "Tipo \"\""},
        {"07|01|15|4|no kind of the chart", "Tipo \"4\""},
    };
    std::string lines = "Tabella:|PianoConti|5|Gruppo|8|Mastro|8|Conto|8|Tipo|8|Descrizione|8\n"
                        "07|01|01|1|sound\n";
    for (const Case& each : cases)
        lines += concat(each.line, "\n");
    lines += "07|01|0003|2|an account of four\n";
    company.user.answers.assign(2 * std::size(cases), 1);
    load(lines);

    std::vector<::testing::Matcher<std::string>> boxes;
    std::string refused;
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        const int line = static_cast<int>(at) + 3;
        boxes.push_back(
            AllOf(StartsWith(concat("Conto non caricato: ", cases[at].refusal, " non valido\r\n")),
                  EndsWith(concat("MovTab.txt, riga ", line))));
        boxes.push_back(question);
        refused += concat(at == 0 ? "" : ", ", line);
    }
    boxes.push_back(report("PianoConti", 2) + "PianoConti Record rifiutati: " +
                    concat(static_cast<int>(std::size(cases))) + " (righe " + refused + ")\r\n");
    boxes.push_back(concat(done, CRLF,
                           "File MovTab.txt: dati delle tabelle importati dalle righe 2-18, tranne"
                           " le righe 3-17",
                           CRLF, "File Mov.txt: nessuna registrazione importata", reloadAdvice));
    EXPECT_THAT(company.user.messages, ElementsAreArray(boxes));
    EXPECT_THAT(company.rows("SELECT Gruppo, Mastro, Conto, Tipo FROM PianoConti"
                             " WHERE Gruppo <> '01' ORDER BY Conto"),
                ElementsAre("07|01|0003|2", "07|01|01|1"));
}

// The journal reads a movement's causal as a code of printable characters without blanks, found
// in the table as coded: a row under another code is a causal that no movement can name.
TEST_P(TableImport, ACausalRowWhoseCodeNoMovementCouldNameIsRefusedByItsLine) {
    const std::pair<const char*, const char*> refused[]{
        {"GIR |prova blank after", "GIR "},
        {" GIR|prova blank before", " GIR"},
        {"G R|prova blank inside", "G R"},
        {"GIR\u00A0|prova no-break space", "GIR\u00A0"},
        {"\uFF27IR|prova fullwidth letter", "\uFF27IR"},
        {"|prova no code", ""},
    };
    std::string lines = "Tabella:|Causali|2|Causale|8|Descrizione|8\nGIR|prova sound\n";
    std::vector<::testing::Matcher<std::string>> boxes;
    for (std::size_t at = 0; at < std::size(refused); ++at) {
        lines += concat(refused[at].first, "\n");
        boxes.push_back(AllOf(StartsWith(concat("Causale non caricata: Causale \"",
                                                refused[at].second, "\" non valida\r\n")),
                              EndsWith(concat("MovTab.txt, riga ", at + 3))));
        boxes.push_back(question);
    }
    lines += "ZZ9|prova sound after\n";
    company.user.answers.assign(std::size(refused), 1);
    load(lines);

    boxes.push_back(report("Causali", 2) +
                    "Causali Record rifiutati: 6 (righe 3, 4, 5, 6, 7, 8)\r\n");
    boxes.push_back(concat(done, CRLF,
                           "File MovTab.txt: dati delle tabelle importati dalle righe 2-9, tranne"
                           " le righe 3-8",
                           CRLF, "File Mov.txt: nessuna registrazione importata", reloadAdvice));
    EXPECT_THAT(company.user.messages, ElementsAreArray(boxes));
    EXPECT_THAT(company.rows("SELECT Causale FROM Causali WHERE SUBSTR(Descrizione, 1, 5) ="
                             " 'prova' ORDER BY Causale"),
                ElementsAre("GIR", "ZZ9"));
}

TEST_P(TableImport, TheJournalAndItsBalancesAreLeftToTheTransfer) {
    for (const char* table : {"MovPnTes", "movpndett", "MOVPNIVA", "PdcProg"}) {
        SCOPED_TRACE(table);
        company.user.answers = {1, 1};
        load(concat("Tabella:|", table, "|3|Anno|2|NumReg|3|Causale|8\n2026|1|GC\n"));
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith("Errore(5): La tabella"),
                                      HasSubstr("è della prima nota: la scrive solo il"
                                                " trasferimento dei movimenti"),
                                      HasSubstr("MovTab.txt, riga 1")),
                                question, StartsWith("Ci sono dei dati antecedenti"), question,
                                noneStored));
        EXPECT_EQ(company.count(table), 0);
    }
    // The transfer checks what the work archive holds.
    load("Tabella:|MovPnTesFatt|3|Anno|2|NumReg|3|Causale|8\n2026|1|GC\n");
    EXPECT_THAT(company.user.messages, ElementsAre(report("MovPnTesFatt", 1), done));
}

} // namespace
} // namespace vatrel::testing
