// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "extended_bits.h"
#include "numtext/float_text.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using namespace testing_bits;

const TFormatSettings kRussian{',', ' '};
const TFormatSettings kEnglish{'.', ','};

struct WriteCase {
    ExtendedBits value;
    std::string text;
};

void ExpectWrites(const std::vector<WriteCase>& cases, const TFormatSettings& settings = kRussian) {
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.value) + " as \"" + c.text + "\"");
        EXPECT_EQ(FloatToStr(Compose(c.value), settings), c.text);
    }
}

// The values of the texts below that are not exact are given as the nearest extended value.
TEST(FloatToStr, DocumentedValues) {
    ExpectWrites({
        {Bits(Extended::FromDouble(0.5)), "0,5"},
        {Bits(Extended::FromDouble(100.0)), "100"},
        {Bits(Extended::FromDouble(1e14)), "100000000000000"},
        {Bits(Extended::FromDouble(999999999999999.0)), "999999999999999"},
        {Bits(Extended::FromDouble(999999999999999.5)), "1E15"},
        {Bits(Extended::FromDouble(1e15)), "1E15"},
        {Bits(Extended::FromDouble(1e16)), "1E16"},
        {Bits(Nearest("123456789012345678.0")), "1,23456789012346E17"},
        {Bits(Extended::FromDouble(2.5e20)), "2,5E20"},
        {Bits(false, 16369, 0xD1B71758E219652Cull), "0,0001"},
        {Bits(false, 16366, 0xA7C5AC471B478423ull), "0,00001"},
        {Bits(false, 16366, 0xFBA8826AA8EB4635ull), "0,000015"},
        {Bits(false, 16366, 0xCF20498133C5CC30ull),
         "0,0000123456789012346"},  // 0.000012345678901234567
        {Bits(false, 16363, 0x8637BD05AF6C69B6ull), "1E-6"},
        {Bits(false, 16366, 0xA7C5AC471B45ABE6ull), "9,9999999999999E-6"},  // 0.0000099999999999999
        {Bits(Extended::FromDouble(-0.5)), "-0,5"},
        {Zero(), "0"},
        {Zero(true), "0"},
        {Bits(Extended::FromDouble(1234567890123455.0)), "1,23456789012346E15"},
        {Bits(Extended::FromDouble(1234567890123445.0)), "1,23456789012345E15"},
        {Bits(false, 16379, 0xFCD6E9BA37B291BFull), "0,123456789012346"},  // 0.12345678901234549999
        {Bits(false, 16379, 0xFCD6E9BA37B291A3ull), "0,123456789012345"},  // 0.1234567890123454998
        {SmallestDenormal(), "3,64519953188247E-4951"},
        {Largest(), "1,18973149535723E4932"},
        {Infinity(), "+Inf"},
        {Infinity(true), "-Inf"},
        {NaNBits(), "Nan"},
    });
}

TEST(FloatToStr, ExtendedQuotients) {
    EXPECT_EQ(FloatToStr(Quotient(1, 3), kRussian), "0,333333333333333");
    EXPECT_EQ(FloatToStr(Quotient(2, 3), kRussian), "0,666666666666667");
    EXPECT_EQ(FloatToStr(Quotient(1, 7), kRussian), "0,142857142857143");
    EXPECT_EQ(FloatToStr(Quotient(-1, 3), kRussian), "-0,333333333333333");
}

TEST(FloatToStr, LayoutAtTheBoundaries) {
    ExpectWrites({
        {Bits(false, 16366, 0xA7C5AC471B478423ull), "0,00001"},
        {Bits(true, 16366, 0xA7C5AC471B478423ull), "-0,00001"},
        {Bits(true, 16363, 0x8637BD05AF6C69B6ull), "-1E-6"},
        {Bits(false, 16360, 0xA10FAFA06C1BB20Dull), "1,5E-7"},
        {Bits(true, 16360, 0xA10FAFA06C1BB20Dull), "-1,5E-7"},
        {Bits(Extended::FromDouble(1.0)), "1"},
        {Bits(Extended::FromDouble(-100.0)), "-100"},
        {Bits(Extended::FromDouble(1234.5)), "1234,5"},
        {Bits(Extended::FromDouble(150000000000000.0)), "150000000000000"},
        {Bits(Extended::FromDouble(123456789012345.5)), "123456789012346"},
        {Bits(Extended::FromDouble(100000000000000.5)), "100000000000001"},
        {Bits(Extended::FromDouble(-999999999999999.0)), "-999999999999999"},
        {Bits(Extended::FromDouble(-1e15)), "-1E15"},
        {Bits(Extended::FromDouble(1.5e15)), "1,5E15"},
        {Bits(Nearest("9999999999999995.0")), "1E16"},  // carry out of the first digit
        {Bits(false, 16715, 0x924D692CA61BE758ull), "1E100"},
        {Bits(false, 16050, 0xDFF9772470297EBDull), "1E-100"},
        {Bits(false, 16389, 0xF6E978D4FDF3B646ull), "123,456"},
        {Bits(false, kExponentBias - 100, kTopMantissaBit), "7,88860905221012E-31"},  // 2^-100
        {Bits(false, kExponentBias + 100, kTopMantissaBit), "1,26765060022823E30"},   // 2^100
        {Bits(false, 0x3FFB, 0xCCCCCCCCCCCCCCCDull), "0,1"},
    });
    ExpectWrites({{Bits(Extended::FromDouble(1.5)), "1.5"},
                  {Bits(false, 16360, 0xA10FAFA06C1BB20Dull), "1.5E-7"},
                  {Bits(Extended::FromDouble(12345.5)), "12345.5"},
                  {Bits(Extended::FromDouble(1e16)), "1E16"}},
                 kEnglish);
}

