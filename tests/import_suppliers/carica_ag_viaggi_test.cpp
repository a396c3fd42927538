#include "import_suppliers/carica_ag_viaggi.h"
#include "support/import_files.h"

#include <gmock/gmock.h>

#include <thread>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// The first line of a registration, on the customer 02-01-01.
std::string first(int group, const char* causal, const Columns& changed = {}) {
    return columns({{1, concat(group)},
                    {3, "10/03/2026"},
                    {4, "020101"},
                    {6, causal},
                    {8, "D"},
                    {10, "122"},
                    {16, "09/03/2026"},
                    {17, "042"}},
                   changed);
}

std::string taxed(int group, const Columns& changed = {}) {
    return columns({{1, concat(group)}, {4, "05-01-01"}, {11, "100"}, {14, "22"}, {15, "22"}},
                   changed);
}

/// A credit without VAT, which balances a first line of 122.
std::string untaxed(int group, const Columns& changed = {}) {
    return columns({{1, concat(group)}, {4, "05-01-01"}, {11, "122"}}, changed);
}

class AgencyImport : public OnBothEngines {
protected:
    AgencyImport() {
        addImportCausals(company);
        addAccount("020101", "3", {{"RagRB", "S"}});
        addAccount("030101", "2");
        addAccount("050101", "1");
        addAccount("060101", "1", {{"Ventilazione", "s"}});
        addAccount("040101", "1"); // the VAT accounts of the causals
        addAccount("010201", "1");
        company.insert("TabIva", {{"Iva", "22"}, {"Aliquota", 22}, {"TipoIva", "1"}});
        company.insert("TabIva", {{"Iva", "E"}, {"TipoIva", "4"}});
    }

    void addAccount(const char* code, const char* kind, Fields fields = {}) {
        const CodiceConto account = SeparaConto(code);
        fields.insert(fields.end(), {{"Gruppo", account.gruppo},
                                     {"Mastro", account.mastro},
                                     {"Conto", account.conto},
                                     {"Tipo", kind}});
        company.insert("PianoConti", fields);
    }

    EsitoImportazione load(const std::string& lines) {
        company.user.messages.clear();
        return CaricaMovAgViaggi(company.context, company.folder.write("prinot.txt", lines));
    }

    Rows details() {
        return company.rows(
            "SELECT NumReg, RigReg, TipoPartita, GruppoPartita || MastroPartita || ContoPartita,"
            " DareAvere, Importo, Iva, Imposta, Forzatura, TipoCPartita,"
            " GruppoCPartita || MastroCPartita || ContoCPartita"
            " FROM MovPnDettFatt ORDER BY NumReg, RigReg");
    }

    /// The end of the log of a run that refused these registrations, each with its lines.
    std::string
    refused(const std::vector<std::pair<std::string, std::string>>& registrations) const {
        const std::string file = (company.folder.path() / "prinot.txt").string();
        std::string log = "\r\nMovimenti non trasferiti";
        for (const auto& [registration, lines] : registrations)
            log += concat(CRLF, registration, " (", file, ", ", lines, ")");
        return log;
    }

