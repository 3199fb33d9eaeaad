// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/cell_dates.h"

#include "numtext/double_text.h"

#include <cmath>
#include <cstdio>

namespace zenovar::keys::spreadsheet {

namespace {

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts a year from March, so the leap day falls at its end: January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of that March-based year: (153 * mp + 2) / 5 gives the days before month mp, e.g. April
    // (mp 1) gives 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0; 2024-01-05 gives 19727, and 19727 - kEpoch = 45296.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    long long year;
    unsigned month, day;
};

// Inverse of DaysFromCivil: a day count from 1970-01-01 back to year, month and day.
Civil CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted in the March-based year before, so they move to the next
    // civil year.
    return {static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d};
}

// 1899-12-30, the spreadsheets' day 0, from 1970-01-01.
constexpr long long kEpoch = -25569;
// Day numbers beyond about the year 9999 either way are not dates a cell holds.
constexpr double kMaxDays = 3'000'000;

// Reads `count` digits at the front of `text` into `value`.
bool Digits(std::string_view& text, std::size_t count, unsigned& value) {
    // Needs exactly `count` digits; on failure `value` may hold a partial number and `text` is
    // unchanged.
    if (text.size() < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    text.remove_prefix(count);
    return true;
}

bool Skip(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// A decimal number at the front of `text` (digits, maybe a fraction).
bool Decimal(std::string_view& text, double& value) {
    const std::optional<DoubleRead> read = ReadDouble(text, DoubleForm::Fixed);
    // A negative number is refused; seconds and duration parts are never signed.
    if (!read || read->value < 0) return false;
    value = read->value;
    text.remove_prefix(read->length);
    return true;
}

}  // namespace

// Reads [-]YYYY-MM-DD with four to six year digits, then an optional Thh:mm[:ss[.fraction]].
std::optional<double> DayNumberOfDate(std::string_view iso) {
    bool negative = Skip(iso, '-');
    std::size_t yearDigits = 0;
    while (yearDigits < iso.size() && yearDigits < 6 && iso[yearDigits] >= '0' &&
           iso[yearDigits] <= '9') {
        ++yearDigits;
    }
    unsigned year = 0, month = 0, day = 0;
    if (yearDigits < 4 || !Digits(iso, yearDigits, year) || !Skip(iso, '-') ||
        !Digits(iso, 2, month) || !Skip(iso, '-') || !Digits(iso, 2, day)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const long long y = negative ? -static_cast<long long>(year) : year;
    double days = static_cast<double>(DaysFromCivil(y, month, day) - kEpoch);
    if (Skip(iso, 'T')) {
        unsigned hours = 0, minutes = 0;
        double seconds = 0;
        if (!Digits(iso, 2, hours) || !Skip(iso, ':') || !Digits(iso, 2, minutes)) {
            return std::nullopt;
        }
        if (Skip(iso, ':') && !Decimal(iso, seconds)) return std::nullopt;
        // 24 hours and seconds below 61 still pass; the time is added as a fraction of a day, so
        // 12:00 adds 0.5.
        if (hours > 24 || minutes > 59 || seconds >= 61) return std::nullopt;
        days += (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
    }
    // A zone: Calc and Excel keep local times; the suffix is left aside.
    if (!iso.empty() && iso.front() != 'Z' && iso.front() != '+' && iso.front() != '-') {
        return std::nullopt;
    }
    return days;
}

// Sums days, hours, minutes and seconds in seconds: "-P1DT6H" gives 86400 + 21600 = 108000
// seconds, 1.25 days, then negated.
std::optional<double> DaysOfDuration(std::string_view iso) {
    const bool negative = Skip(iso, '-');
    if (!Skip(iso, 'P')) return std::nullopt;
    double seconds = 0;
    bool inTime = false, any = false;
    while (!iso.empty()) {
        // T is taken once; a second one fails in Decimal.
        if (!inTime && Skip(iso, 'T')) {
            inTime = true;
            continue;
        }
        double value = 0;
        // Each number needs a unit letter after it; "P1" fails here.
        if (!Decimal(iso, value) || iso.empty()) return std::nullopt;
        const char unit = iso.front();
        iso.remove_prefix(1);
        any = true;
        if (!inTime && unit == 'D') {
            seconds += value * 86400;
        } else if (inTime && unit == 'H') {
            seconds += value * 3600;
        } else if (inTime && unit == 'M') {
            seconds += value * 60;
        } else if (inTime && unit == 'S') {
            seconds += value;
        } else {
            return std::nullopt;  // years and months have no fixed length
        }
    }
    // "P" or "PT" with no part is refused.
    if (!any) return std::nullopt;
    const double days = seconds / 86400;
    return negative ? -days : days;
}

// Rounds to whole seconds; a non-finite value or one beyond kMaxDays gives an empty string.
std::string DateOfDayNumber(double days) {
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays) return {};
    const auto totalSeconds = static_cast<long long>(std::llround(days * 86400));
    // Division truncates toward zero, so -0.25 gives day 0 and second -21600; the step below makes
    // it day -1 at 64800 seconds, 1899-12-29T18:00:00.
    long long day = totalSeconds / 86400, second = totalSeconds % 86400;
    if (second < 0) {
        second += 86400;
        --day;
    }
    const Civil civil = CivilFromDays(day + kEpoch);
    char buffer[48];
    int length =
        std::snprintf(buffer, sizeof buffer, "%s%04lld-%02u-%02u", civil.year < 0 ? "-" : "",
                      civil.year < 0 ? -civil.year : civil.year, civil.month, civil.day);
    // Midnight writes the date alone; 45296.5 splits into day 45296 and 43200 seconds,
    // "2024-01-05T12:00:00".
    if (second != 0) {
        length +=
            std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                          "T%02lld:%02lld:%02lld", second / 3600, second / 60 % 60, second % 60);
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Rounds to milliseconds and never folds hours into days: 1.25 gives "PT30H00M00S".
std::string DurationOfDays(double days) {
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays) return {};
    const bool negative = days < 0;
    // 0.5208333333 days give 44999999.997 ms, rounded to 45000000: 12 h 30 min 0 s.
    const auto milliseconds = static_cast<long long>(std::llround(std::fabs(days) * 86'400'000));
    const long long seconds = milliseconds / 1000, fraction = milliseconds % 1000;
    char buffer[64];
    int length =
        std::snprintf(buffer, sizeof buffer, "%sPT%02lldH%02lldM%02lld", negative ? "-" : "",
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (fraction != 0) {
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                                ".%03lld", fraction);
        while (buffer[length - 1] == '0') --length;
    }
    buffer[length++] = 'S';
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace zenovar::keys::spreadsheet
