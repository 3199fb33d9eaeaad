// SPDX-License-Identifier: MIT
// Formulas as trees: the notation of the tables read into the structure the window and the page
// typeset, and its plain text; slots filled with values, bracketed where they would read wrongly.

#include "solver/formula_tree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zenovar {
namespace {

using K = MathNode::Kind;

struct PlainCase {
    const char* notation;
    const char* plain;
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.notation; }

class FormulaPlainText : public testing::TestWithParam<PlainCase> {};

TEST_P(FormulaPlainText, IsWhatAPupilTypes) {
    EXPECT_EQ(PlainText(ParseFormula(GetParam().notation)), GetParam().plain);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FormulaPlainText,
    testing::Values(
        PlainCase{"v_0^2·sin 2α / g", "v₀²·sin 2α / g"},
        PlainCase{"v_0^2·sin^2α / (2g)", "v₀²·sin²α / (2g)"},
        PlainCase{"g·t / (2·sin α)", "g·t / (2·sin α)"},
        PlainCase{"2v_0·sin α / g", "2v₀·sin α / g"},
        PlainCase{"½·arcsin(g·S / v_0^2)", "½·arcsin(g·S / v₀²)"},
        PlainCase{"√(g·S / sin 2α)", "√(g·S / sin 2α)"},
        PlainCase{"√(2g·h) / sin α", "√(2g·h) / sin α"},
        PlainCase{"arcsin(√(2g·h) / v_0)", "arcsin(√(2g·h) / v₀)"},
        PlainCase{"v_0·cos α·t", "v₀·cos α·t"},
        PlainCase{"√(v_x^2 + v_{0y}^2)", "√(vₓ² + v₀y²)"},
        PlainCase{"arctg(v_{0y} / v_x)", "arctg(v₀y / vₓ)"},
        PlainCase{"g·t^2 / 8", "g·t² / 8"},
        PlainCase{"90° − α_1", "90° − α₁"},
        PlainCase{"h / S = tg α / 4", "h / S = tg α / 4"},
        PlainCase{"h = g·(t / 2)^2 / 2", "h = g·(t / 2)² / 2"},
        PlainCase{"1,19·10^{4932}", "1,19·10⁴⁹³²"},
        // Not the notation: kept as words, never lost.
        PlainCase{"v_0 = (20", "v_0 = (20"},
        PlainCase{"sin ?", "sin ?"}));
// clang-format on

TEST(FormulaTree, StructureOfAFraction) {
    // g·t / (2v₀): the brackets only delimit the denominator, which is 2 and v₀ side by side.
    const MathNode tree = ParseFormula("g·t / (2v_0)");
    ASSERT_EQ(tree.kind, K::Fraction);
    const MathNode& denominator = tree.children[1];
    ASSERT_EQ(denominator.kind, K::Row);
    ASSERT_EQ(denominator.children.size(), 2u);
    EXPECT_EQ(denominator.children[0], Node(K::Number, "2"));
    EXPECT_EQ(denominator.children[1].kind, K::Scripts);
    // v₀y: the subscript is "0y", a number and a letter.
    const MathNode v0y = ParseFormula("v_{0y}");
    ASSERT_EQ(v0y.kind, K::Scripts);
    EXPECT_EQ(v0y.children[1], Row({Node(K::Number, "0"), Node(K::Symbol, "y")}));
    EXPECT_TRUE(v0y.children[2].children.empty());
}

TEST(FormulaTree, LinesOfWordsAndFormulas) {
    const MathNode line = ParseLine("Из $t = 2v_0·sin α / g$:");
    ASSERT_EQ(line.children.size(), 3u);
    EXPECT_EQ(line.children[0], Words("Из "));
    EXPECT_TRUE(IsMath(line.children[1]));
    EXPECT_EQ(line.children[2], Words(":"));
    EXPECT_EQ(PlainText(line), "Из t = 2v₀·sin α / g:");
    EXPECT_FALSE(IsMath(ParseLine("или")));
}

TEST(FormulaTree, NumbersAndUnitsStayTogether) {
    EXPECT_EQ(PlainText(QuantityNode("20", "м/с")), "20\u00A0м/с");
    EXPECT_EQ(PlainText(QuantityNode("30", "°")), "30°");
    EXPECT_EQ(PlainText(QuantityNode("4,08·10⁷", "м")), "4,08·10⁷\u00A0м");
    EXPECT_EQ(PlainText(QuantityNode("0,49", "")), "0,49");
    // The power of ten is set as one: 10 with its exponent as a superscript.
    const MathNode power = NumberNode("1,02·10⁻⁷");
    ASSERT_EQ(power.kind, K::Row);
    ASSERT_EQ(power.children.size(), 3u);
    EXPECT_EQ(power.children[2].children[2], Node(K::Number, "−7"));
    EXPECT_EQ(PlainText(power), "1,02·10⁻⁷");
    EXPECT_EQ(NumberNode("+Inf"), Node(K::Number, "+Inf"));
}

SlotValue Value(const char* name, const char* number, const char* unit, bool signedOrPower,
                bool finite = true) {
    SlotValue slot;
    slot.name = name;
    slot.node = QuantityNode(number, unit);
    slot.signedOrPower = signedOrPower;
    slot.hasUnit = *unit != '\0';
    slot.finite = finite;
    return slot;
}

struct SlotCase {
    const char* pattern;
    const char* plain;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.pattern; }

class Substitution : public testing::TestWithParam<SlotCase> {};

// A value is bracketed where it would otherwise read wrongly, and only there.
TEST_P(Substitution, BracketsWhereNeeded) {
    const std::vector<SlotValue> values = {Value("v0", "20", "м/с", false),
                                           Value("neg", "−5", "м/с", true),
                                           Value("big", "4,08·10⁷", "м", true),
                                           Value("a", "30", "°", false),
                                           Value("na", "−30", "°", true),
                                           Value("s", "0,49", "", false),
                                           Value("inf", "+Inf", "м/с", true, false),
                                           Value("g", "9,8", "м/с²", false)};
    EXPECT_EQ(PlainText(Substitute(ParseFormula(GetParam().pattern), values)), GetParam().plain);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Substitution,
    testing::Values(
        SlotCase{"[v0]^2 · sin [a] / [g]", "(20\u00A0м/с)² · sin 30° / 9,8\u00A0м/с²"},
        SlotCase{"[s]^2", "0,49²"},
        SlotCase{"2 · [neg] · sin [na] / [g]", "2 · (−5\u00A0м/с) · sin(−30°) / 9,8\u00A0м/с²"},
        SlotCase{"2 · [big] / [g]", "2 · (4,08·10⁷\u00A0м) / 9,8\u00A0м/с²"},
        SlotCase{"[v0] / [neg]", "20\u00A0м/с / (−5\u00A0м/с)"},
        SlotCase{"arcsin [s]", "arcsin 0,49"},
        SlotCase{"sin^2 [na]", "sin²(−30°)"},
        SlotCase{"[inf]^2", "(+Inf\u00A0м/с)²"},
        // Beside relations alone a value needs no brackets.
        SlotCase{"v_0 = [neg] < 0", "v₀ = −5\u00A0м/с < 0"},
        SlotCase{"[missing] + 1", "[missing] + 1"}));
// clang-format on

}  // namespace
}  // namespace zenovar
