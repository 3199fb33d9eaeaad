// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic of the extended format without the program's checks: what the x87 unit gives
// with 64-bit precision, rounding to nearest (ties to even) and every exception masked, on any
// processor. Real (solver/real.h) adds the faults on top; use this only where a result must be
// had whatever it is (the trajectory's scales), or to build Real.
//
//   Add, Subtract, Multiply, Divide: the exact result rounded once to 64 bits, with denormals
//     (rounded once to their own precision), ±infinity on overflow, ±0 on underflow;
//   SquareRoot: likewise; the root of -0 is -0, of +infinity +infinity;
//   an invalid operation (inf - inf, 0 × inf, 0/0, inf/inf, the root of a number below zero, an
//     operand in an encoding no arithmetic makes) gives DefaultNaN(); a NaN operand gives that
//     NaN, made quiet (of two, the one the x87 unit picks); x/0 for x ≠ 0 gives ±infinity.
//   Compare: less, equivalent (0 and -0 too) or greater; unordered when either is a NaN.
//
// Two implementations, chosen when building (numtext/extended_build.h): the x87 unit itself,
// and the software engine (solver/soft_extended_mpfr.h), bit for bit the same. The x87 one needs
// the unit's control word at 64-bit precision, round to nearest and every exception masked:
// FloatEnvironment (solver/float_environment.h) sets it.
//
//   unchecked::Divide(1, 0)             +infinity
//   unchecked::Divide(0, 0)             DefaultNaN()
//   unchecked::Add(Extended::FromDouble(0.1), Extended::FromDouble(0.2))
//                                       0.3000000000000000166533453693773481063544750213623046875
//   unchecked::Compare(0, Extended::FromDouble(-0.0)) == std::partial_ordering::equivalent

#include <compare>

#include "numtext/extended.h"
#include "numtext/extended_build.h"

#if ZENOVAR_X87
#include "solver/extended_arithmetic_x87.h"
#else
#include "solver/extended_arithmetic_soft.h"
#endif
