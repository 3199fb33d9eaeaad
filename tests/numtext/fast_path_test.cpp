// SPDX-License-Identifier: MIT
// The reader and writer take 128-bit integer short cuts for ordinary numbers and fall back to
// GMP and MPFR for the rest. These tests hold both against the exact reference reader and writer
// of tests/reference where the short cuts begin and end and where their roundings could go
// wrong: the same bits read, the same text written.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "extended_bits.h"
#include "numtext/float_text.h"
#include "reference_text.h"
#include "support/extended_values.h"
#include "support/reference_bits.h"

namespace zenovar {
namespace {

using namespace testing_bits;

const TFormatSettings kRussian{',', ' '};
const TFormatSettings kEnglish{'.', ','};

__extension__ typedef unsigned __int128 Uint128;  // GCC's 128-bit integer

// The value mantissa × 2^power (a normal number when the mantissa's top bit is set).
Extended FromParts(std::uint64_t mantissa, int power) {
    return Compose(
        {false, static_cast<std::uint16_t>(power + (kMantissaBits - 1) + kExponentBias), mantissa});
}

std::string ReferenceText(Extended value, const TFormatSettings& settings) {
    return reference::WriteNumber(ToReference(value), settings.DecimalSeparator);
}

bool ReferenceReading(const std::string& text, Extended& value, const TFormatSettings& settings) {
    const auto read =
        reference::ReadNumber(text, {settings.DecimalSeparator, settings.ThousandSeparator});
    if (read) value = FromReference(*read);
    return read.has_value();
}

void ExpectSameText(Extended value) {
    for (const bool negative : {false, true}) {
        const Extended v = negative ? Negated(value) : value;
        SCOPED_TRACE(::testing::PrintToString(Decompose(v)));
        EXPECT_EQ(FloatToStr(v, kRussian), ReferenceText(v, kRussian));
    }
}

void ExpectSameReading(const std::string& text, const TFormatSettings& settings = kRussian) {
    SCOPED_TRACE("\"" + text + "\"");
    Extended fast = 12345;
    Extended exact = 12345;
    const bool fast_ok = TextToFloat(text, fast, settings);
    const bool exact_ok = ReferenceReading(text, exact, settings);
    ASSERT_EQ(fast_ok, exact_ok);
    EXPECT_EQ(Decompose(fast), Decompose(exact));
}

std::uint64_t RandomMantissa(std::mt19937_64& random) { return random() | kTopMantissaBit; }

// --- Writing ---------------------------------------------------------------------------------

// Integers are written from a 128-bit integer up to 128 significant bits; one bit more goes to GMP.
TEST(FloatToStrShortCut, IntegersUpTo128Bits) {
    std::mt19937_64 random(1);
    for (int power = 0; power <= 70; ++power) {
        ExpectSameText(FromParts(~0ull, power));
        ExpectSameText(FromParts(kTopMantissaBit, power));
        ExpectSameText(FromParts(RandomMantissa(random), power));
    }
    ExpectSameText(Nearest("18446744073709551615.0"));  // 2^64 - 1
    ExpectSameText(Nearest("1e38"));
    ExpectSameText(std::numeric_limits<Extended>::max());
}

// Fractions are written from mantissa × 5^s with s up to 55, which reaches values near 10^-34;
// smaller ones and denormals go to GMP. Every binary exponent across that edge and well beyond.
TEST(FloatToStrShortCut, FractionsAcrossTheReachOfThe128BitPath) {
    std::mt19937_64 random(2);
    for (int power = -200; power < 0; ++power) {
        ExpectSameText(FromParts(kTopMantissaBit, power));
        ExpectSameText(FromParts(~0ull, power));
        ExpectSameText(FromParts(kTopMantissaBit | 1, power));
        for (int i = 0; i < 8; ++i) ExpectSameText(FromParts(RandomMantissa(random), power));
    }
}

// On either side of every power of ten the leading digit's place changes; the 128-bit path
// estimates it from the binary exponent and must still get at least 22 digits.
TEST(FloatToStrShortCut, NextToPowersOfTen) {
    for (int n = -45; n <= 40; ++n) {
        const Extended p = Nearest(("1e" + std::to_string(n)).c_str());
        ExpectSameText(p);
        ExpectSameText(NextDown(p));
        ExpectSameText(NextUp(p));
    }
}

// m / 8 with an odd m of 64 bits has exactly 22 significant digits ending in 5: a tie at the
// 21-digit rounding (to even), next to values just above and below it.
TEST(FloatToStrShortCut, TiesAtTwentyOneDigits) {
    std::mt19937_64 random(3);
    int ties = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t m = RandomMantissa(random) | 1;
        if (m < 8000000000000000000ull) continue;
        const Extended value = FromParts(m, -3);
        ExpectSameText(value);
        ExpectSameText(FromParts(m - 1, -3));
        ExpectSameText(FromParts(m + 1, -3));
        ++ties;
    }
    EXPECT_GT(ties, 0);
}

// The 16th digit 4 followed by nines, where the 15-digit rounding looks at the whole string.
TEST(FloatToStrShortCut, FourThenNines) {
    for (const Extended v :
         {Nearest("0.12345678901234549999"), Nearest("0.1234567890123454998"),
          Nearest("0.123456789012345499"), Nearest("1234567890123454.999"),
          Nearest("9.99999999999999499999"), Nearest("0.0000099999999999999"),
          Extended::FromDouble(999999999999999.5), Nearest("999999999999999.4999")}) {
        ExpectSameText(v);
        ExpectSameText(NextDown(v));
        ExpectSameText(NextUp(v));
    }
}

TEST(FloatToStrShortCut, TypicalResultsAndExtremes) {
    for (const Extended v :
         {Extended::FromDouble(20.0), Nearest("29.3405815758623"), Nearest("34.868897315516"),
          Nearest("4.9"), Nearest("19.6000000005081"), Nearest("9.16257536220733E-10"),
          Quotient(1, 3), Quotient(2, 3), Quotient(1, 7), Extended::FromDouble(0.5),
          Extended::FromDouble(100.0), Extended::FromDouble(2.5e20),
          Nearest("123456789012345678.0"), std::numeric_limits<Extended>::min(),
          std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::max(),
          Nearest("1e-4940"), Nearest("1e4000"), Nearest("1e-4000")}) {
        ExpectSameText(v);
    }
}

TEST(FloatToStrShortCut, RandomValuesOfEveryRange) {
    std::mt19937_64 random(4);
    std::uniform_int_distribution<int> ordinary(-140, 140);
    std::uniform_int_distribution<int> any(kDenormalPower, 16320);
    for (int i = 0; i < 20000; ++i)
        ExpectSameText(FromParts(RandomMantissa(random), ordinary(random)));
    for (int i = 0; i < 300; ++i) ExpectSameText(FromParts(RandomMantissa(random), any(random)));
    for (int i = 0; i < 200; ++i) {  // denormals
        ExpectSameText(Compose({false, 0, random() >> (random() % 64)}));
    }
}

// --- Reading ---------------------------------------------------------------------------------

// M × 10^X is read in 128-bit integers for 0 <= X while the product fits 128 bits and for
// -18 <= X < 0; the texts straddle both edges with short and long mantissas.
TEST(StrToFloatShortCut, ExponentsAtTheEdges) {
    const char* mantissas[] = {"1",
                               "7",
                               "18446744073709551615",
                               "18446744073709551617",
                               "3402823669209384634633746074",
                               "9999999999999999999999999999",
                               "1234567890123456789012345678",
                               "5"};
    for (const char* m : mantissas) {
        for (int x = -22; x <= 42; ++x) ExpectSameReading(std::string(m) + "e" + std::to_string(x));
    }
    // The largest products that fit 128 bits and the smallest that do not.
    ExpectSameReading("340282366920938463463374607431768211455");
    ExpectSameReading("340282366920938463463374607431768211456");
    ExpectSameReading("3402823669209384634633746074e11");
    ExpectSameReading("3402823669209384634633746075e11");
}

// Decimal texts of the exact midpoints between neighbouring extended values: ties to even.
TEST(StrToFloatShortCut, MidpointsRoundToEven) {
    std::mt19937_64 random(5);
    // Integers: 2^64 + 1, + 3, ... lie halfway between values 2 apart.
    for (unsigned k = 1; k < 40; k += 2) {
        const Uint128 n = (static_cast<Uint128>(1) << 64) + k;
        char text[48];
        std::snprintf(text, sizeof text, "%llu%019llu",
                      static_cast<unsigned long long>(n / 10000000000000000000ull),
                      static_cast<unsigned long long>(n % 10000000000000000000ull));
        ExpectSameReading(text);
    }
    // Fractions: (2m + 1) / 2^j with 2m + 1 of 65 bits, written out exactly (at most 28 digits).
    for (int j = 1; j <= 8; ++j) {
        for (int i = 0; i < 20; ++i) {
            const Uint128 odd = (static_cast<Uint128>(RandomMantissa(random)) << 1) | 1;
            // odd / 2^j = odd × 5^j / 10^j
            Uint128 scaled = odd;
            for (int f = 0; f < j; ++f) scaled *= 5;
            char digits[48];
            int n = 0;
            for (Uint128 v = scaled; v != 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
            std::string text(digits, digits + n);
            text = std::string(text.rbegin(), text.rend());
            text.insert(text.size() - static_cast<std::size_t>(j), ",");
            ExpectSameReading(text);
        }
    }
}

// Texts of random values, written with more digits than the value needs and fewer.
TEST(StrToFloatShortCut, RandomTexts) {
    std::mt19937_64 random(6);
    std::uniform_int_distribution<int> ordinary(-80, 80);
    std::uniform_int_distribution<int> digits(1, 32);
    for (int i = 0; i < 20000; ++i) {
        const Extended value = FromParts(RandomMantissa(random), ordinary(random));
        char text[80];
        mpfr_t exact;
        mpfr_init2(exact, kExtendedPrecision);
        SetMpfr(exact, value);
        mpfr_snprintf(text, sizeof text, "%.*Re", digits(random), exact);
        mpfr_clear(exact);
        std::string s = text;
        for (char& c : s) {
            if (c == '.') c = ',';
        }
        ExpectSameReading(s);
    }
    for (int i = 0; i < 2000; ++i) {  // positional texts with up to 40 digits
        std::string s;
        const int length = 1 + static_cast<int>(random() % 40);
        for (int d = 0; d < length; ++d) s += static_cast<char>('0' + random() % 10);
        s.insert(random() % (s.size() + 1), ",");
        ExpectSameReading(s);
    }
}

TEST(StrToFloatShortCut, TypicalAndLongTexts) {
    for (const char* text : {"20",
                             "29,3405815758623",
                             "0,000015",
                             "1,5E20",
                             "2,5",
                             "45",
                             "0,1",
                             "-0,1",
                             "123456789012345678901234567890",
                             "0,1234567890123456789012345678901",
                             "1,2345678901234567890123456789E4000",
                             "9,87654321098765432109876543E-4000",
                             "3,6e-4951",
                             "1e-4952",
                             "1e-4940",
                             "1e5000",
                             "1,18973149535723176502e4932",
                             "1,18973149535723176508e4932",
                             "0000000000000000000000000000000000000001,5",
                             "1,00000000000000000000000000050",
                             "1,00000000000000000000000000051",
                             "1,00000000000000000000000000150",
                             "0,000000000000000000123"}) {
        ExpectSameReading(text);
    }
}

// The parser reads the text in place instead of copying it: every short text made of the
// characters that matter must be accepted or refused as before, with either separators.
TEST(StrToFloatShortCut, SameVerdictOnShortTexts) {
    const std::string alphabet = "0159,.eE+- \tnaif";
    std::mt19937_64 random(7);
    for (int i = 0; i < 30000; ++i) {
        std::string s;
        const int length = static_cast<int>(random() % 9);
        for (int c = 0; c < length; ++c) s += alphabet[random() % alphabet.size()];
        ExpectSameReading(s, kRussian);
        ExpectSameReading(s, kEnglish);
        ExpectSameReading(s, TFormatSettings{',', ','});
    }
    ExpectSameReading(std::string("1,5\0x", 5));
    ExpectSameReading(std::string(300, '1'));
    ExpectSameReading("\t" + std::string(255, '1') + "\t");
}

}  // namespace
}  // namespace zenovar
