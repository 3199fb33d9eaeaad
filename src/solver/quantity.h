#pragma once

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

}  // namespace zenovar
