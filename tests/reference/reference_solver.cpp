// SPDX-License-Identifier: MIT
#include "reference_solver.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <mpfr.h>

namespace zenovar::reference {

namespace {

// MPFR's exponent range for the extended format: the largest finite value is below 2^16384,
// the smallest denormal 2^-16445 is 0.1b x 2^-16444.
constexpr mpfr_exp_t kEmin = -16444;
// MPFR writes a value as m·2^e with 0.5 ≤ m < 1, so an exponent limit of 16384 admits every value
// below 2^16384, and anything rounding beyond it becomes an infinity. kPrecision matches the 64
// mantissa bits of the extended format, integer bit included.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_prec_t kPrecision = 64;

// Sets the extended exponent range for the life of one operation and puts back what was there.
class ExtendedRange {
public:
    // The constructor saves the current MPFR range before widening it, and the destructor puts
    // that range back. Ranges can therefore nest, and MPFR work outside one operation keeps
    // whatever range it had. Copying is deleted so that a saved range is restored exactly once.
    ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~ExtendedRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

// Builds the Fault with the fixed text for its kind. Being noreturn, it can stand where a checked
// operation would otherwise need a return.
[[noreturn]] void Raise(Failure f) { throw Fault{f, FailureMessage(f)}; }

}  // namespace

// These are the exception class names that ToString prints after "fail". "?" is reached only by a
// value outside the enumeration.
const char* FailureName(Failure f) {
    switch (f) {
        case Failure::None:
            return "none";
        case Failure::Convert:
            return "EConvertError";
        case Failure::DivisionByZero:
            return "EDivByZero";
        case Failure::InvalidOperation:
            return "EInvalidOp";
        case Failure::Overflow:
            return "EOverflow";
    }
    return "?";
}

// None and Convert fall to the empty text. Convert's message is built by Solve's reader from the
// offending text instead.
std::string FailureMessage(Failure f) {
    switch (f) {
        case Failure::DivisionByZero:
            return "Division by zero";
        case Failure::InvalidOperation:
            return "Invalid floating point operation";
        case Failure::Overflow:
            return "Floating point overflow";
        default:
            return "";
    }
}

// Each Num owns exactly one Impl through a raw pointer. Every constructor therefore allocates, and
// copying copies the MPFR value rather than the pointer.
struct Num::Impl {
    mpfr_t v;
    Impl() { mpfr_init2(v, kPrecision); }
    ~Impl() { mpfr_clear(v); }
};

// A default Num is +0. The Working members that a pair never computes keep this value.
Num::Num() : p_(new Impl) { mpfr_set_zero(p_->v, 1); }

// Decoding order matters. The all-ones exponent is infinity only with the bare integer bit; every
// other mantissa there is NaN. A non-zero exponent without the integer bit is an unnormal, also
// NaN. Only exponent 0 can reach the zero test with a zero mantissa, because a zero mantissa has
// no top bit. Everything else, denormals included, has at most 64 significant bits inside the
// widened range, so an inexact set is a logic error.
Num::Num(Bits x) : p_(new Impl) {
    ExtendedRange range;
    if (x.exponent == kMaxExponent) {
        if (x.mantissa == kTopBit) {
            mpfr_set_inf(p_->v, x.negative ? -1 : 1);
        } else {
            mpfr_set_nan(p_->v);
        }
    } else if (x.exponent != 0 && (x.mantissa & kTopBit) == 0) {
        mpfr_set_nan(p_->v);  // an encoding no arithmetic makes
    } else if (x.mantissa == 0) {
        mpfr_set_zero(p_->v, x.negative ? -1 : 1);
    } else {
        int t = mpfr_set_q(p_->v, ExactValue(x).get_mpq_t(), MPFR_RNDN);
        if (t != 0) throw std::logic_error("an extended value did not fit 64 bits");
    }
}

// mpfr_set_str rounds to 64 bits first. Its ternary result t tells mpfr_subnormalize which way
// that rounding went, so the second rounding to a denormal's shorter precision does not round
// twice in the same direction.
Num Num::Decimal(const char* text) {
    ExtendedRange range;
    Num r;
    int t = mpfr_set_str(r.p_->v, text, 10, MPFR_RNDN);
    mpfr_subnormalize(r.p_->v, t, MPFR_RNDN);
    return r;
}

// The copy gets a fresh Impl. Assignment reuses its own Impl and copies only the value, and the
// self check skips copying a value onto itself.
Num::Num(const Num& other) : p_(new Impl) { mpfr_set(p_->v, other.p_->v, MPFR_RNDN); }

Num& Num::operator=(const Num& other) {
    if (this != &other) mpfr_set(p_->v, other.p_->v, MPFR_RNDN);
    return *this;
}

Num::~Num() { delete p_; }

bool Num::IsNaN() const { return mpfr_nan_p(p_->v) != 0; }

// Every NaN comes out as the one canonical NaN, whatever its sign. Infinities and zeros keep their
// sign. A finite value passes through an exact rational to Nearest. Because each operation already
// rounded and subnormalized inside the extended range, the value must be representable, and the
// round-trip check turns any mismatch into a logic error.
Bits Num::Value() const {
    if (IsNaN()) return TheNaN();
    const bool negative = mpfr_signbit(p_->v) != 0;
    if (mpfr_inf_p(p_->v)) return Infinity(negative);
    if (mpfr_zero_p(p_->v)) return Bits{negative, 0, 0};
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), p_->v);
    const Bits b = Nearest(q);
    if (ExactValue(b) != q) throw std::logic_error("an MPFR value did not convert exactly");
    return b;
}

