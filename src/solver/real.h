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
// +, -, *, / run in hardware; sin, cos, arcsin, arctan and sqrt are correctly rounded to the
// extended format (GNU MPFR at 64 bits with the extended exponent range and subnormals).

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
    Extended v_ = 0;
};

Real sin(Real x);
Real cos(Real x);
Real arcsin(Real x);
Real arctan(Real x);
Real sqrt(Real x);

}  // namespace zenovar
