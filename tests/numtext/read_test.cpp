// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfenv>
#include <optional>
#include <string>
#include <vector>

#include "extended_bits.h"
#include "numtext/float_text.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using namespace testing_bits;
using namespace std::string_literals;

const TFormatSettings kRussian{',', ' '};
const TFormatSettings kEnglish{'.', ','};

struct ReadCase {
    std::string text;
    std::optional<ExtendedBits> expected;  // nullopt: not a number
};

constexpr Extended kUntouched = Extended::FromDouble(42.0);

std::optional<ExtendedBits> Read(const std::string& text, const TFormatSettings& settings) {
    Extended value = kUntouched;
    if (!TextToFloat(text, value, settings)) {
        EXPECT_EQ(Decompose(value), Decompose(kUntouched)) << "a failed reading changed the value";
        return std::nullopt;
    }
    return Decompose(value);
}

void ExpectReads(const std::vector<ReadCase>& cases, const TFormatSettings& settings) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(Read(c.text, settings), c.expected);
    }
}

const std::nullopt_t kInvalid = std::nullopt;

TEST(TextToFloat, RussianSeparators) {
    ExpectReads(
        {
            {"1,5", Bits(Extended::FromDouble(1.5))},
            {"-1,5", Bits(Extended::FromDouble(-1.5))},
            {"+1,5", Bits(Extended::FromDouble(1.5))},
            {",5", Bits(Extended::FromDouble(0.5))},
            {"5,", Bits(Extended::FromDouble(5.0))},
            {"0001,2500", Bits(Extended::FromDouble(1.25))},
            {"1,5e3", Bits(Extended::FromDouble(1500.0))},
            {"1,5E+3", Bits(Extended::FromDouble(1500.0))},
            {"1,5e-1", Bits(false, 0x3FFC, 0x999999999999999Aull)},  // 0.15
            {"0,1", Bits(false, 0x3FFB, 0xCCCCCCCCCCCCCCCDull)},     // rounded up
            {"1e+", Bits(Extended::FromDouble(1.0))},
            {"1e-", Bits(Extended::FromDouble(1.0))},
            {",", Zero()},
            {"e5", Zero()},
            {"0e99999", Zero()},
            {"-0", Zero(true)},
            {"-,e7", Zero(true)},
            {"Inf", Infinity()},
            {"+INF", Infinity()},
            {"-inf", Infinity(true)},
            {"NaN", NaNBits()},
            {"-nan", NaNBits()},
            {"+nAn", NaNBits()},
            {"1e5000", Infinity()},
            {"-1e5000", Infinity(true)},
            {"1e-5000", Zero()},
            {"-1e-5000", Zero(true)},
            {"3,6e-4951", SmallestDenormal()},
            {"-3,6e-4951", Bits(true, 0, 1)},
            {"1e-4952", Zero()},
            {"\t1,5", Bits(Extended::FromDouble(1.5))},
            {"1,5\t", Bits(Extended::FromDouble(1.5))},
            {"\r\n\x01"
             "1,5\x1f\x0b",
             Bits(Extended::FromDouble(1.5))},
            // not numbers
            {"1.5", kInvalid},
            {" 1,5", kInvalid},
            {"1,5 ", kInvalid},
            {"1 000", kInvalid},
            {"- 1", kInvalid},
            {"1,2,3", kInvalid},
            {"1e", kInvalid},
            {"1,5e3x", kInvalid},
            {"1e5x", kInvalid},
            {"1e+-5", kInvalid},
            {"1ex", kInvalid},
            {"e", kInvalid},
            {"+", kInvalid},
            {"-", kInvalid},
            {"", kInvalid},
            {"\t", kInvalid},
            {"+-1", kInvalid},
            {"--1", kInvalid},
            {"Infinity", kInvalid},
            {"In", kInvalid},
            {"-nanx", kInvalid},
            {"x", kInvalid},
            {"1x", kInvalid},
            {"\xd0\xb1", kInvalid},
            {"1\xc2\xa0"
             "000",
             kInvalid},
            {"0x10", kInvalid},
            {"\t,\t5", kInvalid},
        },
        kRussian);
}

