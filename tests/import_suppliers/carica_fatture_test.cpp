#include "import_suppliers/carica_fatture.h"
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

constexpr const char* twoInvoices = "1||01/06/2026|122\n2||02/06/2026|244\n";

class DistributorImport : public OnBothEngines {
protected:
    DistributorImport() {
        addImportCausals(company);
        company.insert("PianoConti",
                       {{"Gruppo", "03"}, {"Mastro", "01"}, {"Conto", "01"}, {"Tipo", "2"}});
        addImportAccounts(company);
        for (const CodiceConto& account : {CodiceConto{"01", "02", "09"}, {"06", "03", "01"}})
            ::vatrel::testing::addAccount(company, account, TipoPartita::generale, "Conto");
        company.menu.values.insert({{"CauCon.GruppoIvaAcq", "01"},
                                    {"CauCon.MastroIvaAcq", "02"},
                                    {"CauCon.ContoIvaAcq", "09"}});
    }

    EsitoImportazione load(const std::string& lines) {
        company.user.messages.clear();
        request.file = company.folder.write("FatEnel.txt", tabs(lines));
        return CaricaFatture(company.context, request);
    }

    Rows protocols() {
        return company.rows("SELECT PreProt, NumProt, DataProt FROM MovPnTesFatt ORDER BY NumReg");
    }

    Company company{GetParam()};
    RichiestaFatture request{.dataReg = "30/06/2026"_date,
                             .causaleFatt = "FA",
                             .causaleNC = "NA",
                             .iva = "22",
                             .aliquota = 22,
                             .prefisso = "E",
                             .fornitore = {"03", "01", "01"},
                             .costo = {"06", "03", "01"}};
};
RUN_ON_BOTH_ENGINES(DistributorImport);

TEST_P(DistributorImport, AnInvoiceOrCreditNoteBecomesSupplierCostAndVat) {
    request.dataDa = "01/05/2026"_date;
    request.dataA = "31/05/2026"_date;
    // 100,07 / 1,22 = 82,02, whose VAT would be 18,04: the 18,05 that is left is forced.
    const auto outcome =
        load("Numero|x|Data|Importo\n\n7|x|30/04/2026|x\n000123|x|01.05.2026|100,07\n"
             "124||31-05-2026|-61|surplus\n8||01/06/2026\n");

    EXPECT_THAT(
        company.rows("SELECT NumReg, DataReg, Causale, PreDoc, NumDoc, DataDoc, PreProt, NumProt,"
                     " DataProt, Moneta, Cambio, RagRB, BlackList, OperazRilev, IvaPerCassa,"
                     " InValuta, DataDocOrig FROM MovPnTesFatt ORDER BY NumReg"),
        ElementsAre("1|30/06/2026|FA|.|000123|01/05/2026|E|1|30/06/2026|Euro|1|N|N|N|N|N|",
                    "2|30/06/2026|NA|.|124|31/05/2026|E|2|30/06/2026|Euro|1|N|N|N|N|N|31/12/2026"));
    EXPECT_THAT(company.rows("SELECT TipoPartita, GruppoPartita, ContoPartita, TipoCPartita,"
                             " GruppoCPartita, DareAvere, ImportoMon, Importo, Iva, ImpostaMon,"
                             " Imposta, Forzatura, ForzaturaMonCor, NumDoc, NumProt, FlagPartChiusa"
                             " FROM MovPnDettFatt ORDER BY NumReg, RigReg"),
                ElementsAre("2|03|01|||A|100.07|100.07||0.00|0.00|N||000123|1|A",
                            "1|06|01|2|03|D|82.02|82.02|22|18.05|18.05|S|S|000123|1|A",
                            "1|01|09|2|03|D|18.05|18.05||0.00|0.00|I|I|000123|1|A",
                            "2|03|01|||D|61.00|61.00||0.00|0.00|N||124|2|A",
                            "1|06|01|2|03|A|50.00|50.00|22|11.00|11.00|N|N|124|2|A",
                            "1|01|09|2|03|A|11.00|11.00||0.00|0.00|I|I|124|2|A"));
    EXPECT_EQ(company.row("SELECT Anno, TipoReg, Pref, NumDoc, DataUltDoc, Attivita FROM LibriIva"),
              "2026|A|E|2|30/06/2026|.");
    // The invoices outside the dates stay in the file, and the box says so.
    EXPECT_THAT(company.user.messages,
                ElementsAre("Elaborazione terminata\r\nFile FatEnel.txt: registrazioni importate"
                            " dalle righe 4-5; righe 3, 6 con la data della fattura fuori dalle"
                            " date scelte" +
                            reloadAdvice));
    EXPECT_EQ(outcome.dataTrasferimento, "30/06/2026"_date);

    // General accounting takes another road to the same VAT rows.
    company.insert("TabEseCoge", {{"Anno", 2026}, {"TipoContabilita", "g"}});
    load("125||31/05/2026|-61\n");
    EXPECT_THAT(company.rows("SELECT RigaIva, Iva, TipoPartita, GruppoPartita, ImponibileMon,"
                             " Imponibile, ImpostaMon, Imposta FROM MovPnIvaFatt ORDER BY NumReg"),
                ElementsAre("1|22|2|03|82.02|82.02|18.05|18.05",
                            "1|22|2|03|-50.00|-50.00|-11.00|-11.00",
                            "1|22|2|03|-50.00|-50.00|-11.00|-11.00"));
}

