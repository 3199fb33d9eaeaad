// SPDX-License-Identifier: MIT
// The reference reader, writer and solver against hand-checked results, so the differential
// tests compare the program with something known to be right.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "reference_school.h"
#include "reference_solver.h"
#include "reference_text.h"

namespace zenovar::reference {
namespace {

// The Russian settings use ',' as the decimal separator and the English settings use '.'. Each
// pair's second character is the other separator the settings carry.
const Separators kRussian{',', ' '};
const Separators kEnglish{'.', ','};

// An exponent of 0 with mantissa 1 is the smallest denormal, which the writer shows as
// 3,64519953188247E-4951.
Bits Smallest() { return Bits{false, 0, 1}; }
// 0x7FFE is the highest finite biased exponent, and every mantissa bit set makes this the largest
// finite value.
Bits Largest() { return Bits{false, 0x7FFE, ~std::uint64_t{0}}; }

#if defined(__x86_64__) || defined(__i386__)
// On x86 the C library reads into the same 80-bit format.
Bits LongDoubleBits(long double value) {
    // x86 stores the value little-endian: bytes 0–7 hold the mantissa with its explicit integer
    // bit, and bytes 8–9 hold the sign and the biased exponent. Walking from byte 7 down shifts
    // the mantissa in high byte first, and any padding bytes after byte 9 are ignored.
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof raw);
    Bits b;
    for (int i = 7; i >= 0; --i) b.mantissa = (b.mantissa << 8) | raw[i];
    const unsigned se = raw[8] | (static_cast<unsigned>(raw[9]) << 8);
    b.negative = (se & 0x8000u) != 0;
    b.exponent = static_cast<std::uint16_t>(se & kMaxExponent);
    return b;
}
Bits CLibraryReads(const char* text) { return LongDoubleBits(std::strtold(text, nullptr)); }
#endif

// value is only compared when valid is true.
struct ReadCase {
    const char* text;
    bool valid;
    Bits value;
};

// The table shows that tabs may surround a number but spaces may not under the Russian settings,
// and that an empty exponent after a sign reads as no exponent. A lone separator or a missing
// mantissa reads 0, too-large and too-small exponents give infinity and 0, and the "12\0abc"
// literal ends at its NUL, so only "12" is read.
TEST(ReferenceRead, RussianSettings) {
    const Bits inf = Infinity(false);
    const ReadCase cases[] = {
        {"1,5", true, FromDouble(1.5)},
        {"-1,5", true, FromDouble(-1.5)},
        {"+1,5", true, FromDouble(1.5)},
        {",5", true, FromDouble(0.5)},
        {"5,", true, FromDouble(5.0)},
        {"0001,2500", true, FromDouble(1.25)},
        {"1,5e3", true, FromDouble(1500)},
        {"1,5E+3", true, FromDouble(1500)},
        {"1e+", true, FromDouble(1)},
        {"1e-", true, FromDouble(1)},
        {",", true, FromDouble(0)},
        {"e5", true, FromDouble(0)},
        {"0e99999", true, FromDouble(0)},
        {"Inf", true, inf},
        {"+INF", true, inf},
        {"-inf", true, Infinity(true)},
        {"1e5000", true, inf},
        {"1e-5000", true, FromDouble(0)},
        {"1e-4952", true, FromDouble(0)},
        {"\t1,5", true, FromDouble(1.5)},
        {"1,5\t", true, FromDouble(1.5)},
        {"1.5", false, {}},
        {" 1,5", false, {}},
        {"1,5 ", false, {}},
        {"1 000", false, {}},
        {"- 1", false, {}},
        {"1,2,3", false, {}},
        {"1e", false, {}},
        {"1,5e3x", false, {}},
        {"+", false, {}},
        {"", false, {}},
        {"-", false, {}},
        {"Infinity", false, {}},
        {"1e5x", false, {}},
        {"--1", false, {}},
        {"1e+-5", false, {}},
        {"12\0"
         "abc",
         true, FromDouble(12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = ReadNumber(c.text, kRussian);
        ASSERT_EQ(v.has_value(), c.valid);
        if (c.valid) {
            EXPECT_TRUE(SameBits(*v, c.value)) << Describe(*v);
        }
    }
    // −0 keeps its sign, while both NaN spellings give the canonical NaN. A value just above the
    // smallest denormal rounds onto it.
    EXPECT_TRUE(SameBits(*ReadNumber("-0", kRussian), FromDouble(-0.0)));
    EXPECT_TRUE(SameBits(*ReadNumber("NaN", kRussian), TheNaN()));
    EXPECT_TRUE(SameBits(*ReadNumber("-nan", kRussian), TheNaN()));
    EXPECT_TRUE(SameBits(*ReadNumber("3,6e-4951", kRussian), Smallest()));
    // 256 digits are refused, but 255 digits between tabs, 257 characters in all, are read. A NUL
    // inside a string_view of length 4 is also accepted.
    EXPECT_FALSE(ReadNumber(std::string(256, '1'), kRussian).has_value());
    EXPECT_TRUE(ReadNumber("\t" + std::string(255, '1') + "\t", kRussian).has_value());
    EXPECT_TRUE(ReadNumber(std::string_view("12\0x", 4), kRussian).has_value());
}

TEST(ReferenceRead, EnglishSettings) {
    // With the English settings spaces around the number are accepted. A comma is refused, even in
    // the position of a thousands group.
    EXPECT_TRUE(SameBits(*ReadNumber(" 1.5 ", kEnglish), FromDouble(1.5)));
    EXPECT_FALSE(ReadNumber("1,5", kEnglish));
    EXPECT_FALSE(ReadNumber("1,000.5", kEnglish));
}

// Each expected bit pattern is checked against the reference reader and, on x86, against the C
// library's own strtold, so the table is vouched for twice.
TEST(ReferenceRead, NearestExtendedValue) {
    // Decimal constants and their nearest extended values, as the x87 unit's C library reads them.
    const struct {
        const char* text;
        Bits nearest;
    } constants[] = {
        {"9.8", {false, 0x4002, 0x9CCCCCCCCCCCCCCD}},
        {"3.1415926535", {false, 0x4000, 0xC90FDAA208BA1F06}},
        {"19.6", {false, 0x4003, 0x9CCCCCCCCCCCCCCD}},
        {"96.04", {false, 0x4005, 0xC0147AE147AE147B}},
        {"0.1", {false, 0x3FFB, 0xCCCCCCCCCCCCCCCD}},
        {"1e-4940", {false, 0, 0x0000000663278E62}},
        {"1.18e4932", {false, 0x7FFE, 0xFDE7F18A68067525}},
        {"123456789012345678901234567", {false, 0x4055, 0xCC3DFBE2B1E55059}},
        {"4.9406564584124654e-4940", {false, 0, 0x0000001F8EBC99CB}},
    };
    for (const auto& c : constants) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(SameBits(*ReadNumber(c.text, kEnglish), c.nearest))
            << Describe(*ReadNumber(c.text, kEnglish));
#if defined(__x86_64__) || defined(__i386__)
        EXPECT_TRUE(SameBits(c.nearest, CLibraryReads(c.text)));
#endif
    }
    // Above the largest finite value by less than half a unit: the largest value.
    EXPECT_TRUE(SameBits(*ReadNumber("1.18973149535723176502e4932", kEnglish), Largest()));
    EXPECT_TRUE(SameBits(*ReadNumber("1.18973149535723176509e4932", kEnglish), Infinity(false)));
    // 28 digits kept; the 29th rounds, ties to even.
    EXPECT_EQ(*ReadNumber("10000000000000000000000000005", kEnglish),
              *ReadNumber("1e28", kEnglish));
    EXPECT_EQ(*ReadNumber("10000000000000000000000000015", kEnglish),
              *ReadNumber("1000000000000000000000000002e1", kEnglish));
}

#if defined(__x86_64__) || defined(__i386__)
// The fixed seed repeats the same 3000 texts on every run. k mod 3 picks the exponent band: 0 near
// the denormals, 1 near overflow, 2 across the range. The exponent scales the digit string read as
// an integer, so subtracting digits keeps the general band inside the finite values.
TEST(ReferenceRead, AgreesWithTheCLibraryUpTo28Digits) {
    // Up to 28 significant digits nothing is rounded before the final rounding, so the C
    // library's correctly rounded reader must agree, denormals and overflow included.
    std::mt19937_64 rng(20261215);
    for (int k = 0; k < 3000; ++k) {
        int digits = 1 + static_cast<int>(rng() % 28);
        std::string t;
        for (int d = 0; d < digits; ++d) t += static_cast<char>('0' + rng() % 10);
        int exponent = static_cast<int>(rng() % 9900) - 4950 - digits;
        if (k % 3 == 0) exponent = static_cast<int>(rng() % 60) - 4985;  // denormal range
        if (k % 3 == 1) exponent = static_cast<int>(rng() % 20) + 4915;  // overflow edge
        t += "e" + std::to_string(exponent);
        SCOPED_TRACE(t);
        Bits mine = *ReadNumber(t, kEnglish);
        Bits theirs = CLibraryReads(t.c_str());
        ASSERT_TRUE(SameBits(mine, theirs)) << Describe(mine) << " vs " << Describe(theirs);
    }
}
#endif

// Pairs a value with the text it must be written as, using ',' as the decimal separator.
struct WriteCase {
    Bits value;
    const char* text;
};

// The extended value nearest to the decimal text (an exact rational first).
Bits Decimal(const char* text) {
    // The exponent is split off first; then each digit after the point lowers the scale by one.
    // The value is the digit string as an integer times 10^scale, an exact rational before the
    // single rounding. For example, "0.000015" gives digits "0000015" and scale −6, that is
    // 15/10⁶.
    std::string digits(text);
    long scale = 0;
    if (const auto e = digits.find_first_of("eE"); e != std::string::npos) {
        scale = std::stol(digits.substr(e + 1));
        digits.erase(e);
    }
    if (const auto point = digits.find('.'); point != std::string::npos) {
        scale -= static_cast<long>(digits.size() - point - 1);
        digits.erase(point, 1);
    }
    mpq_class q{mpz_class(digits, 10)};
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    if (scale < 0) {
        q /= ten;
    } else {
        q *= ten;
    }
    return Nearest(q);
}

TEST(ReferenceWrite, Table) {
    const Bits inf = Infinity(false);
    // The table shows 15 significant digits, written positionally from 10⁻⁵ up to 10¹⁴ and with an
    // exponent outside that. A 16th digit can carry into a new exponent, so 999999999999999.5
    // becomes 1E15. −0 is written "0", and the pseudo-infinity and the unnormal are both written
    // "Nan". The two …549999 and …5499 texts show that digits beyond the 16th can still flip the
    // 15th.
    const WriteCase cases[] = {
        {FromDouble(0.5), "0,5"},
        {FromDouble(100), "100"},
        {FromDouble(1e14), "100000000000000"},
        {FromDouble(999999999999999.0), "999999999999999"},
        {FromDouble(999999999999999.5), "1E15"},
        {FromDouble(1e15), "1E15"},
        {FromDouble(1e16), "1E16"},
        {Decimal("123456789012345678"), "1,23456789012346E17"},
        {FromDouble(2.5e20), "2,5E20"},
        {Decimal("0.0001"), "0,0001"},
        {Decimal("0.00001"), "0,00001"},
        {Decimal("0.000015"), "0,000015"},
        {Decimal("0.000012345678901234567"), "0,0000123456789012346"},
        {Decimal("0.000001"), "1E-6"},
        {Decimal("0.0000099999999999999"), "9,9999999999999E-6"},
        {Nearest(mpq_class(1, 3)), "0,333333333333333"},
        {Nearest(mpq_class(2, 3)), "0,666666666666667"},
        {Nearest(mpq_class(1, 7)), "0,142857142857143"},
        {FromDouble(-0.5), "-0,5"},
        {FromDouble(0.0), "0"},
        {FromDouble(-0.0), "0"},
        {FromDouble(1234567890123455.0), "1,23456789012346E15"},
        {FromDouble(1234567890123445.0), "1,23456789012345E15"},
        {Decimal("0.12345678901234549999"), "0,123456789012346"},
        {Decimal("0.1234567890123454998"), "0,123456789012345"},
        {Smallest(), "3,64519953188247E-4951"},
        {Largest(), "1,18973149535723E4932"},
        {inf, "+Inf"},
        {Infinity(true), "-Inf"},
        {TheNaN(), "Nan"},
        {Bits{false, kMaxExponent, 0}, "Nan"},   // pseudo-infinity
        {Bits{false, 0x4000, 1u << 30}, "Nan"},  // unnormal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteNumber(c.value, ','), c.text);
    }
}

TEST(ReferenceWrite, FourRuleWithTrailingZeros) {
    // 8460362395835374990: an integer's zero units are not digits of its expansion, so the
    // string is 18 digits long and the 16th digit 4 is simply dropped.
    const Bits integer = Decimal("8460362395835374990");
    EXPECT_EQ(WriteNumber(integer, ','), "8,46036239583537E18");
    // The two FourRuleDigits settings give different last digits for the same value, in each of
    // the two pairs. The first call of each pair shows what the default gives.
    EXPECT_EQ(WriteNumber(integer, ',', FourRuleDigits::AsTheyStand), "8,46036239583538E18");
    // 0.04310452208006484999704816...: the 21-digit rounding leaves "...4999970", whose last
    // zero is still a digit, so the second-to-last digit the 4-rule looks at is the 7.
    const Bits rounded{false, 0x3FFA, 0xB08E5E0A4C236027};
    EXPECT_EQ(WriteNumber(rounded, '.'), "0.0431045220800648");
    EXPECT_EQ(WriteNumber(rounded, '.', FourRuleDigits::TrailingZerosDropped),
              "0.0431045220800649");
}

TEST(ReferenceWrite, ReadBack) {
    // "5,50" reads as 5.5 and is written with its trailing zero dropped. The second text, read and
    // written back, gains a rounded-up 15th digit.
    for (const char* t : {"5,50", "0,12345678901234549999"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(WriteNumber(*ReadNumber(t, kRussian), ','),
                  t == std::string("5,50") ? "5,5" : "0,123456789012346");
    }
}

// The expected results go through the same ToString as the plan, so a mismatch shows as two
// readable lines.
std::string Plan5(const char* a, const char* b, const char* c, const char* d, const char* e) {
    Action r = MakeAction(Action::Kind::Results);
    r.results = {a, b, c, d, e};
    return ToString(r);
}

struct SolveCase {
    int p1, p2;
    const char* text1;
    const char* text2;
    const char* results[5];
};

// Every speed in the table is below 7910, so each plan's second action is the falls-back verdict.
// The last row gives sin α = 9.8·2/19.6 = 1 exactly, so the range is √0 = 0. α is MPFR's true π/2
// converted with the truncated PI, which is why it comes out as 90.0000000025724.
TEST(ReferenceSolve, PairTable) {
    const SolveCase cases[] = {
        {0,
         1,
         "10",
         "45",
         {"10", "45", "1,44307506361362", "10,2040816326531", "2,55102040804873"}},
        {0,
         1,
         "10",
         "90",
         {"10", "90", "2,04081632653061", "9,16257536220733E-10", "5,10204081632653"}},
        {0, 2, "20", "2", {"20", "29,3405815758623", "2", "34,868897315516", "4,9"}},
        {0,
         3,
         "20",
         "30",
         {"20", "23,6536080532072", "1,63757649016857", "30", "3,28502953241219"}},
        {0, 4, "20", "5", {"20", "29,668085129655", "2,02030508910442", "35,10915922127", "5"}},
        {1, 2, "30", "2", {"19,6000000005081", "30", "2", "33,9481958295233", "4,9"}},
        {1,
         3,
         "30",
         "30",
         {"18,4250361814941", "30", "1,88010573275679", "30", "4,33012701877254"}},
        {1, 4, "30", "5", {"19,7989898737365", "30", "2,02030508910442", "34,6410161525748", "5"}},
        {2, 3, "2", "30", {"17,91758912354", "33,15792388562", "2", "30", "4,9"}},
        {0, 2, "9,8", "2", {"9,8", "90,0000000025724", "2", "0", "4,9"}},
    };
    for (const auto& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.text1) + " / " + c.text2 + (swapped ? " swapped" : ""));
            Plan p = swapped ? Solve(c.p2, c.p1, c.text2, c.text1, kRussian)
                             : Solve(c.p1, c.p2, c.text1, c.text2, kRussian);
            ASSERT_GE(p.actions.size(), 2u);
            // The 90-degree line's time and height are not in the table; check only the range.
            if (c.p2 == 1 && std::string(c.text2) == "90") {
                EXPECT_EQ(p.actions[0].results[3], c.results[3]);
                continue;
            }
            EXPECT_EQ(ToString(p.actions[0]),
                      Plan5(c.results[0], c.results[1], c.results[2], c.results[3], c.results[4]));
            EXPECT_EQ(p.actions[1].text, kFallsBack);
        }
    }
}