TEST(TextToFloat, EnglishSeparators) {
    ExpectReads(
        {
            {" 1.5 ", Bits(Extended::FromDouble(1.5))},
            {"1.5e3", Bits(Extended::FromDouble(1500.0))},
            {".", Zero()},
            {"-.", Zero(true)},
            {"1,5", kInvalid},
            {"1,000.5", kInvalid},
            {"1.2.3", kInvalid},
        },
        kEnglish);
}

TEST(TextToFloat, SeparatorRules) {
    // The same character for both: no thousands check, the first one is the decimal separator.
    ExpectReads({{"1,5", Bits(Extended::FromDouble(1.5))},
                 {" 1,5 ", Bits(Extended::FromDouble(1.5))},
                 {"1,5,", kInvalid}},
                TFormatSettings{',', ','});
    // A decimal separator other than "." makes every "." invalid.
    ExpectReads({{"1;5", Bits(Extended::FromDouble(1.5))},
                 {"1;5.", kInvalid},
                 {"1'5", kInvalid},
                 {"1;5;", kInvalid}},
                TFormatSettings{';', '\''});
    // The thousands separator is refused anywhere, even where trimming would remove it.
    ExpectReads({{"1.5\t", Bits(Extended::FromDouble(1.5))}, {" 1.5", kInvalid}},
                TFormatSettings{'.', ' '});
    ExpectReads({{"1.5\t", kInvalid}, {" 1.5 ", Bits(Extended::FromDouble(1.5))}},
                TFormatSettings{'.', '\t'});
}

TEST(TextToFloat, TextEndsAtTheFirstNul) {
    ExpectReads({{"1,5\0"
                  "abc"s,
                  Bits(Extended::FromDouble(1.5))},
                 {"1,5\0"
                  " "s,
                  Bits(Extended::FromDouble(1.5))},
                 {"\0"
                  "1,5"s,
                  kInvalid},
                 {"-\0"
                  "1"s,
                  kInvalid}},
                kRussian);
}

TEST(TextToFloat, LengthLimitAppliesAfterTrimming) {
    const std::string digits255 = "1" + std::string(254, '0');
    const std::string digits256 = "1" + std::string(255, '0');
    const std::optional<ExtendedBits> value255 = Read(digits255, kRussian);
    ASSERT_TRUE(value255.has_value());
    EXPECT_EQ(Read("\t\t" + digits255 + "\n\n", kRussian), value255);
    EXPECT_EQ(Read(digits256, kRussian), kInvalid);
    EXPECT_EQ(Read("\t" + digits256, kRussian), kInvalid);
    EXPECT_EQ(Read("-" + digits255, kRussian), kInvalid);
    EXPECT_EQ(Read("-" + digits255.substr(1), kRussian), Zero(true));
}

// Digits past the 28th significant one only round M; their place still counts.
TEST(TextToFloat, PlacesAndExponent) {
    ExpectReads(
        {
            // 246 integer digits: M = 10^27 and P = 218.
            {"1" + std::string(245, '0') + "e-245", Bits(Extended::FromDouble(1.0))},
            // Leading zeros before and after the comma.
            {"000000000000000000000000000000000001", Bits(Extended::FromDouble(1.0))},
            {"0," + std::string(240, '0') + "1e241", Bits(Extended::FromDouble(1.0))},
            {"0,000125e4", Bits(Extended::FromDouble(1.25))},
            // Exponent digits: leading zeros, and no overflow however many digits follow.
            {"1e" + std::string(200, '0') + "3", Bits(Extended::FromDouble(1000.0))},
            {"1e" + std::string(250, '9'), Infinity()},
            {"1e-" + std::string(250, '9'), Zero()},
            {"-1e+" + std::string(250, '9'), Infinity(true)},
            {"0e" + std::string(250, '9'), Zero()},
            {"1e99999x", kInvalid},
            {"1e" + std::string(100, '9') + "x", kInvalid},
            // Near the clamps: 10^9999 and 10^-9999 are outside the extended range anyway.
            {"1e9999", Infinity()},
            {"0," + std::string(100, '0') + "1e10100", Infinity()},
            {std::string(100, '1') + "e-10099", Zero()},
            {"1e4933", Infinity()},
            {"1e4932", Bits(false, 0x7FFE, 0xD72CB2A95C7EF6CDull)},
            {"1e4931", Bits(false, 32763, 0xAC23C22116CBF8A4ull)},
        },
        kRussian);
}

