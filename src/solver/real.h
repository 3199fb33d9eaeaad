// SPDX-License-Identifier: MIT
#pragma once
// Checked extended arithmetic: a value type whose operators and functions raise the program's
// arithmetic failures at the faulting operation, so formulas can be written as plain algebra.
//
//   non-zero finite / 0                                  -> EDivByZero "Division by zero"
//   0/0, inf-inf, 0*inf, inf/inf, sqrt(<0), arcsin(|x|>1),
//   sin/cos of an infinity, ordered comparison with NaN  -> EInvalidOp "Invalid floating point
//   operation" finite operands, result too large                    -> EOverflow  "Floating point
//   overflow"
//
// A quiet NaN operand passes through; underflow and inexact results never fault.
// +, -, *, / and sqrt are the extended format's own (solver/extended_arithmetic.h: the x87 unit
// or the software engine); sin, cos, arcsin and arctan are correctly rounded to the extended
// format (GNU MPFR at 64 bits with the extended exponent range and subnormals). The faults are
// found from the operands and the result, never by a processor trap. With the x87 unit the
// operations need the environment FloatEnvironment (solver/float_environment.h) sets; the
// program's entry points set it.

#include "numtext/exception.h"
#include "numtext/extended.h"

namespace zenovar {

class EDivByZero : public Exception {
public:
    EDivByZero() : Exception("Division by zero") {}
};

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

class Real {
public:
    constexpr Real() = default;
    constexpr Real(Extended v) : v_(v) {}  // NOLINT: implicit, so constants read naturally
    constexpr Real(int v) : v_(v) {}       // NOLINT: exact, so V0 * 2 reads naturally
    constexpr Extended value() const { return v_; }

    friend Real operator+(Real a, Real b);
    friend Real operator-(Real a, Real b);
    friend Real operator*(Real a, Real b);
    friend Real operator/(Real a, Real b);

    // Ordered comparisons raise EInvalidOp when either side is a NaN.
    friend bool operator<(Real a, Real b);
    friend bool operator<=(Real a, Real b);
    friend bool operator>(Real a, Real b);
    friend bool operator>=(Real a, Real b);

private:
    Extended v_;
};

Real sin(Real x);
Real cos(Real x);
Real arcsin(Real x);
Real arctan(Real x);
Real sqrt(Real x);

}  // namespace zenovar
