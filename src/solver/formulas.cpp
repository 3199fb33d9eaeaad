// SPDX-License-Identifier: MIT
#include "solver/formulas.h"

#include "numtext/float_text.h"
#include "solver/float_environment.h"
#include "solver/term.h"

namespace zenovar {

// Each pair's formulas are written once, for values of any type that has the arithmetic of Real:
// plain Reals when nothing is traced, Terms (solver/term.h) when the steps are written down.
// `let(name, value)` marks a working value: it is the value itself for Reals, and for Terms it
// records the step and lets later formulas name the value by its symbol.
//
// C++ leaves the order in which the two operands of an operator are computed open (GCC computes
// the right one first). That matters only where both operands can fault, and fault differently:
// an overflow on the left, an invalid sine of an infinite angle or square root on the right.
// There the left operand is computed first as a separate step, with the whole formula beside it.

namespace {

Real ValueOf(Real x) { return x; }
Real ValueOf(const Term& x) { return x.value(); }

template <typename R>
Trajectory Result(const R& V0, const R& A0, const R& T, const R& S, const R& H) {
    return {ValueOf(V0), ValueOf(A0), ValueOf(T), ValueOf(S), ValueOf(H)};
}

// Runs `formulas` on the two given values, plainly or writing each step into `trace`.
template <typename Formulas>
Trajectory Run(const Formulas& formulas, const char* nameA, Real a, const char* nameB, Real b,
               FormulaTrace* trace) {
    FloatEnvironment environment;
    if (trace == nullptr) {
        return formulas(a, b, [](const char*, Real value) { return value; });
    }
    const auto let = [trace](const char* name, const Term& value) {
        const TFormatSettings& settings = trace->settings();
        const Notation notation = NotationOf(name);
        trace->Add({notation.symbol, notation.unit, value.Formula(settings),
                    value.Substituted(settings), FloatToStr(value.value().value(), settings),
                    value.value().value()});
        return Term::Symbol(notation.symbol, value.value());
    };
    return formulas(Term::Symbol(NotationOf(nameA).symbol, a),
                    Term::Symbol(NotationOf(nameB).symbol, b), let);
}

const auto kSpeedAndAngle = [](auto V0, auto A0, auto let) {
    const auto A = let("A", A0 * PI / 180);
    auto S = V0 * V0;  // S = (V0 * V0) * sin(A * 2) / G
    S = let("S", S * sin(A * 2) / G);
    const auto H = let("H", (sin(A) * sin(A)) * (V0 * V0) / TwoG);
    const auto T = let("T", (V0 * 2) * sin(A) / G);
    return Result(V0, A0, T, S, H);
};

const auto kSpeedAndTime = [](auto V0, auto T, auto let) {
    const auto SI = let("SI", T * G / (V0 * 2));
    const auto A = let("A", arcsin(SI));
    const auto A0 = let("A0", A * 180 / PI);
    const auto S = let("S", ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI) / G);
    const auto H = let("H", (V0 * V0) / TwoG * (SI * SI));
    return Result(V0, A0, T, S, H);
};

const auto kSpeedAndRange = [](auto V0, auto S, auto let) {
    const auto SI2 = let("SI2", S * G / (V0 * V0));
    const auto A = let("A", (arcsin(SI2)) * Half);
    const auto H = let("H", (sin(A) * sin(A)) * (V0 * V0) / TwoG);
    const auto T = let("T", (V0 * 2) * sin(A) / G);
    const auto A0 = let("A0", A * 180 / PI);
    return Result(V0, A0, T, S, H);
};

const auto kSpeedAndHeight = [](auto V0, auto H, auto let) {
    const auto SI = let("SI", sqrt(H * TwoG / (V0 * V0)));
    auto S = (V0 * V0) * 2 * SI;  // S = ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI) / G
    S = let("S", S * sqrt(1 - SI * SI) / G);
    const auto T = let("T", (V0 * 2) * SI / G);
    const auto A = let("A", arcsin(SI));
    const auto A0 = let("A0", A * 180 / PI);
    return Result(V0, A0, T, S, H);
};

const auto kTimeAndAngle = [](auto T, auto A0, auto let) {
    const auto A = let("A", A0 * PI / 180);
    auto V0 = T * G;  // V0 = T * G / (sin(A) * 2)
    V0 = let("V0", V0 / (sin(A) * 2));
    const auto H = let("H", (sin(A) * sin(A)) * (V0 * V0) / TwoG);
    const auto S = let("S", (V0 * V0) * sin(A * 2) / G);
    return Result(V0, A0, T, S, H);
};

const auto kRangeAndAngle = [](auto S, auto A0, auto let) {
    const auto A = let("A", A0 * PI / 180);
    auto V0 = S * G;  // V0 = sqrt(S * G / sin(A * 2))
    V0 = let("V0", sqrt(V0 / sin(A * 2)));
    const auto H = let("H", (sin(A) * sin(A)) * (V0 * V0) / TwoG);
    const auto T = let("T", (V0 * 2) * sin(A) / G);
    return Result(V0, A0, T, S, H);
};

const auto kHeightAndAngle = [](auto H, auto A0, auto let) {
    const auto A = let("A", A0 * PI / 180);
    auto V0 = H * TwoG;  // V0 = sqrt(H * 19.6 / (sin(A) * sin(A)))
    V0 = let("V0", sqrt(V0 / (sin(A) * sin(A))));
    const auto T = let("T", (V0 * 2) * sin(A) / G);
    const auto S = let("S", (V0 * V0) * sin(A * 2) / G);
    return Result(V0, A0, T, S, H);
};

const auto kTimeAndRange = [](auto T, auto S, auto let) {
    const auto H = let("H", (T * T) * G * OneEighth);
    const auto V0 = let("V0", sqrt((T * T) * (T * T) * GSquared + (S * S) * 4) / (T * 2));
    const auto A = let("A", arctan((T * T) * G * Half / S));
    const auto A0 = let("A0", A * 180 / PI);
    return Result(V0, A0, T, S, H);
};

const auto kRangeAndHeight = [](auto S, auto H, auto let) {
    const auto A = let("A", arctan(H * 4 / S));
    const auto A0 = let("A0", A * 180 / PI);
    const auto V0 = let("V0", sqrt(H * TwoG) / sin(A));
    const auto T = let("T", (V0 * 2) * sin(A) / G);
    return Result(V0, A0, T, S, H);
};

}  // namespace

