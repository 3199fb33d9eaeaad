// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic of the extended format in the x87 unit (solver/extended_arithmetic.h): the only
// place where an extended value becomes the compiler's `long double`, which is the x87 format
// only on x86.

#include <bit>
#include <compare>
#include <limits>

#include "numtext/extended.h"
#include "numtext/extended_build.h"

#if !ZENOVAR_X87
#error "the x87 arithmetic needs an x86 processor and ZENOVAR_SOFT_EXTENDED off"
#endif

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 unit's 80-bit format");
// Both hold the ten bytes in the same order (mantissa, then sign and exponent) and pad them to
// the same size, 16 bytes on x86-64 and 12 on i386.
static_assert(sizeof(long double) == sizeof(zenovar::Extended));

namespace zenovar::unchecked {

namespace x87 {

inline long double Load(Extended x) { return std::bit_cast<long double>(x); }
inline Extended Store(long double x) { return std::bit_cast<Extended>(x); }

}  // namespace x87

inline Extended Add(Extended a, Extended b) { return x87::Store(x87::Load(a) + x87::Load(b)); }
inline Extended Subtract(Extended a, Extended b) { return x87::Store(x87::Load(a) - x87::Load(b)); }
inline Extended Multiply(Extended a, Extended b) { return x87::Store(x87::Load(a) * x87::Load(b)); }
inline Extended Divide(Extended a, Extended b) { return x87::Store(x87::Load(a) / x87::Load(b)); }
// The x87 square root is correctly rounded to the 64-bit mantissa, as IEEE 754 requires.
inline Extended SquareRoot(Extended x) { return x87::Store(__builtin_sqrtl(x87::Load(x))); }
inline std::partial_ordering Compare(Extended a, Extended b) {
    return x87::Load(a) <=> x87::Load(b);
}

}  // namespace zenovar::unchecked