namespace {

using Op2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using Op1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// True for zeros and finite values, false for NaN and both infinities. The overflow checks use it
// to tell a new infinity from one that came in as an operand.
bool Finite(mpfr_srcptr x) { return mpfr_number_p(x) != 0; }

}  // namespace

// One correctly rounded operation, then the denormal rounding of the extended format.
#define ZENOVAR_REFERENCE_ROUND(result, call)       \
    do {                                            \
        ExtendedRange range_;                       \
        int t_ = call;                              \
        mpfr_subnormalize((result), t_, MPFR_RNDN); \
    } while (0)

// A NaN operand passes through quietly with no fault; only comparisons raise on NaN. An infinite
// result from two finite operands can only come from rounding past the largest value, so it is
// reported as Overflow. The same pattern repeats in Sub, Mul and Div.
Num Add(const Num& a, const Num& b) {
    Num r;
    mpfr_srcptr x = a.p_->v, y = b.p_->v;
    if (mpfr_nan_p(x) || mpfr_nan_p(y)) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    if (mpfr_inf_p(x) && mpfr_inf_p(y) && mpfr_signbit(x) != mpfr_signbit(y))
        Raise(Failure::InvalidOperation);  // inf - inf
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_add(r.p_->v, x, y, MPFR_RNDN));
    if (mpfr_inf_p(r.p_->v) && Finite(x) && Finite(y)) Raise(Failure::Overflow);
    return r;
}

// For subtraction it is infinities of the same sign that cancel, the reverse of Add's test.
Num Sub(const Num& a, const Num& b) {
    Num r;
    mpfr_srcptr x = a.p_->v, y = b.p_->v;
    if (mpfr_nan_p(x) || mpfr_nan_p(y)) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    if (mpfr_inf_p(x) && mpfr_inf_p(y) && mpfr_signbit(x) == mpfr_signbit(y))
        Raise(Failure::InvalidOperation);  // inf - inf
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_sub(r.p_->v, x, y, MPFR_RNDN));
    if (mpfr_inf_p(r.p_->v) && Finite(x) && Finite(y)) Raise(Failure::Overflow);
    return r;
}

