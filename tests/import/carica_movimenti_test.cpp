#include "import/carica_movimenti.h"
#include "support/import_files.h"
#include "support/invoices.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string T(const Columns& changed = {}) {
    return columns({{1, "T"}, {4, "2026"}, {6, "10/03/2026"}, {7, "GC"}}, changed);
}

std::string D(const Columns& changed = {}) {
    return columns({{1, "D"}, {3, "020101"}, {5, "D"}, {6, "100"}, {14, "3"}}, changed);
}

std::string I(const Columns& changed = {}) {
    return columns({{1, "I"}, {3, "22"}}, changed);
}

/// A debit and a credit of 100 on two accounts, which the journal would take.
const std::string balanced = D() + D({{3, "050101"}, {5, "A"}, {14, "1"}});

std::string protocol(const char* causal, const char* prefix, const char* number, const char* date) {
    return T({{7, causal}, {8, prefix}, {9, number}, {10, date}}) + balanced;
}

class MovementImport : public OnBothEngines {
protected:
    MovementImport() {
        addImportCausals(company);
        addImportAccounts(company);
    }

    EsitoImportazione load(const std::string& records, const std::string& header = "Movimenti\n") {
        company.user.messages.clear();
        company.folder.write("MovPN1Tab.txt", "");
        return CaricaMovimenti(company.context,
                               company.folder.write("MovPN1.txt", header + records));
    }

    /// The boxes shown, with the files by their names alone.
    Rows boxes() const {
        Rows shown;
        for (const std::string& box : company.user.messages)
            shown.push_back(
                SostituisciSegnaposti(box, {{(company.folder.path() / "").string(), ""}}));
        return shown;
    }

