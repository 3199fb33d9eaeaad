// SPDX-License-Identifier: MIT
#pragma once
// The extended real's +, -, ×, ÷ and √ on the stored bits through GNU MPFR, set up as the
// elementary functions are (64 bits, the extended exponent range, denormals rounded once):
// the other way of computing without an x87 unit, kept here to measure it beside the integer
// code of solver/soft_extended.h. Finite operands go to MPFR; zeros, infinities, NaNs and
// invalid operands, which MPFR has no payloads or encodings for, to the integer code.

#include "numtext/extended.h"

namespace zenovar::bench {

ExtendedBits MpfrAdd(ExtendedBits a, ExtendedBits b);
ExtendedBits MpfrSubtract(ExtendedBits a, ExtendedBits b);
ExtendedBits MpfrMultiply(ExtendedBits a, ExtendedBits b);
ExtendedBits MpfrDivide(ExtendedBits a, ExtendedBits b);
ExtendedBits MpfrSquareRoot(ExtendedBits a);

}  // namespace zenovar::bench