// Task 2 is handed the latest date that waits in the work archive outside any invoice, read as the
// journal reads it, in whatever form another program stored it; one that cannot be read is no
// date, and stops nothing.
TEST_P(DistributorImport, HandsOverTheLatestDateThatWaitsAsTheJournalReadsIt) {
    const bool file = !company.db().DbTipoSql();
    const std::vector<std::pair<int, std::string>> stored =
        file ? std::vector<std::pair<int, std::string>>{{90, "'31/12/2026'"},
                                                        {91, "'zz'"},
                                                        {92, "'2026-12-30 23:59:59'"},
                                                        {93, "X'00'"},
                                                        {94, "'2026-11-30'"}}
             : std::vector<std::pair<int, std::string>>{{90, "'2026-11-30'"}, {91, "'2026-08-01'"}};
    for (const auto& [numReg, dataReg] : stored)
        company.db().EseguiSql(
            concat("INSERT INTO MovPnTesFatt (Anno, NumReg, DataReg) VALUES (2026, ", numReg, ", ",
                   dataReg, ")"));

    const EsitoImportazione outcome = load(twoInvoices);

    EXPECT_THAT(company.user.messages, ElementsAre("Elaborazione terminata"));
    EXPECT_EQ(outcome.dataTrasferimento, file ? "31/12/2026"_date : "30/11/2026"_date);
}

TEST_P(DistributorImport, ProtocolsGoOnFromTheRegisterAndNeverBackInTime) {
    company.menu.values["Ditta.NumNcSepar"] = "S";
    company.insert("LibriIva", {{"Anno", 2026},
                                {"TipoReg", "A"},
                                {"Pref", "."},
                                {"NumDoc", 40},
                                {"DataUltDoc", "05/07/2026"_date},
                                {"NumDocNC", 6},
                                {"DataUltDocNC", "01/02/2026"_date}});
    request.prefisso = " ";
    load("1||01/06/2026|122\n2||01/06/2026|0\n");

    EXPECT_THAT(protocols(), ElementsAre(".|41|05/07/2026", ".|7|30/06/2026"));
    EXPECT_EQ(company.row("SELECT NumDoc, DataUltDoc, NumDocNC, DataUltDocNC FROM LibriIva"),
              "41|05/07/2026|7|30/06/2026");
}

TEST_P(DistributorImport, ADocumentThatGetsNoProtocolIsRefused) {
    company.menu.values["Ditta.NumNcSepar"] = "S";
    request.causaleFatt = "GC"; // of no class: it can only open a register
    const auto outcome = load(twoInvoices);

    EXPECT_THAT(protocols(), ElementsAre("E|1|30/06/2026"));
    EXPECT_THAT(outcome.msMsgNonTrasf,
                AllOf(HasSubstr("\r\nLetta fattura 2 senza numero di protocollo"),
                      EndsWith("FatEnel.txt, riga 2)")));
    EXPECT_FALSE(outcome.dataTrasferimento);
}