    Rows vatRows() {
        return company.rows("SELECT NumReg, RigaIva, Iva, TipoPartita, GruppoPartita, Imponibile,"
                            " Imposta, ImpVentilazione FROM MovPnIvaFatt ORDER BY NumReg, RigaIva");
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(AgencyImport);

TEST_P(AgencyImport, TheCausalDecidesReferencesVatPeriodAndRegister) {
    addAccount("090909", "2");
    const auto outcome =
        load("NR\tx\tData\n\n" + first(-1, "FV", {{16, "09/12/2025"}, {20, "AB"}}) + untaxed(-1) +
             first(1, "FV", {{17, "5"}, {20, "AC"}}) + untaxed(1) +
             first(2, "FA", {{17, "A/7"}, {20, "P"}}) + untaxed(2) +
             first(1, "FA", {{3, "11/03/2026"}, {4, "090909"}}) + untaxed(1) + first(0, "CO") +
             untaxed(0) + first(3, "GC", {{17, "12345678901234567890"}, {20, "G"}}) + untaxed(3));

    EXPECT_THAT(company.rows("SELECT Causale, InValuta, PreDoc, NumDoc, PreProt, NumProt, DataProt,"
                             " PeriodoIva, AnnoIva, RagRB FROM MovPnTesFatt ORDER BY NumReg"),
                ElementsAre("FV|N|AB|42|AB|42|09/12/2025|1|2026|S",
                            "FV|N|AC|5|AC|5|09/03/2026|4|2026|S", "FA|N|.|A/7|P|1|10/03/2026|0|0|S",
                            "FA|N|.|42|.|1|11/03/2026|0|0|", "CO|N|.|42|.|42|09/03/2026|0|0|S",
                            "GC|S|G|12345678901234567890|.|0|09/03/2026|0|0|"));
    EXPECT_THAT(company.rows("SELECT TipoReg, Pref, NumDoc, DataUltDoc, Attivita FROM LibriIva"
                             " ORDER BY TipoReg, Pref"),
                ElementsAre("A|.|1|11/03/2026|", "A|P|1|10/03/2026|", "C|.|42|09/03/2026|.",
                            "V|A|42|09/12/2025|."));
    EXPECT_EQ(company.menu.calls, Rows(2, "RichiediLancio|Tutti|SelezioneDaFile"));
    EXPECT_EQ(company.context.gsLanciaKeyPrim + "/" + company.context.gsLanciaKeySec,
              "Durvak/PrNu");
    EXPECT_THAT(company.user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_EQ(outcome.dataTrasferimento, "11/03/2026"_date);
}

TEST_P(AgencyImport, RowsGetTheirVatAccountAndCounterparts) {
    for (const char* code : {"090909", "040107", "040108", "040109"})
        addAccount(code, "1");
    load(first(1, "FV", {{12, "040109"}, {14, "not read"}, {15, "22"}}) +
         taxed(1, {{23, "Viaggio a"}, {24, "Lisbona e"}, {25, "dintorni, otto notti"}}) +
         first(2, "NV", {{8, "A"}, {11, "122"}}) +
         taxed(2, {{8, "d"}, {10, "100"}, {12, "04-01-07"}}) +
         taxed(2, {{11, "0"}, {12, "04-01-08"}, {14, ""}, {15, ""}}) + first(3, "GC") +
         taxed(3, {{4, "030101"}, {8, "D"}, {10, "78"}}) + taxed(3) + taxed(3, {{4, "090909"}}));

    EXPECT_THAT(
        details(),
        ElementsAre("1|1|3|020101|D|122.00||0.00|N||", "1|2|1|050101|A|100.00|22|22.00|N|3|020101",
                    "1|3|1|040101|A|22.00||0.00|I|3|020101", "2|1|3|020101|A|122.00||0.00|N||",
                    "2|2|1|050101|D|100.00|22|22.00|N|3|020101",
                    "2|3|1|050101|A|0.00||0.00|N|3|020101", "2|4|1|040107|D|22.00||0.00|I|3|020101",
                    "3|1|3|020101|D|122.00||0.00|N||", "3|2|2|030101|D|78.00||0.00|N||",
                    "3|3|1|050101|A|100.00||0.00|N|2|030101",
                    "3|4|1|090909|A|100.00||0.00|N|2|030101"));
    // The credit note lowers the register, though this company does not number its notes apart.
    EXPECT_THAT(vatRows(),
                ElementsAre("1|1|22|3|02|100.00|22.00|0.00", "2|1|22|3|02|-100.00|-22.00|0.00"));
    EXPECT_EQ(company.row("SELECT DescrAgg FROM MovPnDettFatt WHERE NumReg = 1 AND RigReg = 2"),
              "Viaggio a Lisbona e dintorni, ");
}

TEST_P(AgencyImport, GeneralAccountingSumsTheVatByCodeButNotForReceipts) {
    company.insert("TabEseCoge", {{"Anno", 2026}, {"TipoContabilita", "G"}});
    const auto rows = [](int group) {
        const Columns small{{11, "10,02"}, {14, "2,20"}};
        return taxed(group, small) + taxed(group, {{14, "0"}, {15, "e"}}) + taxed(group, small) +
               taxed(group, {{14, "0"}, {15, "E"}});
    };
    const Columns total{{10, "224,44"}};
    load(first(1, "FV", total) + rows(1) + first(2, "CO", total) + rows(2));

    // 22% of 20,04 is 4,41, though the two rows carry 2,20 each.
    EXPECT_THAT(vatRows(),
                ElementsAre("1|1|22|3|02|20.04|4.41|0.00", "1|2|e|3|02|200.00|0.00|0.00",
                            "2|1|22|3|02|10.02|2.20|0.00", "2|2|e|3|02|100.00|0.00|0.00",
                            "2|3|22|3|02|10.02|2.20|0.00", "2|4|E|3|02|100.00|0.00|0.00"));
}

TEST_P(AgencyImport, OnlyTaxedPurchasesOfGoodsForResaleAreVentilated) {
    const Columns goods{{4, "060101"}};
    load(first(1, "NA", {{10, "488"}}) + taxed(1, goods) + taxed(1) +
         taxed(1, {{4, "060101"}, {15, "E"}}) + taxed(1, {{4, "060101"}, {15, "?"}}) +
         first(2, "FV") + taxed(2, goods));
    EXPECT_THAT(company.rows("SELECT ImpVentilazione FROM MovPnIvaFatt ORDER BY NumReg, RigaIva"),
                ElementsAre("-122.00", "0.00", "0.00", "0.00", "0.00"));
}

TEST_P(AgencyImport, AMissingAccountIsCreatedFromTheFirstLineThatNamesIt) {
    load(first(1, "FV",
               {{4, "02-01-15"},
                {10, "244"},
                {5, "Società " + std::string(40, 'x')},
                {27, "Via Roma 1"},
                {28, "3712100"},
                {29, "Verona"},
                {30, "VRX"},
                {31, "IT012345678901"}}) +
         taxed(1, {{4, "020115"}, {5, "Altro"}}) + taxed(1, {{4, "030102"}, {5, "Hotel"}}));
    // In a mastro without accounts none is created, and the journal takes no account that the
    // chart lacks.
    const auto outcome = load(first(2, "FV") + taxed(2, {{4, "090909"}}));
    EXPECT_THAT(outcome.msMsgNonTrasf,
                HasSubstr("riga 2 del file con conto 09-09-09 che il piano dei conti non ha"));

    EXPECT_THAT(
        company.rows("SELECT Gruppo, Conto, Tipo, Descrizione, Indirizzo, CAP, Localita, Pr,"
                     " PartIva, DataAp, RagRB, RagDDT FROM PianoConti WHERE Conto <> '01'"
                     " ORDER BY Gruppo"),
        ElementsAre("02|15|3|Società " + std::string(32, 'x') +
                        "|Via Roma 1|37121|Verona|VR|IT0123456789|30/06/2026|N|T",
                    "03|02|2|Hotel||||||30/06/2026|N|T"));
    EXPECT_EQ(company.row("SELECT RagRB FROM MovPnTesFatt"), "N");
    EXPECT_THAT(vatRows().front(), StartsWith("1|1|22|3|02"));
}

// A file in Windows-1252 whose byte 80 or 96 stands inside a code holds "€" or "–" there: no code
// of the chart's form, so the chart gains no account from it.
TEST_P(AgencyImport, CreatesNoAccountFromACodeOutsideTheChartsForm) {
    const int accounts = company.count("PianoConti");
    for (const char* code : {"02-01-0\x80"
                             "2",
                             "02-01\x96"
                             "02",
                             "02-01-0\xE2\xA0\x80"
                             "2"}) {
        SCOPED_TRACE(code);
        load(first(1, "FV", {{4, code}, {5, "Nuovo"}}) + untaxed(1) + first(2, "FV") + untaxed(2));
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith("Errore(13): Codice conto non valido"),
                                      HasSubstr("prinot.txt, riga 1"))));
        EXPECT_EQ(company.count("PianoConti"), accounts);
        EXPECT_EQ(company.count("MovPnTesFatt"), 0);
    }
}

