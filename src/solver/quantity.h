// SPDX-License-Identifier: MIT
#pragma once
// The five quantities of a throw, in the order the quantity lists show them; their names,
// symbols and units are in the catalogue (solver/quantity_names.h).

#include <optional>

namespace zenovar {

// The five quantities in list order; a list position is an index into this order, -1 is none.
enum class Quantity : int {
    InitialSpeed = 0,  // V0, m/s
    ThrowAngle = 1,    // alpha, degrees
    FlightTime = 2,    // t, s
    FlightRange = 3,   // S, m
    MaxHeight = 4,     // h, m
};

inline constexpr int kNoSelection = -1;
inline constexpr int kQuantityCount = 5;

// The quantity at a list position: 0..4 name one, anything else (-1 for a list without a
// selection) names none.
// clang-format off
//   QuantityAt(2) == Quantity::FlightTime,  QuantityAt(-1) == std::nullopt,  QuantityAt(5) == std::nullopt
// clang-format on
constexpr std::optional<Quantity> QuantityAt(int position) {
    if (position < 0 || position >= kQuantityCount) return std::nullopt;
    return static_cast<Quantity>(position);
}

// The list position of a quantity, or -1 for none.
constexpr int PositionOf(std::optional<Quantity> quantity) {
    return quantity ? static_cast<int>(*quantity) : kNoSelection;
}

}  // namespace zenovar