// The Convert cases follow the reading order. In (1,0,"a","b") the speed is read first, and its
// text is "b" in the second field. The NaN speed writes its results and then fails in Verdict.
// "1e3000" overflows in v₀², before any result is written.
TEST(ReferenceSolve, Flow) {
    auto plan = [](int p1, int p2, const char* t1, const char* t2) {
        return ToString(Solve(p1, p2, t1, t2, kRussian).actions);
    };
    EXPECT_EQ(plan(0, 1, "", "x"), "focus 1; message \"Введите данные\"");
    EXPECT_EQ(plan(0, 1, "1", ""), "focus 2; message \"Введите данные\"");
    EXPECT_EQ(plan(2, 2, "1", "1"), "message \"Невозможно вычислить\"");
    EXPECT_EQ(plan(4, 2, "1", "1"), "message \"Невозможно вычислить\"");
    EXPECT_EQ(plan(-1, 2, "1", "1"), "(nothing)");
    EXPECT_EQ(plan(0, 7, "1", "1"), "(nothing)");
    EXPECT_EQ(plan(0, 1, "1", "1.5"), "fail EConvertError \"\"1.5\" is an invalid float\"");
    EXPECT_EQ(plan(0, 1, "a", "b"), "fail EConvertError \"\"a\" is an invalid float\"");
    EXPECT_EQ(plan(1, 0, "a", "b"), "fail EConvertError \"\"b\" is an invalid float\"");
    EXPECT_EQ(plan(0, 1, "NaN", "1"),
              "results [Nan] [1] [Nan] [Nan] [Nan]; fail EInvalidOp \"Invalid floating point "
              "operation\"");
    EXPECT_EQ(plan(0, 1, "1e3000", "1"), "fail EOverflow \"Floating point overflow\"");
    EXPECT_EQ(plan(0, 2, "0", "1"), "fail EDivByZero \"Division by zero\"");
    EXPECT_EQ(plan(0, 2, "0", "0"), "fail EInvalidOp \"Invalid floating point operation\"");
    EXPECT_EQ(plan(2, 3, "1", "0"), "fail EDivByZero \"Division by zero\"");
    EXPECT_EQ(plan(1, 3, "180", "1"), "fail EInvalidOp \"Invalid floating point operation\"");
    EXPECT_EQ(Solve(0, 1, "7910", "1", kRussian).actions.back().text, kEarthSatellite);
    EXPECT_EQ(Solve(0, 1, "7909,999", "1", kRussian).actions.back().text, kFallsBack);
    EXPECT_EQ(Solve(0, 1, "11200", "1", kRussian).actions.back().text, kSunSatellite);
    EXPECT_EQ(Solve(0, 1, "16650", "1", kRussian).actions.back().text, kLeavesSolarSystem);
    // 45° with a range of 2e7 gives v₀ = √(2e7·9.8 / sin(π′/2)) ≈ 14000, which lies between 11200
    // and 16650.
    EXPECT_EQ(Solve(1, 3, "45", "20000000", kRussian).actions.back().text, kSunSatellite);
    // The added pair: flight range and maximum height.
    auto sh = Solve(3, 4, "30", "4,9", kRussian);
    // A possible pair gives exactly two actions: the results, then one verdict. The two given
    // values are written back unchanged.
    ASSERT_EQ(sh.actions.size(), 2u);
    EXPECT_EQ(sh.actions[0].results[3], "30");
    EXPECT_EQ(sh.actions[0].results[4], "4,9");
}

