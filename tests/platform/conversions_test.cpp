#include "platform/conversions.h"
#include "support/basics.h"

#include <gtest/gtest.h>

namespace vatrel::testing {
namespace {

TEST(Conversions, ReadNumbersAsItaliansWriteThem) {
    const std::pair<const char*, Currency> cases[] = {
        {"", 0_cur},
        {"  ", 0_cur},
        {"1234,5", 1234.5_cur},
        {"1.234", 1234_cur},
        {"1.234,50", 1234.5_cur},
        {"-1.234.567", -1'234'567_cur},
        {"1.07", 1.07_cur},
        {"12.50", 12.5_cur},
        {"0.125", 0.125_cur},
        {"1234.567", 1234.567_cur},
        {"+5", 5_cur},
        {" + 5 ", 5_cur},
        {"007", 7_cur},
        {",5", 0.5_cur},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(InValuta(text), expected) << text;
        EXPECT_EQ(InDoppio(text), expected.toDouble()) << text;
    }
    for (const char* text : {"x", "-", ",", "1,2,3", "1.2.3", "12.34,5", "1e5", "1 2", "nan"}) {
        EXPECT_EQ(errorOf([&] { InDoppio(text); }), errors::typeMismatch) << text;
        EXPECT_EQ(ProvaInLong(text), std::nullopt) << text;
    }
}

TEST(Conversions, RoundAmountsHalvesToEvenAndRefuseWhatDoesNotFit) {
    EXPECT_EQ(InValuta("0,00025"), 0.0002_cur);
    EXPECT_EQ(InValuta("-0,00035"), -0.0004_cur);
    EXPECT_EQ(InValuta("2,000050001"), 2.0001_cur);
    EXPECT_EQ(InValuta("922337203685477,5807"), 922'337'203'685'477.5807_cur);

    EXPECT_EQ(errorOf([] { InIntero("32768"); }), errors::overflow);
    EXPECT_EQ(errorOf([] { InLong("2147483648"); }), errors::overflow);
    EXPECT_EQ(errorOf([] { InValuta("922337203685477,5808"); }), errors::overflow);
    EXPECT_EQ(errorOf([] { InDoppio(std::string(400, '9')); }), errors::overflow);
}

TEST(Conversions, AWholeNumberTakesNoFraction) {
    EXPECT_EQ(InLong("7,00"), 7);
    EXPECT_EQ(InIntero("-2026.0"), -2026);
    for (const char* text : {"7,5", "2026,4", "-3,5", "1,00001", "0.5"}) {
        EXPECT_EQ(errorOf([&] { InIntero(text); }), errors::typeMismatch) << text;
        EXPECT_EQ(ProvaInLong(text), std::nullopt) << text;
    }
}

TEST(Conversions, ReadDatesDayFirst) {
    for (const char* text : {"3/4/2026", "03-04-2026", "3.04.2026", "03/04/26", " 03042026 "})
        EXPECT_EQ(InData(text), CreaData(3, 4, 2026)) << text;
    EXPECT_EQ(InData("31/12/99"), CreaData(31, 12, 1999));
    EXPECT_EQ(InData("01/01/0100"), CreaData(1, 1, 100)); // the suite's own "no date"
    EXPECT_EQ(InData(" "), std::nullopt);
    for (const char* text : {"31/04/2026", "2026-04-03", "3/4", "3/4-2026", "3/4/", "0/1/2026", "x",
                             "30/04/202", "30/04/2"})
        EXPECT_EQ(errorOf([&] { InData(text); }), errors::typeMismatch) << text;
}

TEST(Conversions, WriteNumbersWithAComma) {
    EXPECT_EQ(concat(1936.27, " ", -0.05_cur, " ", 1200_cur, " ", -0.0), "1936,27 -0,05 1200 0");
    EXPECT_EQ(FormattaNumero(-1'234'567.005_cur, 2), "-1.234.567,01");
    EXPECT_EQ(FormattaNumero(-123), "-123");
}

TEST(Value, EmptyMeansNoValueNotZero) {
    for (const Value& value : {Value{}, Value{" "}, Value{Date{}}})
        EXPECT_TRUE(IsVuoto(value));
    for (const Value& value : {Value{0}, Value{"0"}, Value{0_cur}})
        EXPECT_FALSE(IsVuoto(value));
    EXPECT_EQ(errorOf([] { Value{"03/04/2026"_date}.amount(); }), errors::typeMismatch);
    EXPECT_EQ(errorOf([] { Value{46'000}.date(); }), errors::typeMismatch);
}

TEST(ValoreSql, ConvertsByTypeAndQuotes) {
    EXPECT_EQ(ValoreSql("d'Or' OR '1", TipoValore::Testo), "'d''Or'' OR ''1'");
    EXPECT_EQ(ValoreSql("", TipoValore::Testo), "''");
    EXPECT_EQ(ValoreSql("1.234,5", TipoValore::Valuta), "1234.5");
    EXPECT_EQ(ValoreSql("3/4/26", TipoValore::Data), "'2026-04-03'");
    EXPECT_EQ(ValoreSql(" ", TipoValore::Long), "NULL");
    EXPECT_EQ(errorOf([] { ValoreSql("1 OR 1=1", TipoValore::Long); }), errors::typeMismatch);
}

} // namespace
} // namespace vatrel::testing