TEST_P(DistributorImport, AnInvoiceThatTheJournalWouldRefuseTakesNoProtocol) {
    company.insert("LibriIva", {{"Anno", 2026}, {"TipoReg", "A"}, {"Pref", "E"}, {"NumDoc", 40}});
    request.costo = {};
    const auto outcome = load(twoInvoices);

    EXPECT_EQ(outcome.msMsgNonTrasf,
              concat("Elaborazione terminata\r\nFile FatEnel.txt: nessuna registrazione"
                     " importata\r\nMovimenti non trasferiti\r\nLetta fattura 1 rifiutata: riga 2"
                     " del movimento senza conto, dare 122,00, avere 122,00 (",
                     request.file,
                     ", riga 1)\r\nLetta fattura 2 rifiutata: riga 2 del movimento senza conto,"
                     " dare 244,00, avere 244,00 (",
                     request.file, ", riga 2)"));
    EXPECT_FALSE(outcome.dataTrasferimento);
    EXPECT_EQ(company.count("MovPnTesFatt") + company.count("MovPnDettFatt"), 0);
    EXPECT_EQ(company.row("SELECT NumDoc FROM LibriIva"), "40");
}

TEST_P(DistributorImport, ABusyRegisterIsTriedFiveTimesAndThenAsLongAsTheUserWishes) {
    struct Case {
        int error;
        int failures;
        std::deque<int> answers;
        int refused;
    };
    const Case cases[] = {
        {errors::databaseBusy, 4, {}, 0},
        {errors::saveLocked, 6, {1, 1}, 0},
        {errors::rowChanged, 1000, {1, 2}, 1},
    };
    for (const Case& each : cases) {
        int failures = each.failures;
        company.watcher = [&](const Step& step) {
            if (step.kind == Step::Kind::Write && containsText(step.sql, "LibriIva") &&
                failures-- > 0)
                throw Error{each.error, "in uso"};
        };
        company.user.answers = each.answers;
        EXPECT_EQ(load("1||01/06/2026|122\n").mlErrNonTrasf, each.refused);
        company.user.messages.pop_back();
        EXPECT_EQ(company.user.messages,
                  Rows(each.answers.size(), "Tabella numeratore in uso: riprovo?"));
    }
    EXPECT_THAT(protocols(), ElementsAre("E|1|30/06/2026", "E|2|30/06/2026"));
}

TEST_P(DistributorImport, AVatRowThatTheDatabaseDropsRefusesItsInvoice) {
    company.db().EseguiSql(
        GetParam() == Engine::Sqlite
            ? "CREATE TRIGGER scarta BEFORE INSERT ON MovPnIvaFatt BEGIN SELECT RAISE(IGNORE); END"
            : "CREATE RULE scarta AS ON INSERT TO MovPnIvaFatt DO INSTEAD NOTHING");
    EXPECT_EQ(load("1||01/06/2026|122\n").mlErrNonTrasf, 1);
    EXPECT_THAT(company.user.messages.front(),
                AllOf(StartsWith("Errore("), HasSubstr("): INSERT INTO MovPnIvaFatt"),
                      HasSubstr("?)\r\nRiga Iva non inserita")));
    EXPECT_EQ(company.count("MovPnTesFatt"), 0);
}

TEST_P(DistributorImport, OutsideTheOpenYearsEveryInvoiceIsLogged) {
    request.dataReg = "31/12/2025"_date;
    const auto outcome = load("00123456789012345678901||01/06/2025|122\n");
    EXPECT_EQ(outcome.msMsgNonTrasf,
              concat("Elaborazione terminata\r\nFile FatEnel.txt: nessuna registrazione"
                     " importata\r\nMovimenti non trasferiti\r\nLetta fattura "
                     "123456789012345678901 con data documento non valida per anno contabile (",
                     request.file, ", riga 1)"));
    EXPECT_EQ(company.count("MovPnTesFatt") + company.count("LibriIva"), 0);
    EXPECT_FALSE(outcome.dataTrasferimento);
}

