// SPDX-License-Identifier: MIT
#pragma once
// Formulas, and the lines of a worked solution that hold them, as trees: the structured form the
// window and the web page typeset (fractions over a bar, roots under a radical, real subscripts)
// and that one writer turns into plain text. A tree is made from a short notation, so that the
// tables of steps read like the physics they write.
//
// The notation:
// clang-format off
//   v_0  α_1  v_{0y}       a letter with a subscript: one character after "_", or several in {}
//   v_0^2  sin^2α  t^4     a superscript the same way, after the subscript if there is one
//   2v_0  4S^2  2α         a number before a letter or a bracket multiplies it (juxtaposed)
//   g·t   [g] · [t]        a product, "·" without blanks in formulas, " · " in substitutions
//   a / b                  a fraction: what stands left of " / " in its term over what stands
//                          right of it (brackets around a whole numerator or denominator only
//                          delimit it: "g·t / (2v_0)")
//   a + b  a − b           a sum, a difference; "=", "≈", "<", "≤", "≥" relations
//   √(…)                   a square root of what is in the brackets
//   sin α  sin 2α  cos α   a function applied after a blank to the next juxtaposed factors, or
//   sin^2α  arcsin(…)      at once to a letter or to brackets; sin, cos, tg, arcsin, arctg
//   ½  90°  (…)            one half, a number with its unit, brackets
//   [v0]                   a slot: the value named v0 goes here (Substitute); after a blank at
//                          the end of a term it is a relation with its value ("≈ 40,8 м")
// clang-format on
//
// A line of the solution is words with formulas between "$": "Из $t = 2v_0·sin α / g$:" is the
// words "Из ", the formula, the words ":".
//
// The plain text (PlainText) is what a pupil writes on one line with a keyboard: subscript and
// superscript digits as Unicode's (v₀, t², 10⁻⁷; "x" as "ₓ", other letters on the line: "v₀y"),
// a fraction as "a / b" with a denominator of more than one factor in brackets ("g·t / (2v₀)"),
// a root as "√(…)", ½ as "½", and a number and its unit joined by a no-break space (U+00A0) so
// that they stay on one line wherever the text is shown ("20 м/с", but "30°"). Nothing else in
// it is special: no invisible joiners, so copies and keys compare byte for byte.
//
// clang-format off
//   ParseFormula("v_0^2·sin 2α / g")            plain "v₀²·sin 2α / g"
//   ParseFormula("g·t / (2v_0)")                plain "g·t / (2v₀)"; the denominator 2v₀
//   ParseFormula("√(v_x^2 + v_{0y}^2)")         plain "√(vₓ² + v₀y²)"
//   ParseFormula("[v0]^2 · sin [2a] / [g]")     with the slots v0 = 20 м/с, 2a = 60°,
//                                               g = 9,8 м/с²: "(20 м/с)² · sin 60° / 9,8 м/с²"
//   ParseLine("Из $S = v_0^2·sin 2α / g$:")     plain "Из S = v₀²·sin 2α / g:"
// clang-format on

#include <string>
#include <string_view>
#include <vector>

namespace zenovar {

struct MathNode {
    enum class Kind {
        Row,       // the children one after another
        Text,      // words of a sentence
        Symbol,    // a letter that stands for a quantity: "v", "α", "g" (italic when typeset)
        Number,    // "20", "4,08", "−5", "+Inf"
        Unit,      // "м/с²", "°"
        Operator,  // "=", "≈", "·", "+", "−", "<", "≤", "≥"
        Function,  // "sin", "cos", "tg", "arcsin", "arctg"
        Fraction,  // children[0] over children[1]; ½ is the fraction of the numbers 1 and 2
        Root,      // the square root of children[0]
        Scripts,   // children[0] with the subscript children[1] and the superscript children[2]
                   // (an empty Row where there is none)
        Fenced,    // children[0] in round brackets
        Apply,     // the function children[0] (a Function or the Scripts of one: sin²) applied
                   // to children[1]
        Quantity,  // a number (children[0]: a Number, or a Row with a power of ten) with its
                   // unit (children[1]), never broken apart
        Slot,      // in a pattern: the value named `text` goes here
    };
    Kind kind = Kind::Row;
    std::string text;
    // Operator: written with blanks around it in plain text (" · " rather than "·"); Apply: a
    // blank before an argument that is not in brackets ("sin 30°", not "sin²α").
    bool spaced = false;
    std::vector<MathNode> children;

    bool operator==(const MathNode&) const = default;
};

MathNode Node(MathNode::Kind kind, std::string text = {});
MathNode Row(std::vector<MathNode> children = {});
MathNode Words(std::string_view text);

// A number as SchoolNotation writes it ("35,3", "−5", "4,08·10⁷", "1,02·10⁻⁷", "+Inf"): a
// Number, or a Row of the mantissa, "·" and 10 with its exponent as a superscript.
MathNode NumberNode(std::string_view text);
// A number and its unit; the number alone when the unit is empty.
MathNode QuantityNode(std::string_view number, std::string_view unit);

// The trees of the notation above. A notation that does not parse is a fault of the program's
// own tables: it gives its text as words.
MathNode ParseFormula(std::string_view notation);
MathNode ParseLine(std::string_view notation);

// A value put into a slot. It is bracketed where it would otherwise read wrongly: as a factor
// or in a fraction when `signedOrPower` ("2 · (−5 м/с)", "(4,08·10⁷ м)"), as the base of a
// power also when it has a unit ("(20 м/с)²"), as the argument of a function when
// `signedOrPower` or not finite ("sin(−30°)").
struct SlotValue {
    std::string name;
    MathNode node;
    bool signedOrPower = false;
    bool hasUnit = false;
    bool finite = true;
};

// The tree with every slot replaced by its value; a slot without a value is left as it is.
MathNode Substitute(const MathNode& pattern, const std::vector<SlotValue>& values);

// The plain text of a tree.
std::string PlainText(const MathNode& node);

// Whether a tree holds anything but words (what a page sets as MathML).
bool IsMath(const MathNode& node);

}  // namespace zenovar
