#include "import/carica_paghe.h"
#include "support/import_files.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Payroll {
    std::string period = "001202605";
    std::string date = "31052026";
    std::string causal = "GC";
    std::string account = "06-02-01";
    std::string side = "D";
    std::string cents = "00000010000";
};

std::string file(const std::vector<Payroll>& records) {
    std::string text;
    for (const Payroll& r : records) {
        text += r.period + r.date + " Mensilità di maggio  ignorato" + r.causal + r.account +
                r.side + r.cents + "Indennità                     CC01  surplus\n";
    }
    return text;
}

/// What the box of a run that an error ended says when no registration was stored.
const std::string nothingKept = concat(CRLF, "File Zov.txt: nessuna registrazione importata");

class PayrollImport : public OnBothEngines {
protected:
    PayrollImport() {
        addImportCausals(company);
        addImportAccounts(company);
    }

    EsitoImportazione load(const std::string& content) {
        company.user.messages.clear();
        return CaricaMovPaghe(company.context, {.file = company.folder.write("Zov.txt", content),
                                                .azienda = "001",
                                                .anno = 2026,
                                                .mese = 5});
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(PayrollImport);

TEST_P(PayrollImport, ConsecutiveRecordsOfThePeriodMakeARegistration) {
    const auto outcome =
        load("\nTitolo\n" + file({{.side = "d", .cents = "00000123456"},
                                  {.period = "001202604", .causal = "FV"},
                                  {.period = "002xxxxxx"},
                                  {.account = "040301xx", .side = " ", .cents = "     123456"},
                                  {.date = "15/05/26", .side = "A", .cents = "-0000000100"},
                                  {.date = "15/05/26", .cents = "-0000000100"},
                                  {.cents = "           "}}));

    EXPECT_THAT(company.rows("SELECT Anno, NumReg, DataReg, Causale, InValuta, DescrAgg, Moneta,"
                             " Cambio FROM MovPnTesFatt ORDER BY NumReg"),
                ElementsAre("2026|1|31/05/2026|GC|S|Mensilità di maggio 2026 05|Euro|1",
                            StartsWith("2026|2|15/05/2026"), StartsWith("2026|3|31/05/2026")));
    EXPECT_THAT(company.rows("SELECT NumReg, RigReg, TipoPartita, GruppoPartita, MastroPartita,"
                             " ContoPartita, DareAvere, ImportoMon, Importo FROM MovPnDettFatt"
                             " ORDER BY NumReg, RigReg"),
                ElementsAre("1|1|1|06|02|01|D|1234.56|1234.56", "1|2|1|04|03|01|A|1234.56|1234.56",
                            "2|1|1|06|02|01|A|-1.00|-1.00", "2|2|1|06|02|01|D|-1.00|-1.00",
                            "3|1|1|06|02|01|D|0.00|0.00"));
    EXPECT_EQ(company.row("SELECT DISTINCT DescrAgg, CentroDiCosto, Forzatura FROM MovPnDettFatt"),
              "Indennità                     |CC01  |N");
    // The records of another period stay in the file, and the box says so.
    EXPECT_THAT(company.user.messages,
                ElementsAre("Elaborazione terminata\r\nFile Zov.txt: registrazioni importate"
                            " dalle righe 3, 6-9; righe 2, 4-5 di un'altra ditta o di un altro"
                            " mese" +
                            reloadAdvice));
    EXPECT_EQ(outcome.dataTrasferimento, "31/05/2026"_date);
}

TEST_P(PayrollImport, EachRecordOfARefusedDateIsLoggedAndThoseAfterItAreNotLost) {
    const auto outcome = load(file({{},
                                    {.side = "A"},
                                    {.date = "31122025"},
                                    {.date = "31122025"},
                                    {.date = "maggio  "},
                                    {},
                                    {.side = "A"}}));

    EXPECT_THAT(workArchive(company), ElementsAre("1|2|0", "2|2|0"));
    EXPECT_THAT(company.user.messages,
                ElementsAre("Elaborazione terminata\r\nFile Zov.txt: registrazioni importate"
                            " dalle righe 1-7, tranne le righe 3-5" +
                            reloadAdvice +
                            "\r\nMovimenti non trasferiti\r\n"
                            "Riga 3: data registrazione 31122025 non valida\r\n"
                            "Riga 4: data registrazione 31122025 non valida\r\n"
                            "Riga 5: data registrazione maggio non valida"));
    EXPECT_EQ(outcome.mlErrNonTrasf, 3);
    EXPECT_TRUE(outcome.dataTrasferimento);
}

TEST_P(PayrollImport, NoTransferFollowsAFileThatIsEmptyUnbalancedOrWrong) {
    struct Case {
        std::vector<Payroll> records;
        ::testing::Matcher<std::string> message;
        Rows left;
    };
    const Case cases[] = {
        {{}, "Elaborazione terminata\r\nNon ci sono dati da caricare", {}},
        {{{.period = "1  202605"}, {.period = "002202605"}},
         "Elaborazione terminata\r\nFile Zov.txt: nessuna registrazione importata; righe 1-2 di"
         " un'altra ditta o di un altro mese",
         {}},
        {{{}, {.cents = "      12E45"}},
         AllOf(StartsWith("Errore(13)"), EndsWith("riga 2" + nothingKept)),
         {}},
        {{{.period = "0012O2605"}},
         AllOf(StartsWith("Errore(13)"), EndsWith("riga 1" + nothingKept)),
         {}},
        {{{.date = "31/02/26"}, {.cents = "cento      "}},
         EndsWith("riga 2" + nothingKept +
                  "\r\nMovimenti non trasferiti\r\n"
                  "Riga 1: data registrazione 31/02/26 non valida"),
         {}},
        {{{}, {.side = "A", .cents = "00000010001"}},
         AllOf(HasSubstr("\r\nRegistrazione rifiutata: non quadra, dare 100,00, avere 100,01 ("),
               EndsWith("Zov.txt, righe 1-2)")),
         {}},
        // The registration before the damaged record is stored, and the box says so.
        {{{},
          {.side = "A"},
          {.date = "30052026"},
          {.date = "30052026", .side = "A", .cents = "1,00       "}},
         AllOf(StartsWith("Errore(13)"),
               EndsWith("riga 4\r\nFile Zov.txt: registrazioni importate dalle righe 1-2; dalla"
                        " riga 3 nulla è stato importato" +
                        reloadAdvice)),
         {"1|2|0"}},
    };
    for (const Case& each : cases) {
        EXPECT_FALSE(load(file(each.records)).dataTrasferimento);
        EXPECT_THAT(company.user.messages, ElementsAre(each.message));
        EXPECT_EQ(workArchive(company), each.left);
    }
}

TEST_P(PayrollImport, TheTransferTakesInWhatAnInterruptedLoadOfTheFileLeft) {
    const Payroll lastDay{.date = "31052026"};
    const Payroll midMonth{.date = "15052026"};
    const auto credit = [](Payroll record) {
        record.side = "A";
        return record;
    };
    // A posting's movement of a later date belongs to its invoice, and waits for the user's date.
    company.insert("MovPnTesFatt", {{"Anno", 2026},
                                    {"NumReg", 90},
                                    {"DataReg", "30/06/2026"_date},
                                    {"AnnoFat", 2026},
                                    {"NumRifFat", 7}});
    Payroll damaged = credit(midMonth);
    damaged.cents = "0000001000A";
    EXPECT_FALSE(load(file({lastDay, credit(lastDay), midMonth, damaged})).dataTrasferimento);
    EXPECT_THAT(company.user.messages.back(),
                EndsWith("File Zov.txt: registrazioni importate dalle righe 1-2; dalla riga 3"
                         " nulla è stato importato" +
                         reloadAdvice));

    // Loaded again without the lines stored, as the box says.
    const auto outcome = load(file({midMonth, credit(midMonth)}));
    EXPECT_THAT(workArchive(company), ElementsAre("90|0|0", "91|2|0", "92|2|0"));
    EXPECT_EQ(outcome.dataTrasferimento, "31/05/2026"_date);
}

TEST_P(PayrollImport, AnAmountIsAWholeNumberOfCents) {
    const std::pair<const char*, const char*> cases[] = {
        // The field, and the amount stored on both sides, or the error of line 1.
        {"00000064000", "640.00"},       {"64000      ", "640.00"},
        {"  -00064000", "-640.00"},      {"+0000064000", "640.00"},
        {"99999999999", "999999999.99"}, {"00000640,00", "Errore(13)"},
        {"0000064.000", "Errore(13)"},   {"0000064000A", "Errore(13)"},
        {"00000 64000", "Errore(13)"},   {"-  00064000", "Errore(13)"},
        {"      -    ", "Errore(13)"},
    };
    for (const auto& [cents, expected] : cases) {
        SCOPED_TRACE(cents);
        const int before = company.count("MovPnTesFatt");
        const auto outcome = load(file({{.cents = cents}, {.side = "A", .cents = cents}}));
        if (startsWithText(expected, "Errore")) {
            EXPECT_FALSE(outcome.dataTrasferimento);
            EXPECT_THAT(company.user.messages,
                        ElementsAre(AllOf(StartsWith(expected),
                                          EndsWith("Zov.txt, riga 1" + nothingKept))));
            EXPECT_EQ(company.count("MovPnTesFatt"), before);
        } else {
            EXPECT_TRUE(outcome.dataTrasferimento);
            EXPECT_THAT(company.rows("SELECT DareAvere, Importo FROM MovPnDettFatt WHERE NumReg ="
                                     " (SELECT MAX(NumReg) FROM MovPnTesFatt) ORDER BY RigReg"),
                        ElementsAre(concat("D|", expected), concat("A|", expected)));
        }
    }
}

// The balances of a company in Lire keep whole Lire, and the payroll's cents are of the euro.
TEST_P(PayrollImport, AnAmountFinerThanTheCompanysCurrencyIsAnErrorOfItsLine) {
    company.context.giDecMonetaDitta = 0;
    const auto outcome = load(file({{.cents = "00000064000"},
                                    {.side = "A", .cents = "00000064000"},
                                    {.date = "30052026", .cents = "00000000150"},
                                    {.date = "30052026", .side = "A", .cents = "00000000150"}}));

    EXPECT_FALSE(outcome.dataTrasferimento);
    EXPECT_THAT(company.user.messages,
                ElementsAre(AllOf(StartsWith("Errore(13): Importo con più decimali di quanti ne"
                                             " abbia la moneta della ditta: 1,5"),
                                  HasSubstr("Zov.txt, riga 3"))));
    EXPECT_THAT(
        company.rows("SELECT NumReg, DareAvere, Importo FROM MovPnDettFatt ORDER BY RigReg"),
        ElementsAre("1|D|640.00", "1|A|640.00"));
}

TEST_P(PayrollImport, AnAccountIsReadWithoutTheBlanksAroundItOrItsParts) {
    const std::pair<const char*, const char*> cases[] = {
        // The field, and the account stored, or the error of line 1.
        {"06-02-01", "06|02|01"},
        {"060201  ", "06|02|01"},
        {" 060201 ", "06|02|01"},
        {"06- 02-1", "Errore(13)"},
        {"  060201", "06|02|01"},
        {"06 02 01", "Errore(13)"},
        {"06-0201 ", "Errore(13)"},
        {"0602    ", "Errore(13)"},
        {"06--01  ", "Errore(13)"},
        // Blanks of other kinds, as a character each of the record.
        {"\u00A0060201\u3000", "06|02|01"},
        {"\v060201\uFEFF", "06|02|01"},
        {"06\u200B0201 ", "Errore(13)"},
        {"06-0\u00A02-1", "Errore(13)"},
    };
    for (const auto& [account, expected] : cases) {
        SCOPED_TRACE(account);
        const int before = company.count("MovPnTesFatt");
        const auto outcome =
            load(file({{.account = account}, {.account = "04-03-01", .side = "A"}}));
        if (startsWithText(expected, "Errore")) {
            EXPECT_FALSE(outcome.dataTrasferimento);
            EXPECT_THAT(company.user.messages,
                        ElementsAre(AllOf(StartsWith("Errore(13): Codice conto non valido"),
                                          EndsWith("Zov.txt, riga 1" + nothingKept))));
            EXPECT_EQ(company.count("MovPnTesFatt"), before);
        } else {
            EXPECT_TRUE(outcome.dataTrasferimento);
            EXPECT_EQ(company.row("SELECT GruppoPartita, MastroPartita, ContoPartita"
                                  " FROM MovPnDettFatt WHERE RigReg = 1 AND NumReg ="
                                  " (SELECT MAX(NumReg) FROM MovPnTesFatt)"),
                      expected);
        }
    }
}

// A payroll file holds the records of every company and month that the payroll office works for.
// A run takes those of the company and month asked for; the others stay in the file for the runs
// that ask for them, and the box must not count them among the lines to take out.
TEST_P(PayrollImport, RecordsOfAnotherCompanyOrMonthStayInTheFileAndTheBoxSaysWhy) {
    for (const char* other : {"002202605", "001202604", "001202505", "   202605", "001202615"}) {
        SCOPED_TRACE(other);
        company.db().EseguiSql("DELETE FROM MovPnDettFatt");
        company.db().EseguiSql("DELETE FROM MovPnTesFatt");
        // Were it taken, the registration would not balance; were it refused, the box would list
        // it.
        const auto outcome = load(file({{},
                                        {.period = other},
                                        {.side = "A"},
                                        {.period = other, .side = "A"},
                                        {.period = other, .side = "A"}}));

        EXPECT_THAT(workArchive(company), ElementsAre(EndsWith("|2|0")));
        EXPECT_THAT(company.user.messages,
                    ElementsAre("Elaborazione terminata\r\nFile Zov.txt: registrazioni importate"
                                " dalle righe 1, 3; righe 2, 4-5 di un'altra ditta o di un altro"
                                " mese" +
                                reloadAdvice));
        EXPECT_EQ(outcome.mlErrNonTrasf, 0);
        EXPECT_EQ(outcome.dataTrasferimento, "31/05/2026"_date);
    }
}

} // namespace
} // namespace vatrel::testing