TEST_P(DistributorImport, OnlyAFirstLineThatBeginsWithAWordIsTheTitle) {
    const std::pair<const char*, bool> cases[] = {
        // The first line, and whether the two invoices after it are stored; else line 1 is an
        // error.
        {"Fatture del mese", true},
        {"Numero|Utenza|Data|Importo", true},
        {"N°||gg/mm/aaaa", true},
        {"004512|Negozio", false},
        {"004512|Negozio|10/06/2026", false},
        {"46/A||30/04/202|122", false},
        {"Fattura 7|Utenza|Data|Importo", false},
        {"||Data|Importo", false},
    };
    for (const auto& [first, stored] : cases) {
        SCOPED_TRACE(first);
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            company.db().EseguiSql(concat("DELETE FROM ", table));
        const auto outcome = load(concat(first, "\n45/A||01/06/2026|122\n46||02/06/2026|61\n"));
        EXPECT_EQ(outcome.dataTrasferimento.has_value(), stored);
        if (stored) {
            EXPECT_THAT(company.rows("SELECT NumDoc FROM MovPnTesFatt ORDER BY NumReg"),
                        ElementsAre("45/A", "46"));
        } else {
            EXPECT_EQ(company.count("MovPnTesFatt"), 0);
            EXPECT_THAT(company.user.messages,
                        ElementsAre(AllOf(StartsWith("Errore("),
                                          EndsWith("FatEnel.txt, riga 1\r\nFile FatEnel.txt:"
                                                   " nessuna registrazione importata"))));
        }
    }
    request.dataReg = "31/12/2025"_date;
    EXPECT_THAT(load("45/A||01/06/2026|122\n").msMsgNonTrasf,
                HasSubstr("Letta fattura 45/A con data documento non valida"));
}

TEST_P(DistributorImport, ALineThatCannotBeReadEndsTheRun) {
    int written = 0;
    for (const char* line : {"2|x", "2||31/02/2026|1", "2|||1", "2||01/06/2026",
                             "2||01/06/2026|1 EUR", "||01/06/2026|1", "Numero|x|Data|Importo",
                             "2||01/06/2026|100,0049", "2||01/06/2026|-0,005"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(
            load(concat("1||01/06/2026|122\n", line, "\n3||01/06/2026|1\n")).dataTrasferimento);
        EXPECT_THAT(company.user.messages,
                    ElementsAre(AllOf(StartsWith("Errore("),
                                      EndsWith("FatEnel.txt, riga 2\r\nFile FatEnel.txt:"
                                               " registrazioni importate dalla riga 1; dalla riga"
                                               " 2 nulla è stato importato" +
                                               reloadAdvice))));
        EXPECT_EQ(company.count("MovPnTesFatt"), ++written);
    }
}

// The distributor's file holds the invoices of many months. A run takes those dated within the
// dates asked for, both included; the others stay in the file for another run, and the box must not
// count them among the lines to take out.
TEST_P(DistributorImport, InvoicesOutsideTheDatesStayInTheFileAndTheBoxSaysWhy) {
    request.dataDa = "01/05/2026"_date;
    request.dataA = "31/05/2026"_date;
    const EsitoImportazione outcome = load("Numero|Utenza|Data|Importo\n"
                                           "1|x|30/04/2026|122\n"
                                           "2|x|01/05/2026|122\n"
                                           "3|x|12/04/2025|122\n"
                                           "4|x|01/06/2026|122\n"
                                           "5|x|31/05/2026|122\n"
                                           "6|x|01/06/2026|122\n");

    EXPECT_THAT(company.rows("SELECT NumDoc FROM MovPnTesFatt ORDER BY NumReg"),
                ElementsAre("2", "5"));
    EXPECT_THAT(company.user.messages,
                ElementsAre("Elaborazione terminata\r\nFile FatEnel.txt: registrazioni importate"
                            " dalle righe 3, 6; righe 2, 4-5, 7 con la data della fattura fuori"
                            " dalle date scelte" +
                            reloadAdvice));
    EXPECT_EQ(outcome.mlErrNonTrasf, 0);
    EXPECT_EQ(outcome.dataTrasferimento, "30/06/2026"_date);
}

} // namespace
} // namespace vatrel::testing
