// SPDX-License-Identifier: MIT
#pragma once
// The extended real: x87 80-bit format, 64-bit mantissa with an explicit leading bit.
//
// Stored as a sign bit, a 15-bit biased exponent e and a 64-bit mantissa m. A value with
// 0 < e < 0x7FFF and the top mantissa bit set is m × 2^(e - 16383 - 63); e = 0 holds zeros and
// denormals, m × 2^-16445. e = 0x7FFF with only the top mantissa bit set is an infinity, any
// other mantissa there a NaN. Examples (sign, exponent, mantissa):
//
//   1.0                     false, 0x3FFF, 0x8000000000000000
//   -2.5                    true,  0x4000, 0xA000000000000000
//   -0.0                    true,  0,      0
//   the smallest denormal   false, 0,      1                    2^-16445, 3.64519953188247E-4951
//   the largest finite      false, 0x7FFE, 0xFFFFFFFFFFFFFFFF   1.18973149535723E4932
//   +infinity               false, 0x7FFF, 0x8000000000000000
//   DefaultNaN()            true,  0x7FFF, 0xC000000000000000

#include <cfloat>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended real with a 64-bit mantissa");
static_assert(std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "long double must have the 15-bit exponent of the extended real");

namespace zenovar {

using Extended = long double;

// The biased exponent of 1.0.
inline constexpr int kExponentBias = 16383;
// The exponent field of infinities and NaNs; also the mask of the 15 exponent bits in the top
// 16 bits of the stored value.
inline constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
// The sign bit in the top 16 bits of the stored value.
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr int kMantissaBits = 64;
// The explicit leading bit, set in every normal number and in infinities.
inline constexpr std::uint64_t kTopMantissaBit = std::uint64_t{1} << (kMantissaBits - 1);
// A denormal (exponent field 0) is its mantissa × 2^kDenormalPower; a value of exponent field
// e >= 1 is its mantissa × 2^(kDenormalPower + e - 1).
inline constexpr int kDenormalPower = 1 - kExponentBias - (kMantissaBits - 1);  // -16445

// The parts of an extended value, as stored. Equal when all three parts are: 0 and -0 differ,
// and a NaN equals itself.
struct ExtendedBits {
    bool negative = false;
    std::uint16_t exponent = 0;  // 15 bits, bias kExponentBias
    std::uint64_t mantissa = 0;  // explicit leading bit at bit 63
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

ExtendedBits Decompose(Extended value);
Extended Compose(ExtendedBits bits);

// True when `a` and `b` are stored with the same 80 bits (unlike a == b: SameBits(0, -0) is
// false, SameBits(DefaultNaN(), DefaultNaN()) true).
bool SameBits(Extended a, Extended b);

// The infinity with the given sign.
constexpr ExtendedBits InfinityBits(bool negative) {
    return {negative, kExponentAllOnes, kTopMantissaBit};
}

// The one NaN the reader produces: sign set, exponent all ones, the two top mantissa bits set.
Extended DefaultNaN();

}  // namespace zenovar
