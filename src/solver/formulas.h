// SPDX-License-Identifier: MIT
#pragma once
// The physics of the throw: from any two known quantities, all five.
//
// A body thrown from ground level in uniform gravity, without air resistance:
//   S = V0^2 sin 2A / g,   H = V0^2 sin^2 A / (2g),   T = 2 V0 sin A / g.
// The numbers pi, 1/8 and 1/2 are solver/constants.h's; g, 2g and g² those of the gravity the
// problem is solved with (solver/gravity.h: the program's 9,8 unless another is given). Every
// formula is evaluated in extended precision through Real, operation by operation in the order
// written (left to right, parentheses first), so any arithmetic fault is raised by the operation
// that meets it. Where both operands of an operation could fault, and fault differently, the left
// one is computed first, as a separate step.
//
// Each function sets the floating-point environment it needs (solver/float_environment.h) and puts
// the caller's back. Each function takes its two known values in the order they are read from the
// window. Given a trace, it also writes down every working value it computes, in order
// (solver/formula_trace.h); the values are the same with or without a trace.
//
//   FromSpeedAndAngle(20, 30, &trace): A, S, H, T
//   FromTimeAndRange(2, 30, &trace):   H, V0, A, A0

#include "solver/constants.h"
#include "solver/formula_trace.h"
#include "solver/gravity.h"
#include "solver/real.h"

namespace zenovar {

// The five quantities of one throw: initial speed (m/s), throw angle (degrees), flight time (s),
// flight range (m), maximum height (m).
struct Trajectory {
    Real V0;
    Real A0;
    Real T;
    Real S;
    Real H;
};

Trajectory FromSpeedAndAngle(Real V0, Real A0, FormulaTrace* trace = nullptr,
                             const Gravity& gravity = kGravity98);
Trajectory FromSpeedAndTime(Real V0, Real T, FormulaTrace* trace = nullptr,
                            const Gravity& gravity = kGravity98);
Trajectory FromSpeedAndRange(Real V0, Real S, FormulaTrace* trace = nullptr,
                             const Gravity& gravity = kGravity98);  // the lower angle
Trajectory FromSpeedAndHeight(Real V0, Real H, FormulaTrace* trace = nullptr,
                              const Gravity& gravity = kGravity98);
Trajectory FromTimeAndAngle(Real T, Real A0, FormulaTrace* trace = nullptr,
                            const Gravity& gravity = kGravity98);
Trajectory FromRangeAndAngle(Real S, Real A0, FormulaTrace* trace = nullptr,
                             const Gravity& gravity = kGravity98);
Trajectory FromHeightAndAngle(Real H, Real A0, FormulaTrace* trace = nullptr,
                              const Gravity& gravity = kGravity98);
Trajectory FromTimeAndRange(Real T, Real S, FormulaTrace* trace = nullptr,
                            const Gravity& gravity = kGravity98);
Trajectory FromRangeAndHeight(Real S, Real H, FormulaTrace* trace = nullptr,
                              const Gravity& gravity = kGravity98);

}  // namespace zenovar
