// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "extended_bits.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using namespace testing_bits;

TEST(ExtendedBits, DecomposeReadsSignExponentAndMantissa) {
    // For 1.0 the biased exponent is 0x3FFF and only the explicit integer bit is set. -2.5 is
    // -1.25·2^1, so the exponent rises by one and the mantissa holds binary 1.01 at its top,
    // 0xA000000000000000.
    EXPECT_EQ(Decompose(Extended::FromDouble(1.0)), Bits(false, 0x3FFF, kTopMantissaBit));
    EXPECT_EQ(Decompose(Extended::FromDouble(-2.5)), Bits(true, 0x4000, 0xA000000000000000ull));
    EXPECT_EQ(Decompose(Extended::FromDouble(-0.0)), Zero(true));
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::max()), Largest());
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::denorm_min()), SmallestDenormal());
    EXPECT_EQ(Decompose(Negated(std::numeric_limits<Extended>::infinity())), Infinity(true));
}

TEST(ExtendedBits, ComposeKeepsEveryPatternIncludingOnesArithmeticNeverMakes) {
    // Each pattern must come back exactly as stored, so the round trip may not normalise, quieten
    // or otherwise rewrite bits.
    const ExtendedBits patterns[] = {
        Bits(false, 0x3FFF, kTopMantissaBit),
        Bits(true, 0, 1),
        Bits(false, 0x1234, 0x0123456789ABCDEFull),            // unnormal
        Bits(true, kExponentAllOnes, 0),                       // pseudo-infinity
        Bits(false, kExponentAllOnes, 0x8000000000000001ull),  // signalling NaN
        Bits(false, 0, kTopMantissaBit),                       // pseudo-denormal
    };
    for (const ExtendedBits& bits : patterns) EXPECT_EQ(Decompose(Compose(bits)), bits);
}

TEST(ExtendedBits, DefaultNaNIsTheNegativeQuietNaN) {
    EXPECT_EQ(Decompose(DefaultNaN()), NaNBits());
}

// Each false case changes a single part: the sign, the exponent, or the lowest mantissa bit.
TEST(ExtendedBits, EqualOnlyWhenEveryPartIs) {
    const ExtendedBits one = Bits(false, 0x3FFF, kTopMantissaBit);
    EXPECT_TRUE(one == Bits(Extended::FromDouble(1.0)));
    EXPECT_FALSE(one == Bits(true, 0x3FFF, kTopMantissaBit));
    EXPECT_FALSE(one == Bits(false, 0x4000, kTopMantissaBit));
    EXPECT_FALSE(one == Bits(false, 0x3FFF, kTopMantissaBit | 1));
}

TEST(SameBits, ComparesTheStoredBitsNotTheValues) {
    EXPECT_TRUE(SameBits(Extended::FromDouble(1.5), Extended::FromDouble(1.5)));
    EXPECT_FALSE(SameBits(Extended::FromDouble(0.0),
                          Extended::FromDouble(-0.0)));  // equal values, different bits
    EXPECT_TRUE(SameBits(DefaultNaN(), DefaultNaN()));   // a NaN is not equal to itself as a value
    // Same exponent and mantissa as DefaultNaN, but the sign bit is clear, so exactly one bit
    // differs.
    EXPECT_FALSE(SameBits(DefaultNaN(), Compose({false, kExponentAllOnes, 0xC000000000000000ull})));
    EXPECT_FALSE(SameBits(Extended::FromDouble(1.0), NextUp(Extended::FromDouble(1.0))));

    // Only the ten stored bytes count, not the padding after them.
    Extended padded = 0;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &padded, sizeof bytes);
    // Bytes past the tenth are filled with 0xAB, and SameBits must still match +0, so it may
    // compare only the ten stored bytes. If sizeof(Extended) is 10 the memset writes nothing.
    std::memset(bytes + 10, 0xAB, sizeof bytes - 10);
    std::memcpy(&padded, bytes, sizeof bytes);
    EXPECT_TRUE(SameBits(padded, Extended::FromDouble(0.0)));
}