// Zero times either infinity is invalid. For example, Solve's (0,1) pair with "1e3000" reads fine,
// but V0·V0 = 1e6000 exceeds the largest finite value, so this Mul raises Overflow before any
// result is written.
Num Mul(const Num& a, const Num& b) {
    Num r;
    mpfr_srcptr x = a.p_->v, y = b.p_->v;
    if (mpfr_nan_p(x) || mpfr_nan_p(y)) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    if ((mpfr_zero_p(x) && mpfr_inf_p(y)) || (mpfr_inf_p(x) && mpfr_zero_p(y)))
        Raise(Failure::InvalidOperation);  // 0 * inf
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_mul(r.p_->v, x, y, MPFR_RNDN));
    if (mpfr_inf_p(r.p_->v) && Finite(x) && Finite(y)) Raise(Failure::Overflow);
    return r;
}

// The invalid cases are tested before division by zero, so 0/0 is InvalidOperation rather than
// DivisionByZero. Only a finite x over zero raises DivisionByZero; ±inf/0 goes on to MPFR and
// gives a signed infinity with no fault. For example, Solve(0,2,"0","1") divides g·1 by 2·0 and
// raises DivisionByZero, while "0","0" gives 0/0 and raises InvalidOperation.
Num Div(const Num& a, const Num& b) {
    Num r;
    mpfr_srcptr x = a.p_->v, y = b.p_->v;
    if (mpfr_nan_p(x) || mpfr_nan_p(y)) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    if (mpfr_zero_p(x) && mpfr_zero_p(y)) Raise(Failure::InvalidOperation);  // 0 / 0
    if (mpfr_inf_p(x) && mpfr_inf_p(y)) Raise(Failure::InvalidOperation);    // inf / inf
    if (mpfr_zero_p(y) && Finite(x)) Raise(Failure::DivisionByZero);         // non-zero / 0
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_div(r.p_->v, x, y, MPFR_RNDN));
    if (mpfr_inf_p(r.p_->v) && Finite(x) && Finite(y)) Raise(Failure::Overflow);
    return r;
}

namespace {

// sin and cos: an infinity is invalid; 2^63 radians and more are left open.
void CheckTrigArgument(mpfr_srcptr x) {
    // MPFR's exponent e puts |x| in [2^(e−1), 2^e), so e > 63 means |x| ≥ 2^63. Zero is excluded
    // because its exponent is not defined. LeftOpen carries no text; Solve catches it and only
    // sets plan.leftOpen.
    if (mpfr_inf_p(x)) Raise(Failure::InvalidOperation);
    if (mpfr_number_p(x) && !mpfr_zero_p(x) && mpfr_get_exp(x) > 63) throw LeftOpen{};
}

}  // namespace

// MPFR reduces any argument below 2^63 exactly, so the sine is correctly rounded even for large
// angles. No result of the sine itself raises.
Num Sin(const Num& a) {
    Num r;
    if (a.IsNaN()) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    CheckTrigArgument(a.p_->v);
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_sin(r.p_->v, a.p_->v, MPFR_RNDN));
    return r;
}

Num Cos(const Num& a) {
    Num r;
    if (a.IsNaN()) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    CheckTrigArgument(a.p_->v);
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_cos(r.p_->v, a.p_->v, MPFR_RNDN));
    return r;
}

// Arguments beyond ±1 are invalid, which is how an over-long time or range makes a v₀ pair fail.
// NaN is let through before this test, because a comparison with NaN would read as false.
Num ArcSin(const Num& a) {
    Num r;
    if (a.IsNaN()) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    if (mpfr_cmp_si(a.p_->v, 1) > 0 || mpfr_cmp_si(a.p_->v, -1) < 0)
        Raise(Failure::InvalidOperation);
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_asin(r.p_->v, a.p_->v, MPFR_RNDN));
    return r;
}

// ArcTan accepts any argument, infinities included, so it never raises.
Num ArcTan(const Num& a) {
    Num r;
    if (a.IsNaN()) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_atan(r.p_->v, a.p_->v, MPFR_RNDN));
    return r;
}