    bool exists(const std::string& name) const {
        return std::filesystem::exists(company.folder.path() / name);
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(MovementImport);

TEST_P(MovementImport, EveryColumnGoesToItsField) {
    const auto outcome = load(tabs(
        "t|x|x|2026|7|10/03/2026|FV|P|12|11/03/2026|Q|0034|12/03/2026|USD|1,25|4|2027|cdc|S|banca|"
        "RB3|x|x|S|causale|agg|libera|x|x|A|intra|30/04/2026|surplus\n"
        "d|x|02-01-03|050102|d|1.000,50|800|22|2,2|3|S|4|5|3|1|riga|R|13|13/03/2026|U|35|14/03/"
        "2026|"
        "cdc2|M|01/04/2026|30/04/2026|I|x|S\n"
        "i|x|10|1|2|3|4|2|03|04|05|6|7|8|9|10|S\n"
        "D||04-01-01||A|1.000,50|800|||||||1\n"));

    EXPECT_EQ(
        company.row("SELECT Anno, NumReg, DataReg, Causale, PreProt, NumProt, DataProt, PreDoc,"
                    " NumDoc, DataDoc, Moneta, Cambio, PeriodoIva, AnnoIva, CentroDiCosto,"
                    " RagRB, Banca, Pagamento, InValuta, DescrCausale, DescrAgg, DescrLib,"
                    " FlagPartChiusa, DatiIntraCee, DataScad FROM MovPnTesFatt"),
        "2026|7|10/03/2026|FV|P|12|11/03/2026|Q|0034|12/03/2026|USD|1.25|4|2027|cdc|S|banca|"
        "RB3|S|causale|agg|libera|A|intra|30/04/2026");
    EXPECT_EQ(
        company.row("SELECT NumReg, RigReg, RigLiv, TipoPartita, GruppoPartita, MastroPartita,"
                    " ContoPartita, TipoCPartita, GruppoCPartita, MastroCPartita,"
                    " ContoCPartita, DareAvere, ImportoMon, Importo, Iva, ImpostaMon, Imposta,"
                    " Forzatura, ImpostaIndetrMon, ImpostaIndetr, DescrAgg, PreProt, NumProt,"
                    " DataProt, PreDoc, NumDoc, DataDoc, CentroDiCosto, CompGiornMens,"
                    " DataCompDa, DataCompA, ForzaturaMonCor, BeneUsato, Cambio"
                    " FROM MovPnDettFatt WHERE RigReg = 1"),
        "7|1|1|3|02|01|03|1|05|01|02|D|1000.50|800.00|22|2.20|3.00|S|4.00|5.00|riga|R|13|"
        "13/03/2026|U|35|14/03/2026|cdc2|M|01/04/2026|30/04/2026|I|S|1.25");
    EXPECT_EQ(
        company.row("SELECT NumReg, RigaIva, Iva, ImponibileMon, Imponibile, ImpostaMon,"
                    " Imposta, TipoPartita, GruppoPartita, MastroPartita, ContoPartita,"
                    " ImponibileNDMon, ImponibileND, ImpostaNDMon, ImpostaND, ImpVentilazione,"
                    " Forzatura FROM MovPnIvaFatt"),
        "7|1|10|1.00|2.00|3.00|4.00|2|03|04|05|6.00|7.00|8.00|9.00|10.00|S");
    EXPECT_THAT(company.user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_EQ(outcome.dataTrasferimento, "10/03/2026"_date);
    EXPECT_FALSE(company.user.busy || company.user.progressOpen);
}

TEST_P(MovementImport, WhatTheFileLeavesOutIsNumberedDefaultedAndConverted) {
    company.insert("Monete", {{"Moneta", "USD"}, {"Operatore", "/"}});
    company.insert("MovPnTesFatt", {{"Anno", 2026}, {"NumReg", 41}});

    const auto outcome =
        load(T({{6, "20/03/2026"}, {14, "USD"}, {15, "3"}}) + D({{9, "22"}, {12, "11"}}) +
             "\n \t\n" + D({{3, "050101"}, {5, "x"}, {6, "200"}, {7, "33,33"}, {14, "1"}}) +
             I({{4, "100"}, {6, "22"}, {12, "50"}, {14, "11"}}) + I({{11, "09"}}) + T({{5, "41"}}) +
             I() + balanced);

    EXPECT_THAT(company.rows("SELECT NumReg, PreProt, NumProt, DataProt, PreDoc, Moneta, Cambio,"
                             " InValuta FROM MovPnTesFatt WHERE NumReg > 41 ORDER BY NumReg"),
                ElementsAre("42|.|0||.|USD|3|S", "43|.|0||.|Euro|1|S"));
    EXPECT_THAT(company.rows("SELECT NumReg, RigReg, DareAvere, Importo, Imposta, ImpostaIndetr,"
                             " Forzatura FROM MovPnDettFatt ORDER BY NumReg, RigReg"),
                ElementsAre("42|1|D|33.33|7.33|3.67|N", "42|2|A|33.33|0.00|0.00|N",
                            "43|1|D|100.00|0.00|0.00|N", "43|2|A|100.00|0.00|0.00|N"));
    // The last VAT row comes before any detail row of its own: it has no account to default to.
    EXPECT_THAT(company.rows("SELECT NumReg, RigaIva, TipoPartita, GruppoPartita, ContoPartita,"
                             " Imponibile, Imposta, ImponibileND, ImpostaND FROM MovPnIvaFatt"
                             " ORDER BY NumReg, RigaIva"),
                ElementsAre("42|1|3|02|01|33.33|7.33|16.67|3.67",
                            "42|2|3|02|09|0.00|0.00|0.00|0.00", "43|1||||0.00|0.00|0.00|0.00"));
    EXPECT_EQ(outcome.dataTrasferimento, "20/03/2026"_date);
}

// A file's own number that is taken goes after the highest, as the numbering gives it; a year with
// no number left ends the run at its first registration, which stores nothing.
TEST_P(MovementImport, ATakenNumberGoesAfterTheHighestAndNoNumberLeftEndsTheRun) {
    for (const int number : {41, 60})
        company.insert("MovPnTesFatt", {{"Anno", 2026}, {"NumReg", number}});
    load(T({{5, "41"}}) + balanced);
    EXPECT_THAT(company.rows("SELECT NumReg FROM MovPnTesFatt ORDER BY 1"),
                ElementsAre("41", "60", "61"));

    company.insert("MovPnTesFatt", {{"Anno", 2026}, {"NumReg", 2'147'483'647}});
    EXPECT_FALSE(load(T() + balanced).dataTrasferimento);
    EXPECT_THAT(company.user.messages,
                ElementsAre(AllOf(StartsWith("Errore(6): Numerazione esaurita: Movimento"
                                             " 2026/2147483647 ha l'ultimo numero possibile"),
                                  HasSubstr("nessuna registrazione importata"))));
    EXPECT_EQ(company.count("MovPnTesFatt"), 4);
    EXPECT_EQ(company.count("MovPnDettFatt"), 2);
}

TEST_P(MovementImport, TheFirstLineDeclaresExtraFieldsOrAFileOfInvoices) {
    const Columns dates{{10, "01/03/2026"}, {13, "02/03/2026"}, {26, "fissa"}};
    load(T(dates) + balanced, "FATTURA\n");
    Columns extended = dates;
    extended.insert(
        {{33, "Z'1"}, {34, "31/12/2025"}, {35, "aggiunta"}, {36, "1.200"}, {38, "2026"}});
    load(T(extended) + D({{30, "lost"}, {31, "S"}}) + I({{18, "7,5"}}) +
             D({{3, "050101"}, {5, "A"}, {14, "1"}}),
         tabs("Fattura|T:CIG|8|X:CUP|8|D:Nessuno|8|t:DataDocOrig|7|D:BlackList|0|T:DescrAgg|8|"
              "I:ImpVentilazione|6|T:NumRifFat|3|T:Causale|8|T:AnnoFat|2\n"));

    EXPECT_THAT(
        company.rows("SELECT DataProt, CIG, CUP, DataDocOrig, DescrAgg, NumRifFat, Causale"
                     " FROM MovPnTesFatt ORDER BY NumReg"),
        ElementsAre("02/03/2026||||fissa|0|GC", "01/03/2026|Z'1||31/12/2025|aggiunta|1200|GC"));
    EXPECT_EQ(company.row("SELECT BlackList FROM MovPnDettFatt WHERE NumReg = 2 AND RigReg = 1"),
              "S");
    EXPECT_EQ(company.row("SELECT ImpVentilazione FROM MovPnIvaFatt"), "7.50");
}

TEST_P(MovementImport, AnErrorNamesItsLineAndLeavesOnlyTheRegistrationsBeforeIt) {
    const std::string header = tabs("Movimenti|T:NumReg|3|D:NumReg|3|I:Anno|2\n");
    const std::string good = protocol("FV", "", "5", "01/03/2026") + I({{18, "2026"}});
    const std::string longText(100, 'x');
    struct Case {
        std::string records;
        const char* error;
        const char* line;
    };
    const Case cases[] = {
        {T() + D() + D({{6, "1O0"}}), "Errore(13): Tipo non corrispondente: \"1O0\"", "8"},
        {T() + I({{4, "99999999999999999999"}}), "Errore(6)", "7"},
        {T({{6, "31/02/2026"}}), "Errore(13)", "6"},
        // Texts too long to be kept in place, already read when a later column raises.
        {T({{7, longText}, {32, "mai"}}), "Errore(13)", "6"},
        {T() + D({{14, longText}, {15, longText}, {26, "mai"}}), "Errore(13)", "7"},
        {T() + I({{8, longText}, {16, "zero"}}), "Errore(13)", "7"},
        {T({{4, ""}}), "Errore(13): Manca l'anno", "6"},
        {T({{5, "-1"}}), "Errore(5): Numero di registrazione non valido", "6"},
        {T({{33, "0"}}), "Errore(5): Numero di registrazione non valido", "6"},
        {T() + D() + D({{30, "1"}}), "Errore(5): Anno o numero diverso", "8"},
        {T() + I({{18, "2025"}}), "Errore(5): Anno o numero diverso", "7"},
        {T({{4, "40000"}}), "Errore(6)", "6"},
        {T({{7, "TR"}}), "Errore(13): Manca la data del documento", "6"},
        {T() + D({{8, std::string(21, 'x')}}), "Errore(3163)", "7"},
        {T() + D() + std::string{"D\0", 2}, "Errore(13)", "8"},
        {T() + D() + "X\tD\n", "Errore(5): Riga di tipo sconosciuto", "8"},
        {T() + "\t\t020101\n", "Errore(5): Riga di tipo sconosciuto", "7"},
        // A year that lost a digit, and a fraction where a whole number belongs.
        {T({{6, "30/04/202"}}), "Errore(13): Tipo non corrispondente: \"30/04/202\"", "6"},
        {T({{5, "7,5"}}), "Errore(13)", "6"},
        {T({{4, "2026,4"}}), "Errore(13)", "6"},
        {T() + D({{17, "P"}, {18, "1,5"}}), "Errore(13)", "7"},
        // A registration without its date would be stored on day 0.
        {T({{6, ""}}), "Errore(13): Manca la data della registrazione", "6"},
        {T({{6, " "}}) + balanced, "Errore(13): Manca la data della registrazione", "6"},
        // Accounts that are not a group, a mastro and an account.
        {T() + D({{3, "02-01"}}), "Errore(13): Codice conto non valido: \"02-01\"", "7"},
        {T() + D({{3, "02 01 01"}}), "Errore(13): Codice conto non valido", "7"},
        {T() + D() + D({{3, "02-01-01-01"}}), "Errore(13): Codice conto non valido", "8"},
        {T() + D({{3, "05--01"}}), "Errore(13): Codice conto non valido", "7"},
        {T() + D({{4, "0201"}}), "Errore(13): Codice conto non valido", "7"},
        // Amounts in the company's currency finer than a cent, whichever column gives them.
        {T() + D({{6, "0,005"}}), "Errore(13): Importo con più decimali", "7"},
        {T() + D({{6, "100"}, {7, "100,0049"}}), "Errore(13): Importo con più decimali", "7"},
        {T() + D({{9, "22,001"}}), "Errore(13): Importo con più decimali", "7"},
        {T() + D({{13, "0,0001"}}), "Errore(13): Importo con più decimali", "7"},
        {T() + I({{5, "0,125"}}), "Errore(13): Importo con più decimali", "7"},
        {T() + I({{15, "1,001"}}), "Errore(13): Importo con più decimali", "7"},
        {T() + I({{16, "0,001"}}), "Errore(13): Importo con più decimali", "7"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.records);
        const int before = company.count("MovPnTesFatt");
        EXPECT_FALSE(load(good + each.records, header).dataTrasferimento);
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith(each.error),
                                      EndsWith(concat("MovPN1.txt, riga ", each.line, CRLF,
                                                      "File MovPN1.txt: registrazioni importate"
                                                      " dalle righe 2-5; dalla riga 6 nulla è"
                                                      " stato importato",
                                                      reloadAdvice)))));
        EXPECT_EQ(workArchive(company).back(), concat(before + 1, "|2|1"));
    }
    // The registrations that stay have raised their register, though the run did not end.
    EXPECT_EQ(company.row("SELECT TipoReg, Pref, NumDoc, DataUltDoc FROM LibriIva"),
              "V|.|5|01/03/2026");
    EXPECT_FALSE(exists("MovPN1.trasf") || company.user.busy || company.user.progressOpen);
}

TEST_P(MovementImport, AFileWithoutItsBeginningIsAnError) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "Errore(62)"},
        {"Movimenti\tT:CIG\n" + T(), "Errore(9)"},
        {"Movimenti\n" + D() + T(), "Errore(5)"},
        {"Movimenti\n" + I(), "Errore(5)"},
    };
    for (const auto& [content, error] : cases) {
        load(content, "");
        EXPECT_THAT(company.user.messages, ElementsAre(StartsWith(error)));
    }
    CaricaMovimenti(company.context, company.folder.write("alone", "Movimenti\n" + T()));
    EXPECT_THAT(company.user.messages.back(),
                AllOf(StartsWith("Errore(53)"), EndsWith("aloneTab.txt")));
    EXPECT_EQ(company.count("MovPnTesFatt") + company.count("MovPnDettFatt"), 0);
}