// Halfway cases at the 28-digit cut and between two extended values. Each value here is built
// from known bit patterns: the texts lie exactly on, or just beside, the midpoint of two
// neighbours.
TEST(TextToFloat, RoundsTheTwentyNinthDigit) {
    // Neighbours k and k+1 (k odd) of the 28-digit midpoint h = 1237940039285381931884085248,
    // mantissa 0x8000000000003039 or ...303A at 2^90. M = h - 1 is odd.
    const ExtendedBits down = Bits(false, 16473, 0x8000000000003039ull);
    const ExtendedBits up = Bits(false, 16473, 0x800000000000303Aull);
    // Neighbours (k odd) of the midpoint 13510798882111488,00146484375 at 2^53, whose digits with
    // the last one lowered, M = ...4374, are even.
    const ExtendedBits down2 = Bits(false, 16436, 0xC000000000000001ull);
    const ExtendedBits up2 = Bits(false, 16436, 0xC000000000000002ull);
    ExpectReads(
        {
            {"1237940039285381931884085247,6", up},
            {"1237940039285381931884085247,4999999", down},
            {"1237940039285381931884085247,5", up},  // M odd: a tie takes M + 1, which is h
            {"1237940039285381931884085247,50", up},
            {"13510798882111488,00146484375", up2},     // on the midpoint: to the even mantissa
            {"13510798882111488,001464843745", down2},  // M even: a tie leaves M
            {"13510798882111488,0014648437450000000000", down2},
            {"13510798882111488,0014648437450000000001", up2},
            {"13510798882111488,001464843745" + std::string(200, '0') + "1", up2},
            {"13510798882111488,001464843744", down2},
            {"13510798882111488,001464843746", up2},
            {"13510798882111488,00244140625", up2},  // midpoint of k+1 and k+2: to k+1
        },
        kRussian);
}

TEST(TextToFloat, RoundsToNearestExtendedTiesToEven) {
    ExpectReads(
        {
            {"18446744073709551616", Bits(false, 16447, kTopMantissaBit)},      // 2^64
            {"18446744073709551617", Bits(false, 16447, kTopMantissaBit)},      // tie, to even
            {"18446744073709551618", Bits(false, 16447, kTopMantissaBit + 1)},  // exact
            {"18446744073709551619", Bits(false, 16447, kTopMantissaBit + 2)},  // tie, to even
            {"-18446744073709551619", Bits(true, 16447, kTopMantissaBit + 2)},
            // 1 + 2^-64 written out in full: the cut to 28 digits rounds the 29th digit (6) up,
            // which lifts the value above the midpoint of 1 and 1 + 2^-63.
            {"1,0000000000000000000542101086242752217003726400434970855712890625",
             Bits(false, 0x3FFF, kTopMantissaBit + 1)},
            {"1,000000000000000000054210108", Bits(Extended::FromDouble(1.0))},
            {"1,000000000000000000054210109", Bits(false, 0x3FFF, kTopMantissaBit + 1)},
        },
        kRussian);
}

