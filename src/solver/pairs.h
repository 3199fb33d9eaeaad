// SPDX-License-Identifier: MIT
#pragma once
// What the compute command does for each choice of two quantities.
//
// Ten unordered pairs of two different quantities: nine are computed from their two values, and
// flight time with maximum height cannot be computed (both say only how high the body rises).
// The same quantity twice cannot be computed either.
//
//   PairOutcome(InitialSpeed, ThrowAngle) == {Compute, read V0 then A0, FromSpeedAndAngle}
//   PairOutcome(ThrowAngle, FlightTime)   == {Compute, read T then A0, FromTimeAndAngle}
//   PairOutcome(MaxHeight, FlightTime)    == {CannotCompute}
//   PairOutcome(MaxHeight, FlightRange)   == {Compute, read S then H, FromRangeAndHeight}
//   PairOutcome(FlightTime, FlightTime)   == {CannotCompute}

#include "solver/formulas.h"
#include "solver/quantity.h"

namespace zenovar {

enum class Outcome { Compute, CannotCompute };

struct PairRule {
    Quantity first;   // read first, and the first argument of `compute`
    Quantity second;  // read second
    Outcome outcome;
    // Set for Outcome::Compute only; the trace may be null (solver/formulas.h).
    Trajectory (*compute)(Real, Real, FormulaTrace*, const Gravity&);
};

// The rule for two quantities chosen in either order.
PairRule PairOutcome(Quantity a, Quantity b);

}  // namespace zenovar