TEST_P(MovementImport, AFailedCommitNamesTheRegistrationThatIsLost) {
    company.watcher = failOnWrite(4);
    load(T() + balanced + T());
    EXPECT_THAT(company.user.messages,
                ElementsAre(EndsWith("MovPN1.txt, riga 2\r\nFile MovPN1.txt: nessuna registrazione"
                                     " importata")));
}

TEST_P(MovementImport, RaisesEachRegisterToTheHighestProtocolImported) {
    company.menu.values["Ditta.NumNCSepar"] = "s";
    company.insert("LibriIva", {{"Anno", 2026}, {"TipoReg", "A"}, {"Pref", "."}, {"NumDoc", 20}});
    const std::string records =
        protocol("FV", "AB", "12", "01/03/2026") + protocol("FV", "a", "15", "02/03/2026") +
        protocol("FV", "A", "15", "03/03/2026") + protocol("FV", "A", "14", "08/03/2026") +
        protocol("FV", "A", "99", "") + protocol("NV", "A", "17", "04/03/2026") +
        protocol("FA", "", "18", "05/03/2026") + protocol("NA", " ", "3", "06/03/2026") +
        protocol("GC", "G", "1", "07/03/2026");
    const auto registers = [&] {
        return company.rows("SELECT TipoReg, Pref, NumDoc, DataUltDoc, NumDocNC, DataUltDocNC,"
                            " Attivita, Trasportatori FROM LibriIva ORDER BY TipoReg");
    };

    load(records);
    EXPECT_THAT(registers(),
                ElementsAre("A|.|20||3|06/03/2026||", "V|A|15|02/03/2026|17|04/03/2026|.|N"));

    company.menu.values["Ditta.NumNCSepar"] = "";
    load(records);
    EXPECT_EQ(registers().back(), "V|A|17|04/03/2026|17|04/03/2026|.|N");
}

