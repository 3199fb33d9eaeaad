#include <gtest/gtest.h>

#include <limits>

#include "extended_bits.h"

namespace zenovar {
namespace {

using namespace testing_bits;

TEST(ExtendedBits, DecomposeReadsSignExponentAndMantissa) {
    EXPECT_EQ(Decompose(1.0L), Bits(false, 0x3FFF, kLead));
    EXPECT_EQ(Decompose(-2.5L), Bits(true, 0x4000, 0xA000000000000000ull));
    EXPECT_EQ(Decompose(-0.0L), Zero(true));
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::max()), Largest());
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::denorm_min()), SmallestDenormal());
    EXPECT_EQ(Decompose(-std::numeric_limits<Extended>::infinity()), Infinity(true));
}

TEST(ExtendedBits, ComposeKeepsEveryPatternIncludingOnesArithmeticNeverMakes) {
    const ExtendedBits patterns[] = {
        Bits(false, 0x3FFF, kLead),
        Bits(true, 0, 1),
        Bits(false, 0x1234, 0x0123456789ABCDEFull),  // unnormal
        Bits(true, 0x7FFF, 0),                       // pseudo-infinity
        Bits(false, 0x7FFF, 0x8000000000000001ull),  // signalling NaN
        Bits(false, 0, kLead),                       // pseudo-denormal
    };
    for (const ExtendedBits& bits : patterns) EXPECT_EQ(Decompose(Compose(bits)), bits);
}

TEST(ExtendedBits, DefaultNaNIsTheNegativeQuietNaN) {
    EXPECT_EQ(Decompose(DefaultNaN()), NaNBits());
}

}  // namespace
}  // namespace zenovar
