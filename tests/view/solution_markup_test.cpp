// SPDX-License-Identifier: MIT
// The worked solution for a page: where its lines may wrap (decided alike for the window), and
// its HTML with the formulas in MathML or as plain text kept together, every text escaped.

#include "view/solution_markup.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "solver/worked_solution.h"
#include "view/solution_lines.h"

namespace zenovar {
namespace {

using Q = Quantity;

constexpr TFormatSettings kComma{',', ' '};

// A line's pieces written out: words as they are, a formula as [before|formula|after], "/" after
// one that a line may wrap after.
std::string Pieces(const MathNode& line) {
    std::string out;
    for (const LinePiece& piece : LinePieces(line)) {
        if (!piece.formula) {
            out += piece.words;
            continue;
        }
        out += "[" + piece.before + "|" + PlainText(piece.math) + "|" + piece.after + "]";
        if (piece.breakAfter) out += "/";
    }
    return out;
}

TEST(SolutionLines, WrapOnlyBetweenWordsAndAfterRelations) {
    EXPECT_EQ(Pieces(ParseLine("Из $t = 2v_0·sin α / g$:")), "Из [|t = |]/[|2v₀·sin α / g|:]");
    // A step: a piece up to each relation, the number with its unit one piece.
    const MathNode step = Row({ParseFormula("S = v_0^2·sin 2α / g = [v0]^2 / [g] ≈ [S]")});
    const std::vector<SlotValue> values = {{"v0", QuantityNode("20", "м/с"), false, true, true},
                                           {"g", QuantityNode("9,8", "м/с²"), false, true, true},
                                           {"S", QuantityNode("35,3", "м"), false, true, true}};
    EXPECT_EQ(Pieces(Substitute(step, values)),
              "[|S = |]/[|v₀²·sin 2α / g = |]/[|(20\u00A0м/с)² / 9,8\u00A0м/с² ≈ |]/"
              "[|35,3\u00A0м|]");
    // Signs touching a formula go with it; words keep their blanks.
    EXPECT_EQ(Pieces(Row({Words("«начальная скорость» ("), ParseFormula("v_0"),
                          Words(", м/с) и нажмите")})),
              "«начальная скорость» [(|v₀|,] м/с) и нажмите");
    EXPECT_EQ(Pieces(ParseLine("или")), "или");
}

std::string Markup(Q first, const std::string& text1, Q second, const std::string& text2,
                   FormulaMarkup formulas) {
    return SolutionMarkup(
        WriteSchoolSolution(Explain(first, second, text1, text2, kComma), {3, Audience::Window}),
        formulas);
}

TEST(SolutionMarkup, FormulasInMathML) {
    const std::string html =
        Markup(Q::InitialSpeed, "20", Q::ThrowAngle, "30", FormulaMarkup::MathML);
    EXPECT_TRUE(html.starts_with(
        "<div class=\"solution-section\"><p class=\"solution-heading\">"
        "Дано:</p><p class=\"solution-line\"><span class=\"solution-formula\">"
        "<math><msub><mi>v</mi><mn>0</mn></msub><mo form=\"infix\">=</mo></math></span>"
        "<wbr><span class=\"solution-formula\"><math><mrow><mn>20</mn>"
        "<mtext>&#160;м/с</mtext></mrow></math></span></p>"))
        << html;
    // v₀²·sin 2α / g: a fraction, the squared v with its subscript stacked, sin applied.
    EXPECT_NE(
        html.find(
            "<mfrac><mrow><msubsup><mi>v</mi><mn>0</mn><mn>2</mn></msubsup><mo>·</mo>"
            "<mrow><mi>sin</mi><mo rspace=\"0.17em\">&#x2061;</mo><mrow><mn>2</mn><mi>α</mi></mrow>"
            "</mrow></mrow><mi>g</mi></mfrac>"),
        std::string::npos)
        << html;
    EXPECT_EQ(html.find("<span class=\"solution-formula\"><math></math>"), std::string::npos);
    // Roots and the subscript 0y from the components of t and S.
    const std::string components =
        Markup(Q::FlightTime, "2", Q::FlightRange, "30", FormulaMarkup::MathML);
    EXPECT_NE(components.find("<msqrt>"), std::string::npos);
    EXPECT_NE(components.find("<msub><mi>v</mi><mrow><mn>0</mn><mi>y</mi></mrow></msub>"),
              std::string::npos)
        << components;
}

TEST(SolutionMarkup, PlainTextWhereThereIsNoMathML) {
    const std::string html =
        Markup(Q::InitialSpeed, "20", Q::ThrowAngle, "30", FormulaMarkup::PlainText);
    EXPECT_EQ(html.find("<math"), std::string::npos);
    EXPECT_NE(
        html.find("<span class=\"solution-formula\">S =</span> <span class=\"solution-formula\">"
                  "v₀²·sin 2α / g =</span> "),
        std::string::npos)
        << html;
    // Its text is the plain text's, line for line.
    std::string text = std::regex_replace(html, std::regex("</p>"), "\n");
    text = std::regex_replace(text, std::regex("<[^>]*>"), "");
    text = std::regex_replace(text, std::regex("&lt;"), "<");
    std::string plain = SchoolForm(Explain(Q::InitialSpeed, Q::ThrowAngle, "20", "30", kComma));
    plain = std::regex_replace(plain, std::regex("\n\n"), "\n");
    EXPECT_EQ(text, plain);
}

TEST(SolutionMarkup, EveryTextEscaped) {
    for (const auto formulas : {FormulaMarkup::MathML, FormulaMarkup::PlainText}) {
        const std::string html =
            Markup(Q::InitialSpeed, "<b>\"x\"&'", Q::ThrowAngle, "30", formulas);
        EXPECT_NE(html.find("«&lt;b&gt;&quot;x&quot;&amp;&#39;»"), std::string::npos) << html;
        EXPECT_EQ(html.find("<b>"), std::string::npos);
    }
}

}  // namespace
}  // namespace zenovar
