// SPDX-License-Identifier: MIT
#include "view/solution_markup.h"

#include <string_view>

#include "view/solution_lines.h"

namespace zenovar {

namespace {

using K = MathNode::Kind;

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Element(std::string_view name, std::string_view content) {
    return "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">";
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Math(const MathNode& node) {
    switch (node.kind) {
        case K::Row: {
            if (node.children.size() == 1) return Math(node.children.front());
            std::string inner;
            for (const MathNode& child : node.children) inner += Math(child);
            return Element("mrow", inner);
        }
        case K::Text:
        case K::Unit:
            return Element("mtext", Escaped(node.text));
        case K::Symbol:
        case K::Function:
        case K::Slot:
            return Element("mi", Escaped(node.text));
        case K::Number:
            return Element("mn", Escaped(node.text));
        case K::Operator:
            // A relation may end a piece: still spaced as between two terms.
            if (node.spaced) return "<mo form=\"infix\">" + Escaped(node.text) + "</mo>";
            return Element("mo", Escaped(node.text));
        case K::Fraction:
            return Element("mfrac", Math(node.children[0]) + Math(node.children[1]));
        case K::Root:
            return Element("msqrt", Math(node.children[0]));
        case K::Scripts: {
            const bool sub = !node.children[1].children.empty() || node.children[1].kind != K::Row;
            const bool sup = !node.children[2].children.empty() || node.children[2].kind != K::Row;
            const std::string base = Math(node.children[0]);
            if (sub && sup) {
                return Element("msubsup", base + Math(node.children[1]) + Math(node.children[2]));
            }
            if (sub) return Element("msub", base + Math(node.children[1]));
            if (sup) return Element("msup", base + Math(node.children[2]));
            return base;
        }
        case K::Fenced:
            return Element("mrow", "<mo>(</mo>" + Math(node.children[0]) + "<mo>)</mo>");
        case K::Apply: {
            // "sin 30°" with a thin blank, "sin(−30°)" without.
            const bool brackets = node.children[1].kind == K::Fenced;
            return Element("mrow", Math(node.children[0]) +
                                       (brackets ? "<mo>&#x2061;</mo>"
                                                 : "<mo rspace=\"0.17em\">&#x2061;</mo>") +
                                       Math(node.children[1]));
        }
        case K::Quantity: {
            const std::string unit = node.children[1].text;
            return Element("mrow",
                           Math(node.children[0]) +
                               Element("mtext", (unit == "°" ? "" : "&#160;") + Escaped(unit)));
        }
    }
    return "";
}

std::string Line(const MathNode& content, FormulaMarkup formulas) {
    std::string out;
    for (const LinePiece& piece : LinePieces(content)) {
        if (!piece.formula) {
            out += Escaped(piece.words);
            continue;
        }
        std::string formula;
        if (formulas == FormulaMarkup::MathML) {
            std::string inner;  // <math> is a row itself
            for (const MathNode& node : piece.math.children) inner += Math(node);
            formula = Element("math", inner);
        } else {
            formula = Escaped(Trimmed(PlainText(piece.math)));
        }
        out += "<span class=\"solution-formula\">" + Escaped(piece.before) + formula +
               Escaped(piece.after) + "</span>";
        if (piece.breakAfter) out += formulas == FormulaMarkup::MathML ? "<wbr>" : " ";
    }
    return out;
}

}  // namespace

std::string MathMarkup(const MathNode& node) { return Element("math", Math(node)); }

std::string SolutionMarkup(const SchoolSolution& solution, FormulaMarkup formulas) {
    std::string out;
    for (const SolutionSection& section : solution.sections) {
        out += "<div class=\"solution-section\">";
        if (!section.heading.empty()) {
            out += "<p class=\"solution-heading\">" + Escaped(section.heading) + "</p>";
        }
        for (const SolutionLine& line : section.lines) {
            out += "<p class=\"solution-line\">" + Line(line.content, formulas) + "</p>";
        }
        out += "</div>";
    }
    return out;
}

}  // namespace zenovar