// Both zeros pass, and −0 gives −0. Any negative non-zero value raises. For example,
// Solve(1,3,"180","1") turns 180° into 2α just below 2π, because PI is short of π. sin 2α is then
// about −1.8e−10, S·g/sin 2α is negative, and the root raises InvalidOperation.
Num Sqrt(const Num& a) {
    Num r;
    if (a.IsNaN()) {
        mpfr_set_nan(r.p_->v);
        return r;
    }
    if (!mpfr_zero_p(a.p_->v) && mpfr_sgn(a.p_->v) < 0) Raise(Failure::InvalidOperation);
    ZENOVAR_REFERENCE_ROUND(r.p_->v, mpfr_sqrt(r.p_->v, a.p_->v, MPFR_RNDN));
    return r;
}

// Unlike the arithmetic, comparisons raise on NaN. That is how a NaN speed writes its results and
// then fails in Verdict.
bool Less(const Num& a, const Num& b) {
    if (a.IsNaN() || b.IsNaN()) Raise(Failure::InvalidOperation);
    return mpfr_less_p(a.p_->v, b.p_->v) != 0;
}

bool GreaterEqual(const Num& a, const Num& b) {
    if (a.IsNaN() || b.IsNaN()) Raise(Failure::InvalidOperation);
    return mpfr_greaterequal_p(a.p_->v, b.p_->v) != 0;
}

#undef ZENOVAR_REFERENCE_ROUND

// ---------------------------------------------------------------------------------------------

std::string ToString(const Action& a) {
    // These texts are what the tests compare, for example "focus 1", "message \"…\"", "results [a]
    // [b] …" and "fail EDivByZero \"Division by zero\"".
    switch (a.kind) {
        case Action::Kind::Focus:
            return "focus " + std::to_string(a.field);
        case Action::Kind::Message:
            return "message \"" + a.text + "\"";
        case Action::Kind::Results: {
            std::string s = "results";
            for (const auto& r : a.results) s += " [" + r + "]";
            return s;
        }
        case Action::Kind::Fail:
            return std::string("fail ") + FailureName(a.failure) + " \"" + a.text + "\"";
    }
    return "?";
}

// Actions are joined with "; ". An empty plan reads "(nothing)", so a test can tell an empty plan
// from a plan with an empty message.
std::string ToString(const std::vector<Action>& plan) {
    std::string s;
    for (const auto& a : plan) s += (s.empty() ? "" : "; ") + ToString(a);
    return s.empty() ? "(nothing)" : s;
}

// The four intervals, split at 7910, 11200 and 16650, are disjoint and cover every non-NaN value,
// so exactly one message comes back; negative speeds fall back. A NaN speed raises at the first
// Less. The comparisons are ≥ at each bound, so exactly 7910 is already an Earth satellite.
std::vector<std::string> Verdict(const Num& V0) {
    const Num orbit(FromDouble(7910)), escape(FromDouble(11200)), leave(FromDouble(16650));
    std::vector<std::string> said;
    if (Less(V0, orbit)) said.emplace_back(kFallsBack);
    if (GreaterEqual(V0, orbit) && Less(V0, escape)) said.emplace_back(kEarthSatellite);
    if (GreaterEqual(V0, escape) && Less(V0, leave)) said.emplace_back(kSunSatellite);
    if (GreaterEqual(V0, leave)) said.emplace_back(kLeavesSolarSystem);
    return said;
}

namespace {

// The indices are both the list positions of the two fields and the order of the five written
// results.
enum Q { kV0 = 0, kA0 = 1, kT = 2, kS = 3, kH = 4 };

// A holds the angle in radians and A0 in degrees, SI holds sin α and SI2 holds sin 2α. Members a
// branch does not compute stay +0.
struct Working {
    Num V0, A0, A, T, S, H, SI, SI2;
};

}  // namespace

