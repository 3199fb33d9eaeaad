// SPDX-License-Identifier: MIT
#pragma once
// Typesetting of a formula with one real fraction, "lhs numerator/denominator tail": the
// numerator set over a bar over the denominator, between what comes before and after it on the
// line. The formula picture and the help picture set their formulas with it.
//
// Each part is plain text with two marks: '_' sets the next character as a subscript and '^' the
// next character as a superscript; a subscript directly followed by a superscript is stacked
// under it. For example {"h = ", "ϑ_0^2", "2g", " · sin^2α"} sets h = ϑ0²/2g · sin²α, with the 0
// under the 2 after the ϑ, the bar as wide as the wider of "ϑ02" and "2g" plus a small overhang.

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <vector>

#include "solver/formula_tree.h"

namespace zenovar {

struct Formula {
    QString lhs;  // "S = "
    QString numerator;
    QString denominator;
    QString tail;  // what follows the fraction, may be empty
};

// The size of a run of formula text: its advance and its ink above and below the baseline.
struct RunExtent {
    qreal width = 0;
    qreal above = 0;  // ink above the baseline
    qreal below = 0;  // ink below the baseline
};

// Where the parts of a typeset formula go, relative to the start of its line's baseline
// (negative y is up).
struct FormulaLayout {
    RunExtent lhs, numerator, denominator, tail;
    qreal barY = 0;     // the fraction bar's centre line, on its own pixel row
    qreal barLeft = 0;  // from the start of the line
    qreal barWidth = 0;
    qreal barPen = 0;
    qreal numBase = 0;  // the numerator's baseline
    qreal denBase = 0;  // the denominator's baseline
    qreal width = 0;    // of the whole formula
    qreal above = 0;    // ink above the baseline
    qreal below = 0;    // ink below the baseline
};

// The font sub- and superscripts are set in: `font` at about two thirds of its pixel size, at
// least 8 pixels (13 -> 9, 16 -> 11, 20 -> 14).
QFont FormulaScriptFont(const QFont& font);

// Measures the formula set in `font` (scripts in FormulaScriptFont(font)).
FormulaLayout LayOutFormula(const Formula& formula, const QFont& font);

// The formula as one line of plain text, for screen readers: subscripts written on the line,
// superscript digits as superscript characters, the fraction as "numerator / denominator" with a
// denominator of more than one character in brackets. For example {"h = ", "ϑ_0^2", "2g",
// " · sin^2α"} reads "h = ϑ0² / (2g) · sin²α", and {"t = ", "2·ϑ_0·sin α", "g", ""} reads
// "t = 2·ϑ0·sin α / g".
QString FormulaText(const Formula& formula);

// Draws the formula with its line's baseline at `baseline.y()` (rounded to a whole row, for the
// bar to keep its pixel row), starting at `baseline.x()`, in the painter's pen colour.
void DrawFormula(QPainter& painter, QPointF baseline, const Formula& formula, const QFont& font);

// ---- Formula trees -----------------------------------------------------------------------------
//
// A formula of the worked solution (solver/formula_tree.h) set as a textbook sets it: a fraction
// with its numerator over a bar on the math axis over its denominator, a square root under a
// radical sign whose bar covers the radicand, subscripts and superscripts in a smaller size
// (v with the subscript 0y, t², 10⁻⁷), brackets as tall as what they hold, letters for quantities
// in italics and everything else upright (numbers, units, sin, arcsin), blanks around relations
// and signs as a textbook leaves them, a number and its unit as one.
//
// The layout is a list of runs of text and of strokes (bars, radical signs, tall brackets), each
// placed relative to the start of the formula's baseline (negative y is up). Only the tree's
// data is read: the typesetter needs nothing of the solver's code.
struct MathLayout {
    struct Run {
        QPointF at;  // the start of the run's baseline
        QString text;
        QFont font;
    };
    struct Stroke {
        QPainterPath path;
        qreal pen = 1;
    };
    std::vector<Run> runs;
    std::vector<Stroke> strokes;
    qreal width = 0;
    qreal above = 0;  // ink above the baseline
    qreal below = 0;  // ink below the baseline
};

MathLayout LayOutMath(const MathNode& node, const QFont& font);

// Draws a laid out formula with its baseline at `baseline` (its y rounded to a whole row, for
// the bars to keep their pixel rows), in the painter's pen colour.
void DrawMath(QPainter& painter, QPointF baseline, const MathLayout& layout);

}  // namespace zenovar