TEST_P(MovementImport, ACarriersVatFallsInTheFollowingPeriod) {
    company.insert("LibriIva",
                   {{"Anno", 2025}, {"TipoReg", "V"}, {"Pref", "."}, {"Attivita", "1"}});
    company.insert("IvaRiep", {{"Anno", 2025}, {"DitAttivita", "1"}, {"TipoLiq", "T"}});
    const auto sale = [](const char* date, const char* prefix, const char* period = "") {
        return T({{6, date}, {7, "TR"}, {11, prefix}, {13, "31/12/2025"}, {16, period}}) + balanced;
    };
    load(sale("31/01/2026", "") + sale("31/03/2026", "") + sale("01/04/2026", ".") +
         sale("15/11/2026", "") + sale("15/11/2026", "M") + sale("31/12/2026", "M") +
         sale("15/11/2026", "", "3"));

    EXPECT_THAT(company.rows("SELECT PeriodoIva, AnnoIva FROM MovPnTesFatt ORDER BY NumReg"),
                ElementsAre("4|2026", "4|2026", "7|2026", "1|2027", "12|2026", "1|2027", "3|0"));
}

TEST_P(MovementImport, ImportedFilesAreRenamedAndEarlierOnesKept) {
    for (const char* header : {"prima", "seconda", "terza"})
        EXPECT_EQ(load("", header).dataTrasferimento, Date{});

    EXPECT_EQ(company.folder.read("MovPN1.1.trasf"), "prima");
    EXPECT_EQ(company.folder.read("MovPN1.2.trasf"), "seconda");
    EXPECT_EQ(company.folder.read("MovPN1.trasf"), "terza");
    EXPECT_TRUE(exists("MovPN1Tab.2.trasf"));
    EXPECT_FALSE(exists("MovPN1.txt") || exists("MovPN1Tab.txt"));

    company.folder.write("MOVTAB.TXT", "");
    company.folder.write("MOV.TXT", "Movimenti\n");
    CaricaMovimenti(company.context, (company.folder.path() / "Mov.txt").string());
    EXPECT_TRUE(exists("MOV.trasf") && exists("MOVTAB.trasf"));
}

