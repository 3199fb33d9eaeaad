// SPDX-License-Identifier: MIT
// Rounding the program's numbers to N significant digits and laying them out for people and for
// spreadsheets.

#include "numtext/significant_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "extended_bits.h"
#include "numtext/float_text.h"

namespace zenovar {
namespace {

using namespace testing_bits;

const TFormatSettings kRussian{',', ' '};
const TFormatSettings kEnglish{'.', ','};

// The value of a text read with the decimal point: the values of the table are given as the
// program reads them.
Extended Value(const std::string& text) {
    Extended value = 0;
    if (!TextToFloat(text, value, kEnglish)) ADD_FAILURE() << "not a number: " << text;
    return value;
}

struct RoundCase {
    const char* value;  // read with the decimal point
    int digits;
    const char* people;
    const char* sheet;
    bool rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value << " to " << c.digits; }

class Rounding : public testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, PeopleAndSheetLayouts) {
    const RoundCase& c = GetParam();
    const SignificantNumber number = RoundSignificant(Value(c.value), c.digits);
    EXPECT_EQ(PeopleText(number, kRussian, c.digits), c.people);
    EXPECT_EQ(SheetText(number, kRussian), c.sheet);
    EXPECT_EQ(number.rounded, c.rounded);
    // The one-call forms say the same.
    EXPECT_EQ(PeopleText(Value(c.value), c.digits, kRussian), c.people);
    EXPECT_EQ(SheetText(Value(c.value), c.digits, kRussian), c.sheet);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Rounding,
    testing::Values(
        // Ordinary results of a throw.
        RoundCase{"35.3479756640601", 3, "35,3", "35,3", true},
        RoundCase{"5.10204081606203", 3, "5,10", "5,1", true},  // a significant zero is kept
        RoundCase{"2.04081632647771", 3, "2,04", "2,04", true},
        RoundCase{"4.9", 3, "4,9", "4,9", false},  // nothing to round: no zeros added
        RoundCase{"20", 3, "20", "20", false},
        RoundCase{"7910", 3, "7910", "7910", false},  // exact zeros are not placeholders
        RoundCase{"100", 2, "100", "100", false},
        RoundCase{"0.49", 2, "0,49", "0,49", false},
        RoundCase{"30", 15, "30", "30", false},
        // Ties round away from zero, on the program's digits.
        RoundCase{"2.25", 2, "2,3", "2,3", true},
        RoundCase{"2.35", 2, "2,4", "2,4", true},
        RoundCase{"-2.25", 2, "−2,3", "-2,3", true},
        RoundCase{"2.2499", 2, "2,2", "2,2", true},
        RoundCase{"0.125", 2, "0,13", "0,13", true},
        // The exact value is below 2,045, but the program shows 2,045: a pupil gets 2,05.
        RoundCase{"2.04499999999999999", 3, "2,05", "2,05", true},
        // Carries out of the first digit.
        RoundCase{"9.995", 3, "10,0", "10", true},
        RoundCase{"99.95", 3, "100", "100", true},
        RoundCase{"999.5", 3, "1,00·10³", "1000", true},
        RoundCase{"-9.96", 2, "−10", "-10", true},
        RoundCase{"0.0999999", 3, "0,100", "0,1", true},
        RoundCase{"999999999999999.5", 3, "1·10¹⁵", "1E15", false},  // shown as 1E15
        RoundCase{"999999999999999", 3, "1,00·10¹⁵", "1E15", true},
        RoundCase{"999999999999999", 15, "999999999999999", "999999999999999", false},
        RoundCase{"999999999999999", 14, "1,0000000000000·10¹⁵", "1E15", true},
        // Large numbers: the power of ten once zeros would stand for dropped digits.
        RoundCase{"1154.31", 3, "1,15·10³", "1150", true},
        RoundCase{"115.431", 3, "115", "115", true},
        RoundCase{"40816326.5306122", 3, "4,08·10⁷", "40800000", true},
        RoundCase{"40816326.5306122", 15, "40816326,5306122", "40816326,5306122", false},
        RoundCase{"6530612.24489796", 4, "6,531·10⁶", "6531000", true},
        // From a million on, a number rounding left as it was is written alike.
        RoundCase{"5000000", 3, "5·10⁶", "5000000", false},
        RoundCase{"-1250000", 3, "−1,25·10⁶", "-1250000", false},
        RoundCase{"5000000", 7, "5000000", "5000000", false},
        RoundCase{"999000", 3, "999000", "999000", false},
        RoundCase{"1e20", 3, "1·10²⁰", "1E20", false},
        RoundCase{"123456789012345678", 3, "1,23·10¹⁷", "1,23E17", true},
        RoundCase{"-2.5e20", 3, "−2,5·10²⁰", "-2,5E20", false},
        // Small numbers.
        RoundCase{"0.00102040816326531", 3, "0,00102", "0,00102", true},
        RoundCase{"0.000102040816326531", 3, "1,02·10⁻⁴", "0,000102", true},
        RoundCase{"0.0001", 3, "0,0001", "0,0001", false},
        RoundCase{"0.00001", 3, "0,00001", "0,00001", false},
        RoundCase{"1.02040816326531e-7", 3, "1,02·10⁻⁷", "1,02E-7", true},
        RoundCase{"1.02040816326531e-7", 15, "1,02040816326531·10⁻⁷", "1,02040816326531E-7",
                  false},
        RoundCase{"9.99999e-6", 3, "1,00·10⁻⁵", "0,00001", true},
        RoundCase{"0.00000999", 3, "9,99·10⁻⁶", "9,99E-6", false},
        RoundCase{"9.16257536220733e-10", 2, "9,2·10⁻¹⁰", "9,2E-10", true},
        // The ends of the format.
        RoundCase{"3.64519953188247e-4951", 3, "3,65·10⁻⁴⁹⁵¹", "3,65E-4951", true},
        RoundCase{"1.18973149535723e4932", 3, "1,19·10⁴⁹³²", "1,19E4932", true},
        RoundCase{"1.18973149535723e4932", 2, "1,2·10⁴⁹³²", "1,2E4932", true},
        // What is not a finite number is written as the program writes it.
        RoundCase{"0", 3, "0", "0", false},
        RoundCase{"-0", 3, "0", "0", false},
        RoundCase{"Inf", 3, "+Inf", "+Inf", false},
        RoundCase{"-Inf", 3, "-Inf", "-Inf", false},
        RoundCase{"Nan", 3, "Nan", "Nan", false},
        // The number of digits is held to 2..15.
        RoundCase{"35.3479756640601", 1, "35", "35", true},
        RoundCase{"35.3479756640601", -7, "35", "35", true},
        RoundCase{"35.3479756640601", 16, "35,3479756640601", "35,3479756640601", false},
        RoundCase{"35.3479756640601", 1000, "35,3479756640601", "35,3479756640601", false}));
// clang-format on

TEST(Rounding, DigitsAndExponentOfTheNumber) {
    const SignificantNumber carried = RoundSignificant(Value("9.995"), 3);
    EXPECT_EQ(carried, (SignificantNumber{SignificantNumber::Kind::Finite, false, "100", 1, true}));
    const SignificantNumber exact = RoundSignificant(Value("-0.0049"), 3);
    EXPECT_EQ(exact, (SignificantNumber{SignificantNumber::Kind::Finite, true, "49", -3, false}));
    const SignificantNumber infinite = RoundSignificant(Compose(Infinity(true)), 3);
    EXPECT_EQ(infinite.kind, SignificantNumber::Kind::Infinite);
    EXPECT_TRUE(infinite.negative);
    EXPECT_EQ(RoundSignificant(Compose(NaNBits()), 3).kind, SignificantNumber::Kind::NaN);
}

TEST(Rounding, SeparatorOfTheSettings) {
    EXPECT_EQ(PeopleText(Value("40816326.5306122"), 3, kEnglish), "4.08·10⁷");
    EXPECT_EQ(SheetText(Value("1.02040816326531e-7"), 3, kEnglish), "1.02E-7");
    EXPECT_EQ(PeopleText(Value("5.10204081606203"), 3, kEnglish), "5.10");
}

TEST(Rounding, SuperscriptExponents) {
    EXPECT_EQ(Superscript(0), "⁰");
    EXPECT_EQ(Superscript(7), "⁷");
    EXPECT_EQ(Superscript(-10), "⁻¹⁰");
    EXPECT_EQ(Superscript(4932), "⁴⁹³²");
    EXPECT_EQ(Superscript(-4951), "⁻⁴⁹⁵¹");
}

// Fifteen digits change nothing: the layout for spreadsheets is the program's text, and the one
// for people differs only in the minus sign and the power of ten; every rounding to fewer digits
// is within half a unit of its last digit of the program's number, and reads back to the digits.
TEST(Rounding, RandomValuesAgainstTheProgramsText) {
    std::mt19937_64 random(20240915);
    std::uniform_int_distribution<int> exponent(1, kExponentAllOnes - 1);
    std::uniform_int_distribution<int> digits(kMinSignificantDigits, kMaxSignificantDigits);
    for (int i = 0; i < 20000; ++i) {
        const ExtendedBits bits{(random() & 1) != 0, static_cast<std::uint16_t>(exponent(random)),
                                random() | kTopMantissaBit};
        const Extended value = Compose(bits);
        SCOPED_TRACE(FloatToStr(value, kEnglish));
        const std::string program = FloatToStr(value, kRussian);
        ASSERT_EQ(SheetText(value, 15, kRussian), program);
        std::string people = PeopleText(value, 15, kRussian);
        if (people.rfind("−", 0) == 0) people.replace(0, std::string("−").size(), "-");
        const std::size_t power = people.find("·10");
        if (power != std::string::npos) {
            ASSERT_NE(program.find('E'), std::string::npos) << people;
            ASSERT_EQ(people.substr(0, power), program.substr(0, program.find('E')));
        } else {
            ASSERT_EQ(people, program);
        }

        const int n = digits(random);
        const SignificantNumber full = RoundSignificant(value, 15);
        const SignificantNumber rounded = RoundSignificant(value, n);
        ASSERT_LE(rounded.digits.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(rounded.rounded, full.digits.size() > static_cast<std::size_t>(n));
        if (!rounded.rounded) {
            ASSERT_EQ(rounded, full);
            continue;
        }
        ASSERT_EQ(rounded.digits.size(), static_cast<std::size_t>(n));
        // Compare the two digit strings as integers at the same scale: the rounded one times
        // ten to the dropped places, against the full one; the difference is at most half a
        // unit of the last kept digit, and the tie goes up.
        const std::size_t dropped = full.digits.size() - static_cast<std::size_t>(n);
        const int carry = rounded.exponent - full.exponent;  // 1 after a carry out of the top
        ASSERT_TRUE(carry == 0 || carry == 1);
        std::string scaledRounded = rounded.digits + std::string(dropped + carry, '0');
        std::string scaledFull = full.digits;
        if (carry == 1) scaledFull.insert(scaledFull.begin(), '0');
        ASSERT_EQ(scaledRounded.size(), scaledFull.size());
        const unsigned long long a = std::stoull(scaledRounded);
        const unsigned long long b = std::stoull(scaledFull);
        unsigned long long half = 5;
        for (std::size_t k = 1; k < dropped; ++k) half *= 10;
        ASSERT_TRUE(a >= b ? a - b <= half : b - a < half)
            << rounded.digits << " from " << full.digits;
    }
}

}  // namespace
}  // namespace zenovar
