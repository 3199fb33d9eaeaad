// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "extended_bits.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using namespace testing_bits;

TEST(ExtendedBits, DecomposeReadsSignExponentAndMantissa) {
    EXPECT_EQ(Decompose(Extended::FromDouble(1.0)), Bits(false, 0x3FFF, kTopMantissaBit));
    EXPECT_EQ(Decompose(Extended::FromDouble(-2.5)), Bits(true, 0x4000, 0xA000000000000000ull));
    EXPECT_EQ(Decompose(Extended::FromDouble(-0.0)), Zero(true));
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::max()), Largest());
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::denorm_min()), SmallestDenormal());
    EXPECT_EQ(Decompose(Negated(std::numeric_limits<Extended>::infinity())), Infinity(true));
}

TEST(ExtendedBits, ComposeKeepsEveryPatternIncludingOnesArithmeticNeverMakes) {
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
    EXPECT_FALSE(SameBits(DefaultNaN(), Compose({false, kExponentAllOnes, 0xC000000000000000ull})));
    EXPECT_FALSE(SameBits(Extended::FromDouble(1.0), NextUp(Extended::FromDouble(1.0))));

    // Only the ten stored bytes count, not the padding after them.
    Extended padded = 0;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &padded, sizeof bytes);
    std::memset(bytes + 10, 0xAB, sizeof bytes - 10);
    std::memcpy(&padded, bytes, sizeof bytes);
    EXPECT_TRUE(SameBits(padded, Extended::FromDouble(0.0)));
}

}  // namespace
}  // namespace zenovar
