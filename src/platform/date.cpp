#include "platform/date.h"

#include "platform/error.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace vatrel {
namespace {

namespace chrono = std::chrono;

constexpr int firstYear = 100;
constexpr int lastYear = 9999;
constexpr chrono::sys_days dayZero{chrono::year{1899} / 12 / 30};

constexpr int dayNumberOf(chrono::year_month_day day) {
    return static_cast<int>((chrono::sys_days{day} - dayZero).count());
}

constexpr int firstDay = dayNumberOf(chrono::year{firstYear} / 1 / 1);
constexpr int lastDay = dayNumberOf(chrono::year{lastYear} / 12 / 31);

/// The first day of the month that lies so many months after January of year 0.
Date startOfMonth(std::int64_t months) {
    const std::int64_t year = months / 12;
    if (year < firstYear || year > lastYear)
        throw overflowError();
    return *Date::tryFrom(1, static_cast<int>(months % 12) + 1, static_cast<int>(year));
}

Date monthsLater(Date date, std::int64_t months) {
    const Date start = startOfMonth(date.year() * 12 + date.month() - 1 + months);
    return std::min(start.addDays(date.day() - 1), FineMese(start));
}

/// The number in text[at, at + width), or -1 when those are not all digits.
int digitsAt(std::string_view text, std::size_t at, std::size_t width) {
    int number = 0;
    for (const char digit : text.substr(at, width)) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

/// Writes the number over the zeros that end at text[last].
void putDigits(std::string& text, std::size_t last, std::int64_t number) {
    for (; number > 0; number /= 10)
        text[last--] = static_cast<char>('0' + number % 10);
}

std::string clockText(chrono::seconds time) {
    const chrono::hh_mm_ss clock{time};
    std::string text = " 00:00:00";
    putDigits(text, 2, clock.hours().count() % 24);
    putDigits(text, 5, clock.minutes().count());
    putDigits(text, 8, clock.seconds().count());
    return text;
}

} // namespace

std::optional<Date> Date::tryFrom(int day, int month, int year) {
    if (year < firstYear || year > lastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const auto civil = chrono::year{year} / month / day;
    if (!civil.ok())
        return std::nullopt;
    return Date{}.addDays(dayNumberOf(civil));
}

std::optional<Date> Date::fromIso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    return tryFrom(digitsAt(text, 8, 2), digitsAt(text, 5, 2), digitsAt(text, 0, 4));
}

chrono::year_month_day Date::civil() const {
    return dayZero + chrono::days{dayNumber_};
}

int Date::day() const {
    return static_cast<int>(static_cast<unsigned>(civil().day()));
}

int Date::month() const {
    return static_cast<int>(static_cast<unsigned>(civil().month()));
}

int Date::year() const {
    return static_cast<int>(civil().year());
}

Date Date::addDays(int days) const {
    if (days < firstDay - dayNumber_ || days > lastDay - dayNumber_)
        throw overflowError();
    Date later = *this;
    later.dayNumber_ += days;
    return later;
}

Date Date::addMonths(int months) const {
    return monthsLater(*this, months);
}

Date Date::addYears(int years) const {
    return monthsLater(*this, std::int64_t{years} * 12);
}

std::string Date::text() const {
    std::string text = "00/00/0000";
    putDigits(text, 1, day());
    putDigits(text, 4, month());
    putDigits(text, 9, year());
    return text;
}

std::string Date::iso() const {
    std::string text = "0000-00-00";
    putDigits(text, 3, year());
    putDigits(text, 6, month());
    putDigits(text, 9, day());
    return text;
}

Date CreaData(int giorno, int mese, int anno) {
    return startOfMonth(std::int64_t{anno} * 12 + mese - 1)
        .addDays(std::max(giorno, firstDay - lastDay - 1) - 1);
}

Date FineMese(Date data) {
    const auto last = chrono::year{data.year()} / data.month() / chrono::last;
    return Date{}.addDays(dayNumberOf(last));
}

bool IsVuoto(std::optional<Date> data) {
    return !data || data->year() < primoAnnoDelCalendario;
}

Timestamp Timestamp::now() {
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    return {CreaData(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900),
            chrono::hours{local.tm_hour} + chrono::minutes{local.tm_min} +
                chrono::seconds{local.tm_sec}};
}

std::optional<Timestamp> Timestamp::fromIso(std::string_view text) {
    const auto date = Date::fromIso(text.substr(0, 10));
    if (!date)
        return std::nullopt;
    if (text.size() == 10)
        return Timestamp{*date};
    if (text.size() < 19 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;

    const int hours = digitsAt(text, 11, 2);
    const int minutes = digitsAt(text, 14, 2);
    const int seconds = digitsAt(text, 17, 2);
    if (std::min({hours, minutes, seconds}) < 0 || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return Timestamp{*date, chrono::seconds{(hours * 60 + minutes) * 60 + seconds}};
}

std::string Timestamp::text() const {
    return date.text() + clockText(time);
}

std::string Timestamp::iso() const {
    return date.iso() + clockText(time);
}

} // namespace vatrel
