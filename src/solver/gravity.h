// SPDX-License-Identifier: MIT
#pragma once
// The free-fall acceleration g a problem is solved with: the program's 9,8 м/с², or 9,81 or 10
// as problem books and exams take it. The formulas are written with g, 2g and g², each the
// extended value nearest its own exact decimal (not computed from g), given by its bits so it is
// the same on every processor:
//
// clang-format off
//   g       2g                g²
//   9.8     19.6              96.04      (solver/constants.h: G, TwoG, GSquared)
//   9.81    19.62             96.2361
//   10      20                100
//
//   text     exponent  mantissa
//   9.81     0x4002    0x9CF5C28F5C28F5C3
//   19.62    0x4003    0x9CF5C28F5C28F5C3
//   96.2361  0x4005    0xC078E219652BD3C3
//   10       0x4002    0xA000000000000000
//   20       0x4003    0xA000000000000000
//   100      0x4005    0xC800000000000000
//
//   GravityNamed("9,81") == GravityNamed("9.81") == &kGravity981
//   GravityNamed("10") == &kGravity10       GravityNamed("9,8") == &kGravity98
//   GravityNamed("9.80"), GravityNamed("9,7"), GravityNamed("") == nullptr
// clang-format on
//
// The window's own compute always takes 9,8; the command line (--g), answer keys and their
// worked solutions may take another. The velocity verdict's speeds do not depend on g.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "solver/constants.h"
#include "solver/real.h"

namespace zenovar {

struct Gravity {
    Real g;
    Real twoG;
    Real gSquared;
    std::string_view text;  // g's decimal, with a point: "9.8", "9.81", "10"
};

inline constexpr Gravity kGravity98{G, TwoG, GSquared, "9.8"};
inline constexpr Gravity kGravity981{Extended::FromBits({false, 0x4002, 0x9CF5C28F5C28F5C3}),
                                     Extended::FromBits({false, 0x4003, 0x9CF5C28F5C28F5C3}),
                                     Extended::FromBits({false, 0x4005, 0xC078E219652BD3C3}),
                                     "9.81"};
inline constexpr Gravity kGravity10{Extended::FromBits({false, 0x4002, 0xA000000000000000}),
                                    Extended::FromBits({false, 0x4003, 0xA000000000000000}),
                                    Extended::FromBits({false, 0x4005, 0xC800000000000000}), "10"};

// Every choice, the program's first.
inline constexpr std::array<const Gravity*, 3> kGravities = {&kGravity98, &kGravity981,
                                                             &kGravity10};

// The choice written `text` (its decimal, with a comma or a point), or none.
const Gravity* GravityNamed(std::string_view text);

// `gravity`'s text with `decimalSeparator`: "9,81".
std::string GravityText(const Gravity& gravity, char decimalSeparator);

}  // namespace zenovar