Plan Solve(int p1, int p2, std::string_view text1, std::string_view text2, Separators sep,
           const GravityTexts& gravity) {
    Plan plan;
    auto message = [&](const char* text) {
        Action a = MakeAction(Action::Kind::Message);
        a.text = text;
        plan.actions.push_back(a);
    };
    auto focus = [&](int field) {
        Action a = MakeAction(Action::Kind::Focus);
        a.field = field;
        plan.actions.push_back(a);
    };

    // The first field is checked first, so with both fields empty only field 1 gets the focus.
    // Nothing is read before both texts are non-empty.
    if (text1.empty()) {
        focus(1);
        message(kEnterData);
        return plan;
    }
    if (text2.empty()) {
        focus(2);
        message(kEnterData);
        return plan;
    }
    // A position outside 0–4 becomes −1, meaning not selected. With either position unselected,
    // nothing is computed or said, and the plan stays empty.
    if (p1 < 0 || p1 > 4) p1 = -1;
    if (p2 < 0 || p2 > 4) p2 = -1;

    // The text of the field whose list names quantity q.
    auto read = [&](int q) {
        // The position equal to q picks text1; any other q takes text2. read is only called for
        // the two selected quantities of a possible pair, so the other position is then q.
        std::string_view text = (q == p1) ? text1 : text2;
        std::optional<Bits> v = ReadNumber(text, sep);
        // The fault text comes from the field's own text, for example "\"1.5\" is an invalid
        // float" when the Russian settings expect a comma.
        if (!v) throw Fault{Failure::Convert, InvalidFloatMessage(text)};
        return Num(*v);
    };

    // g, 2g and g² are each the nearest extended value to their own decimal text, not products of
    // the g value. PI is an 11-digit truncation below π, which is why 90° leaves a range near
    // 9e−10 instead of 0.
    const Num G = Num::Decimal(gravity.g);
    const Num PI = Num::Decimal("3.1415926535");
    const Num c180(FromDouble(180)), c19_6 = Num::Decimal(gravity.twoG),
                                     c96_04 = Num::Decimal(gravity.gSquared);
    const Num c0_125(FromDouble(0.125)), c0_5(FromDouble(0.5)), c1(FromDouble(1)),
        c2(FromDouble(2)), c4(FromDouble(4));

    try {
        // Two equal positions, or the pair t and h, are impossible: the code gives only the
        // cannot-compute message, with no results and no verdict. Both pairs of Flow, (2,2) and
        // (4,2), show this.
        const bool bothSelected = p1 >= 0 && p2 >= 0;
        // lo and hi make each branch independent of which field names which quantity. PairTable
        // runs every case swapped and expects identical results.
        const int lo = std::min(p1, p2), hi = std::max(p1, p2);
        const bool impossible = bothSelected && (p1 == p2 || (lo == kT && hi == kH));
        bool computed = false;
        Working w;

        if (bothSelected && !impossible) {
            computed = true;
            // The degrees become radians with PI. Then S = v₀²·sin 2α / g, h = sin²α·v₀² / 2g and
            // t = 2v₀·sin α / g follow, each sine taken afresh in the order of its formula. For
            // example, 10 and 45° give S = 100·sin(π′/2)/9.8 ≈ 10.2040816326531.
            if (lo == kV0 && hi == kA0) {
                w.V0 = read(kV0);
                w.A0 = read(kA0);
                w.A = Div(Mul(w.A0, PI), c180);
                {
                    Num vv = Mul(w.V0, w.V0);
                    Num s2 = Sin(Mul(w.A, c2));
                    w.S = Div(Mul(vv, s2), G);
                }
                {
                    Num s1 = Sin(w.A);
                    Num s2 = Sin(w.A);
                    Num ss = Mul(s1, s2);
                    Num vv = Mul(w.V0, w.V0);
                    w.H = Div(Mul(ss, vv), c19_6);
                }
                {
                    Num v2 = Mul(w.V0, c2);
                    Num s = Sin(w.A);
                    w.T = Div(Mul(v2, s), G);
                }
            } else if (lo == kV0 && hi == kT) {
                w.V0 = read(kV0);
                w.T = read(kT);
                {
                    Num tg = Mul(w.T, G);
                    Num v2 = Mul(w.V0, c2);
                    w.SI = Div(tg, v2);
                }
                w.A = ArcSin(w.SI);
                w.A0 = Div(Mul(w.A, c180), PI);
                {
                    Num vv = Mul(w.V0, w.V0);
                    Num left = Mul(Mul(vv, c2), w.SI);
                    Num ss = Mul(w.SI, w.SI);
                    Num root = Sqrt(Sub(c1, ss));
                    w.S = Div(Mul(left, root), G);
                }
                {
                    Num vv = Mul(w.V0, w.V0);
                    Num q = Div(vv, c19_6);
                    Num ss = Mul(w.SI, w.SI);
                    w.H = Mul(q, ss);
                }
            } else if (lo == kV0 && hi == kS) {
                w.V0 = read(kV0);
                w.S = read(kS);
                {
                    Num sg = Mul(w.S, G);
                    Num vv = Mul(w.V0, w.V0);
                    w.SI2 = Div(sg, vv);
                }
                w.A = Mul(ArcSin(w.SI2), c0_5);
                {
                    Num s1 = Sin(w.A);
                    Num s2 = Sin(w.A);
                    Num ss = Mul(s1, s2);
                    Num vv = Mul(w.V0, w.V0);
                    w.H = Div(Mul(ss, vv), c19_6);
                }
                {
                    Num v2 = Mul(w.V0, c2);
                    Num s = Sin(w.A);
                    w.T = Div(Mul(v2, s), G);
                }
                w.A0 = Div(Mul(w.A, c180), PI);
            } else if (lo == kV0 && hi == kH) {
                w.V0 = read(kV0);
                w.H = read(kH);
                {
                    Num h = Mul(w.H, c19_6);
                    Num vv = Mul(w.V0, w.V0);
                    w.SI = Sqrt(Div(h, vv));
                }
                {
                    Num vv = Mul(w.V0, w.V0);
                    Num left = Mul(Mul(vv, c2), w.SI);
                    Num ss = Mul(w.SI, w.SI);
                    Num root = Sqrt(Sub(c1, ss));
                    w.S = Div(Mul(left, root), G);
                }
                {
                    Num v2 = Mul(w.V0, c2);
                    w.T = Div(Mul(v2, w.SI), G);
                }
                w.A = ArcSin(w.SI);
                w.A0 = Div(Mul(w.A, c180), PI);
            } else if (lo == kA0 && hi == kT) {
                w.T = read(kT);
                w.A0 = read(kA0);
                w.A = Div(Mul(w.A0, PI), c180);
                {
                    Num tg = Mul(w.T, G);
                    Num s2 = Mul(Sin(w.A), c2);
                    w.V0 = Div(tg, s2);
                }
                {
                    Num s1 = Sin(w.A);
                    Num s2 = Sin(w.A);
                    Num ss = Mul(s1, s2);
                    Num vv = Mul(w.V0, w.V0);
                    w.H = Div(Mul(ss, vv), c19_6);
                }
                {
                    Num vv = Mul(w.V0, w.V0);
                    Num s2 = Sin(Mul(w.A, c2));
                    w.S = Div(Mul(vv, s2), G);
                }
            } else if (lo == kA0 && hi == kS) {
                w.S = read(kS);
                w.A0 = read(kA0);
                w.A = Div(Mul(w.A0, PI), c180);
                {
                    Num sg = Mul(w.S, G);
                    Num s2 = Sin(Mul(w.A, c2));
                    w.V0 = Sqrt(Div(sg, s2));
                }
                {
                    Num s1 = Sin(w.A);
                    Num s2 = Sin(w.A);
                    Num ss = Mul(s1, s2);
                    Num vv = Mul(w.V0, w.V0);
                    w.H = Div(Mul(ss, vv), c19_6);
                }
                {
                    Num v2 = Mul(w.V0, c2);
                    Num s = Sin(w.A);
                    w.T = Div(Mul(v2, s), G);
                }
            } else if (lo == kA0 && hi == kH) {
                w.H = read(kH);
                w.A0 = read(kA0);
                w.A = Div(Mul(w.A0, PI), c180);
                {
                    Num h = Mul(w.H, c19_6);
                    Num s1 = Sin(w.A);
                    Num s2 = Sin(w.A);
                    Num ss = Mul(s1, s2);
                    w.V0 = Sqrt(Div(h, ss));
                }
                {
                    Num v2 = Mul(w.V0, c2);
                    Num s = Sin(w.A);
                    w.T = Div(Mul(v2, s), G);
                }
                {
                    Num vv = Mul(w.V0, w.V0);
                    Num s2 = Sin(Mul(w.A, c2));
                    w.S = Div(Mul(vv, s2), G);
                }
            } else if (lo == kT && hi == kS) {
                w.T = read(kT);
                w.S = read(kS);
                {
                    Num tt = Mul(w.T, w.T);
                    w.H = Mul(Mul(tt, G), c0_125);
                }
                {
                    Num tt1 = Mul(w.T, w.T);
                    Num tt2 = Mul(w.T, w.T);
                    Num t4 = Mul(Mul(tt1, tt2), c96_04);
                    Num ss = Mul(w.S, w.S);
                    Num s4 = Mul(ss, c4);
                    Num root = Sqrt(Add(t4, s4));
                    Num t2 = Mul(w.T, c2);
                    w.V0 = Div(root, t2);
                }
                {
                    Num tt = Mul(w.T, w.T);
                    Num num = Mul(Mul(tt, G), c0_5);
                    w.A = ArcTan(Div(num, w.S));
                }
                w.A0 = Div(Mul(w.A, c180), PI);
            } else if (lo == kS && hi == kH) {
                w.S = read(kS);
                w.H = read(kH);
                {
                    Num h4 = Mul(w.H, c4);
                    w.A = ArcTan(Div(h4, w.S));
                }
                w.A0 = Div(Mul(w.A, c180), PI);
                {
                    Num root = Sqrt(Mul(w.H, c19_6));
                    Num s = Sin(w.A);
                    w.V0 = Div(root, s);
                }
                {
                    Num v2 = Mul(w.V0, c2);
                    Num s = Sin(w.A);
                    w.T = Div(Mul(v2, s), G);
                }
            }
            // This point is reached only when the branch raised nothing. Each value is converted
            // exactly and written with the decimal separator, in list order.
            Action results = MakeAction(Action::Kind::Results);
            const Num* order[5] = {&w.V0, &w.A0, &w.T, &w.S, &w.H};
            for (int k = 0; k < 5; ++k)
                results.results[k] = WriteNumber(order[k]->Value(), sep.decimal);
            plan.actions.push_back(results);
        }

        // An impossible pair never sets computed, so this message is its whole plan.
        if (impossible) message(kCannotCompute);

        // The verdict comes after the results. A NaN speed raises here, which leaves the results
        // followed by a Fail action.
        if (computed) {
            for (const std::string& m : Verdict(w.V0)) {
                Action a = MakeAction(Action::Kind::Message);
                a.text = m;
                plan.actions.push_back(a);
            }
        }
    } catch (const Fault& f) {
        Action a = MakeAction(Action::Kind::Fail);
        a.failure = f.kind;
        a.text = f.message;
        plan.actions.push_back(a);
    } catch (const LeftOpen&) {
        plan.leftOpen = true;
    }
    return plan;
}

}  // namespace zenovar::reference
