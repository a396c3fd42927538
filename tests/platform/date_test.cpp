#include "support/basics.h"

#include <gtest/gtest.h>

#include <climits>

namespace vatrel::testing {
namespace {

TEST(Date, FollowsTheCalendar) {
    EXPECT_EQ("31/01/2024"_date.addMonths(1), "29/02/2024"_date);
    EXPECT_EQ("31/03/2026"_date.addMonths(-4), "30/11/2025"_date);
    EXPECT_EQ("29/02/2024"_date.addYears(1), "28/02/2025"_date);
    EXPECT_EQ("28/02/1900"_date.addDays(1), "01/03/1900"_date);
    EXPECT_EQ(FineMese("10/12/9999"_date), "31/12/9999"_date);
    EXPECT_EQ(CreaData(31, 4, 2026), "01/05/2026"_date);
    EXPECT_EQ(CreaData(0, 15, 2026), "28/02/2027"_date);
}

TEST(Date, RunsFromTheYear100To9999) {
    const Date first = CreaData(1, 1, 100);
    EXPECT_EQ(first.dayNumber(), -657434);
    EXPECT_EQ(first.iso(), "0100-01-01");
    EXPECT_EQ(errorOf([&] { first.addDays(-1); }), errors::overflow);
    EXPECT_EQ(errorOf([&] { first.addYears(INT_MAX); }), errors::overflow);
    EXPECT_EQ(errorOf([] { CreaData(32, 12, 9999); }), errors::overflow);
    EXPECT_EQ(errorOf([] { CreaData(INT_MIN, 12, 9999); }), errors::overflow);
}

// The suite's stand-ins for "no date" and every other day before the calendar are one rule.
TEST(Date, TheDaysBeforeTheCalendarAreNoDate) {
    for (const Date date :
         {"01/01/0100"_date, "30/12/1899"_date, "31/12/1899"_date, "01/01/1850"_date}) {
        EXPECT_TRUE(IsVuoto(date)) << date.text();
        EXPECT_EQ(Value{date}.date(), std::nullopt);
    }
    for (const Date date : {"01/01/1900"_date, "31/12/9999"_date}) {
        EXPECT_FALSE(IsVuoto(date)) << date.text();
        EXPECT_EQ(Value{date}.date(), date);
    }
}

TEST(Timestamp, ReadsBackFromItsStoredForm) {
    EXPECT_EQ(Timestamp::fromIso("2026-03-09 07:05:59.25")->iso(), "2026-03-09 07:05:59");
    EXPECT_EQ(Timestamp::fromIso("2026-02-30 07:05:59"), std::nullopt);
    EXPECT_EQ(Timestamp::fromIso("2026-03-09 24:00:00"), std::nullopt);
}

} // namespace
} // namespace vatrel::testing
