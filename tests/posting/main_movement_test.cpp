#include "office.h"

namespace vatrel::testing {
namespace {

class MainMovement : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(MainMovement);

Rows vatRows(Office& office) {
    return office.rows("SELECT NumReg, RigaIva, Iva, ImponibileMon, Imponibile, ImpostaMon, Imposta"
                       " FROM MovPnIvaFatt ORDER BY NumReg, RigaIva");
}

TEST_P(MainMovement, PutsTheTotalOnTheCustomerAgainstRevenuesAndVat) {
    Office office{{"A"}, GetParam()};
    office.sql("UPDATE PianoConti SET BlackList = 'S' WHERE Tipo = '3'");
    const Fields accrued{{"CentroDiCosto", "SUD"},
                         {"CompGiornMens", "M"},
                         {"DataCompDa", "01/04/2026"_date},
                         {"DataCompA", "31/03/2027"_date}};
    office.book({{.lines = {{100_cur},
                            {50_cur, "22", accounts::sales, accrued},
                            {200_cur, "10", accounts::services}},
                  .expenses = {{"TRA", 10_cur}}}});

    EXPECT_EQ(office.entries("Importo, ImportoMon, C.Descrizione, Iva, Imposta, Forzatura"),
              (Rows{"1|1|D|Rossi S.p.A.|415.20|415.20|||0.00|N",
                    "1|2|A|Prestazioni|200.00|200.00|Rossi S.p.A.|10|20.00|N",
                    "1|3|A|Vendite|100.00|100.00|Rossi S.p.A.|22|22.00|N",
                    "1|4|A|Vendite|50.00|50.00|Rossi S.p.A.|22|11.00|N",
                    "1|5|A|Recupero trasporti|10.00|10.00|Rossi S.p.A.|22|2.20|N",
                    "1|6|A|IVA|55.20|55.20|Rossi S.p.A.||0.00|I"}));
    EXPECT_EQ(
        office.entries("RigLiv, TipoPartita, TipoCPartita, CentroDiCosto, CompGiornMens,"
                       " DataCompDa, DataCompA, D.BlackList, Cambio",
                       "RigReg IN (1, 4, 6)"),
        (Rows{"1|1|D|Rossi S.p.A.|1|3||||||S|1",
              "1|4|A|Vendite|4|1|3|SUD|M|01/04/2026|31/03/2027|S|1", "1|6|A|IVA|6|1|3||||||1"}));
    EXPECT_EQ(vatRows(office),
              (Rows{"1|1|10|200.00|200.00|20.00|20.00", "1|2|22|160.00|160.00|35.20|35.20"}));
}

TEST_P(MainMovement, HeaderTakesTheInvoicesReferences) {
    Office office{{"A"}, GetParam()};
    office.menu.setPersonal("Fatture", "DescAgg", "S");
    office.menu.setPersonal("Contabil", "CigCupDaFe", "S");
    office.insert("FatTestFe",
                  {{"Anno", 2026}, {"NumRif", 7}, {"FEOrdAcqCIG", "FE"}, {"FEOrdAcqCUP", " "}});
    office.book({plainInvoice(7, {{"PreDoc", "V"},
                                  {"NumDoc", 123},
                                  {"RifCli", "Vostro ordine dell'1 marzo, unità 2"},
                                  {"PeriodoIva", 4},
                                  {"AnnoIva", 2026},
                                  {"RagRB", "S"},
                                  {"Banca", "B1"},
                                  {"RifAnniPrec", "2025"},
                                  {"Contratto", "K9"},
                                  {"CIG", "CIG1"},
                                  {"CUP", "CUP1"}})});

    EXPECT_EQ(office.headers("Anno, DataReg, Causale, InValuta, Moneta, Cambio, Pagamento, AnnoFat,"
                             " NumRifFat, PreDoc, NumDoc, DataDoc, PreProt, NumProt, DataProt"),
              Rows{"2026|15/03/2026|FV|N|Euro|1|RD|2026|7|V|123|15/03/2026|V|123|15/03/2026"});
    EXPECT_EQ(office.headers("DescrAgg, PeriodoIva, AnnoIva, RagRB, Banca, RifAnniPrec, Contratto,"
                             " CIG, CUP, IvaPerCassa"),
              Rows{"Vostro ordine dell'1 marzo, un|4|2026|S|B1|2025|K9|FE|CUP1|N"});
}

TEST(MainMovementRows, CreditNoteSwapsTheSidesAndNegatesTheRegister) {
    Office office;
    office.book({{.type = "NC", .lines = {{100_cur}}}});

    EXPECT_EQ(office.entries(),
              (Rows{"1|1|A|Rossi S.p.A.|122.00", "1|2|D|Vendite|100.00", "1|3|D|IVA|22.00"}));
    EXPECT_EQ(vatRows(office), Rows{"1|1|22|-100.00|-100.00|-22.00|-22.00"});
}

TEST(MainMovementRows, CreditNoteIsBookedUnderTheDocumentItCorrectsWhenThatIsFullyNamed) {
    Office office;
    office.menu.setPersonal("Fatture", "CopiaOrigInDoc", "S");
    const Fields corrects{
        {"PreDocOrig", "V"}, {"NumDocOrig", "0040"}, {"DataDocOrig", "02/02/2026"_date}};
    const auto note = [](int number, const Fields& fields) {
        return Invoice{.number = number, .type = "NC", .fields = fields, .lines = {{100_cur}}};
    };
    office.book({note(1, corrects + Fields{{"Abbuono", 2}}),
                 note(2, corrects + Fields{{"PreDocOrig", ""}}), plainInvoice(3, corrects),
                 note(4, corrects + Fields{{"DataDocOrig", CreaData(1, 1, 100)}}),
                 plainInvoice(5, {{"PreDocOrig", ""}}), plainInvoice(6, {{"NumDocOrig", "7"}})});

    EXPECT_EQ(office.headers("Causale, PreDoc, NumDoc, DataDoc, NumProt, NumDocOrig"),
              (Rows{"NC|V|40|02/02/2026|1|0040", "ANT||1|15/03/2026|1|", "NC||2|15/03/2026|2|0040",
                    "FV||3|15/03/2026|3|0040", "NC||4|15/03/2026|4|0040", "FV||5|15/03/2026|5|",
                    "FV||6|15/03/2026|6|7"}));
    EXPECT_EQ(office.rows("SELECT COALESCE(PreDocOrig, 'NULL'), COALESCE(NumDocOrig, 'NULL')"
                          " FROM MovPnTesFatt WHERE NumProt > 4 ORDER BY NumReg"),
              (Rows{"|NULL", "NULL|7"}));
    EXPECT_EQ(office.rows("SELECT DISTINCT NumDoc, NumProt FROM MovPnDettFatt WHERE NumReg = 1"),
              Rows{"40|1"});
}

TEST(MainMovementRows, RetailSaleIsOneTotalOnTheReceiptsAccount) {
    Office office;
    office.menu.values["Fat.CodIvaFattDett"] = "COR";
    office.book({{.fields = {{"FattAccomp", "d"}}, .lines = {{100_cur}, {50_cur, "E10"}}}});

    EXPECT_EQ(office.entries("Importo, TipoPartita, C.Descrizione, Iva, Imposta, ImpostaIndetr,"
                             " Forzatura"),
              (Rows{"1|1|D|Rossi S.p.A.|172.00|3|||0.00|0.00|N",
                    "1|2|A|Corrispettivi|172.00|3|Rossi S.p.A.|COR|22.00|22.00|S"}));
    EXPECT_EQ(vatRows(office), Rows{"1|1|COR|150.00|150.00|22.00|22.00"});
}

TEST(MainMovementRows, MarginSchemeKeepsTheUsedGoodOutOfTheVatCode) {
    Office office;
    office.book(
        {{.type = "FM", .lines = {{100_cur, "E10", accounts::sales, {{"BeneUsato", "7"}}}}}});

    EXPECT_EQ(office.entries("Importo, Iva, BeneUsato"),
              (Rows{"1|1|D|Rossi S.p.A.|100.00||", "1|2|A|Vendite|100.00|E10|7"}));
    EXPECT_EQ(vatRows(office), Rows{"1|1|E10|100.00|100.00|0.00|0.00"});
}

TEST(MainMovementRows, RevenuesOfZeroAreLeftOutOnRequestButNeverAllOfThem) {
    Office office;
    const std::vector<Line> lines{{100_cur}, {0_cur, "22", accounts::services}};
    office.book({{.number = 1, .lines = lines}});
    office.menu.setPersonal("Fatture", "NonImportoZero", "s");
    office.book({{.number = 2, .lines = lines}, {.number = 3, .lines = {{0_cur, "10"}, lines[1]}}});

    EXPECT_EQ(office.entries("Importo", "Iva IS NOT NULL"),
              (Rows{"1|2|A|Vendite|100.00", "1|3|A|Prestazioni|0.00", "2|2|A|Vendite|100.00",
                    "3|2|A|Prestazioni|0.00"}));
}

TEST(MainMovementRows, VatGoesToTheMostSpecificAccount) {
    const std::string ownAccount =
        "UPDATE Causali SET IvaGruppo = '01', IvaMastro = '01', IvaConto = '0001'";
    const struct {
        std::string type;
        std::string suspended;
        std::string change;
        std::string unset;
        Rows expected;
    } cases[]{
        {"FT", "s", "", "", {"1|3|A|IVA sospesa|22.00"}},
        {"FT", "S", ownAccount, "", {"1|3|A|Cassa|22.00"}},
        {"PA",
         "N",
         "",
         "",
         {"1|3|D|IVA split|22.00", "1|4|A|Rossi S.p.A.|22.00", "1|5|A|IVA split|22.00"}},
        {"PA",
         "N",
         ownAccount,
         "",
         {"1|3|D|Cassa|22.00", "1|4|A|Rossi S.p.A.|22.00", "1|5|A|Cassa|22.00"}},
        {"PA", "N", "", "CauCon.GruppoIvaSplit", {"1|3|A|IVA|22.00"}},
        {"NC",
         "N",
         "UPDATE Causali SET SplitPay = 'S'",
         "",
         {"1|3|A|IVA split|22.00", "1|4|D|Rossi S.p.A.|22.00", "1|5|D|IVA split|22.00"}},
    };
    for (const auto& [type, suspended, change, unset, expected] : cases) {
        SCOPED_TRACE(concat(type, " ", change, unset));
        Office office;
        if (!change.empty())
            office.sql(change);
        office.menu.values.erase(unset);
        office.book({{.type = type, .fields = {{"IvaSosp", suspended}}, .lines = {{100_cur}}}});
        EXPECT_EQ(office.entries("Importo", "RigReg > 2"), expected);
    }
}

// At 3 dollars to the euro each revenue is 33.33, but their VAT line is 66.67, with 14.67 of VAT.
TEST(MainMovementRows, ForeignInvoiceBooksTheCentsLostInConversion) {
    Office office;
    const auto invoice = [](int number, const char* type, Currency value) {
        return Invoice{.number = number,
                       .type = type,
                       .currency = "USD",
                       .rate = 3,
                       .lines = {{value}, {value, "22", accounts::services}}};
    };
    office.book({invoice(1, "FE", 100_cur), invoice(2, "FT", 200_cur), invoice(3, "NC", 100_cur)});

    EXPECT_EQ(office.headers("InValuta, Moneta, Cambio"),
              (Rows{"S|USD|3", "N|Euro|1", "N|Euro|1"}));
    EXPECT_EQ(
        office.entries("ImportoMon, Importo, ImpostaMon, Imposta, Cambio", "NumReg = 1"),
        (Rows{"1|1|D|Rossi S.p.A.|244.00|81.34|0.00|0.00|3",
              "1|2|A|Vendite|100.00|33.33|22.00|7.33|3",
              "1|3|A|Prestazioni|100.00|33.33|22.00|7.34|3", "1|4|A|IVA|44.00|14.67|0.00|0.00|3",
              "1|5|A|Arrotondamenti|0.00|0.01|0.00|0.00|3"}));
    EXPECT_EQ(office.entries("ImportoMon, Importo", "NumReg > 1 AND RigReg IN (1, 5)"),
              (Rows{"2|1|D|Rossi S.p.A.|162.66|162.66", "2|5|D|Arrotondamenti|0.01|0.01",
                    "3|1|A|Rossi S.p.A.|81.34|81.34", "3|5|D|Arrotondamenti|0.01|0.01"}));
    EXPECT_EQ(vatRows(office).front(), "1|1|22|200.00|66.67|44.00|14.67");
}

TEST(MainMovementRows, VatThatConversionLeftOffItsRateIsMarkedAsForced) {
    Office office;
    // 0.23 dollars of VAT make 2.30 euro, while 22% of 10.30 euro is 2.27.
    office.book({{.currency = "USD", .rate = 0.1, .lines = {{1.03_cur}}}});
    EXPECT_EQ(office.entries("Importo, Imposta, Forzatura", "RigReg = 2"),
              Rows{"1|2|A|Vendite|10.30|2.30|S"});
}

void addRegister(Office& office, const char* prefix, const Fields& settings) {
    office.insert("LibriIva",
                  {{"Anno", 2026}, {"TipoReg", "V"}, {"Pref", prefix}, {"Attivita", prefix}});
    office.insert("IvaRiep", Fields{{"Anno", 2026}, {"DitAttivita", prefix}} + settings);
}

TEST_P(MainMovement, CarriersSettleVatInTheFollowingPeriod) {
    Office office{{"A"}, GetParam()};
    office.sql("UPDATE Causali SET Trasportatori = 'S'");
    addRegister(office, "T", {{"TipoLiq", "T"}});
    const struct {
        const char* prefix;
        Date date;
        int period;
        const char* expected;
    } cases[]{
        {"T", "15/02/2026"_date, 0, "4|2026"}, {"M", "15/03/2026"_date, 0, "4|2026"},
        {"M", "16/03/2026"_date, 9, "9|0"},    {"T", "30/09/2026"_date, 0, "10|2026"},
        {"T", "05/11/2026"_date, 0, "1|2027"}, {"M", "30/11/2026"_date, 0, "12|2026"},
        {"M", "10/12/2026"_date, 0, "1|2027"},
    };
    Rows expected;
    int number = 0;
    for (const auto& c : cases) {
        office.add({.number = ++number,
                    .date = c.date,
                    .fields = {{"PreDoc", c.prefix}, {"PeriodoIva", c.period}},
                    .lines = {{100_cur}}});
        expected.emplace_back(c.expected);
    }
    office.book({});
    EXPECT_EQ(office.headers("PeriodoIva, AnnoIva"), expected);
}

TEST(MainMovementRows, CashBasisVatFollowsTheCompanysOrTheActivitysPeriod) {
    const struct {
        const char* setting;
        Fields fields;
        const char* flag;
        const char* account;
    } cases[]{
        {"S", {}, "S", "IVA per cassa"},
        {"N", {}, "N", "IVA"},
        {"", {}, "N", "IVA"},
        {"S", {{"IvaSosp", "S"}}, "N", "IVA sospesa"},
        {"S", {{"FattDocumento", "PA"}}, "N", "IVA split"},
        {"S", {{"PeriodoIva", 3}, {"AnnoIva", 2026}}, "N", "IVA"}, // counts as 1 March
        {"A", {}, "N", "IVA"},
        {"A", {{"PreDoc", "C"}}, "S", "IVA per cassa"},
    };
    for (const auto& [setting, fields, flag, account] : cases) {
        SCOPED_TRACE(concat(setting, " ", ::testing::PrintToString(fields)));
        Office office;
        office.sql("UPDATE PianoConti SET PartIva = '123'");
        addRegister(office, "C", {{"IvaPerCassaDa", "01/01/2026"_date}});
        office.menu.values["CoGe.IvaCassaAttiva"] = setting;
        office.menu.values["CoGe.IvaPerCassaDa"] = "10/03/2026";
        office.book({plainInvoice(1, fields + Fields{{"Acconto", 5}})});

        EXPECT_EQ(office.headers("IvaPerCassa"), (Rows{flag, ""}));
        EXPECT_THAT(office.entries("Importo", "Forzatura = 'I'"),
                    ::testing::ElementsAre(::testing::EndsWith(concat("|", account, "|22.00"))));
        EXPECT_EQ(office.entries("IvaPerCassa", "IvaPerCassa IS NOT NULL"),
                  Rows{concat("2|2|A|Rossi S.p.A.|", flag)});
    }
}

TEST(MainMovementRows, CreditNoteFollowsTheVatOfTheInvoiceItCorrects) {
    Office office{{"D"}};
    office.sql("UPDATE PianoConti SET PartIva = '123'");
    office.menu.values["CoGe.IvaCassaAttiva"] = "S";
    office.menu.values["CoGe.IvaPerCassaDa"] = "01/04/2026";
    const auto note = [](int number, const char* corrects) {
        return Invoice{.number = number,
                       .date = "10/04/2026"_date,
                       .type = "NC",
                       .fields = {{"NumDocOrig", corrects}, {"DataDocOrig", "15/03/2026"_date}},
                       .lines = {{10_cur}}};
    };
    office.book({plainInvoice(1), note(2, "1"), note(3, "99")});
    EXPECT_EQ(office.rows("SELECT IvaPerCassa FROM MovPnTes ORDER BY NumReg"),
              (Rows{"N", "N", "S"}));
}

} // namespace
} // namespace vatrel::testing