TEST_P(MovementImport, AFileThatCannotBeRenamedDoesNotUndoTheImport) {
    company.watcher = [&](const Step&) {
        std::filesystem::remove(company.folder.path() / "MovPN1Tab.txt");
    };
    EXPECT_TRUE(load(T() + balanced).dataTrasferimento);
    EXPECT_THAT(
        company.user.messages,
        ElementsAre(AllOf(StartsWith("Elaborazione terminata\r\nI movimenti sono stati importati"),
                          HasSubstr("MovPN1Tab.txt"))));
    EXPECT_TRUE(exists("MovPN1.trasf"));
}

TEST_P(MovementImport, AnInterruptedRunSaysWhichLinesItStored) {
    const std::string unknown = "X\tTotale\n";
    const std::string unbalanced = T() + D();
    const std::string refused = "Registrazione rifiutata: non quadra, dare 100,00, avere 0,00";
    struct Case {
        std::string records;
        std::string box;
        Rows archive;
    };
    const Case cases[] = {
        // The registration just before the damaged line is not stored: the line may be its own.
        {T() + balanced + T() + balanced + unknown + T() + balanced,
         "riga 8\r\nFile MovPN1.txt: registrazioni importate dalle righe 2-4; dalla riga 5 nulla è"
         " stato importato" +
             reloadAdvice,
         {"1|2|0"}},
        {T() + balanced + T() + balanced + T({{6, ""}}) + balanced,
         "riga 8\r\nFile MovPN1.txt: registrazioni importate dalle righe 2-7; dalla riga 8 nulla è"
         " stato importato" +
             reloadAdvice,
         {"1|2|0", "2|2|0"}},
        // One refused is named in the log, before and after those stored, and among them.
        {unbalanced + T() + balanced + unbalanced + T() + unknown,
         "riga 10\r\nFile MovPN1.txt: registrazioni importate dalle righe 4-6; dalla riga 7 nulla"
         " è stato importato" +
             reloadAdvice + "\r\nMovimenti non trasferiti\r\n" + refused +
             " (MovPN1.txt, righe 2-3)\r\n" + refused + " (MovPN1.txt, righe 7-8)",
         {"1|2|0"}},
        {T() + balanced + unbalanced + "\n" + T() + balanced + T() + std::string{"D\0", 2},
         "riga 12\r\nFile MovPN1.txt: registrazioni importate dalle righe 2-10, tranne le righe"
         " 5-6; dalla riga 11 nulla è stato importato" +
             reloadAdvice + "\r\nMovimenti non trasferiti\r\n" + refused +
             " (MovPN1.txt, righe 5-6)",
         {"1|2|0", "2|2|0"}},
        // Still open, it is neither stored nor refused.
        {unbalanced + unknown, "riga 4\r\nFile MovPN1.txt: nessuna registrazione importata", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.records);
        company.db().EseguiSql("DELETE FROM MovPnDettFatt");
        company.db().EseguiSql("DELETE FROM MovPnTesFatt");
        EXPECT_FALSE(load(each.records).dataTrasferimento);
        EXPECT_THAT(boxes(), ElementsAre(AllOf(StartsWith("Errore("), EndsWith(each.box))));
        EXPECT_EQ(workArchive(company), each.archive);
        EXPECT_TRUE(exists("MovPN1.txt"));
    }
}