// A 16th digit of 4 rounds up only when the digits after it look like 5 minus a trace: at least
// 19 digits, nines from the 17th to the third-to-last, an 8 or 9 second-to-last.
TEST(FloatToStr, FourThenNines) {
    ExpectWrites({
        {Bits(Nearest("1234567890123454998.0")), "1,23456789012346E18"},
        {Bits(Nearest("1234567890123454989.0")), "1,23456789012346E18"},
        {Bits(Nearest("1234567890123454978.0")), "1,23456789012345E18"},  // second-to-last 7
        {Bits(Nearest("1234567890123454899.0")), "1,23456789012345E18"},  // 17th digit not 9
        {Bits(Nearest("123456789012345499.0")), "1,23456789012345E17"},   // only 18 digits
        {Bits(Nearest("-1234567890123454998.0")), "-1,23456789012346E18"},
        // The exact expansion ends at its last non-zero digit: 123456789012345499, 18 digits.
        {Bits(Nearest("1234567890123454990.0")), "1,23456789012345E18"},
        // 0,1234567890123204999796…: rounding to 21 digits carries into ...499980, and the rule
        // then applies to the rounded digits.
        {Bits(false, 16379, 0xFCD6E9BA377A4639ull), "0,123456789012321"},
        // 0,1234567890123244998995…: rounded to 21 digits, ...499900; the zeros the rounding left
        // stay part of the digit string, so its second-to-last digit is 0.
        {Bits(false, 16379, 0xFCD6E9BA37834805ull), "0,123456789012324"},
    });
}

TEST(FloatToStr, NotNumbersAndOddEncodings) {
    ExpectWrites({
        {Bits(false, kExponentAllOnes, 0xC000000000000000ull), "Nan"},  // quiet NaN, sign clear
        {Bits(false, kExponentAllOnes, 0x8000000000000001ull), "Nan"},  // signalling NaN
        {Bits(true, kExponentAllOnes, 0), "Nan"},                       // pseudo-infinity
        {Bits(false, kExponentAllOnes, 0x4000000000000000ull), "Nan"},  // pseudo-NaN
        {Bits(false, 0x3FFF, 0x4000000000000000ull), "Nan"},            // unnormal
        {Bits(true, 0x1234, 0), "Nan"},                                 // pseudo-zero
        {Bits(false, 0x7FFE, 0x7FFFFFFFFFFFFFFFull), "Nan"},
        // Exponent field 0 with the top bit set is worth the same as the smallest normal value.
        {Bits(false, 0, kTopMantissaBit), "3,36210314311209E-4932"},
        {Bits(false, 1, kTopMantissaBit), "3,36210314311209E-4932"},
        {Bits(false, 0, 0x7FFFFFFFFFFFFFFFull), "3,36210314311209E-4932"},
        {Bits(true, 0, 3), "-1,09355985956474E-4950"},
    });
}

TEST(FloatToStr, UsesTheCurrentDefaultDecimalSeparator) {
    const TFormatSettings saved = DefaultFormatSettings;
    DefaultFormatSettings = kRussian;
    EXPECT_EQ(FloatToStr(Extended::FromDouble(2.5)), "2,5");
    DefaultFormatSettings = kEnglish;
    EXPECT_EQ(FloatToStr(Extended::FromDouble(2.5)), "2.5");
    DefaultFormatSettings = saved;
}

TEST(RoundTrip, LosesOnlyWhatDoesNotFitFifteenDigits) {
    Extended value = 0;
    ASSERT_TRUE(TextToFloat("5,50", value, kRussian));
    EXPECT_EQ(FloatToStr(value, kRussian), "5,5");
    ASSERT_TRUE(TextToFloat("0,12345678901234549999", value, kRussian));
    EXPECT_EQ(FloatToStr(value, kRussian), "0,123456789012346");
    ASSERT_TRUE(TextToFloat("-1E15", value, kRussian));
    EXPECT_EQ(FloatToStr(value, kRussian), "-1E15");
}

// Any number of at most 15 significant digits in the normal range comes back digit for digit:
// the nearest extended value is within 2^-64 of it, well inside the 15-digit rounding.
TEST(RoundTrip, FifteenDigitNumbersComeBackUnchanged) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<std::uint64_t> mantissa(100000000000000ull, 999999999999999ull);
    std::uniform_int_distribution<int> exponent(15, 4931);
    for (int i = 0; i < 2000; ++i) {
        std::string digits = std::to_string(mantissa(random));
        const int x = (i % 2 == 0 ? 1 : -1) * exponent(random);
        digits.erase(digits.find_last_not_of('0') + 1);
        std::string text = digits.substr(0, 1);
        if (digits.size() > 1) text += "," + digits.substr(1);
        text += "E" + std::to_string(x);
        if (i % 3 == 0) text = "-" + text;
        Extended value = 0;
        ASSERT_TRUE(TextToFloat(text, value, kRussian)) << text;
        ASSERT_EQ(FloatToStr(value, kRussian), text);
    }
}

}  // namespace
}  // namespace zenovar
