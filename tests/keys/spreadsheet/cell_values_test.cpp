// SPDX-License-Identifier: MIT
// The values of cells: numbers as the shortest decimal that gives back their double, dates and
// times between ISO texts and day numbers, the kinds Excel's number formats show, OOXML's escapes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "keys/spreadsheet/cell_dates.h"
#include "keys/spreadsheet/number_format_kind.h"
#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/xlsx_reader.h"

namespace zenovar::keys::spreadsheet {
namespace {

TEST(ShortestDecimal, GivesBackTheDouble) {
    const struct {
        double value;
        char mark;
        const char* text;
    } cases[] = {
        {0.1, ',', "0,1"},
        {12.5, '.', "12.5"},
        {30, ',', "30"},
        {-0.0, ',', "-0"},
        {0.1 + 0.2, ',', "0,30000000000000004"},
        {1e-05, ',', "1E-05"},
        {8.8e-10, ',', "8,8E-10"},
        {1e21, '.', "1E+21"},
        {123456789, ',', "123456789"},
        {6530000, ',', "6530000"},
        {1.7976931348623157e308, '.', "1.7976931348623157E+308"},
        {5e-324, '.', "5E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = ShortestDecimal(c.value, c.mark);
        EXPECT_EQ(text, c.text);
        // StoredDouble accepts only '.' as the mark (the "12,5" case below gives no value), so
        // commas are turned back into dots before reading back.
        std::string dotted = text;
        for (char& ch : dotted) ch = ch == ',' ? '.' : ch;
        const std::optional<double> back = StoredDouble(dotted);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.value);
    }
    // Infinity and NaN have no decimal form and give an empty text.
    EXPECT_EQ(ShortestDecimal(std::numeric_limits<double>::infinity(), ','), "");
    EXPECT_EQ(ShortestDecimal(std::nan(""), ','), "");
}

// StoredDouble reads numbers as files store them: surrounding spaces, a leading plus and an E
// exponent are allowed. A comma mark, a value beyond double range, inf, nan, hexadecimal and
// trailing characters all give no value, as does the empty text.
TEST(ShortestDecimal, StoredTexts) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},
        {"1.0E-3", 0.001},
        {" 30 ", 30},
        {"+2", 2},
        {"0.520833333333333", 0.520833333333333},
        {"-0", -0.0},
        {"", std::nullopt},
        {"12,5", std::nullopt},
        {"1e400", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoredDouble(c.text), c.value);
    }
}

