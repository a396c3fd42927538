#include "footer_fixture.h"

namespace vatrel::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class Reading : public OnBothEngines, public InvoicingCompany {
public:
    Reading() : InvoicingCompany{GetParam()} {}
};
RUN_ON_BOTH_ENGINES(Reading);

TEST_P(Reading, WhatIsMissingIsAnErrorOfItsStage) {
    const Piede none = scCalcPiedeFat{context}.CalcPiedeFat({.piAnno = 2026, .plNumRif = 77});
    EXPECT_EQ(none.oiNumErrori, 1);
    EXPECT_EQ(none.osErrori,
              errorLine(0, "Non è stata trovata la testata del doc. 77 2026", "Lettura testata"));
    EXPECT_EQ(attempt({}).osErrori,
              errorLine(0, "Documento senza dettagli: 1 2026", "Lettura Dettagli Normali"));
    EXPECT_EQ(attempt({.currency = "CHF", .lines = {{1.5_cur}}}).osErrori,
              errorLine(0, "Moneta non presente in tabella: CHF", "Lettura testata"));
    EXPECT_EQ(attempt({.lines = {{1_cur}}}, {}, {.osTabSpese = "FatSpese S --"}).osErrori,
              errorLine(3078, "Tabella non trovata: FatSpese S --", "Lettura Spese"));
}

// A header read by the caller, with its own columns, serves the footer, which reads it no more;
// and the expenses are read only when the header says that there are some.
TEST_P(Reading, EachStatementIsPaidOnlyWhenItHasSomethingToRead) {
    int headers = 0;
    int expenses = 0;
    watcher = [&](const Step& step) {
        headers += step.sql.find("WHERE T.Anno = ? AND T.NumRif = ?") != std::string::npos;
        expenses += step.sql.find("Spese.RifStampa") != std::string::npos;
    };
    const Piede without = footer({.lines = {{100_cur}}});
    EXPECT_EQ(expenses, 0);
    const Piede with = footer({.lines = {{100_cur}}, .expenses = {{"TRA", 5_cur, "22"}}});
    EXPECT_EQ(expenses, 1);
    EXPECT_EQ(with.odTotFattura - without.odTotFattura, 6.10_cur);
    EXPECT_EQ(headers, 2);

    const auto header = db().ApriRs(SqlTestataPiede(context, {}, "T.Stato AS Stato"), {2026, 2});
    EXPECT_EQ(header.LeggiCampo("Stato"), "S");
    const Piede given = scCalcPiedeFat{context}.CalcPiedeFat(
        {.piAnno = 2026, .plNumRif = 2, .testata = &header.PrimoRecord()});
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(expenses, 2);
    EXPECT_EQ(given.odTotFattura, with.odTotFattura);
    EXPECT_EQ(vatLines(given), vatLines(with));
}

const Fields fee{{"PercRitAcc", 20}};
const Line goods{100_cur};
const Line subject{1000_cur, "22", accounts::sales, {{"SoggRitAcc", "S"}}};

