// SPDX-License-Identifier: MIT
#include "ui/pictures/formula_typesetter.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace zenovar {

namespace {

QFont SmallerFont(const QFont& font) {
    QFont small = font;
    small.setPixelSize(std::max(8, static_cast<int>(std::lround(font.pixelSize() * 0.68))));
    return small;
}

// Draws `text` from `origin` on its baseline (or only measures it when `painter` is null).
RunExtent MathRun(QPainter* painter, QPointF origin, const QString& text, const QFont& font) {
    const QFont small = SmallerFont(font);
    const QFontMetricsF normal(font);
    const QFontMetricsF script(small);
    const qreal subDrop = normal.ascent() * 0.22;
    const qreal supRise = normal.ascent() * 0.42;

    RunExtent extent;
    auto piece = [&](qreal x, qreal dy, const QString& s, const QFont& f, const QFontMetricsF& fm) {
        if (painter) {
            painter->setFont(f);
            painter->drawText(QPointF(x, origin.y() + dy), s);
        }
        const QRectF ink = fm.tightBoundingRect(s).translated(0, dy);
        extent.above = std::max(extent.above, -ink.top());
        extent.below = std::max(extent.below, ink.bottom());
    };

    qreal x = origin.x();
    qreal subStart = -1;  // x where the last subscript began, for stacking a superscript on it
    qreal subWidth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar mark = text[i];
        if ((mark == u'_' || mark == u'^') && i + 1 < text.size()) {
            const QString ch = text.mid(++i, 1);
            const qreal w = script.horizontalAdvance(ch);
            if (mark == u'_') {
                piece(x, subDrop, ch, small, script);
                subStart = x;
                subWidth = w;
                x += w;
            } else {
                const qreal start = subStart >= 0 ? subStart : x;
                piece(start, -supRise, ch, small, script);
                x = std::max(start + w, subStart >= 0 ? subStart + subWidth : x);
                subStart = -1;
            }
            continue;
        }
        subStart = -1;
        // Take the longest run of plain characters at once so the font's kerning applies.
        qsizetype end = i;
        while (end < text.size() && text[end] != u'_' && text[end] != u'^') ++end;
        const QString plain = text.mid(i, end - i);
        piece(x, 0, plain, font, normal);
        x += normal.horizontalAdvance(plain);
        i = end - 1;
    }
    if (painter) painter->setFont(font);
    extent.width = x - origin.x();
    return extent;
}

RunExtent MeasureRun(const QString& text, const QFont& font) {
    return MathRun(nullptr, {}, text, font);
}

// A part of a formula with its marks resolved into plain characters.
QString PlainRun(const QString& text) {
    static const char16_t kSuperscriptDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar mark = text[i];
        if ((mark == u'_' || mark == u'^') && i + 1 < text.size()) {
            const QChar ch = text[++i];
            if (mark == u'^' && ch >= u'0' && ch <= u'9') {
                plain += QChar(kSuperscriptDigits[ch.unicode() - u'0']);
            } else {
                if (mark == u'^') plain += u'^';
                plain += ch;
            }
            continue;
        }
        plain += mark;
    }
    return plain;
}

}  // namespace

QString FormulaText(const Formula& formula) {
    QString denominator = PlainRun(formula.denominator);
    if (denominator.size() > 1) denominator = u'(' + denominator + u')';
    return PlainRun(formula.lhs) + PlainRun(formula.numerator) + QStringLiteral(" / ") +
           denominator + PlainRun(formula.tail);
}

FormulaLayout LayOutFormula(const Formula& f, const QFont& font) {
    const QFontMetricsF fm(font);
    FormulaLayout l;
    l.lhs = MeasureRun(f.lhs, font);
    l.numerator = MeasureRun(f.numerator, font);
    l.denominator = MeasureRun(f.denominator, font);
    l.tail = MeasureRun(f.tail, font);

    // The bar lies on the math axis, about the middle of a lower-case letter, on a pixel row of
    // its own so it is crisp rather than two half-grey rows.
    l.barPen = std::max(1.0, std::round(fm.lineWidth()));
    const qreal rowCentre = static_cast<int>(l.barPen) % 2 ? 0.5 : 0;
    l.barY = -std::round(fm.xHeight() * 0.5) + rowCentre;
    const qreal gap = std::max(2.0, std::round(fm.height() * 0.12));
    const qreal overhang = std::max(1.0, fm.averageCharWidth() * 0.2);
    l.barLeft = l.lhs.width;
    l.barWidth = std::max(l.numerator.width, l.denominator.width) + 2 * overhang;

    // Numerator ink ends `gap` above the bar, denominator ink starts `gap` below it.
    l.numBase = l.barY - l.barPen / 2 - gap - l.numerator.below;
    l.denBase = l.barY + l.barPen / 2 + gap + l.denominator.above;
    l.width = l.lhs.width + l.barWidth + l.tail.width;
    l.above = std::max({l.lhs.above, l.tail.above, -(l.numBase - l.numerator.above)});
    l.below = std::max({l.lhs.below, l.tail.below, l.denBase + l.denominator.below});
    return l;
}

void DrawFormula(QPainter& p, QPointF baseline, const Formula& f, const QFont& font) {
    const FormulaLayout l = LayOutFormula(f, font);
    const qreal x = baseline.x();
    const qreal y = std::round(baseline.y());  // whole rows, for the bar to keep its pixel row
    const qreal barX = x + l.barLeft;
    MathRun(&p, {x, y}, f.lhs, font);
    MathRun(&p, {barX + (l.barWidth - l.numerator.width) / 2, y + l.numBase}, f.numerator, font);
    MathRun(&p, {barX + (l.barWidth - l.denominator.width) / 2, y + l.denBase}, f.denominator,
            font);
    MathRun(&p, {barX + l.barWidth, y}, f.tail, font);

    QPen bar = p.pen();
    bar.setWidthF(l.barPen);
    bar.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(bar);
    p.drawLine(QPointF(barX, y + l.barY), QPointF(barX + l.barWidth, y + l.barY));
    p.restore();
}

}  // namespace zenovar
