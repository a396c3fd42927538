#include "footer_fixture.h"

namespace vatrel::testing {
namespace {

Invoice stamped(Currency value, const char* vat, const char* payment = "RD",
                const char* type = "FT", const char* currency = "Euro") {
    return {.type = type,
            .payment = payment,
            .currency = currency,
            .fields = {{"Bolli", "S"}},
            .lines = {{value, vat}}};
}

/// 1220 in two bills, with a collection charge on each.
Invoice withCollectionCharge(Currency percentage, const char* vat = "E15") {
    Invoice invoice = stamped(1000_cur, "22", "TR2");
    invoice.expenses = {{"INC", percentage, vat}};
    return invoice;
}

class Stamps : public ::testing::Test, public InvoicingCompany {};

TEST_F(Stamps, OnTheExemptValueAndOnEachInstalment) {
    addStampTable(*this);
    const struct {
        const char* name;
        Invoice invoice;
        Currency stamps;
    } cases[] = {
        {"above the threshold", stamped(77.48_cur, "E10"), 2_cur},
        {"at the threshold", stamped(77.47_cur, "E10"), 0_cur},
        {"an exemption that does not count", stamped(500_cur, "E15"), 0_cur},
        {"a credit note has none on instalments", stamped(500_cur, "E10", "RB3", "NC"), -2_cur},
        {"Lire", stamped(150'001_cur, "E10", "RD", "FT", "L."), 2500_cur},
        {"Lire, at the threshold", stamped(150'000_cur, "E10", "RD", "FT", "L."), 0_cur},
        {"a foreign currency", stamped(500_cur, "E10", "RB3", "FT", "USD"), 0_cur},
        {"98 and its stamp fit 100", stamped(294_cur, "E15", "RB3"), 6_cur},
        {"99 and its stamp do not", stamped(297_cur, "E15", "RB3"), 9_cur},
        {"the instalments include the exempt stamp", stamped(293_cur, "E10", "RB3"), 11_cur},
        {"the last band", stamped(3000_cur, "E15", "RB3"), 15_cur},
        {"12 per thousand of 610, rounded up", stamped(1000_cur, "22", "TR2"), 14.80_cur},
        {"a bill pays at least the second band", stamped(100_cur, "22", "TR2"), 4_cur},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Piede piede = footer(c.invoice);
        EXPECT_EQ(piede.odTotBolli, c.stamps);
        EXPECT_EQ(piede.odTotPagare, c.invoice.lines[0].value + piede.odTotIva + c.stamps);
        EXPECT_TRUE(piede.odSpeseScad.empty());
    }
}

TEST_F(Stamps, AnEmptyBandLimitIsNoLimitAndTheLastBandTakesTheRest) {
    addStampTable(*this, {{"Sca5BolRB", 600}});
    EXPECT_EQ(footer(stamped(3000_cur, "E15", "RB3")).odTotBolli, 15_cur);
    db().EseguiSql("UPDATE TaBolli SET Sca3BolRB = NULL");
    EXPECT_EQ(footer(stamped(3000_cur, "E15", "RB3")).odTotBolli, 9_cur);
}

TEST_F(Stamps, WhoAsksForThem) {
    addStampTable(*this);
    Invoice invoice = stamped(500_cur, "E10", "RB3");
    EXPECT_EQ(footer(invoice, {.pvAddBolli = false}).odTotBolli, 0_cur);
    EXPECT_EQ(footer(invoice, {.pbCalcRitAcc = true}).odTotBolli, 0_cur);
    invoice.fields.clear();
    EXPECT_EQ(footer(invoice).odTotBolli, 0_cur);
    EXPECT_EQ(footer(invoice, {.pvAddBolli = true}).odTotBolli, 14_cur);
    menu.values["Fat.Onlus"] = "S";
    EXPECT_EQ(footer(invoice, {.pvAddBolli = true}).odTotBolli, 12_cur);
}

TEST_F(Stamps, AreBookedOnTheirOwnCodeWithoutVat) {
    addStampTable(*this);
    const Piede exempt = footer(stamped(100_cur, "E10"));
    EXPECT_EQ(entries(exempt, "E15"), Rows{"04-02-0004 2 0"});
    EXPECT_TRUE(exempt.ogIve.ogIva("E15").obIvaBolli);
    EXPECT_EQ(exempt.odTotEsente, 102_cur);

    db().EseguiSql("UPDATE TaBolli SET CodEseBollo = '22'");
    const Piede taxed = footer(stamped(100_cur, "22", "TR2"));
    EXPECT_EQ(vatLines(taxed), Rows{"22 104 22"});
    EXPECT_FALSE(taxed.obBolliEsenti);
    EXPECT_EQ(taxed.odTotImponibile, 100_cur);
}

class CollectionCharges : public Stamps {};

TEST_F(CollectionCharges, ReplaceTheStampOnBills) {
    addStampTable(*this);
    Invoice invoice = withCollectionCharge(1.5_cur, "E10");
    const Piede piede = footer(invoice);
    EXPECT_EQ(piede.odSpeseScad, (std::vector{9.15, 9.15}));
    EXPECT_EQ(entries(piede, "E10"), Rows{"04-02-0003 18,3 0"});
    EXPECT_EQ(piede.odTotPagare, 1238.30_cur);
    EXPECT_EQ(piede.odTotSpese, 0_cur);

    // Bank receipts pass the row over, and pay the stamps of their band.
    invoice.payment = "RB3";
    EXPECT_EQ(vatLines(footer(invoice)), (Rows{"22 1000 220", "E15 12 0"}));
}

TEST_F(CollectionCharges, AreRoundedAndLimitedByTheirExpenseCode) {
    db().EseguiSql("UPDATE Spese SET SoggScontoPagam = 'S', ImportoLire = 0.5, ImportoMin = 3, "
                   "ImportoMax = 20 WHERE Spesa = 'INC'");
    EXPECT_EQ(footer(withCollectionCharge(1.5_cur)).odTotBolli, 19_cur);
    EXPECT_EQ(footer(withCollectionCharge(0.1_cur)).odTotBolli, 6_cur);
    EXPECT_EQ(footer(withCollectionCharge(9_cur)).odTotBolli, 40_cur);
}

TEST_F(CollectionCharges, WithoutAStampTableTheirOwnVatCodeDescribesTheLine) {
    const Piede exempt = footer(withCollectionCharge(1_cur, "E10"));
    EXPECT_EQ(exempt.ogIve.ogIva("E10").osDescrizione, "IVA E10");
    EXPECT_EQ(exempt.odTotEsente, 12.20_cur);

    const Piede taxed = footer(withCollectionCharge(1_cur, "10"));
    EXPECT_EQ(taxed.ogIve.ogIva("10").odAliquota, 10_cur);
    EXPECT_FALSE(taxed.obBolliEsenti);
}

TEST_F(CollectionCharges, ASingleChargeOfZeroIsNone) {
    db().EseguiSql("UPDATE Pagamenti SET NumScad = 1 WHERE Pagamento = 'TR2'");
    EXPECT_TRUE(footer(withCollectionCharge(0_cur)).odSpeseScad.empty());
}

TEST_F(CollectionCharges, NeedACustomerAndASoundTermAndAreNeverLostToAFailure) {
    Invoice stranger = withCollectionCharge(1_cur);
    stranger.customer = {"01", "03", "9999"};
    EXPECT_EQ(footer(stranger).odTotBolli, 0_cur);

    db().EseguiSql("UPDATE Pagamenti SET NumScad = 13 WHERE Pagamento = 'TR2'");
    EXPECT_EQ(footer(withCollectionCharge(1_cur)).odTotBolli, 0_cur);

    watcher = failOnStatement("FROM Pagamenti");
    EXPECT_THAT(attempt(withCollectionCharge(1_cur)).osErrori,
                ::testing::HasSubstr("(Calcolo Bolli)"));
}

} // namespace
} // namespace vatrel::testing
