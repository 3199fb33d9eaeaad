// SPDX-License-Identifier: MIT
#include "solver/formulas.h"

#include "solver/float_environment.h"

namespace zenovar {

// Each pair's formulas are written once. `let(name, value)` marks a working value: it is the
// value itself, and when the run is traced it is also written into the trace
// (solver/formula_trace.h) under its name.
//
// C++ leaves the order in which the two operands of an operator are computed open (GCC computes
// the right one first). That matters only where both operands can fault, and fault differently:
// an overflow on the left, an invalid sine of an infinite angle or square root on the right.
// There the left operand is computed first as a separate step, with the whole formula beside it.

namespace {

using W = WorkingValue;

Trajectory Result(Real V0, Real A0, Real T, Real S, Real H) { return {V0, A0, T, S, H}; }

// Runs `formulas` on the two given values, plainly or writing each working value into `trace`.
template <typename Formulas>
Trajectory Run(const Formulas& formulas, Real a, Real b, FormulaTrace* trace,
               const Gravity& gravity) {
    FloatEnvironment environment;
    if (trace == nullptr) return formulas(a, b, gravity, [](W, Real value) { return value; });
    return formulas(a, b, gravity, [trace](W name, Real value) {
        trace->Add(name, value.value());
        return value;
    });
}

const auto kSpeedAndAngle = [](auto V0, auto A0, const Gravity& gravity, auto let) {
    const auto A = let(W::A, A0 * PI / 180);
    auto S = V0 * V0;  // S = (V0 * V0) * sin(A * 2) / gravity.g
    S = let(W::S, S * sin(A * 2) / gravity.g);
    const auto H = let(W::H, (sin(A) * sin(A)) * (V0 * V0) / gravity.twoG);
    const auto T = let(W::T, (V0 * 2) * sin(A) / gravity.g);
    return Result(V0, A0, T, S, H);
};

const auto kSpeedAndTime = [](auto V0, auto T, const Gravity& gravity, auto let) {
    const auto SI = let(W::SI, T * gravity.g / (V0 * 2));
    const auto A = let(W::A, arcsin(SI));
    const auto A0 = let(W::A0, A * 180 / PI);
    const auto S = let(W::S, ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI) / gravity.g);
    const auto H = let(W::H, (V0 * V0) / gravity.twoG * (SI * SI));
    return Result(V0, A0, T, S, H);
};

const auto kSpeedAndRange = [](auto V0, auto S, const Gravity& gravity, auto let) {
    const auto SI2 = let(W::SI2, S * gravity.g / (V0 * V0));
    const auto A = let(W::A, (arcsin(SI2)) * Half);
    const auto H = let(W::H, (sin(A) * sin(A)) * (V0 * V0) / gravity.twoG);
    const auto T = let(W::T, (V0 * 2) * sin(A) / gravity.g);
    const auto A0 = let(W::A0, A * 180 / PI);
    return Result(V0, A0, T, S, H);
};

const auto kSpeedAndHeight = [](auto V0, auto H, const Gravity& gravity, auto let) {
    const auto SI = let(W::SI, sqrt(H * gravity.twoG / (V0 * V0)));
    auto S = (V0 * V0) * 2 * SI;  // S = ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI) / gravity.g
    S = let(W::S, S * sqrt(1 - SI * SI) / gravity.g);
    const auto T = let(W::T, (V0 * 2) * SI / gravity.g);
    const auto A = let(W::A, arcsin(SI));
    const auto A0 = let(W::A0, A * 180 / PI);
    return Result(V0, A0, T, S, H);
};

const auto kTimeAndAngle = [](auto T, auto A0, const Gravity& gravity, auto let) {
    const auto A = let(W::A, A0 * PI / 180);
    auto V0 = T * gravity.g;  // V0 = T * gravity.g / (sin(A) * 2)
    V0 = let(W::V0, V0 / (sin(A) * 2));
    const auto H = let(W::H, (sin(A) * sin(A)) * (V0 * V0) / gravity.twoG);
    const auto S = let(W::S, (V0 * V0) * sin(A * 2) / gravity.g);
    return Result(V0, A0, T, S, H);
};

const auto kRangeAndAngle = [](auto S, auto A0, const Gravity& gravity, auto let) {
    const auto A = let(W::A, A0 * PI / 180);
    auto V0 = S * gravity.g;  // V0 = sqrt(S * gravity.g / sin(A * 2))
    V0 = let(W::V0, sqrt(V0 / sin(A * 2)));
    const auto H = let(W::H, (sin(A) * sin(A)) * (V0 * V0) / gravity.twoG);
    const auto T = let(W::T, (V0 * 2) * sin(A) / gravity.g);
    return Result(V0, A0, T, S, H);
};

const auto kHeightAndAngle = [](auto H, auto A0, const Gravity& gravity, auto let) {
    const auto A = let(W::A, A0 * PI / 180);
    auto V0 = H * gravity.twoG;  // V0 = sqrt(H * gravity.twoG / (sin(A) * sin(A)))
    V0 = let(W::V0, sqrt(V0 / (sin(A) * sin(A))));
    const auto T = let(W::T, (V0 * 2) * sin(A) / gravity.g);
    const auto S = let(W::S, (V0 * V0) * sin(A * 2) / gravity.g);
    return Result(V0, A0, T, S, H);
};

const auto kTimeAndRange = [](auto T, auto S, const Gravity& gravity, auto let) {
    const auto H = let(W::H, (T * T) * gravity.g * OneEighth);
    const auto V0 = let(W::V0, sqrt((T * T) * (T * T) * gravity.gSquared + (S * S) * 4) / (T * 2));
    const auto A = let(W::A, arctan((T * T) * gravity.g * Half / S));
    const auto A0 = let(W::A0, A * 180 / PI);
    return Result(V0, A0, T, S, H);
};

const auto kRangeAndHeight = [](auto S, auto H, const Gravity& gravity, auto let) {
    const auto A = let(W::A, arctan(H * 4 / S));
    const auto A0 = let(W::A0, A * 180 / PI);
    const auto V0 = let(W::V0, sqrt(H * gravity.twoG) / sin(A));
    const auto T = let(W::T, (V0 * 2) * sin(A) / gravity.g);
    return Result(V0, A0, T, S, H);
};

}  // namespace

Trajectory FromSpeedAndAngle(Real V0, Real A0, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kSpeedAndAngle, V0, A0, trace, gravity);
}

Trajectory FromSpeedAndTime(Real V0, Real T, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kSpeedAndTime, V0, T, trace, gravity);
}

Trajectory FromSpeedAndRange(Real V0, Real S, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kSpeedAndRange, V0, S, trace, gravity);
}

Trajectory FromSpeedAndHeight(Real V0, Real H, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kSpeedAndHeight, V0, H, trace, gravity);
}

Trajectory FromTimeAndAngle(Real T, Real A0, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kTimeAndAngle, T, A0, trace, gravity);
}

Trajectory FromRangeAndAngle(Real S, Real A0, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kRangeAndAngle, S, A0, trace, gravity);
}

Trajectory FromHeightAndAngle(Real H, Real A0, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kHeightAndAngle, H, A0, trace, gravity);
}

Trajectory FromTimeAndRange(Real T, Real S, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kTimeAndRange, T, S, trace, gravity);
}

Trajectory FromRangeAndHeight(Real S, Real H, FormulaTrace* trace, const Gravity& gravity) {
    return Run(kRangeAndHeight, S, H, trace, gravity);
}

}  // namespace zenovar