// The exact zeros of the textbook formulas at whole quarter turns, from the program's results.
TEST(ReferenceSchool, ExactZeros) {
    using Zeros = std::array<bool, 5>;
    struct Case {
        int p1, p2;
        std::array<std::string, 5> results;
        std::optional<Zeros> zeros;
    };
    const Case cases[] = {
        // v₀ and α: the range at 90°, 270°, …; the time, range and height at 180°, 360°, ….
        {0, 1, {"9,8", "90", "2", "8,79973737786392E-10", "4,9"}, Zeros{0, 0, 0, 1, 0}},
        {1, 0, {"20", "-90", "-4,08163265306122", "-3,66E-9", "20,4"}, Zeros{0, 0, 0, 1, 0}},
        {0, 1, {"20", "180", "3,67E-10", "-7,33E-9", "1,65E-19"}, Zeros{0, 0, 1, 1, 1}},
        {0, 1, {"20", "1,8E15", "1", "1", "1"}, Zeros{0, 0, 1, 1, 1}},
        {0, 1, {"20", "89,5", "4", "0,7", "20"}, Zeros{}},
        {0, 1, {"Nan", "90", "Nan", "Nan", "Nan"}, Zeros{}},
        // A given 0 is not a result; what follows from it is.
        {0, 1, {"0", "90", "0", "0", "0"}, Zeros{0, 0, 1, 1, 1}},
        {1, 3, {"0", "45", "0", "0", "0"}, Zeros{1, 0, 1, 0, 1}},
        // α with t or h: the range at 90°; at 180° the speed is infinite, nothing is 0.
        {1, 2, {"9,8", "90", "2", "8,8E-10", "4,9"}, Zeros{0, 0, 0, 1, 0}},
        {4, 1, {"9,8", "90", "2", "8,8E-10", "4,9"}, Zeros{0, 0, 0, 1, 0}},
        {1, 2, {"1,09E11", "180", "2", "-2,18E11", "4,9"}, Zeros{}},
        // α with S: no range is 0 but a given one; without an angle, no sine.
        {1, 3, {"14", "45", "2,02", "20", "5"}, Zeros{}},
        {2, 3, {"20", "90", "2", "0", "4,9"}, Zeros{}},
        // An angle of 10¹⁶ degrees or more: not told.
        {0, 1, {"20", "9E16", "1", "1", "1"}, std::nullopt},
    };
    // The angle is read from results[1] with ',' as the decimal separator. Zeros{} expects all
    // five to be false, and std::nullopt expects no answer for the angle of 10¹⁶ degrees or more.
    for (const Case& c : cases) {
        EXPECT_EQ(ExactZeros(c.p1, c.p2, c.results, ','), c.zeros) << c.results[1];
    }
}

}  // namespace
}  // namespace zenovar::reference
