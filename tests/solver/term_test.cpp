// SPDX-License-Identifier: MIT
// A value that is computed and written down at once: the parentheses it writes keep the order
// the operations ran in, and its value is that of the plain computation.

#include "solver/term.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "solver/formulas.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

constexpr TFormatSettings kComma{',', ' '};

struct WriteCase {
    const char* name;
    std::function<Term(const Term& a, const Term& b, const Term& c)> term;
    std::function<Real(Real a, Real b, Real c)> plain;
    const char* formula;
    const char* substituted;  // a = -2, b = 0,5, c = 1E20
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class TermWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(TermWriting, KeepsTheOrderOfOperationsAndTheValue) {
    const WriteCase& c = GetParam();
    const Real a = Extended::FromDouble(-2.0), b = Extended::FromDouble(0.5),
               c3 = Extended::FromDouble(1e20);
    const Term written = c.term(Term::Symbol("a", a), Term::Symbol("b", b), Term::Symbol("c", c3));
    EXPECT_EQ(written.Formula(kComma), c.formula);
    EXPECT_EQ(written.Substituted(kComma), c.substituted);
    EXPECT_EQ(Decompose(written.value().value()), Decompose(c.plain(a, b, c3).value()));
}

// Left to right: a left operand needs parentheses only when it binds looser, a right one also
// when it binds as tightly.
INSTANTIATE_TEST_SUITE_P(
    Operations, TermWriting,
    testing::Values(
        WriteCase{"chain_left_to_right", [](auto a, auto b, auto c) { return a - b - c; },
                  [](auto a, auto b, auto c) { return a - b - c; }, "a − b − c",
                  "(-2) − 0,5 − 1E20"},
        WriteCase{"right_sum", [](auto a, auto b, auto c) { return a - (b + c); },
                  [](auto a, auto b, auto c) { return a - (b + c); }, "a − (b + c)",
                  "(-2) − (0,5 + 1E20)"},
        WriteCase{"left_sum_in_product", [](auto a, auto b, auto c) { return (a + b) * c; },
                  [](auto a, auto b, auto c) { return (a + b) * c; }, "(a + b) · c",
                  "((-2) + 0,5) · 1E20"},
        WriteCase{"product_in_sum", [](auto a, auto b, auto c) { return a + b * c; },
                  [](auto a, auto b, auto c) { return a + b * c; }, "a + b · c",
                  "(-2) + 0,5 · 1E20"},
        WriteCase{"right_product", [](auto a, auto b, auto c) { return a * (b * c); },
                  [](auto a, auto b, auto c) { return a * (b * c); }, "a · (b · c)",
                  "(-2) · (0,5 · 1E20)"},
        WriteCase{"divided_by_product", [](auto a, auto b, auto c) { return a / (b * c); },
                  [](auto a, auto b, auto c) { return a / (b * c); }, "a / (b · c)",
                  "(-2) / (0,5 · 1E20)"},
        WriteCase{"product_divided", [](auto a, auto b, auto c) { return a * b / c; },
                  [](auto a, auto b, auto c) { return a * b / c; }, "a · b / c",
                  "(-2) · 0,5 / 1E20"},
        // A named value times itself is a square; a signed or exponent-form base is bracketed.
        WriteCase{"squares", [](auto a, auto b, auto c) { return a * a + b * b + c * c; },
                  [](auto a, auto b, auto c) { return a * a + b * b + c * c; }, "a² + b² + c²",
                  "(-2)² + 0,5² + (1E20)²"},
        WriteCase{"functions",
                  [](auto a, auto b, auto) { return sqrt(1 - sin(b) * sin(b)) / arctan(a); },
                  [](auto a, auto b, auto) { return sqrt(1 - sin(b) * sin(b)) / arctan(a); },
                  "√(1 − sin(b) · sin(b)) / arctg(a)", "√(1 − sin(0,5) · sin(0,5)) / arctg(-2)"},
        // G and PI are named; other numbers in a formula are written as numbers.
        WriteCase{"constants",
                  [](auto a, auto, auto) { return a * PI / 180 * G / Nearest("19.6"); },
                  [](auto a, auto, auto) { return a * PI / 180 * G / Nearest("19.6"); },
                  "a · π / 180 · g / 19,6", "(-2) · 3,1415926535 / 180 · 9,8 / 19,6"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(TermFaults, AreThoseOfThePlainOperation) {
    const Term zero = Term::Symbol("x", Extended::FromDouble(0.0)),
               one = Term::Symbol("y", Extended::FromDouble(1.0));
    EXPECT_THROW(one / zero, EDivByZero);
    EXPECT_THROW(zero / zero, EInvalidOp);
    EXPECT_THROW(sqrt(zero - one), EInvalidOp);
    EXPECT_THROW(Term::Symbol("z", Nearest("1e4000")) * Term::Symbol("z", Nearest("1e4000")),
                 EOverflow);
    const Term nan = Term::Symbol("n", std::numeric_limits<Extended>::quiet_NaN());
    EXPECT_EQ((nan * 2).Substituted(kComma), "Nan · 2");
}

}  // namespace
}  // namespace zenovar
