#pragma once
// The extended real: x87 80-bit format, 64-bit mantissa with an explicit leading bit.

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

// The parts of an extended value, as stored.
struct ExtendedBits {
    bool negative = false;
    std::uint16_t exponent = 0;  // 15 bits, bias 16383
    std::uint64_t mantissa = 0;  // explicit leading bit at bit 63
};

ExtendedBits Decompose(Extended value);
Extended Compose(ExtendedBits bits);

// The one NaN the reader produces: sign set, exponent all ones, the two top mantissa bits set.
Extended DefaultNaN();

}  // namespace zenovar
