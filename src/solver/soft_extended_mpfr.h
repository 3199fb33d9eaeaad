// SPDX-License-Identifier: MIT
#pragma once
// The software engine of the extended arithmetic, on the values' bits: the results of the x87
// unit with 64-bit precision, rounding to nearest and every exception masked.
//
// This one works through GNU MPFR at 64 bits with the extended exponent range and subnormals;
// the NaN rules are the x87 unit's (an invalid operation gives DefaultNaN(), a NaN operand
// passes through made quiet, of two NaNs the one with the larger mantissa).

#include <compare>

#include "numtext/extended.h"

namespace zenovar::soft {

ExtendedBits Add(ExtendedBits a, ExtendedBits b);
ExtendedBits Subtract(ExtendedBits a, ExtendedBits b);
ExtendedBits Multiply(ExtendedBits a, ExtendedBits b);
ExtendedBits Divide(ExtendedBits a, ExtendedBits b);
ExtendedBits SquareRoot(ExtendedBits x);
std::partial_ordering Compare(ExtendedBits a, ExtendedBits b);

}  // namespace zenovar::soft