Trajectory FromSpeedAndAngle(Real V0, Real A0, FormulaTrace* trace) {
    return Run(kSpeedAndAngle, "V0", V0, "A0", A0, trace);
}

Trajectory FromSpeedAndTime(Real V0, Real T, FormulaTrace* trace) {
    return Run(kSpeedAndTime, "V0", V0, "T", T, trace);
}

Trajectory FromSpeedAndRange(Real V0, Real S, FormulaTrace* trace) {
    return Run(kSpeedAndRange, "V0", V0, "S", S, trace);
}

Trajectory FromSpeedAndHeight(Real V0, Real H, FormulaTrace* trace) {
    return Run(kSpeedAndHeight, "V0", V0, "H", H, trace);
}

Trajectory FromTimeAndAngle(Real T, Real A0, FormulaTrace* trace) {
    return Run(kTimeAndAngle, "T", T, "A0", A0, trace);
}

Trajectory FromRangeAndAngle(Real S, Real A0, FormulaTrace* trace) {
    return Run(kRangeAndAngle, "S", S, "A0", A0, trace);
}

Trajectory FromHeightAndAngle(Real H, Real A0, FormulaTrace* trace) {
    return Run(kHeightAndAngle, "H", H, "A0", A0, trace);
}

Trajectory FromTimeAndRange(Real T, Real S, FormulaTrace* trace) {
    return Run(kTimeAndRange, "T", T, "S", S, trace);
}

Trajectory FromRangeAndHeight(Real S, Real H, FormulaTrace* trace) {
    return Run(kRangeAndHeight, "S", S, "H", H, trace);
}

}  // namespace zenovar