TEST_P(MovementImport, AFileWhoseEveryRegistrationIsRefusedSaysThatNoneWasStored) {
    const std::string unbalanced = T() + D();
    const std::string log = "\r\nMovimenti non trasferiti\r\n"
                            "Registrazione rifiutata: non quadra, dare 100,00, avere 0,00"
                            " (MovPN1.txt, righe 2-3)\r\n"
                            "Registrazione rifiutata: senza causale, dare 100,00, avere 100,00"
                            " (MovPN1.txt, righe 4-6)";
    const std::pair<std::string, std::string> cases[] = {
        {unbalanced + T({{7, ""}}) + balanced,
         "Elaborazione terminata\r\nFile MovPN1.txt: nessuna registrazione importata" + log},
        {unbalanced + T({{7, ""}}) + balanced + T() + balanced,
         "Elaborazione terminata\r\nFile MovPN1.txt: registrazioni importate dalle righe 7-9" +
             reloadAdvice + log +
             "\r\nLe altre registrazioni sono state importate e il file non è stato"
             " rinominato: caricare di nuovo solo quelle non trasferite."},
    };
    for (const auto& [records, box] : cases) {
        const auto outcome = load(records);
        EXPECT_THAT(boxes(), ElementsAre(box));
        EXPECT_FALSE(outcome.dataTrasferimento);
        EXPECT_TRUE(exists("MovPN1.txt"));
    }
}

