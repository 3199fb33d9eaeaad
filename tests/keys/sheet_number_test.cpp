// SPDX-License-Identifier: MIT
// Numbers as sheets hold them: either decimal mark, digit groups, and what is left for the
// compute to refuse.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keys/sheet_number.h"

namespace zenovar::keys {
namespace {

TEST(SheetNumber, MadeReadyForTheCompute) {
    const NumberReading comma{std::nullopt, std::nullopt, ','};
    const NumberReading point{std::nullopt, std::nullopt, '.'};
    const NumberReading givenComma{',', std::nullopt, ','};
    const NumberReading groupPoint{std::nullopt, '.', ','};
    const NumberReading groupQuote{std::nullopt, '\'', '.'};
    const struct {
        std::string text;
        NumberReading reading;
        std::optional<std::string> read;  // nullopt: both marks
    } cases[] = {
        {"12,5", comma, "12,5"},
        {"12.5", comma, "12,5"},
        {"12,5", point, "12.5"},
        {"-1,5e3", point, "-1.5e3"},
        {"1,2,3", point, "1.2.3"},  // still refused, by the compute
        {"1.234,5", comma, std::nullopt},
        {"1,5.", point, std::nullopt},
        {"8 000,0", comma, "8000,0"},
        {"8\u00A0000,0", comma, "8000,0"},
        {"8\u202F000,0", point, "8000.0"},
        {"-1 234 567.5e3", comma, "-1234567,5e3"},
        {"+12 345", comma, "+12345"},
        {" \t1 000 ", comma, " \t1000 "},
        {"999 999", comma, "999999"},
        {"1 00", comma, "1 00"},
        {"1  000", comma, "1  000"},
        {"1000 000", comma, "1000 000"},
        {"1 000 00", comma, "1 000 00"},
        {" 000", comma, " 000"},
        {"1 000\t", comma, "1000\t"},
        {"0,123 456", comma, "0,123 456"},
        {"1 000 м", comma, "1 000 м"},
        {"1\u00A0000\u202F000", comma, "1000000"},
        {"Nan", comma, "Nan"},
        {"", comma, ""},
        {"x.y", comma, "x,y"},
        // A separator given: only it is the decimal mark.
        {"1.5", givenComma, "1.5"},
        {"1 000,5", givenComma, "1000,5"},
        {"1.234,5", givenComma, "1.234,5"},
        // A group separator given: "." groups, "," is the mark.
        {"1.234,5", groupPoint, "1234,5"},
        {"1.5", groupPoint, "1.5"},
        {"1'234.5", groupQuote, "1234.5"},
        {"1'23", groupQuote, "1'23"},
        // The compute reads up to a NUL; what follows it stays as it is.
        {std::string("1.5\0x,y", 7), comma, std::string("1,5\0x,y", 7)},
        {std::string("1 000\0 1", 8), comma, std::string("1000\0 1", 7)},
    };
    for (const auto& c : cases) {
        std::string read = "old";
        const bool ok = ReadSheetNumber(c.text, c.reading, read);
        EXPECT_EQ(ok, c.read.has_value()) << testing::PrintToString(c.text);
        if (ok && c.read) EXPECT_EQ(read, *c.read) << testing::PrintToString(c.text);
    }
}

TEST(SheetNumber, MarkOfANumber) {
    const NumberReading any{std::nullopt, std::nullopt, ','};
    EXPECT_EQ(DecimalMarkOf("12,5", any), DecimalMark::Comma);
    EXPECT_EQ(DecimalMarkOf("8 000.5", any), DecimalMark::Point);
    EXPECT_EQ(DecimalMarkOf("12", any), DecimalMark::None);
    EXPECT_EQ(DecimalMarkOf(",", any), DecimalMark::None);  // no digit: not a number's mark
    EXPECT_EQ(DecimalMarkOf("1.234,5", any), DecimalMark::Both);
    EXPECT_EQ(DecimalMarkOf(std::string("1\0.5", 4), any), DecimalMark::None);
}

}  // namespace
}  // namespace zenovar::keys
