// SPDX-License-Identifier: MIT
#include "solver/real.h"

#include <mpfr.h>

#include <cassert>

#include "numtext/mpfr_extended.h"
#include "solver/extended_arithmetic.h"

namespace zenovar {

// The four operations and the square root run unchecked (every exception masked); the faults
// are found by looking at the operands' and the result's bits.

namespace {

// A NaN operand makes a NaN result quietly; otherwise a NaN result is an invalid operation
// (inf - inf, 0 * inf, 0 / 0, inf / inf), and an infinity made from finite operands an overflow.
Extended Checked(Extended a, Extended b, Extended result) {
    if (IsNaN(a) || IsNaN(b)) return result;
    if (IsNaN(result)) throw EInvalidOp();
    if (IsInfinite(result) && IsFinite(a) && IsFinite(b)) throw EOverflow();
    return result;
}

void RequireOrdered(Real a, Real b) {
    if (IsNaN(a.value()) || IsNaN(b.value())) throw EInvalidOp();
}

}  // namespace

Real operator+(Real a, Real b) { return Checked(a.v_, b.v_, unchecked::Add(a.v_, b.v_)); }

Real operator-(Real a, Real b) { return Checked(a.v_, b.v_, unchecked::Subtract(a.v_, b.v_)); }

Real operator*(Real a, Real b) { return Checked(a.v_, b.v_, unchecked::Multiply(a.v_, b.v_)); }

Real operator/(Real a, Real b) {
    // Only a finite non-zero dividend over zero is a division by zero: 0 / 0 is invalid and an
    // infinity over zero stays an infinity.
    if (IsZero(b.v_) && !IsZero(a.v_) && IsFinite(a.v_)) throw EDivByZero();
    return Checked(a.v_, b.v_, unchecked::Divide(a.v_, b.v_));
}

bool operator<(Real a, Real b) {
    RequireOrdered(a, b);
    return unchecked::Compare(a.v_, b.v_) < 0;
}

bool operator<=(Real a, Real b) {
    RequireOrdered(a, b);
    return unchecked::Compare(a.v_, b.v_) <= 0;
}

bool operator>(Real a, Real b) {
    RequireOrdered(a, b);
    return unchecked::Compare(a.v_, b.v_) > 0;
}

bool operator>=(Real a, Real b) {
    RequireOrdered(a, b);
    return unchecked::Compare(a.v_, b.v_) >= 0;
}

// The elementary functions are computed by MPFR and rounded once to the extended format: 64-bit
// precision, exponents of the extended real, and denormal results rounded to their own (smaller)
// precision by mpfr_subnormalize.

namespace {

// Two variables per thread, allocated once.
struct Scratch {
    mpfr_t x;
    mpfr_t y;
    Scratch() {
        mpfr_init2(x, kExtendedPrecision);
        mpfr_init2(y, kExtendedPrecision);
    }
    ~Scratch() {
        mpfr_clear(x);
        mpfr_clear(y);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Requires x not to be a NaN: a NaN argument is passed through by the callers with its own bits.
Extended RoundedToExtended(MpfrFunction f, Extended x) {
    assert(!IsNaN(x));
    thread_local Scratch scratch;
    ExtendedMpfrRange range;
    SetMpfr(scratch.x, x);  // exact: every extended value fits 64 bits
    const int ternary = f(scratch.y, scratch.x, MPFR_RNDN);
    FinishExtended(scratch.y, ternary);
    return GetMpfr(scratch.y);  // exact: the value is already an extended one
}

}  // namespace

namespace {

// The formulas take the sine of one angle several times in a row (sin A · sin A, and again for
// the next result): the last argument and its sine are kept, compared by their stored bits so
// that 0 and -0 stay apart.
struct LastSine {
    ExtendedBits argument{false, kExponentAllOnes, 0};  // no finite argument has these bits
    Extended sine;
};

}  // namespace

Real sin(Real x) {
    if (IsNaN(x.value())) return x;
    if (IsInfinite(x.value())) throw EInvalidOp();
    thread_local LastSine last;
    const ExtendedBits bits = Decompose(x.value());
    if (bits != last.argument) {
        last.sine = RoundedToExtended(mpfr_sin, x.value());
        last.argument = bits;
    }
    return last.sine;
}

Real cos(Real x) {
    if (IsNaN(x.value())) return x;
    if (IsInfinite(x.value())) throw EInvalidOp();
    return RoundedToExtended(mpfr_cos, x.value());
}

Real arcsin(Real x) {
    if (IsNaN(x.value())) return x;
    if (x < Real(-1) || x > Real(1)) throw EInvalidOp();  // infinities included
    return RoundedToExtended(mpfr_asin, x.value());
}

Real arctan(Real x) {
    if (IsNaN(x.value())) return x;
    return RoundedToExtended(mpfr_atan, x.value());
}

Real sqrt(Real x) {
    if (IsNaN(x.value())) return x;
    if (x < Real(0)) throw EInvalidOp();  // -0 is not below zero: its root is -0
    // Correctly rounded to the 64-bit mantissa (IEEE 754 requires it of the x87 unit too), so it
    // is what MPFR gives; the root of a finite non-negative number is never a denormal and never
    // overflows, and +inf and -0 are their own roots.
    return unchecked::SquareRoot(x.value());
}

}  // namespace zenovar
