// SPDX-License-Identifier: MIT
#pragma once
// The nice numbers a given of a variant is drawn from: the positive multiples of a step between
// two bounds, each written with the step's decimals, none with more than three significant
// digits (counted from its first digit down to the step's last one).
//
// clang-format off
//   from    to      step    numbers                                   size
//   10      30      1       10, 11, …, 30                             21
//   15      75      5       15, 20, …, 75                             13
//   1,0     4,0     0,1     1,0; 1,1; …; 4,0                          31
//   2       20      0,5     2,0; 2,5; …; 20,0   ("20,0": three digits) 37
//   0,05    0,3     0,1     0,1; 0,2; 0,3       (multiples of the step) 3
//   100     900     10      100, 110, …, 900    ("90" tens: two digits) 81
//   10      1000    1       refused: 1000 would have four significant digits at a step of 1
//   10,2    10,8    1       refused: no multiple of 1 from 10,2 to 10,8
//   30      10      1       refused: the range ends before it starts
// clang-format on
//
// Bounds and step are decimal texts with the decimal comma or point: no sign, no exponent, at
// most six decimals, below 10⁹; the step above zero (MakeNiceGrid throws RequestRefused, naming
// the quantity, otherwise). A number of the grid is held exactly, as a whole number of units of
// its last digit (Units), so grids compare and print without binary rounding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "solver/quantity.h"

namespace zenovar::variants {

// The greatest number of significant digits a nice number has.
inline constexpr int kNiceDigits = 3;

class NiceGrid {
public:
    NiceGrid() = default;

    std::size_t size() const { return static_cast<std::size_t>(count_); }
    // The i-th number (0 ≤ i < size()) in units of 10^exponent(): 24 for 2,4 at a step of 0,1.
    std::int64_t Units(std::size_t i) const {
        return (firstMultiple_ + static_cast<std::int64_t>(i)) * stepUnits_;
    }
    int exponent() const { return exponent_; }
    // The i-th number written with the step's decimals and `decimalSeparator`: "2,4", "20,0".
    std::string Text(std::size_t i, char decimalSeparator = ',') const;
    // The index of a number given in units of 10^exponent(), or size() when it is not one.
    std::size_t IndexOf(std::int64_t units) const;

    // The bounds and step as the grid was made from them, with the decimal comma.
    const std::string& from() const { return from_; }
    const std::string& to() const { return to_; }
    const std::string& step() const { return step_; }

    friend bool operator==(const NiceGrid&, const NiceGrid&) = default;

private:
    friend NiceGrid MakeNiceGrid(Quantity quantity, std::string_view from, std::string_view to,
                                 std::string_view step);

    std::int64_t firstMultiple_ = 1;  // the first number is firstMultiple_ steps
    std::int64_t count_ = 0;
    std::int64_t stepUnits_ = 1;  // the step in units of 10^exponent_, not a multiple of 10
    int exponent_ = 0;            // the step's last non-zero digit
    std::string from_, to_, step_;
};

// The grid of the multiples of `step` from `from` to `to` for a given `quantity`; throws
// RequestRefused (variants/request_problem.h).
NiceGrid MakeNiceGrid(Quantity quantity, std::string_view from, std::string_view to,
                      std::string_view step);

// `units` · 10^exponent as decimal text with max(0, −exponent) decimals: (24, −1) → "2,4",
// (200, −1) → "20,0", (5, 1) → "50", (5, −2) → "0,05".
std::string DecimalText(std::int64_t units, int exponent, char decimalSeparator);

}  // namespace zenovar::variants