TEST(TextToFloat, EdgesOfTheRange) {
    ExpectReads(
        {
            // The largest finite value and the midpoint between it and 2^16384.
            {"1,189731495357231765021263853e4932", Largest()},
            {"1,189731495357231765053511589e4932", Largest()},
            {"1,189731495357231765053511590e4932", Infinity()},
            {"-1,189731495357231765053511590e4932", Infinity(true)},
            // Half the smallest denormal, 2^-16446 = 1,8225997659412373012642029668...e-4951.
            {"1,822599765941237301264202966e-4951", Zero()},
            {"-1,822599765941237301264202966e-4951", Zero(true)},
            {"1,822599765941237301264202967e-4951", SmallestDenormal()},
            // Between the denormals 3 and 4 (× 2^-16445).
            {"1,275819836158866110884942076e-4950", Bits(false, 0, 3)},
            {"1,275819836158866110884942077e-4950", Bits(false, 0, 4)},
            // Between the largest denormal and the smallest normal value.
            {"3,362103143112093506080417840e-4932", Bits(false, 0, 0x7FFFFFFFFFFFFFFFull)},
            {"3,362103143112093506080417841e-4932", Bits(false, 1, kTopMantissaBit)},
        },
        kRussian);
}

// The processor's fault settings do not matter: reading builds the value from its parts.
TEST(TextToFloat, RaisesNoArithmeticFaultWithTrapsEnabled) {
    const int traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;
    const char* texts[] = {"1e5000",
                           "-1e5000",
                           "1e-5000",
                           "3,6e-4951",
                           "1,8e-4951",
                           "0,1",
                           "nan",
                           "-inf",
                           "1,189731495357231765053511590e4932",
                           "1e"
                           "99999999",
                           "-0"};
    feclearexcept(FE_ALL_EXCEPT);
    ASSERT_NE(feenableexcept(traps), -1);
    std::vector<ExtendedBits> read;
    for (const char* text : texts) {
        Extended value = 0;
        const bool ok = TextToFloat(text, value, kRussian);
        read.push_back(ok ? Decompose(value) : Zero());
    }
    fedisableexcept(traps);
    EXPECT_EQ(read[0], Infinity());
    EXPECT_EQ(read[3], SmallestDenormal());
}

class StrToFloatTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DefaultFormatSettings;
        DefaultFormatSettings = kRussian;
    }
    void TearDown() override { DefaultFormatSettings = saved_; }

private:
    TFormatSettings saved_;
};

TEST_F(StrToFloatTest, ReadsWithTheCurrentDefaultSettings) {
    EXPECT_EQ(Decompose(StrToFloat("2,5")), Bits(Extended::FromDouble(2.5)));
    DefaultFormatSettings = kEnglish;
    EXPECT_EQ(Decompose(StrToFloat("2.5")), Bits(Extended::FromDouble(2.5)));
    EXPECT_THROW(StrToFloat("2,5"), EConvertError);
}

TEST_F(StrToFloatTest, InvalidTextRaisesWithTheTextAsPassed) {
    const std::string texts[] = {
        "1.5",
        "",
        " 1,5",
        "1,5 ",
        "1e",
        "+",
        "\t1,2,3\t",
        "1.5\0"
        "abc"s,
        "\0"
        "1,5"s,
        "\xd0\xb0\xd0\xb1",
        std::string(300, '1'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        try {
            StrToFloat(text);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "\"" + text + "\" is an invalid float");
        }
    }
}

TEST_F(StrToFloatTest, MessagesOfTheDocumentedTexts) {
    EXPECT_EQ(InvalidFloatMessage("1.5"), "\"1.5\" is an invalid float");
    EXPECT_EQ(InvalidFloatMessage(""), "\"\" is an invalid float");
    EXPECT_EQ(InvalidFloatMessage("a\0b"s), "\"a\0b\" is an invalid float"s);
}

}  // namespace
}  // namespace zenovar