TEST_P(Reading, AnAmountWithoutAVatCodeStopsTheFooter) {
    const Line free{
        0_cur, "", accounts::sales, {{"Qta", 2}, {"ValUnitario", 10}, {"ScontoTot", "100"}}};
    const struct {
        const char* name;
        Invoice invoice;
        const char* row; ///< where the error says that the code is missing
        const char* stage;
    } cases[] = {
        {"a line",
         {.lines = {goods, {50_cur, ""}}},
         "alla riga 2 dei dettagli",
         "Lettura Dettagli Normali"},
        {"a NULL code",
         {.lines = {goods, {50_cur, "", accounts::sales, {{"Iva", Value{}}}}}},
         "alla riga 2 dei dettagli",
         "Lettura Dettagli Normali"},
        {"a code of blanks",
         {.lines = {{50_cur, "  "}, goods}},
         "alla riga 1 dei dettagli",
         "Lettura Dettagli Normali"},
        {"a gift",
         {.lines = {goods, {10_cur, "", accounts::sales, {{"Omaggio", "S"}}}}},
         "alla riga 2 dei dettagli",
         "Lettura Dettagli Normali"},
        {"goods given away by their discount",
         {.lines = {goods, free}},
         "alla riga 2 dei dettagli",
         "Lettura Dettagli Normali"},
        {"an expense",
         {.lines = {goods}, .expenses = {{"TRA", 5_cur, ""}}},
         "alla riga 1 delle spese",
         "Lettura Spese"},
        {"the pension fund",
         {.fields = fee, .lines = {subject}, .expenses = {{"CAS", 4_cur, ""}}},
         "della cassa previdenza alla riga 1 delle spese",
         "Calcola ritenuta d'acconto"},
        {"a collection charge",
         {.payment = "TR2",
          .fields = {{"Bolli", "S"}},
          .lines = {goods},
          .expenses = {{"INC", 1_cur, ""}}},
         "delle spese d'incasso alla riga 1 delle spese",
         "Calcolo Bolli"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Piede piede = attempt(c.invoice);
        EXPECT_EQ(piede.osErrori,
                  errorLine(0,
                            concat("Manca il codice IVA ", c.row, " del doc. ", ++number, " 2026"),
                            c.stage));
    }
}

// Under a code that TabIva lacks, the row would enter the VAT register at 0%.
TEST_P(Reading, AVatCodeThatTabIvaLacksStopsTheFooter) {
    const Fields bills{{"Bolli", "S"}};
    const std::optional<Fields> noStampTable;
    const struct {
        const char* name;
        std::optional<Fields> stampTable;
        Invoice invoice;
        const char* error; ///< less " del doc. N 2026"
        const char* stage;
    } cases[] = {
        {"a line",
         noStampTable,
         {.lines = {goods, {50_cur, "23"}}},
         "Codice IVA 23 non presente in tabella alla riga 2 dei dettagli",
         "Lettura Dettagli Normali"},
        {"a gift at no price",
         noStampTable,
         {.lines = {{0_cur, "23", accounts::sales, {{"Omaggio", "S"}}}, goods}},
         "Codice IVA 23 non presente in tabella alla riga 1 dei dettagli",
         "Lettura Dettagli Normali"},
        {"an expense",
         noStampTable,
         {.lines = {goods}, .expenses = {{"TRA", 5_cur, "22"}, {"IMB", 2_cur, "4"}}},
         "Codice IVA 4 non presente in tabella alla riga 2 delle spese",
         "Lettura Spese"},
        {"the pension fund",
         noStampTable,
         {.fields = fee, .lines = {subject}, .expenses = {{"CAS", 4_cur, "X22"}}},
         "Codice IVA X22 non presente in tabella della cassa previdenza alla riga 1 delle spese",
         "Calcola ritenuta d'acconto"},
        {"a collection charge",
         noStampTable,
         {.payment = "TR2", .fields = bills, .lines = {goods}, .expenses = {{"INC", 1_cur, "23"}}},
         "Codice IVA 23 non presente in tabella delle spese d'incasso alla riga 1 delle spese",
         "Calcolo Bolli"},
        {"a collection charge that the stamp table describes",
         Fields{},
         {.payment = "TR2",
          .fields = bills,
          .lines = {goods},
          .expenses = {{"TRA", 5_cur}, {"INC", 1_cur, "23"}}},
         "Codice IVA 23 non presente in tabella delle spese d'incasso alla riga 2 delle spese",
         "Calcolo Bolli"},
        {"the stamp on an exempt invoice",
         Fields{{"CodEseBollo", "E99"}},
         {.fields = bills, .lines = {{100_cur, "E10"}}},
         "Codice IVA E99 non presente in tabella dei bolli",
         "Calcolo Bolli"},
        {"the stamps on receipts, without a code",
         Fields{{"CodEseBollo", ""}},
         {.payment = "RB3", .fields = bills, .lines = {goods}},
         "Manca il codice IVA dei bolli",
         "Calcolo Bolli"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().EseguiSql("DELETE FROM TaBolli");
        if (c.stampTable)
            addStampTable(*this, *c.stampTable);
        EXPECT_EQ(attempt(c.invoice).osErrori,
                  errorLine(0, concat(c.error, " del doc. ", ++number, " 2026"), c.stage));
    }
}

TEST_P(Reading, ARowThatChargesNothingNeedsNoVatCode) {
    const struct {
        const char* name;
        Invoice invoice;
        Rows vatLines;
    } cases[] = {
        {"a line at no price", {.lines = {goods, {0_cur, ""}}}, {"22 100 22"}},
        {"a description",
         {.lines = {goods, {30_cur, "", accounts::sales, {{"TipoRiga", "D"}}}}},
         {"22 100 22"}},
        {"an expense of nothing",
         {.lines = {goods}, .expenses = {{"TRA", 0_cur, ""}}},
         {"22 100 22"}},
        {"an expense that is not due",
         {.lines = {goods}, .expenses = {{"TRA", 5_cur, "", {{"ImportoMax", 1000}}}}},
         {"22 100 22"}},
        {"a pension fund of nothing",
         {.fields = fee, .lines = {subject}, .expenses = {{"CAS", 0_cur, ""}}},
         {"22 1000 220"}},
        // Nor does an expense to apportion, and the line at no price takes no share of it.
        {"an exempt invoice with a line at no price",
         {.lines = {{100_cur, "E10"}, {0_cur, ""}}, .expenses = {{"RIP", 10_cur, ""}}},
         {"E10 110 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vatLines(footer(c.invoice)), c.vatLines);
    }
}

TEST_P(Reading, DetailsAndExpensesMayBeOptional) {
    const Piede empty = footer({.fields = {{"Acconto", 5}}, .expenses = {{"TRA", 9_cur}}}, {},
                               {.obErrNoDett = false});
    EXPECT_EQ(vatLines(empty), Rows{});
    EXPECT_EQ(empty.odTotPagare, 0_cur);
    EXPECT_EQ(footer({.lines = {{100_cur}}, .expenses = {{"TRA", 9_cur}}}, {}, {.osTabSpese = ""})
                  .odTotFattura,
              122_cur);
}

TEST_P(Reading, AFailureIsLoggedAndNotRemembered) {
    addStampTable(*this);
    addInvoice(*this, {.fields = {{"Bolli", "S"}}, .lines = {{100_cur, "E10"}}});
    scCalcPiedeFat calculator{context};

    watcher = failOnStatement("FROM TaBolli");
    EXPECT_THAT(calculator.CalcPiedeFat({2026, 1}).osErrori,
                AllOf(StartsWith("Errore n°3000 : "), HasSubstr("(Lettura bolli)")));
    watcher = {};
    EXPECT_EQ(calculator.CalcPiedeFat({2026, 1}).odTotFattura, 102_cur);
}

TEST_P(Reading, AfterTheFirstDocumentEachCostsThreeStatements) {
    addInvoice(*this, {.fields = {{"PercRitAcc", 20}},
                       .lines = {{100_cur, "22", accounts::sales, {{"SoggRitAcc", "S"}}}},
                       .expenses = {{"CAS", 4_cur}}});
    scCalcPiedeFat calculator{context};
    calculator.CalcPiedeFat({2026, 1});

    int statements = 0;
    watcher = [&](const Step&) { ++statements; };
    menu.gone = true;
    EXPECT_EQ(calculator.CalcPiedeFat({2026, 1}).odTotPagare, 106.88_cur);
    EXPECT_EQ(statements, 3);
    watcher = {};
}

TEST_P(Reading, SizesAndContainersCountOnlyWhenTheyAreManaged) {
    insert("Articoli", {{"Articolo", "FUSTO"}, {"Cauzione", "S"}});
    const auto size = [&](int invoice, const char* name, int value) {
        insert("FatLiv", {{"Anno", 2026},
                          {"NumRif", invoice},
                          {"RigLiv", 1},
                          {"Livello1", name},
                          {"ValUnitario", value},
                          {"ValTotale", value}});
    };
    for (const int number : {1, 2}) {
        size(number, "42", 30);
        size(number, "44", 40);
    }
    const Invoice invoice{.lines = {{100_cur, "22", accounts::sales, {{"RigLiv", 1}}},
                                    {8_cur, "22", accounts::sales, {{"Articolo", "fusto"}}}}};
    EXPECT_EQ(footer(invoice).odTotMerce, 108_cur);

    menu.values["Mag.GesTaglie"] = "S";
    menu.setPersonal("Fatture", "GestVuotiCauz", "S");
    const Piede managed = footer(invoice);
    EXPECT_EQ(managed.odTotImponibile, 78_cur);
    EXPECT_EQ(managed.odTotMerce, 70_cur);
    EXPECT_EQ(managed.odTotMerceSco.Valore(1), 70);
}

TEST_P(Reading, FieldsThatAnotherKindOfHeaderLacksAreEmpty) {
    addInvoice(*this, {.fields = {{"Acconto", 1}, {"Abbuono", 2}, {"Peso", 10.0}},
                       .lines = {{100_cur, "E10"}},
                       .expenses = {{"KG", 3_cur, "E10"}}});
    const std::string shared = " AS SELECT Anno, NumRif, Acconto, DataRif, Moneta, Pagamento, "
                               "PrezziIvati, ScontoPag, Iva, FattDocumento, ";
    db().EseguiSql("CREATE TABLE DdtTest" + shared +
                   "GruppoCli, MastroCli, ContoCli, PercRitAcc, Peso, Abbuono FROM FatTest");
    db().EseguiSql("CREATE TABLE OrdAcqTes" + shared +
                   "GruppoCli AS GruppoFor, MastroCli AS MastroFor, ContoCli AS ContoFor, Peso "
                   "FROM FatTest");

    const auto toPay = [&](const ArchivioDocumenti& archive) {
        const Piede piede = scCalcPiedeFat{context, archive}.CalcPiedeFat({2026, 1});
        expectAddsUp(piede);
        return piede.odTotPagare;
    };
    EXPECT_EQ(toPay({}), 127_cur);
    EXPECT_EQ(toPay({.osTabTesta = "ddttest"}), 129_cur);
    EXPECT_EQ(toPay({.osTabTesta = "OrdAcqTes", .osTipoGest = "A"}), 99_cur);
}

} // namespace
} // namespace vatrel::testing