TEST_P(AgencyImport, ARegistrationIsRefusedWholeAndTheRunGoesOn) {
    company.insert("TabIva", {{"Iva", "NULLO"}});
    company.insert("TabEseCoge", {{"Anno", 2025}, {"TipoContabilita", "G"}});
    company.menu.values["CoGe.ApertoPrec"] = "S";
    const Columns largest{{11, "90000000000"}, {14, "0"}, {15, "X"}};
    company.insert("TabIva", {{"Iva", "X"}, {"Aliquota", 99'000'000}});
    company.watcher = [](const Step& step) {
        if (step.kind == Step::Kind::Write &&
            std::ranges::count(step.parameters, Value{"I"}) == 2 &&
            std::ranges::count(step.parameters, Value{"99"}) > 0)
            throw Error{errors::databaseFailure, "rifiutata"};
    };

    const auto outcome =
        load(first(1, "FV", {{3, "01/01/2027"}}) + taxed(1, {{11, "not read"}}) +
             first(2, "FV", {{3, "ieri"}}) + first(3, "FA", {{4, "030177"}}) +
             taxed(3, {{4, "060101"}, {15, "NULLO"}}) + first(4, "FV", {{17, "99"}}) + taxed(4) +
             first(5, "FV", {{3, "31/12/2025"}}) + taxed(5, largest) + first(6, "FV") + taxed(6));

    EXPECT_THAT(
        company.user.messages,
        ElementsAre(
            AllOf(StartsWith("Errore(94)"), EndsWith("riga 4")),
            AllOf(StartsWith("Errore(3000)"), EndsWith("riga 6")),
            "Errore nella creazione riga iva", AllOf(StartsWith("Errore(6)"), EndsWith("riga 8")),
            EndsWith(refused(
                {{"Registrazione 1 con data registrazione 01/01/2027 non valida", "righe 1-2"},
                 {"Registrazione 2 con data registrazione ieri non valida", "riga 3"},
                 {"Registrazione 3 con errore nelle righe iva", "righe 4-5"},
                 {"Registrazione 4 con errore nelle righe iva", "righe 6-7"},
                 {"Registrazione 5 con errore nelle righe iva", "righe 8-9"}}))));
    EXPECT_EQ(outcome.mlErrNonTrasf, 5);
    EXPECT_FALSE(outcome.dataTrasferimento);
    EXPECT_THAT(workArchive(company), ElementsAre("1|3|1"));
    EXPECT_EQ(company.row("SELECT TipoReg, NumDoc FROM LibriIva"), "V|42");
    EXPECT_EQ(company.count("PianoConti WHERE Conto = '77'"), 0);
    EXPECT_TRUE(company.menu.calls.empty());
}