TEST_P(MovementImport, AnAccountIsReadWithoutTheBlanksAroundItOrItsParts) {
    const std::pair<const char*, const char*> cases[] = {
        // The detail row's account, and the account stored.
        {"02-01-01 ", "02|01|01"}, {" 020101", "02|01|01"},      {"02 - 01 - 01", "02|01|01"},
        {"02-01- 01", "02|01|01"}, {"02-01-0101", "02|01|0101"}, {"0201ab", "02|01|ab"},
    };
    for (const char* conto : {"0101", "ab"})
        addAccount(company, {"02", "01", conto}, TipoPartita::cliente, "Cliente");
    for (const auto& [account, expected] : cases) {
        SCOPED_TRACE(account);
        company.db().EseguiSql("DELETE FROM MovPnIvaFatt");
        company.db().EseguiSql("DELETE FROM MovPnDettFatt");
        EXPECT_TRUE(load(T() + D({{3, account}, {4, " 05-01-01"}, {15, "1"}}) +
                         D({{3, "050101 "}, {5, "A"}, {14, "1"}}) +
                         I({{9, " 04 "}, {10, ""}, {11, "02 "}}))
                        .dataTrasferimento);
        EXPECT_THAT(company.rows("SELECT GruppoPartita, MastroPartita, ContoPartita,"
                                 " GruppoCPartita, MastroCPartita, ContoCPartita"
                                 " FROM MovPnDettFatt ORDER BY NumReg, RigReg"),
                    ElementsAre(concat(expected, "|05|01|01"), "05|01|01|||"));
        // Its empty mastro is the first row's.
        EXPECT_EQ(
            company.row("SELECT GruppoPartita, MastroPartita, ContoPartita FROM MovPnIvaFatt"),
            "04|01|02");
    }
}

// The journal would refuse a registration whose rows are not what a sound movement holds, so the
// import refuses it first, in the journal's words and by the lines of the file; the others go in.
TEST_P(MovementImport, ARegistrationThatTheJournalWouldRefuseIsNamedByItsLines) {
    const std::string sound = T() + balanced;
    const auto refused = [](const std::string& reason, const char* lines) {
        return concat("Registrazione rifiutata: ", reason,
                      ", dare 100,00, avere 100,00 (MovPN1.txt, ", lines, ")");
    };
    const std::pair<std::string, std::string> cases[] = {
        {T() + D() + D({{3, "050101"}, {5, "A"}, {6, "50"}, {14, "1"}}) +
             D({{3, "01-0A-02"}, {5, "A"}, {6, "50"}, {14, "1"}}),
         refused("riga 8 del file con conto 01-0A-02 che il piano dei conti non ha", "righe 5-8")},
        {T() + D() + D({{3, "050101"}, {5, "A"}, {14, "3"}}),
         refused("riga 7 del file con conto 05-01-01 di tipo 3 che il piano dei conti ha di tipo 1",
                 "righe 5-7")},
        {T() + D() + D({{3, "050101"}, {4, "02-01-07"}, {5, "A"}, {14, "1"}, {15, "4"}}),
         refused("riga 7 del file con tipo di contropartita non valido", "righe 5-7")},
        {T() + balanced + I({{8, "3"}, {9, "02"}, {10, "01"}, {11, "07"}}), ""},
        {T() + balanced + I({{8, "4"}, {9, "02"}, {10, "01"}, {11, "07"}}),
         refused("riga 8 del file con tipo di conto non valido", "righe 5-8")},
        {T({{7, "ZZ"}}) + balanced,
         refused("con causale ZZ che la tabella delle causali non ha", "righe 5-7")},
    };
    for (const auto& [records, refusal] : cases) {
        SCOPED_TRACE(records);
        const int before = company.count("MovPnTesFatt");
        const auto outcome = load(sound + records);
        EXPECT_EQ(outcome.dataTrasferimento.has_value(), refusal.empty());
        EXPECT_EQ(company.count("MovPnTesFatt"), before + (refusal.empty() ? 2 : 1));
        if (!refusal.empty())
            EXPECT_THAT(boxes(), ElementsAre(HasSubstr(refusal)));
    }
}

