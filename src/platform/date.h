#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// A day from 01/01/100 to 31/12/9999; arithmetic that leaves the range raises error 6.
/// "No date" is an empty std::optional<Date>, which sorts before every date.
class Date {
public:
    /// Day 0 of the suite's calendar, 30/12/1899.
    constexpr Date() = default;

    /// The day, if the calendar has it.
    static std::optional<Date> tryFrom(int day, int month, int year);

    /// From "yyyy-mm-dd", the form in which dates are stored.
    static std::optional<Date> fromIso(std::string_view text);

    int day() const;
    int month() const;
    int year() const;

    /// Days since 30/12/1899.
    constexpr int dayNumber() const { return dayNumber_; }

    Date addDays(int days) const;
    /// A day that the month reached does not have becomes its last day.
    Date addMonths(int months) const;
    Date addYears(int years) const;

    /// "dd/mm/yyyy", as the user reads it.
    std::string text() const;
    std::string iso() const;

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr std::strong_ordering operator<=>(Date, Date) = default;

private:
    std::chrono::year_month_day civil() const;

    int dayNumber_ = 0;
};

/// A day or month beyond its range carries over: 31 April is 1 May, month 13 is next January.
Date CreaData(int giorno, int mese, int anno);

/// The last day of the date's month.
Date FineMese(Date data);

/// The first year of the suite's calendar. The days before it stand for "no date": programs of the
/// suite store 30/12/1899 (day 0) or 01/01/100 for none, and no book-keeping date comes before it.
inline constexpr int primoAnnoDelCalendario = 1900;

/// No date, or a day before the calendar's first year, which stands for none: the one rule by which
/// every reader, the journal's check among them, tells a date from its absence.
bool IsVuoto(std::optional<Date> data);

/// A date with its time of day.
struct Timestamp {
    Date date;
    std::chrono::seconds time{};

    /// The local time.
    static Timestamp now();

    /// From "yyyy-mm-dd", with or without " hh:mm:ss"; fractions of a second are dropped.
    static std::optional<Timestamp> fromIso(std::string_view text);

    std::string text() const;
    std::string iso() const;

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

} // namespace vatrel