// Every int is exact, and the value is usable where a constant is needed.
static_assert(SameBits(Extended(2), Extended::FromDouble(2.0)));
// Extended() must give +0, not -0, and be usable in a constant expression.
static_assert(IsZero(Extended()) && !SignBit(Extended()));
static_assert(SameBits(Extended::FromBits({true, 0x4000, 0xA000000000000000ull}),
                       Extended::FromDouble(-2.5)));

TEST(ExtendedValue, IntsAreExact) {
    // 180 is 0xB4 = 1.0110100b·2^7, so the exponent is 0x3FFF + 7 = 0x4006 and 0xB4 moved to the
    // top gives 0xB400000000000000. INT_MAX has 31 one bits under exponent 0x3FFF + 30, so the
    // mantissa is 0xFFFFFFFE00000000.
    const struct {
        int value;
        ExtendedBits bits;
    } cases[] = {
        {0, Zero()},  // never -0
        {1, Bits(false, 0x3FFF, kTopMantissaBit)},
        {-1, Bits(true, 0x3FFF, kTopMantissaBit)},
        {180, Bits(false, 0x4006, 0xB400000000000000ull)},
        {7910, Bits(false, 0x400B, 0xF730000000000000ull)},
        {INT_MAX, Bits(false, 0x3FFF + 30, 0xFFFFFFFE00000000ull)},
        {INT_MIN, Bits(true, 0x3FFF + 31, kTopMantissaBit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Decompose(Extended(c.value)), c.bits);
    }
    // The default constructor gives the same +0 as the int 0.
    EXPECT_EQ(Decompose(Extended()), Zero());
}

// A double's value exactly; a NaN made quiet, keeping its sign and payload.
TEST(ExtendedValue, FromDoubleIsExact) {
    // A double's biased exponent gains 0x3C00 (16383 − 1023), and its 52 fraction bits move 11
    // places up under the integer bit. For example, 0.1 goes from exponent 0x3FB to 0x3FFB, and
    // its fraction 0x999999999999A becomes 0xCCCCCCCCCCCCD000. Double denormals become normal:
    // 2^-1074 gets exponent 0x3FFF − 1074 = 0x3BCD. NaN payloads also move 11 places up, with the
    // quiet bit set, so payload 1 gives 0xC000000000000800.
    const struct {
        std::uint64_t raw;
        ExtendedBits bits;
    } cases[] = {
        {0x3FF8000000000000, Bits(false, 0x3FFF, 0xC000000000000000ull)},  // 1.5
        {0x8000000000000000, Zero(true)},                                  // -0
        {0x3FB999999999999A, Bits(false, 0x3FFB, 0xCCCCCCCCCCCCD000ull)},  // 0.1
        {0x0000000000000001, Bits(false, 0x3BCD, kTopMantissaBit)},        // 2^-1074
        {0x000FFFFFFFFFFFFF, Bits(false, 0x3C00, 0xFFFFFFFFFFFFF000ull)},  // largest denormal
        {0x0010000000000000, Bits(false, 0x3C01, kTopMantissaBit)},        // 2^-1022
        {0x7FEFFFFFFFFFFFFF, Bits(false, 0x43FE, 0xFFFFFFFFFFFFF800ull)},  // the largest double
        {0xFFF0000000000000, Infinity(true)},
        {0x7FF8000000000000, Bits(false, kExponentAllOnes, 0xC000000000000000ull)},
        {0x7FF0000000000001, Bits(false, kExponentAllOnes, 0xC000000000000800ull)},  // signalling
        {0xFFF8000000000003, Bits(true, kExponentAllOnes, 0xC000000000001800ull)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        // std::bit_cast builds each double from its exact bits, so every input is named by its
        // encoding.
        EXPECT_EQ(Decompose(Extended::FromDouble(std::bit_cast<double>(c.raw))), c.bits);
    }
}

// Unnormals, pseudo-NaNs and pseudo-infinities count as NaN. A pseudo-denormal (exponent 0, top
// bit set) and true denormals count as finite and non-zero. SignBit follows the stored sign bit
// even for NaNs.
TEST(ExtendedValue, ClassesAreReadFromTheBits) {
    const struct {
        const char* name;
        ExtendedBits bits;
        bool nan, infinite, finite, zero, sign;
    } cases[] = {
        {"+0", Zero(), false, false, true, true, false},
        {"-0", Zero(true), false, false, true, true, true},
        {"-1.5", Bits(true, 0x3FFF, 0xC000000000000000ull), false, false, true, false, true},
        {"denormal", SmallestDenormal(), false, false, true, false, false},
        {"pseudo-denormal", Bits(false, 0, kTopMantissaBit), false, false, true, false, false},
        {"largest", Largest(), false, false, true, false, false},
        {"+inf", Infinity(), false, true, false, false, false},
        {"-inf", Infinity(true), false, true, false, false, true},
        {"default NaN", NaNBits(), true, false, false, false, true},
        {"signalling NaN", Bits(false, kExponentAllOnes, 0x8000000000000001ull), true, false, false,
         false, false},
        {"pseudo-infinity", Bits(false, kExponentAllOnes, 0), true, false, false, false, false},
        {"pseudo-NaN", Bits(true, kExponentAllOnes, 0x4000000000000000ull), true, false, false,
         false, true},
        {"unnormal", Bits(false, 0x3FFF, 0x4000000000000000ull), true, false, false, false, false},
        {"unnormal zero", Bits(false, 0x3FFF, 0), true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compose keeps each pattern unchanged, as checked above, so the classifiers see exactly
        // these bits.
        const Extended x = Compose(c.bits);
        EXPECT_EQ(IsNaN(x), c.nan);
        EXPECT_EQ(IsInfinite(x), c.infinite);
        EXPECT_EQ(IsFinite(x), c.finite);
        EXPECT_EQ(IsZero(x), c.zero);
        EXPECT_EQ(SignBit(x), c.sign);
    }
}

// Nearest, ties to even, at 53 bits and at the double's denormals; overflow to infinity.
TEST(ExtendedValue, ToDoubleRoundsToNearestEven) {
    // A double keeps mantissa bits 63 down to 11, and bit 10 is half a unit in its last place. In
    // 0x8000000000000400 only bit 10 lies below the kept bits and bit 11 is 0, so the tie goes
    // down to 1.0. In 0x...C00 bit 11 is 1, so it goes up to 0x3FF0000000000002. At
    // 0xFFFFFFFFFFFFFC00 rounding up overflows the mantissa and carries into the exponent, giving
    // 2.0. Below 2^-1022 fewer bits are kept: 2^-1075 is exactly half of 2^-1074, and the even
    // neighbour is 0. Unnormals and pseudo-infinities give 0xFFF8000000000000.
    const struct {
        const char* name;
        ExtendedBits bits;
        std::uint64_t raw;
    } cases[] = {
        {"1", Bits(false, 0x3FFF, kTopMantissaBit), 0x3FF0000000000000},
        {"1 + 2^-53: tie, down to even", Bits(false, 0x3FFF, 0x8000000000000400ull),
         0x3FF0000000000000},
        {"1 + 3·2^-53: tie, up to even", Bits(false, 0x3FFF, 0x8000000000000C00ull),
         0x3FF0000000000002},
        {"just above the tie", Bits(true, 0x3FFF, 0x8000000000000401ull), 0xBFF0000000000001},
        {"just below the tie", Bits(false, 0x3FFF, 0x80000000000003FFull), 0x3FF0000000000000},
        {"carry into the exponent", Bits(false, 0x3FFF, 0xFFFFFFFFFFFFFC00ull), 0x4000000000000000},
        {"the largest double", Bits(false, 0x43FE, 0xFFFFFFFFFFFFF800ull), 0x7FEFFFFFFFFFFFFF},
        {"below the largest's half ulp", Bits(false, 0x43FE, 0xFFFFFFFFFFFFFBFFull),
         0x7FEFFFFFFFFFFFFF},
        {"the largest's half ulp: to infinity", Bits(false, 0x43FE, 0xFFFFFFFFFFFFFC00ull),
         0x7FF0000000000000},
        {"the largest extended", Largest(), 0x7FF0000000000000},
        {"-infinity", Infinity(true), 0xFFF0000000000000},
        {"2^-1022", Bits(false, 0x3C01, kTopMantissaBit), 0x0010000000000000},
        {"rounds up into 2^-1022", Bits(false, 0x3C00, 0xFFFFFFFFFFFFF800ull), 0x0010000000000000},
        {"2^-1074", Bits(false, 0x3BCD, kTopMantissaBit), 0x0000000000000001},
        {"1.5·2^-1074: tie, up to even", Bits(false, 0x3BCD, 0xC000000000000000ull),
         0x0000000000000002},
        {"2^-1075: tie, down to zero", Bits(false, 0x3BCC, kTopMantissaBit), 0x0000000000000000},
        {"just above 2^-1075", Bits(true, 0x3BCC, 0x8000000000000001ull), 0x8000000000000001},
        {"2^-1076", Bits(false, 0x3BCB, 0xFFFFFFFFFFFFFFFFull), 0x0000000000000000},
        {"an extended denormal", Bits(true, 0, 12345), 0x8000000000000000},
        {"a pseudo-denormal", Bits(false, 0, kTopMantissaBit), 0x0000000000000000},
        {"-0", Zero(true), 0x8000000000000000},
        {"default NaN", NaNBits(), 0xFFF8000000000000},
        {"NaN payload", Bits(false, kExponentAllOnes, 0xC000000000001800ull), 0x7FF8000000000003},
        {"signalling NaN made quiet", Bits(false, kExponentAllOnes, 0x8000000000000001ull),
         0x7FF8000000000000},
        {"unnormal", Bits(false, 0x3FFF, 0x4000000000000000ull), 0xFFF8000000000000},
        {"pseudo-infinity", Bits(false, kExponentAllOnes, 0), 0xFFF8000000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Results are compared as bits, so the sign of zero and a NaN's sign and payload all
        // count.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(Compose(c.bits))), c.raw);
    }
}

TEST(ExtendedValue, EveryDoubleComesBackUnchanged) {
    // The fixed seed gives the same inputs on every run.
    std::mt19937_64 random(14);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t raw = random();
        // The mask keeps only the sign and the 52 fraction bits and clears the exponent, so a
        // quarter of the inputs are zeros or denormals.
        if (i % 4 == 0) raw &= 0x800FFFFFFFFFFFFF;  // denormals
        const double d = std::bit_cast<double>(raw);
        // A signalling NaN comes back quiet and so with different bits; all NaNs are skipped.
        if (d != d) continue;  // NaNs come back quiet
        // ASSERT_EQ ends the loop at the first mismatch instead of reporting up to 200000
        // failures.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ToDouble(Extended::FromDouble(d))), raw);
    }
}

// Epsilon is 2^-63 because all 64 mantissa bits, the integer bit included, count as digits. Min
// has exponent 1, the smallest normal. Max_exponent 16384 is one more than 0x7FFE − 0x3FFF, the
// power of max's top bit.
TEST(ExtendedValue, LimitsAreTheFormats) {
    using Limits = std::numeric_limits<Extended>;
    EXPECT_EQ(Decompose(Limits::max()), Largest());
    EXPECT_EQ(Decompose(Limits::lowest()), Bits(true, 0x7FFE, ~std::uint64_t{0}));
    EXPECT_EQ(Decompose(Limits::min()), Bits(false, 1, kTopMantissaBit));
    EXPECT_EQ(Decompose(Limits::denorm_min()), SmallestDenormal());
    EXPECT_EQ(Decompose(Limits::epsilon()), Bits(false, 0x3FFF - 63, kTopMantissaBit));
    EXPECT_EQ(Decompose(Limits::infinity()), Infinity());
    // For the two NaN limits only NaN-ness is checked, not their bits.
    EXPECT_TRUE(IsNaN(Limits::quiet_NaN()) && IsNaN(Limits::signaling_NaN()));
    EXPECT_EQ(Limits::digits, 64);
    EXPECT_EQ(Limits::max_exponent, 16384);
}

#if defined(__x86_64__) || defined(__i386__)
// On x86 the compiler's long double is the same format: the same values, and its conversion to
// double (the x87 unit's) gives what ToDouble gives.
TEST(ExtendedOnX86, LimitsAreLongDoubles) {
    using Mine = std::numeric_limits<Extended>;
    using Theirs = std::numeric_limits<long double>;
    // Each limit must match, bit for bit, the compiler's long double as returned by
    // LongDoubleBits.
    EXPECT_EQ(Decompose(Mine::max()), LongDoubleBits(Theirs::max()));
    EXPECT_EQ(Decompose(Mine::lowest()), LongDoubleBits(Theirs::lowest()));
    EXPECT_EQ(Decompose(Mine::min()), LongDoubleBits(Theirs::min()));
    EXPECT_EQ(Decompose(Mine::denorm_min()), LongDoubleBits(Theirs::denorm_min()));
    EXPECT_EQ(Decompose(Mine::epsilon()), LongDoubleBits(Theirs::epsilon()));
    EXPECT_EQ(Decompose(Mine::round_error()), LongDoubleBits(Theirs::round_error()));
    EXPECT_EQ(Decompose(Mine::infinity()), LongDoubleBits(Theirs::infinity()));
    EXPECT_EQ(Decompose(Mine::quiet_NaN()), LongDoubleBits(Theirs::quiet_NaN()));
    EXPECT_EQ(Decompose(Mine::signaling_NaN()), LongDoubleBits(Theirs::signaling_NaN()));
    EXPECT_EQ(Mine::digits10, Theirs::digits10);
    EXPECT_EQ(Mine::max_digits10, Theirs::max_digits10);
    EXPECT_EQ(Mine::min_exponent, Theirs::min_exponent);
    EXPECT_EQ(Mine::min_exponent10, Theirs::min_exponent10);
    EXPECT_EQ(Mine::max_exponent10, Theirs::max_exponent10);
}

TEST(ExtendedOnX86, ConversionsAreTheUnits) {
    std::mt19937_64 random(87);
    for (int i = 0; i < 400000; ++i) {
        ExtendedBits bits;
        bits.negative = (random() & 1) != 0;
        bits.mantissa = random();
        switch (i % 4) {
            case 0:  // near the double's denormals and its smallest normal values
                // 0x3BB0 to 0x3C0F spans the double denormal exponents, 0x3BCD to 0x3C00, with
                // margin on both sides, plus the first normal exponents from 0x3C01.
                bits.exponent = static_cast<std::uint16_t>(0x3BB0 + random() % 0x60);
                break;
            case 1:  // near the double's largest values
                // 0x43F0 to 0x440F spans the largest double's exponent, 0x43FE, and values that
                // overflow to infinity. Setting the top bit keeps the pattern normal.
                bits.exponent = static_cast<std::uint16_t>(0x43F0 + random() % 0x20);
                bits.mantissa |= kTopMantissaBit;
                break;
            case 2:  // ordinary values, last bits next to a tie
                bits.exponent = static_cast<std::uint16_t>(0x3F00 + random() % 0x200);
                // The low ten bits are cleared and then set to 0, 0x200 or 0x400, plus 0 or 1.
                // Since bit 10 is half a double unit in the last place, 0x400 is an exact tie,
                // 0x401 lies just above it, and 0x200 is a quarter.
                bits.mantissa = (bits.mantissa | kTopMantissaBit) & ~std::uint64_t{0x3FF};
                bits.mantissa |= (random() % 3) * 0x200 + (random() % 2);
                break;
            default:  // anything, encodings no arithmetic makes included
                // The mask allows an exponent of 0 or kExponentAllOnes, and the mantissa's top bit
                // stays random, so unnormals, pseudo-denormals and pseudo-NaNs occur.
                bits.exponent = static_cast<std::uint16_t>(random() & kExponentAllOnes);
                break;
        }
        long double x;
        // Zeroing first leaves the long double's padding defined, since only ten bytes are copied
        // in from the Extended.
        std::memset(&x, 0, sizeof x);
        const Extended value = Compose(bits);
        std::memcpy(&x, &value, 10);
        const double unit = static_cast<double>(x);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ToDouble(value)), std::bit_cast<std::uint64_t>(unit))
            << ::testing::PrintToString(bits);
        // Random bits include NaNs, infinities and denormals, and the widening cast must match
        // these bit for bit too.
        const double d = std::bit_cast<double>(random());
        ASSERT_EQ(Decompose(Extended::FromDouble(d)), LongDoubleBits(static_cast<long double>(d)))
            << d;
    }
}
#endif

}  // namespace
}  // namespace zenovar
