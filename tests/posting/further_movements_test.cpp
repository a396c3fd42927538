#include "office.h"

namespace vatrel::testing {
namespace {

class FurtherMovements : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(FurtherMovements);

/// Fees of 1000.00, of which 200.00 are withheld, and so many per cent for the pension fund.
Invoice fees(Currency fund = {}) {
    Invoice invoice{.fields = {{"PercRitAcc", 20}},
                    .lines = {{1'000_cur, "22", accounts::services, {{"SoggRitAcc", "S"}}}}};
    if (!fund.isZero())
        invoice.expenses = {{"CAS", fund}};
    return invoice;
}

void chargeCommission(Office& office, const char* type) {
    office.menu.setPersonal("TersalCont", "FattCommerc", type);
    office.sql(R"(INSERT INTO "0_TersalTab"
                  VALUES (2.5, 'COM', '04', '01', '0001', '04', '01', '0002'))");
}

Rows further(Office& office, const std::string& fields = "Importo, C.Descrizione") {
    return office.entries(fields, "NumReg > 1");
}

// 1050.00 and 231.00 of VAT, less 50.00 given, 100.00 advanced, 1.00 allowed, 200.00 withheld.
TEST_P(FurtherMovements, TakeAllThatIsNotOwedOffTheCustomerInTheirOrder) {
    Office office{{"A"}, GetParam()};
    chargeCommission(office, "ft");
    Invoice invoice = fees();
    invoice.number = 15;
    invoice.payment = "CON";
    invoice.lines.push_back({50_cur, "22", accounts::sales, {{"Omaggio", "I"}}});
    invoice.fields = invoice.fields + Fields{{"PreDoc", "V"},
                                             {"Acconto", 100},
                                             {"Abbuono", 1},
                                             {"Peso", 90},
                                             {"CentroDiCosto", "NORD"}};
    office.book({invoice});

    EXPECT_EQ(further(office, "Importo, C.Descrizione, CentroDiCosto, IvaPerCassa"),
              (Rows{"2|1|D|Omaggi|50.00|Rossi S.p.A.||", "2|2|A|Rossi S.p.A.|50.00|Omaggi||N",
                    "3|1|D|Anticipi|100.00|Rossi S.p.A.||", "3|2|A|Rossi S.p.A.|100.00|Anticipi||N",
                    "4|1|D|Abbuoni|1.00|Rossi S.p.A.||", "4|2|A|Rossi S.p.A.|1.00|Abbuoni||N",
                    "5|1|D|Ritenute|200.00|Rossi S.p.A.||", "5|2|A|Rossi S.p.A.|200.00|Ritenute||N",
                    "6|1|D|Cassa|930.00|Rossi S.p.A.|NORD|", "6|2|A|Rossi S.p.A.|930.00|Cassa||N",
                    "7|1|D|Vendite|24.00|Prestazioni||", "7|2|A|Prestazioni|24.00|Vendite||"}));
    EXPECT_EQ(
        office.headers("Causale, Pagamento, DescrAgg"),
        (Rows{"FV|CON|", "OMA||", "ANT||", "ANT||", "RIT||", "INC||Incasso fatt.nV 15", "COM||"}));
    EXPECT_EQ(office.rows("SELECT DISTINCT DataReg, PreDoc, NumDoc, NumProt, AnnoFat, NumRifFat,"
                          " InValuta, Moneta, Cambio FROM MovPnTesFatt"),
              Rows{"15/03/2026|V|15|15|2026|15|N|Euro|1"});
    EXPECT_EQ(office.count("MovPnIvaFatt WHERE NumReg > 1"), 0);
}

TEST(FurtherMovementRows, TheCausalsPrincipalSideComesFirst) {
    const struct {
        const char* type;
        const char* side;
        Rows expected;
    } cases[]{
        {"FT", "A", {"2|1|A|Rossi S.p.A.|5.00", "2|2|D|Anticipi|5.00"}},
        {"FT", "", {"2|1|A|Rossi S.p.A.|5.00", "2|2|D|Anticipi|5.00"}},
        {"NC", "D", {"2|1|D|Rossi S.p.A.|5.00", "2|2|A|Anticipi|5.00"}},
        {"NC", "a", {"2|1|A|Anticipi|5.00", "2|2|D|Rossi S.p.A.|5.00"}},
    };
    for (const auto& [type, side, expected] : cases) {
        Office office;
        office.sql(concat("UPDATE Causali SET SegnoPrinc = '", side, "'"));
        office.book({plainInvoice(1, {{"FattDocumento", type}, {"Acconto", 5}})});
        EXPECT_EQ(further(office, "Importo"), expected) << type << side;
    }
}

TEST(FurtherMovementRows, OneWithoutItsAccountItsCausalOrAPositiveAmountIsLeftOut) {
    Office office;
    office.menu.values.erase("CauCon.ContoAbbPass");
    office.menu.values.erase("CauCon.CausOmaggi");
    office.menu.values.erase("CauCon.CausIncasso");
    office.book({{.payment = "CON",
                  .fields = {{"Acconto", -5}, {"Abbuono", 1}},
                  .lines = {{100_cur}, {10_cur, "22", accounts::sales, {{"Omaggio", "S"}}}}}});
    EXPECT_EQ(office.headers("Causale"), Rows{"FV"});
}

TEST(FurtherMovementRows, EachIsInTheCurrencyThatItsOwnCausalAsksFor) {
    for (const char* type : {"FT", "FE"}) {
        SCOPED_TRACE(type);
        Office office;
        chargeCommission(office, type);
        office.sql("UPDATE Causali SET InValuta = 'S' WHERE Causale = 'ANT'");
        office.book({{.type = type,
                      .payment = "CON",
                      .currency = "USD",
                      .rate = 1.25,
                      .fields = {{"Acconto", 100}},
                      .lines = {{1'000_cur, "E10"}}}});

        EXPECT_EQ(office.entries("ImportoMon, Importo, Cambio", "NumReg > 1 AND RigReg = 1"),
                  (Rows{"2|1|D|Anticipi|100.00|80.00|1.25", "3|1|D|Cassa|720.00|720.00|1",
                        "4|1|D|Vendite|20.00|20.00|1"}));
        EXPECT_EQ(office.rows("SELECT Moneta FROM MovPnTesFatt WHERE NumReg > 1 ORDER BY NumReg"),
                  (Rows{"USD", "Euro", "Euro"}));
    }
}

TEST(FurtherMovementRows, AFundOutsideTheTaxableIsHeldBackWithTheTax) {
    const struct {
        int tax;
        Currency fund;
        Rows expected;
    } cases[]{
        {20,
         4_cur,
         {"2|1|D|Ritenute|200.00|Rossi S.p.A.", "2|2|D|Cassa previdenza|40.00|Rossi S.p.A.",
          "2|3|A|Rossi S.p.A.|240.00|"}},
        {0,
         4_cur,
         {"2|1|D|Cassa previdenza|40.00|Rossi S.p.A.",
          "2|2|A|Rossi S.p.A.|40.00|Cassa previdenza"}},
        // A negative amount has no row, so it is not in the customer's either.
        {20, -4_cur, {"2|1|D|Ritenute|200.00|Rossi S.p.A.", "2|2|A|Rossi S.p.A.|200.00|Ritenute"}},
    };
    for (const auto& [tax, fund, expected] : cases) {
        Office office;
        office.menu.setPersonal("Tutti", "CassaPrevNoImpon", "S");
        Invoice invoice = fees(fund);
        invoice.fields = {{"PercRitAcc", tax}};
        office.book({invoice});
        EXPECT_EQ(further(office), expected);
    }
}

TEST(FurtherMovementRows, AFundWithoutItsAccountKeepsItsRow) {
    Office office;
    office.menu.setPersonal("Tutti", "CassaPrevNoImpon", "S");
    Invoice invoice = fees(4_cur);
    invoice.expenses[0].fields = accountFields({});
    office.book({invoice});
    EXPECT_EQ(further(office, "Importo"),
              (Rows{"2|1|D|Ritenute|200.00", "2|2|D||40.00", "2|3|A|Rossi S.p.A.|240.00"}));
}

TEST(FurtherMovementRows, WithholdingFallsBackAndWarnsOnceForTheWholeRun) {
    const std::string noCausal =
        "Manca la causale per la ritenuta d'acconto: usata quella per gli acconti clienti\r\n"
        "Si consiglia di correggere i movimenti delle ritenute d'acconto\r\n"
        "e di inserire la causale nella tabella causali comuni";
    const std::string noAccount =
        "Manca il conto per la ritenuta d'acconto: usata quella per gli acconti clienti\r\n"
        "Si consiglia di correggere i movimenti delle ritenute d'acconto\r\n"
        "e di inserire il conto nella tabella conti comuni";
    const struct {
        std::string causals;
        std::vector<std::string> unset;
        Rows booked;
        Rows messages;
    } cases[]{
        {"CausRit = 'OMA', PartGruppo = '01', PartMastro = '01', PartConto = '0001'",
         {},
         {"OMA|Cassa"}},
        {"CausRit = '', PartGruppo = '01', PartMastro = '01'", {}, {"RIT|Ritenute"}},
        {"CausRit = ''", {"CausRit"}, {"ANT|Ritenute"}, {noCausal}},
        {"CausRit = 'RIT'", {"MastroRitAccVen"}, {"RIT|Anticipi"}, {noAccount}},
        {"CausRit = ''", {"CausRit", "CausAnticipi", "ContoRitAccVen"}, {}, {noCausal, noAccount}},
    };
    for (const auto& [causals, unset, booked, messages] : cases) {
        SCOPED_TRACE(causals);
        Office office;
        office.sql("UPDATE Causali SET " + causals);
        for (const std::string& name : unset)
            office.menu.values.erase("CauCon." + name);
        office.add(fees());
        office.add(plainInvoice(2));
        post(office);

        EXPECT_EQ(office.rows("SELECT T.Causale, P.Descrizione FROM MovPnTesFatt T"
                              " JOIN MovPnDettFatt D ON D.NumReg = T.NumReg"
                              " JOIN PianoConti P ON P.Gruppo = GruppoPartita"
                              " AND P.Mastro = MastroPartita AND P.Conto = ContoPartita"
                              " WHERE D.Importo = 200 AND DareAvere = 'D'"),
                  booked);
        EXPECT_EQ(office.user.messages, messages);
        EXPECT_EQ(office.states(), (Rows{"C", "C"}));
    }
}

TEST(FurtherMovementRows, CollectionUsesThePaymentKindsAccountAndLeavesSplitVatOut) {
    Office office;
    office.sql("UPDATE PagTipi SET Gruppo = '02', Mastro = '04', Conto = '0001', Causale = 'OMA'");
    office.book({{.type = "PA", .payment = "CON", .lines = {{100_cur}}}});

    EXPECT_EQ(office.headers("Causale, DescrAgg"), (Rows{"PA|", "OMA|Incasso fatt.n 1"}));
    EXPECT_EQ(further(office, "Importo"),
              (Rows{"2|1|D|Anticipi|100.00", "2|2|A|Rossi S.p.A.|100.00"}));
}

// A retail sale books its VAT whole on the customer, who pays all of it.
TEST(FurtherMovementRows, CollectionOfARetailSaleUnderSplitPaymentTakesItAll) {
    Office office;
    office.sql("UPDATE PagTipi SET Gruppo = '02', Mastro = '04', Conto = '0001', Causale = 'OMA'");
    office.book(
        {{.type = "PA", .payment = "CON", .fields = {{"FattAccomp", "D"}}, .lines = {{100_cur}}}});
    EXPECT_EQ(further(office, "Importo"),
              (Rows{"2|1|D|Anticipi|122.00", "2|2|A|Rossi S.p.A.|122.00"}));
}

TEST(FurtherMovementRows, ACollectedInvoiceHasNoDueDate) {
    for (const auto& [mode, dueDates] : {std::pair{"D", 0}, {"A", 0}, {"N", 1}}) {
        Company company;
        setUpPosting(company, {.contFatt = mode, .dueDates = true});
        addInvoice(company, {.payment = "CON", .lines = {{100_cur}}});
        post(company);
        // Without movements nothing was collected, and the due date is the only trace of the debt.
        EXPECT_EQ(company.count("Scadenze"), dueDates) << mode;
    }
}

TEST(FurtherMovementRows, CommissionKeepsItsSidesAndNeedsItsTable) {
    Office office;
    chargeCommission(office, "NC");
    office.book({{.type = "NC", .lines = {{800_cur}, {200.20_cur, "E10"}}}, plainInvoice(2)});
    EXPECT_EQ(office.headers("Causale"), (Rows{"NC", "COM", "FV"}));
    EXPECT_EQ(office.entries("Importo", "NumReg = 2"),
              (Rows{"2|1|D|Vendite|25.01", "2|2|A|Prestazioni|25.01"}));

    office.sql(R"(DELETE FROM "0_TersalTab")");
    office.add({.number = 3, .type = "NC", .lines = {{100_cur}}});
    post(office);
    EXPECT_EQ(office.user.messages, Rows{"(contab. fatt.) Errori: (creaMovpnFatt) Err. n°3021 : "
                                         "La tabella dei diritti di commissione è vuota\r\n"
                                         "Rimaste bloccate per l'interruzione:\r\n"
                                         "La fattura 15/03/2026 rif.2026/3\r\n"
                                         "Cancellarne il blocco e rilanciare la contabilizzazione"
                                         " prima di modificarle: riprende da dove si è fermata\r\n"
                                         "Fatture contabilizzate: 0 su 1; non contabilizzate: 1"
                                         " (1 per l'interruzione)"});
}

} // namespace
} // namespace vatrel::testing
