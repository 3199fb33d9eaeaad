// SPDX-License-Identifier: MIT
#pragma once
// The names of the five quantities, in list order: the texts the quantity lists show and the
// short keys of the command line and the machine-readable outputs.
//
//   ListText(Quantity::InitialSpeed) == "начальной скорости (м/с)"
//   ListText(Quantity::MaxHeight)    == "максимальной высоты полета (м)"
//   Key(Quantity::InitialSpeed) == "v0",  Key(Quantity::FlightRange) == "range"

#include <array>
#include <string_view>

#include "solver/quantity.h"

namespace zenovar {

// Each completes the caption "Значение" above its list into a phrase: the value of that quantity.
inline constexpr std::array<std::string_view, kQuantityCount> kQuantityListTexts = {
    "начальной скорости (м/с)",        // InitialSpeed
    "угла броска (градусы)",           // ThrowAngle
    "времени полета (сек)",            // FlightTime
    "дальности полета (м)",            // FlightRange
    "максимальной высоты полета (м)",  // MaxHeight
};

inline constexpr std::array<std::string_view, kQuantityCount> kQuantityKeys = {
    "v0", "angle", "time", "range", "height"};

constexpr std::string_view ListText(Quantity quantity) {
    return kQuantityListTexts[static_cast<int>(quantity)];
}

constexpr std::string_view Key(Quantity quantity) {
    return kQuantityKeys[static_cast<int>(quantity)];
}

}  // namespace zenovar