TEST_P(AgencyImport, ARefusalNamesTheLineOfTheFileThatARowCameFrom) {
    company.insert("Causali", {{"Causale", "FX"},
                               {"TipoCausale", "V"},
                               {"TipoReg", "V"},
                               {"SegnoPrinc", "D"},
                               {"InValuta", "N"}});
    const std::pair<std::string, std::string> cases[] = {
        {first(1, "FV") + "\n" + taxed(1, {{4, ""}}),
         "Registrazione 1 rifiutata: riga 4 del file senza conto, dare 122,00, avere 122,00"
         " (prinot.txt, righe 2-4)"},
        // The VAT's own row comes from no line: its account is the causal's.
        {first(1, "FX", {{4, ""}}) + taxed(1),
         "Registrazione 1 rifiutata: riga 2 del file senza conto, riga 3 del movimento senza"
         " conto, dare 122,00, avere 122,00 (prinot.txt, righe 2-3)"},
    };
    for (const auto& [lines, refusal] : cases) {
        SCOPED_TRACE(lines);
        const auto outcome = load(tabs("Nr|x|Data\n") + lines);
        EXPECT_THAT(SostituisciSegnaposti(outcome.msMsgNonTrasf,
                                          {{(company.folder.path() / "").string(), ""}}),
                    EndsWith("\r\nMovimenti non trasferiti\r\n" + refusal));
        EXPECT_EQ(company.count("MovPnTesFatt"), 0);
    }
}

TEST_P(AgencyImport, ALineThatCannotBeReadEndsTheRun) {
    const std::pair<std::string, int> cases[] = {
        {first(2, "FV") + taxed(2) + taxed(2, {{14, "22%"}}) + first(3, "GC"), 5},
        {first(2, "FV") + taxed(2, {{1, "due"}}), 4},
        {first(2, "FV", {{5, std::string(100, 'x')}, {10, "cento"}}), 3},
        {first(2, "FV", {{17, "12/A"}}), 3},
        {first(2, "FV", {{16, ""}}) + taxed(2), 3},
        {first(2, "GC", {{16, "32/01/2026"}}), 3},
        {first(2, "FV") + "Nr\tx\tData\n", 4}, // only the first line may be the titles
        // Amounts finer than the company's cent, and accounts that are not a group, a mastro and
        // an account.
        {first(2, "FV", {{10, "122,005"}}) + taxed(2), 3},
        {first(2, "FV") + taxed(2, {{14, "22,0001"}}), 4},
        {first(2, "FV") + taxed(2, {{4, "05-01"}}), 4},
        {first(2, "FV", {{4, "02 01 01"}}) + taxed(2), 3},
        {first(2, "FV") + taxed(2, {{12, "04--0109"}}), 4},
    };
    int written = 0;
    for (const auto& [lines, line] : cases) {
        EXPECT_FALSE(load(first(1, "FV") + taxed(1) + lines).dataTrasferimento);
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith("Errore(13)"),
                                      EndsWith(concat("prinot.txt, riga ", line, CRLF,
                                                      "File prinot.txt: registrazioni importate"
                                                      " dalle righe 1-2; dalla riga 3 nulla è"
                                                      " stato importato",
                                                      reloadAdvice)))));
        EXPECT_EQ(company.count("MovPnTesFatt"), ++written);
    }
}

