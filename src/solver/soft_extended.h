// SPDX-License-Identifier: MIT
#pragma once
// The extended real's arithmetic in portable integer code: +, -, ×, ÷, √ and comparison on the
// stored bits, for processors without an x87 unit (arm64, WebAssembly).
//
// Operands are ExtendedBits as Decompose makes them: the exponent holds 15 bits.
//
// Every function gives the same 80 bits as the x87 unit set to 64-bit precision, round to
// nearest with ties to even and every exception masked, for every bit pattern an ExtendedBits
// can hold, supported by the unit or not:
//
// - The exact result is rounded once to 64 bits. A result above the largest finite value is an
//   infinity. A result below the smallest normal value, 2^-16382, is rounded once, to the grid
//   of the denormals (2^-16445); it may round up to 2^-16382 (exponent 1) or down to a zero of
//   its sign.
// - An exact zero sum of non-zero operands is +0; (-0) + (-0) is -0, and so is the root of -0.
// - A pseudo-denormal (exponent 0, top mantissa bit set) is read as the value it stands for,
//   the same as exponent 1; results never have that form.
// - An unnormal (exponent neither 0 nor 0x7FFF, top mantissa bit clear), a pseudo-infinity or a
//   pseudo-NaN (exponent 0x7FFF, top mantissa bit clear) is an invalid operand: the result is
//   the default NaN, whatever the other operand is, a NaN included.
// - The invalid operations inf - inf, 0 × inf, 0 / 0, inf / inf and the root of a number below
//   zero (-inf included, -0 not) give the default NaN: sign set, exponent 0x7FFF, mantissa
//   0xC000000000000000.
// - A non-zero finite number over zero is an infinity with the sign of the quotient.
// - A NaN operand gives a NaN: a signalling NaN is made quiet (bit 62 set), sign and payload
//   kept. Of two NaNs the one with the larger mantissa wins (so a quiet one beats a signalling
//   one), and of equal mantissas the positive one. Subtraction passes a NaN on with its own
//   sign.
//
// Compare orders values: +0 and -0 are equal, and so are a pseudo-denormal and the normal
// number of exponent 1 with its mantissa. A NaN or an invalid operand is unordered with
// everything, itself included.
//
// Examples (sign, exponent, mantissa; 1.0 is false, 0x3FFF, 0x8000000000000000):
//
// clang-format off
//   Add(1, 2^-64)                    1.0                the tie goes to the even mantissa
//   Add(1, 2^-64 + 2^-127)           1 + 2^-63          a sticky bit past the tie rounds up
//   Add(x, -x)                       +0
//   Multiply(2^-16382, 0.5)          false, 0, 0x4000000000000000       a denormal
//   Multiply(2^16383, 2)             false, 0x7FFF, 0x8000000000000000  +inf
//   Divide(-1, +0)                   true,  0x7FFF, 0x8000000000000000  -inf
//   SquareRoot(-1)                   true,  0x7FFF, 0xC000000000000000  the default NaN
//   Add(1, {false, 0x7FFF, 0x8000000000000001})
//                                    false, 0x7FFF, 0xC000000000000001  the signalling NaN made quiet
//   Add(1, {false, 0x3FFF, 0x4000000000000000})
//                                    the default NaN (an unnormal operand)
//   Compare(-0, +0)                  std::partial_ordering::equivalent
// clang-format on

#include <compare>

#include "numtext/extended.h"

namespace zenovar::soft {

ExtendedBits Add(ExtendedBits a, ExtendedBits b);
ExtendedBits Subtract(ExtendedBits a, ExtendedBits b);
ExtendedBits Multiply(ExtendedBits a, ExtendedBits b);
ExtendedBits Divide(ExtendedBits a, ExtendedBits b);
ExtendedBits SquareRoot(ExtendedBits a);

// less, equivalent or greater as the values compare; unordered when either is a NaN or an
// invalid operand.
std::partial_ordering Compare(ExtendedBits a, ExtendedBits b);

}  // namespace zenovar::soft