// A character that is neither a blank nor a code's is no part of a code: the line ends the run.
TEST_P(MovementImport, ACodeWithACharacterThatNoCodeHasIsAnErrorOfItsLine) {
    for (const char* account : {"01-01-0\u28002", "01-01-0\u03012", "01-01-\uFF10\uFF12",
                                "01-01-0\uE0002", "01-01-0\u20AC2"}) {
        SCOPED_TRACE(account);
        const int before = company.count("MovPnDettFatt");
        load(T() + balanced + T() + D({{3, account}}) + D({{3, "050101"}, {5, "A"}, {14, "1"}}));
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith("Errore(13): Codice conto non valido"),
                                      HasSubstr("MovPN1.txt, riga 6"))));
        EXPECT_EQ(company.count("MovPnDettFatt"), before + 2);
        EXPECT_EQ(company.count("MovPnDettFatt WHERE ContoPartita <> '01'"), 0)
            << "a code that no chart could hold was stored";
    }
}

// The tables file is loaded first, so a file set that brings its own accounts goes in whole.
TEST_P(MovementImport, AFileSetThatBringsItsOwnAccountsGoesIn) {
    company.folder.write("MovPN1Tab.txt",
                         tabs("Tabella:|PianoConti|4|Gruppo|8|Mastro|8|Conto|8|Tipo|8\n"
                              "02|01|77|3\n"));
    company.user.messages.clear();
    const auto outcome = CaricaMovimenti(
        company.context,
        company.folder.write("MovPN1.txt", "Movimenti\n" + T() + D({{3, "020177"}}) +
                                               D({{3, "050101"}, {5, "A"}, {14, "1"}})));
    EXPECT_TRUE(outcome.dataTrasferimento);
    EXPECT_EQ(company.count("MovPnDettFatt WHERE ContoPartita = '77'"), 1);
    EXPECT_EQ(company.count("PianoConti WHERE Conto = '77'"), 1);
}

// A refused row of the tables file holds no registration back, but the files keep their names:
// loaded again whole, they would double every registration.
TEST_P(MovementImport, ARefusedTablesRowAloneSaysThatEveryRegistrationWentIn) {
    company.folder.write("MovPN1Tab.txt",
                         tabs("Tabella:|PianoConti|4|Gruppo|8|Mastro|8|Conto|8|Tipo|8\n"
                              "02|01|77|3\n"
                              "02|01|7\u00A08|3\n"));
    company.user.messages.clear();
    company.user.answers = {1};
    const auto outcome = CaricaMovimenti(
        company.context,
        company.folder.write("MovPN1.txt", "Movimenti\n" + T() + D({{3, "020177"}}) +
                                               D({{3, "050101"}, {5, "A"}, {14, "1"}})));
    EXPECT_FALSE(outcome.dataTrasferimento);
    EXPECT_EQ(company.count("MovPnTesFatt"), 1);
    EXPECT_THAT(company.user.messages.back(),
                AllOf(HasSubstr("File MovPN1Tab.txt: dati delle tabelle importati dalla riga 2;"
                                " dalla riga 3 nulla è stato importato"),
                      HasSubstr("File MovPN1.txt: registrazioni importate dalle righe 2-4"),
                      EndsWith("\r\nLe registrazioni sono state importate tutte e i file non sono"
                               " stati rinominati: caricarli di nuovo interi le raddoppierebbe.")));
    EXPECT_TRUE(exists("MovPN1.txt") && exists("MovPN1Tab.txt"));
}

TEST_P(MovementImport, AForeignCurrencyMayHaveMoreDecimalsThanTheCompanys) {
    company.insert("Monete", {{"Moneta", "USD"}, {"Operatore", "/"}});
    EXPECT_TRUE(load(T({{14, "USD"}, {15, "2"}}) + D({{6, "100,005"}}) +
                     D({{3, "050101"}, {5, "A"}, {6, "100,005"}, {14, "1"}}))
                    .dataTrasferimento);
    EXPECT_THAT(company.rows("SELECT ImportoMon, Importo FROM MovPnDettFatt ORDER BY RigReg"),
                ElementsAre("100.005|50.00", "100.005|50.00"));
}

} // namespace
} // namespace vatrel::testing
