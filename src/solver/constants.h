// SPDX-License-Identifier: MIT
#pragma once
// The numbers the formulas are written with, each the extended value nearest to its decimal
// text (ties to even), given by its bits so it is the same on every processor:
//
// clang-format off
//   name       text            exponent  mantissa
//   G          9.8             0x4002    0x9CCCCCCCCCCCCCCD   free-fall acceleration, m/s²
//   PI         3.1415926535    0x4000    0xC90FDAA208BA1F06   degrees and radians: exactly
//                                                             this, not full π
//   TwoG       19.6            0x4003    0x9CCCCCCCCCCCCCCD   2g, as a number of its own
//   GSquared   96.04           0x4005    0xC0147AE147AE147B   g², as a number of its own
//   OneEighth  0.125           0x3FFC    0x8000000000000000   1/8
//   Half       0.5             0x3FFE    0x8000000000000000   1/2
// clang-format on
//
// TwoG and GSquared are the numbers 19.6 and 96.04 the formulas are written with, each rounded
// from its own text, not computed from G.

#include "solver/real.h"

namespace zenovar {

inline constexpr Real G = Extended::FromBits({false, 0x4002, 0x9CCCCCCCCCCCCCCD});
inline constexpr Real PI = Extended::FromBits({false, 0x4000, 0xC90FDAA208BA1F06});
inline constexpr Real TwoG = Extended::FromBits({false, 0x4003, 0x9CCCCCCCCCCCCCCD});
inline constexpr Real GSquared = Extended::FromBits({false, 0x4005, 0xC0147AE147AE147B});
inline constexpr Real OneEighth = Extended::FromBits({false, 0x3FFC, 0x8000000000000000});
inline constexpr Real Half = Extended::FromBits({false, 0x3FFE, 0x8000000000000000});

}  // namespace zenovar
