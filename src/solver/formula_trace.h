// SPDX-License-Identifier: MIT
#pragma once
// The record of a computation: every working value the formulas compute, in the order they
// compute it, with exactly the value the computation went on with. The worked solution is made
// from it (solver/worked_solution.h); the formulas write it themselves while they compute
// (solver/formulas.h), so a traced run computes the same values, and meets the same faults, as
// an untraced one.
//
// clang-format off
//   FromSpeedAndAngle(20, 30, &trace)    records  A, S, H, T
//   FromSpeedAndTime(20, 2, &trace)      records  SI, A, A0, S, H
//   FromSpeedAndTime(0, 2, &trace)       records  nothing: SI divides by zero
//   FromSpeedAndRange(20, 100, &trace)   records  SI2 (2,45), then arcsin(2,45) fails
// clang-format on
//
// A fault leaves the values recorded before it, so the record tells how far the computation got.

#include <optional>
#include <vector>

#include "numtext/extended.h"

namespace zenovar {

// The working values of the formulas, by the names the program gives them.
enum class WorkingValue {
    V0,   // initial speed, m/s
    A0,   // throw angle, degrees
    A,    // throw angle, radians
    T,    // flight time, s
    S,    // flight range, m
    H,    // maximum height, m
    SI,   // sine of the throw angle
    SI2,  // sine of twice the throw angle
};

struct TracedValue {
    WorkingValue name;
    Extended value;
};

class FormulaTrace {
public:
    void Add(WorkingValue name, Extended value) { values_.push_back({name, value}); }
    const std::vector<TracedValue>& values() const { return values_; }

    // The last value recorded under `name`, if any.
    std::optional<Extended> Find(WorkingValue name) const {
        for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
            if (it->name == name) return it->value;
        }
        return std::nullopt;
    }

private:
    std::vector<TracedValue> values_;
};

}  // namespace zenovar
