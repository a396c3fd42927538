#include "services/company_settings.h"
#include "services/currencies.h"
#include "support/company.h"

namespace vatrel::testing {
namespace {

const CambioValuta dollars{"USD", 1.07, "/"};
const CambioValuta pounds{"GBP", 1.2, "*"};

TEST(Conversion, GivesLireEuroAndTheDocumentsCurrency) {
    using enum ModoConversione;
    const struct {
        const char* what;
        double amount;
        CambioValuta currency;
        OpzioniConversione options;
        ImportiConvertiti expected;
    } cases[] = {
        {"Lire ignore the rate given", 1000, {"l.", 5, "*"}, {}, {1000, 0.52, 1000}},
        {"Lire recalculated", 1000, {"L."}, {.piRicalcola = true}, {1007, 0.52, 1007}},
        {"Euro pass unrounded", 10.005, {}, {}, {19372, 10.005, 10.005}},
        {"Euro recalculated", 10.005, {"EURO", 5, "/"}, {.piRicalcola = true}, {19372, 10, 10}},
        {"Lire from the unrounded Euro", 100, dollars, {}, {180960, 93.46, 100}},
        {"Lire from the rounded Euro", 100, dollars, {.piRicalcola = true}, {180964, 93.46, 100}},
        {"four decimals", 100, dollars, {.euro = {.decimali = 4}}, {180960, 93.4579, 100}},
        {"Euro from the rounded Lire",
         100,
         dollars,
         {.modo = DaDocumentoViaLire, .euro = {.decimali = 4}, .piRicalcola = true},
         {180960, 93.458, 100}},
        {"a rate that multiplies", -100, pounds, {}, {-232352, -120, -100}},
        {"a zero divisor", 100, {"USD", 0, "/"}, {}, {193627, 100, 100}},
        {"no rate to multiply by", 100, {"USD", {}, "*"}, {}, {0, 0, 100}},
        {"out of Euro", 100, dollars, {.modo = DaContoInEuro}, {193627, 100, 107}},
        {"out of Euro, no rate",
         100,
         {"USD", {}, "/"},
         {.modo = DaContoInEuro},
         {193627, 100, 100}},
        {"out of Lire", 193627, pounds, {.modo = DaContoInLire}, {193627, 100, 83.33}},
    };
    Company company;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = ConvertiValuta(company.context, c.amount, c.currency, c.options);
        EXPECT_DOUBLE_EQ(result.lire, c.expected.lire);
        EXPECT_DOUBLE_EQ(result.euro, c.expected.euro);
        EXPECT_DOUBLE_EQ(result.moneta, c.expected.moneta);
    }
}

class Currencies : public OnBothEngines {
protected:
    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(Currencies);

TEST_P(Currencies, AnyCompanyCurrencyButTheLiraCountsAsEuro) {
    company.db().EseguiSql("UPDATE Monete SET NumDec = 3 WHERE Moneta = 'Euro'");
    const struct {
        const char* moneta;
        const char* codEuro;
        int decimals;
        Currency hundredDollars;
    } cases[] = {
        {"Euro", "", 3, 93.458_cur},
        {"l.", "", 0, 180'960_cur},
        {"CHF", "", 3, 93.458_cur},
        {"EUR", "EUR", 2, 93.46_cur}, // no row in Monete
    };
    for (const auto& c : cases) {
        company.menu.values["Ditta.Moneta"] = c.moneta;
        company.menu.values["Ditta.CodEuro"] = c.codEuro;
        CaricaParametriDitta(company.context);
        EXPECT_EQ(company.context.giDecMonetaDitta, c.decimals) << c.moneta;
        EXPECT_EQ(ConvertiInMonetaConto(company.context, 100_cur, dollars), c.hundredDollars)
            << c.moneta;
    }
    const Currency large = 900'000'000'000'000.0001_cur;
    EXPECT_EQ(ConvertiInMonetaConto(company.context, large, {"eur"}), large);
}

TEST_P(Currencies, BandsRoundByTheAmountAndAreReadOnce) {
    const auto band = [&](const char* table, int limit, int step, const char* mode) {
        company.insert(table, {{"FinoA", limit}, {"ValArrot", step}, {"TipoArrot", mode}});
    };
    band("ArrotEuro", 900, 100, "I");
    band("ArrotEuro", 100, 7, "T");
    band("ArrotEuro", 500, 50, "S");
    for (const auto& [amount, expected] :
         {std::pair{100.0, 98.0}, {100.01, 150.0}, {999.0, 900.0}, {-50.0, -49.0}})
        EXPECT_DOUBLE_EQ(ArrotondaValuta(company.context, amount, TipoFasce::Euro), expected);
    EXPECT_DOUBLE_EQ(ConvertiInEuro(company.context, 100, pounds, {.fasce = true}), 150);

    EXPECT_DOUBLE_EQ(ArrotondaValuta(company.context, 1234.5, TipoFasce::Lire), 1235);
    band("ArrotLire", 5000, 100, "S");
    EXPECT_DOUBLE_EQ(ArrotondaValuta(company.context, 1234.5, TipoFasce::Lire), 1235);
    EXPECT_DOUBLE_EQ(ArrotondaValuta(company.anotherDesk()->context, 1234.5, TipoFasce::Lire),
                     1300);
    band("ArrotLire", 0, 0, "Nessuno");
    EXPECT_DOUBLE_EQ(ArrotondaValuta(company.anotherDesk()->context, 1234.5, TipoFasce::Lire),
                     1235);
}

} // namespace
} // namespace vatrel::testing
