// SPDX-License-Identifier: MIT
#include "ui/pictures/help_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "ui/pictures/formula_typesetter.h"
#include "ui/pictures/pictures.h"
#include "view/help_lines.h"

namespace zenovar {

namespace {

// The help text, line by line (view/help_lines.h); an empty string marks where the three
// formulas go.
const QStringList& HelpLines() {
    static const QStringList lines = [] {
        QStringList all;
        for (const std::string_view line : kHelpLines)
            all << QString::fromUtf8(line.data(), qsizetype(line.size()));
        return all;
    }();
    return lines;
}

// The part of the help picture the help window shows; everything is laid out inside it.
constexpr int kVisibleWidth = 570;
constexpr int kVisibleHeight = 446;
constexpr qreal kMargin = 8;     // left
constexpr qreal kTopMargin = 4;  // top and bottom
constexpr qreal kFormulaIndent = 24;

struct HelpLayout {
    QFont font;
    QFont formulaFont;   // a little larger than the text, for the small scripts to stay legible
    qreal lineStep;      // height of a text line, baseline to baseline
    qreal formulaStep;   // height of a formula line
    qreal formulaAbove;  // from the top of a formula line to its baseline
    qreal height;        // of the whole text
    qreal width;         // of the widest line
};

HelpLayout LayOutHelp(int pixelSize, int formulaPixelSize) {
    HelpLayout l;
    l.font = PictureFont(QStringLiteral("DejaVu Sans"), pixelSize, true);
    l.formulaFont = PictureFont(QStringLiteral("DejaVu Sans"), formulaPixelSize, true);
    const QFontMetricsF fm(l.font);
    l.lineStep = fm.lineSpacing();
    l.width = 0;
    for (const QString& line : HelpLines()) l.width = std::max(l.width, fm.horizontalAdvance(line));
    qreal above = 0, below = 0;
    for (const Formula& f : kThrowFormulas) {
        const FormulaLayout box = LayOutFormula(f, l.formulaFont);
        l.width = std::max(l.width, kFormulaIndent + box.width);
        above = std::max(above, box.above);
        below = std::max(below, box.below);
    }
    const qreal pad = 1;
    l.formulaAbove = pad + above;
    l.formulaStep = pad + above + below + pad;
    const qreal textLines = HelpLines().size() - 1;
    l.height = textLines * l.lineStep + std::size(kThrowFormulas) * l.formulaStep;
    return l;
}

// The smallest formula size whose scripts are kSmallestScriptPixels high or more.
int SmallestFormulaPixelSize() {
    int size = kSmallestScriptPixels;
    QFont font = PictureFont(QStringLiteral("DejaVu Sans"), size, true);
    while (FormulaScriptFont(font).pixelSize() < kSmallestScriptPixels) font.setPixelSize(++size);
    return size;
}

// The largest text, then the largest formulas (never with scripts smaller than
// kSmallestScriptPixels), whose layout fits the visible part of the picture.
HelpLayout FittingHelpLayout() {
    const int smallestFormula = SmallestFormulaPixelSize();
    for (int size = 16; size > 8; --size) {
        for (int formulaSize = std::max(size + 3, smallestFormula);
             formulaSize >= std::max(size, smallestFormula); --formulaSize) {
            const HelpLayout l = LayOutHelp(size, formulaSize);
            if (l.width <= kVisibleWidth - 2 * kMargin &&
                l.height <= kVisibleHeight - 2 * kTopMargin)
                return l;
        }
    }
    return LayOutHelp(8, smallestFormula);
}

}  // namespace

HelpFonts HelpPictureFonts() {
    const HelpLayout l = FittingHelpLayout();
    return {l.font, l.formulaFont};
}

QPixmap HelpPicture(qreal ratio) {
    QPixmap pixmap = BlankPicture({584, 453}, ratio);
    QPainter p(&pixmap);
    p.setRenderHints(kSmoothDrawing);
    p.setPen(QColor(95, 95, 95));

    const HelpLayout l = FittingHelpLayout();
    const QFontMetricsF fm(l.font);
    p.setFont(l.font);
    // Spread what is left of the height over the lines, up to a point, so the text fills the
    // visible part without looking stretched.
    const int rows = HelpLines().size() - 1 + std::size(kThrowFormulas);
    const qreal spare = kVisibleHeight - 2 * kTopMargin - l.height;
    const qreal extra = std::clamp(spare / rows, 0.0, l.lineStep * 0.3);

    qreal top = kTopMargin;  // top of the next line
    for (const QString& line : HelpLines()) {
        if (line.isEmpty()) {
            for (const Formula& f : kThrowFormulas) {
                DrawFormula(p, {kMargin + kFormulaIndent, top + extra / 2 + l.formulaAbove}, f,
                            l.formulaFont);
                top += l.formulaStep + extra;
            }
            continue;
        }
        p.setFont(l.font);
        p.drawText(QPointF(kMargin, top + extra / 2 + fm.ascent()), line);
        top += l.lineStep + extra;
    }
    return pixmap;
}

QString HelpTextToRead() {
    QStringList parts;
    for (const QString& line : HelpLines()) {
        if (!line.isEmpty()) {
            parts << line;
            continue;
        }
        QStringList formulas;
        for (const Formula& formula : kThrowFormulas) formulas << FormulaText(formula);
        parts << formulas.join(QStringLiteral("; ")) + u'.';
    }
    return parts.join(u' ');
}

}  // namespace zenovar