// Day numbers count from 1899-12-30 as day 0, with a fraction for the time of day:
// 2024-01-05T12:00:00 is 45296.5, and 06:00 is a quarter day. 1900-03-01 at 61 shows the count
// runs over real calendar days, with no 29 February 1900. Fractional seconds and a Z are read but
// not written back, and dates before day 0 go negative.
TEST(CellDates, DayNumbersBothWays) {
    const struct {
        const char* iso;
        double days;
        const char* written;
    } cases[] = {
        {"2024-01-05", 45296, "2024-01-05"},
        {"1899-12-30", 0, "1899-12-30"},
        {"1900-03-01", 61, "1900-03-01"},
        {"2024-01-05T12:00:00", 45296.5, "2024-01-05T12:00:00"},
        {"2024-01-05T06:00:00.000Z", 45296.25, "2024-01-05T06:00:00"},
        {"1800-01-01", -36522, "1800-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(DayNumberOfDate(c.iso), c.days);
        EXPECT_EQ(DateOfDayNumber(c.days), c.written);
    }
    // Only the strict form is read: a four-digit year, a two-digit month and day, a valid month,
    // and, when present, a complete time part with nothing after it.
    for (const char* wrong :
         {"5 января", "2024-13-01", "2024-1-5", "24-01-05", "2024-01-05T1", "2024-01-05x"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(DayNumberOfDate(wrong), std::nullopt);
    }
    // A day number that is NaN or far beyond any calendar date writes as an empty text.
    EXPECT_EQ(DateOfDayNumber(std::nan("")), "");
    EXPECT_EQ(DateOfDayNumber(1e300), "");
}

// Durations are read as ISO 8601 texts and written back in hours, minutes and seconds, the hours
// unbounded: one day and six hours becomes PT30H00M00S. A minus sign before P negates, and
// fractional seconds keep their fraction. EXPECT_DOUBLE_EQ is used because 12.5 hours is no exact
// binary fraction of a day.
TEST(CellDates, DurationsBothWays) {
    const struct {
        const char* iso;
        double days;
        const char* written;
    } cases[] = {
        {"PT12H30M00S", 0.5208333333333334, "PT12H30M00S"},
        {"PT36H", 1.5, "PT36H00M00S"},
        {"P1DT6H", 1.25, "PT30H00M00S"},
        {"-PT6H", -0.25, "-PT06H00M00S"},
        {"PT0.5S", 0.5 / 86400, "PT00H00M00.5S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        const std::optional<double> days = DaysOfDuration(c.iso);
        ASSERT_TRUE(days);
        EXPECT_DOUBLE_EQ(*days, c.days);
        EXPECT_EQ(DurationOfDays(c.days), c.written);
    }
    // Clock times, year components, a bare PT, non-numeric amounts and a missing P give no value.
    for (const char* wrong : {"12:30", "P1Y", "PT", "PTxH", "T12H"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(DaysOfDuration(wrong), std::nullopt);
    }
}

// Built-in ids map to kinds by a fixed table: 5 and 44 give Currency, 9 and 10 Percentage, 14, 22
// and 31 Date, 18 and 46 Time. The other listed ids, 164 among them, give Number.
TEST(NumberFormatKind, BuiltInFormats) {
    const struct {
        int id;
        CellKind kind;
    } cases[] = {
        {0, CellKind::Number},    {2, CellKind::Number},     {11, CellKind::Number},
        {49, CellKind::Number},   {41, CellKind::Number},    {5, CellKind::Currency},
        {44, CellKind::Currency}, {9, CellKind::Percentage}, {10, CellKind::Percentage},
        {14, CellKind::Date},     {22, CellKind::Date},      {31, CellKind::Date},
        {18, CellKind::Time},     {46, CellKind::Time},      {164, CellKind::Number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(KindOfBuiltInFormat(c.id), c.kind);
    }
}

// The kind comes from the code's tokens: a % counts only outside quotes, so 0.0"%" stays Number
// while 0% is Percentage. Days, years or a month give Date even with a time part; h:mm, mm:ss or
// an elapsed [mm] give Time. A currency symbol, a [$…] block or a quoted "р." give Currency. The
// text format @ and a sectioned code with numeric sections give Number.
TEST(NumberFormatKind, FormatCodes) {
    const struct {
        const char* code;
        CellKind kind;
    } cases[] = {
        {"General", CellKind::Number},
        {"0.00", CellKind::Number},
        {"#,##0", CellKind::Number},
        {"0.0\" м/с\"", CellKind::Number},
        {"0.00E+00", CellKind::Number},
        {"@", CellKind::Number},
        {"[Red]0.00;[Blue]-0.00", CellKind::Number},
        {"dd\\.mm\\.yyyy", CellKind::Date},
        {"DD.MM.YY", CellKind::Date},
        {"[$-419]d mmmm yyyy", CellKind::Date},
        {"mmm", CellKind::Date},
        {"dd.mm.yyyy hh:mm", CellKind::Date},
        {"hh:mm:ss", CellKind::Time},
        {"[h]:mm", CellKind::Time},
        {"mm:ss", CellKind::Time},
        {"h:mm AM/PM", CellKind::Time},
        {"[mm]", CellKind::Time},
        {"0%", CellKind::Percentage},
        {"0.00%", CellKind::Percentage},
        {"0.0\"%\"", CellKind::Number},
        {"#,##0.00\\ [$₽-419]", CellKind::Currency},
        {"#,##0.00\"р.\"", CellKind::Currency},
        {"#,##0.00 ₽", CellKind::Currency},
        {"$#,##0", CellKind::Currency},
        {"[$€-407] #,##0.00", CellKind::Currency},
        {"0.00;-0.00;\"нет\";@", CellKind::Number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KindOfFormatCode(c.code), c.kind);
    }
}

// Each _xHHHH_ becomes that code unit in UTF-8; _x005F_ stands for an underscore, so it keeps the
// escape after it from being decoded. A surrogate pair split over two escapes joins into one
// character, and a lone high surrogate becomes the three bytes in the case. Non-hex digits or a
// missing closing underscore leave the text unchanged.
TEST(OoxmlEscapes, Decoded) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a_x000D_b", "a\rb"},   {"_x005F_x000D_", "_x000D_"}, {"_x0041__x0042_", "AB"},
        {"_xD83D__xDE00_", "😀"}, {"_xD83D_", "\xEF\xBF\xBD"},  {"_x00zz_", "_x00zz_"},
        {"_x000D", "_x000D"},    {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        DecodeOoxmlEscapes(text);
        EXPECT_EQ(text, c.decoded);
    }
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