TEST_P(AgencyImport, OnlyAFirstLineThatBeginsWithAWordIsTheTitle) {
    const std::pair<const char*, bool> cases[] = {
        // The first line, and whether the registration after it is stored; else it is an error.
        {"Nr|x|Data", true},
        {"Numero|x|Data", true},
        {"1 Nr|x|Data", false},
        {"N. 1|x|Data", false},
    };
    int written = 0;
    for (const auto& [line, stored] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(load(tabs(line) + "\n" + first(1, "FV") + taxed(1)).dataTrasferimento.has_value(),
                  stored);
        written += stored ? 1 : 0;
        EXPECT_EQ(company.count("MovPnTesFatt"), written);
        if (!stored) {
            EXPECT_THAT(company.user.messages,
                        ElementsAre(AllOf(StartsWith("Errore(13)"),
                                          EndsWith("prinot.txt, riga 1\r\nFile prinot.txt:"
                                                   " nessuna registrazione importata"))));
        }
    }
}

TEST_P(AgencyImport, TwoDesksAtOnceNeverDrawTheSameNumber) {
    // Both open the same register and create the same accounts, in opposite orders.
    constexpr int each = 60;
    const auto run = [&](Desk& desk, bool reversed) {
        std::string lines;
        for (int group = 10; group < 10 + each; ++group) {
            const std::string supplier = concat("0301", group);
            const std::string cost = concat("0501", group);
            lines += first(group, "FA", {{4, reversed ? cost : supplier}, {8, "A"}, {11, "122"}}) +
                     taxed(group, {{4, reversed ? supplier : cost}, {8, "D"}, {10, "100"}});
        }
        CaricaMovAgViaggi(desk.context, company.folder.write(desk.menu.Utente(), lines));
    };
    const auto other = company.anotherDesk();
    {
        const std::jthread thread{[&] { run(*other, true); }};
        run(company, false);
    }

    EXPECT_THAT(company.user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_THAT(other->user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_EQ(
        company.row("SELECT COUNT(DISTINCT NumProt), MAX(NumProt), MAX(NumReg) FROM MovPnTesFatt"),
        "120|120|120");
}

TEST_P(AgencyImport, ARegistrationIsClosedOnlyByTheNextOneSoALineOfTotalsEndsTheRunBeforeIt) {
    const std::string totals = "Totale\t\t\t\t\t\t\t\t\t244\t244\n";
    struct Case {
        std::string lines;
        std::string kept;
        Rows archive;
    };
    const Case cases[] = {
        {first(1, "FV") + taxed(1) + first(2, "FV") + taxed(2) + totals + first(3, "FV") + taxed(3),
         "riga 5\r\nFile prinot.txt: registrazioni importate dalle righe 1-2; dalla riga 3"
         " nulla è stato importato" +
             reloadAdvice,
         {"1|3|1"}},
        {first(1, "FV") + taxed(1) + totals,
         "riga 3\r\nFile prinot.txt: nessuna registrazione importata",
         {}},
    };
    for (const Case& each : cases) {
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            company.db().EseguiSql(concat("DELETE FROM ", table));
        EXPECT_FALSE(load(each.lines).dataTrasferimento);
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith("Errore(13)"), EndsWith(each.kept))));
        EXPECT_EQ(workArchive(company), each.archive);
    }
}

TEST_P(AgencyImport, AnAccountWithBlanksIsTheAccountWithout) {
    addAccount("040109", "1");
    load(first(1, "FV", {{4, "02-01-15 "}, {5, "Nuovo"}, {10, "244"}}) +
         taxed(1, {{4, " 05-01-01"}}) + taxed(1, {{4, "05 - 01 - 01"}, {12, " 04-01-09"}}) +
         first(2, "FV", {{4, " 020115"}, {5, "Doppio"}}) + taxed(2, {{4, "050101 "}}));

    EXPECT_THAT(company.user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_THAT(company.rows("SELECT Gruppo, Mastro, Conto, Descrizione FROM PianoConti"
                             " WHERE Conto = '15'"),
                ElementsAre("02|01|15|Nuovo"));
    EXPECT_THAT(company.rows("SELECT DISTINCT GruppoPartita || '-' || MastroPartita || '-' ||"
                             " ContoPartita FROM MovPnDettFatt ORDER BY 1"),
                ElementsAre("02-01-15", "04-01-01", "04-01-09", "05-01-01"));
}

} // namespace
} // namespace vatrel::testing
