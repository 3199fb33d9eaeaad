// SPDX-License-Identifier: MIT
// The error box's text in UTF-8, as the web page gets it (the window's UTF-16 texts are checked
// with its box in tests/ui).

#include <gtest/gtest.h>

#include <string>

#include "view/error_box_text.h"

namespace zenovar {
namespace {

std::string Repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

TEST(ErrorBoxText, FullStopEmptyLineAndTheTwoChoices) {
    const std::string choices =
        "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
    EXPECT_EQ(ErrorBoxText("Division by zero"), "Division by zero." + choices);
    EXPECT_EQ(ErrorBoxText("Ends with a stop."), "Ends with a stop." + choices);
    EXPECT_EQ(ErrorBoxText(""), "." + choices);
    EXPECT_EQ(ErrorBoxText(u"\"x\" is an invalid float"),
              u"\"x\" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n"
              u"Press Abort to kill the program.");
}

struct ShownCase {
    const char* name;
    std::string message;
    std::string shown;
};

class ShownMessageInUtf8 : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownMessageInUtf8, CutsLongQuotesByCharacters) {
    EXPECT_EQ(ShownMessage(GetParam().message), GetParam().shown);
}

const std::string kTail = "\" is an invalid float";
const std::string kCyrillic = "ж";                  // two bytes
const std::string kFourBytes = "\xF0\x9F\x99\x82";  // U+1F642, four bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownMessageInUtf8,
    testing::Values(
        ShownCase{"Short", "\"1,2,3\" is an invalid float", "\"1,2,3\" is an invalid float"},
        ShownCase{"NoQuote", "Division by zero", "Division by zero"},
        ShownCase{"OneQuoteOnly", "\"" + std::string(300, '7'), "\"" + std::string(300, '7')},
        ShownCase{"Exactly40", "\"" + std::string(40, '7') + kTail,
                  "\"" + std::string(40, '7') + kTail},
        ShownCase{"Over40", "\"" + std::string(41, '7') + kTail,
                  "\"" + std::string(39, '7') + "…" + kTail},
        ShownCase{"QuotesInside", "\"" + std::string(50, '"') + kTail,
                  "\"" + std::string(39, '"') + "…" + kTail},
        ShownCase{"EmptyQuote", "\"\" is an invalid float", "\"\" is an invalid float"},
        // Characters of several bytes count once and are never split.
        ShownCase{"Cyrillic40", "\"" + Repeated(kCyrillic, 40) + kTail,
                  "\"" + Repeated(kCyrillic, 40) + kTail},
        ShownCase{"CyrillicCut", "\"" + Repeated(kCyrillic, 41) + kTail,
                  "\"" + Repeated(kCyrillic, 39) + "…" + kTail},
        ShownCase{"FourBytesAtTheCut",
                  "\"" + std::string(38, '7') + kFourBytes + kFourBytes + "7" + kTail,
                  "\"" + std::string(38, '7') + kFourBytes + "…" + kTail},
        // Bytes that start no character count once each, and a sequence cut short by the
        // closing quote is not a character.
        ShownCase{"StrayBytes", "\"" + std::string(41, '\xFF') + kTail,
                  "\"" + std::string(39, '\xFF') + "…" + kTail},
        ShownCase{"ContinuationBytesAlone", "\"" + std::string(41, '\x80') + kTail,
                  "\"" + std::string(39, '\x80') + "…" + kTail},
        ShownCase{"LeadBeforeTheQuote", "\"" + std::string(39, '7') + "\xD0" + kTail,
                  "\"" + std::string(39, '7') + "\xD0" + kTail}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

TEST(ShownMessageInUtf16, SurrogatePairsCountOnce) {
    const std::u16string pair = u"\U0001F642";
    std::u16string forty, thirtyNine;
    for (int i = 0; i < 40; ++i) forty += pair;
    for (int i = 0; i < 39; ++i) thirtyNine += pair;
    EXPECT_EQ(ShownMessage(u"\"" + forty + u"\""), u"\"" + forty + u"\"");
    EXPECT_EQ(ShownMessage(u"\"" + forty + pair + u"\""), u"\"" + thirtyNine + u"…\"");
}

}  // namespace
}  // namespace zenovar
