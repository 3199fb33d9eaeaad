// SPDX-License-Identifier: MIT
#include "ui/pictures/formula_typesetter.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace zenovar {

QFont FormulaScriptFont(const QFont& font) {
    QFont small = font;
    // The result is 68% of the pixel size, rounded, with a floor of 8. A font sized in points
    // reports a pixel size of -1 in Qt, so it gets the 8-pixel floor.
    small.setPixelSize(std::max(8, static_cast<int>(std::lround(font.pixelSize() * 0.68))));
    return small;
}

namespace {

// Draws `text` from `origin` on its baseline (or only measures it when `painter` is null).
RunExtent MathRun(QPainter* painter, QPointF origin, const QString& text, const QFont& font) {
    const QFont small = FormulaScriptFont(font);
    const QFontMetricsF normal(font);
    const QFontMetricsF script(small);
    // Script offsets scale with the normal font's ascent. For an ascent of 12, a subscript's
    // baseline drops 2.64 and a superscript's rises 5.04.
    const qreal subDrop = normal.ascent() * 0.22;
    const qreal supRise = normal.ascent() * 0.42;

    RunExtent extent;
    // Draws only when a painter is given, but always measures. The extent grows from the ink of
    // each piece, so empty text leaves width and ink at 0. It never goes below 0.
    auto piece = [&](qreal x, qreal dy, const QString& s, const QFont& f, const QFontMetricsF& fm) {
        if (painter) {
            painter->setFont(f);
            painter->drawText(QPointF(x, origin.y() + dy), s);
        }
        // The tight box is relative to the piece's own baseline. Shifting it by dy puts it on the
        // run's baseline, where negative y is up; that is why `above` takes -top.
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
            // Only the single character after a mark is scripted, and ++i consumes it so the loop
            // does not set it again as plain text.
            const QString ch = text.mid(++i, 1);
            const qreal w = script.horizontalAdvance(ch);
            if (mark == u'_') {
                piece(x, subDrop, ch, small, script);
                subStart = x;
                subWidth = w;
                x += w;
            } else {
                // A superscript that directly follows a subscript starts at the subscript's x,
                // stacking over it. The advance then ends after the wider of the two. Example: a
                // subscript of width 5 at x = 20 leaves x = 25; a superscript of width 7 then
                // starts at 20 and x becomes max(27, 25) = 27.
                const qreal start = subStart >= 0 ? subStart : x;
                piece(start, -supRise, ch, small, script);
                x = std::max(start + w, subStart >= 0 ? subStart + subWidth : x);
                // Resetting here means only the immediately following superscript stacks; a second
                // superscript goes after the first.
                subStart = -1;
            }
            continue;
        }
        // Any plain text ends the stacking chance, so in "a_1b^2" the 2 goes after the b.
        subStart = -1;
        // Take the longest run of plain characters at once so the font's kerning applies.
        qsizetype end = i;
        while (end < text.size() && text[end] != u'_' && text[end] != u'^') ++end;
        const QString plain = text.mid(i, end - i);
        piece(x, 0, plain, font, normal);
        x += normal.horizontalAdvance(plain);
        // end - 1 because the loop's ++i steps onto the mark that stopped the run.
        i = end - 1;
    }
    // Pieces switch the painter between the two fonts. This leaves it on the normal font, not on
    // whatever it had before the call.
    if (painter) painter->setFont(font);
    // The width is the sum of advances, not ink, so runs laid side by side keep the font's own
    // spacing.
    extent.width = x - origin.x();
    return extent;
}

RunExtent MeasureRun(const QString& text, const QFont& font) {
    // The origin is irrelevant when measuring: the extents are relative to the baseline, and the
    // width is relative to origin.x.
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
            // '^' before a digit becomes the matching superscript character from the table,
            // indexed by digit. '^' before anything else stays as a caret, and '_' is simply
            // dropped. Example: "ϑ_0^2" gives "ϑ0²", and "sin^x" gives "sin^x".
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
    // The length is counted after the marks are resolved. "2g" becomes "(2g)", while "g" and "ϑ_0"
    // (two characters, "ϑ0") differ: the latter is bracketed.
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
    // An odd pen width is centred on a half pixel and an even one on a whole pixel, so the stroke
    // covers whole rows. Example: pen 1 and x-height 9 give barY = -round(4.5) + 0.5 = -4.5, so
    // the stroke fills exactly the row from -5 to -4.
    const qreal rowCentre = static_cast<int>(l.barPen) % 2 ? 0.5 : 0;
    l.barY = -std::round(fm.xHeight() * 0.5) + rowCentre;
    const qreal gap = std::max(2.0, std::round(fm.height() * 0.12));
    const qreal overhang = std::max(1.0, fm.averageCharWidth() * 0.2);
    l.barLeft = l.lhs.width;
    // The bar spans the wider part plus an overhang at each end; the narrower part is centred
    // under or over it when drawn.
    l.barWidth = std::max(l.numerator.width, l.denominator.width) + 2 * overhang;

    // Numerator ink ends `gap` above the bar, denominator ink starts `gap` below it.
    l.numBase = l.barY - l.barPen / 2 - gap - l.numerator.below;
    l.denBase = l.barY + l.barPen / 2 + gap + l.denominator.above;
    l.width = l.lhs.width + l.barWidth + l.tail.width;
    // -(numBase - numerator.above) is how far the numerator's top ink rises above the line's
    // baseline; together with lhs and tail, it gives the formula's height above.
    l.above = std::max({l.lhs.above, l.tail.above, -(l.numBase - l.numerator.above)});
    l.below = std::max({l.lhs.below, l.tail.below, l.denBase + l.denominator.below});
    return l;
}

void DrawFormula(QPainter& p, QPointF baseline, const Formula& f, const QFont& font) {
    // The layout is computed again from the same inputs, so drawing always matches what
    // LayOutFormula reported to callers.
    const FormulaLayout l = LayOutFormula(f, font);
    const qreal x = baseline.x();
    // Only y is rounded; the bar's half-pixel offset from LayOutFormula assumes a whole-row
    // baseline.
    const qreal y = std::round(baseline.y());  // whole rows, for the bar to keep its pixel row
    const qreal barX = x + l.barLeft;
    MathRun(&p, {x, y}, f.lhs, font);
    MathRun(&p, {barX + (l.barWidth - l.numerator.width) / 2, y + l.numBase}, f.numerator, font);
    MathRun(&p, {barX + (l.barWidth - l.denominator.width) / 2, y + l.denBase}, f.denominator,
            font);
    MathRun(&p, {barX + l.barWidth, y}, f.tail, font);

    // A copy of the current pen keeps its colour. The save/restore pair keeps the width and flat
    // cap from leaking to later drawing. The flat cap keeps the bar from running past barWidth.
    QPen bar = p.pen();
    bar.setWidthF(l.barPen);
    bar.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(bar);
    p.drawLine(QPointF(barX, y + l.barY), QPointF(barX + l.barWidth, y + l.barY));
    p.restore();
}

}  // namespace zenovar

// ---- Formula trees ------------------------------------------------------------------------------

namespace zenovar {

namespace {

using K = MathNode::Kind;

// Sizes of a font, in its own pixels.
struct Metrics {
    explicit Metrics(const QFont& font) : fm(font) {
        // The em is measured as the advance of an em dash. If the font gives it no width, the line
        // height stands in so em-based spacing never collapses to 0.
        em = fm.horizontalAdvance(QChar(0x2014));  // an em dash is an em wide
        if (em <= 0) em = fm.height();
        pen = std::max(1.0, std::round(fm.lineWidth()));
    }
    QFontMetricsF fm;
    qreal em = 0;
    qreal pen = 1;
};

// Scripts are always upright and 70% of the size, with a floor of 7 pixels or 5 points depending
// on how the font is sized. Example: 16 px gives 11 px.
QFont ScriptFont(const QFont& font) {
    QFont small = font;
    small.setItalic(false);
    if (font.pixelSize() > 0) {
        small.setPixelSize(std::max(7, static_cast<int>(std::lround(font.pixelSize() * 0.7))));
    } else {
        small.setPointSizeF(std::max(5.0, font.pointSizeF() * 0.7));
    }
    return small;
}

// Copies the part's runs and strokes shifted by `at`, and grows the ink extents in the receiving
// layout's coordinates. Example: a part with 8 above placed at y = -10 makes into.above at least
// 18. The width is left for the caller to set.
void Place(MathLayout& into, const MathLayout& part, QPointF at) {
    for (MathLayout::Run run : part.runs) {
        run.at += at;
        into.runs.push_back(std::move(run));
    }
    for (MathLayout::Stroke stroke : part.strokes) {
        stroke.path.translate(at);
        into.strokes.push_back(std::move(stroke));
    }
    into.above = std::max(into.above, part.above - at.y());
    into.below = std::max(into.below, part.below + at.y());
}

MathLayout TextRun(const QString& text, const QFont& font) {
    const QFontMetricsF fm(font);
    MathLayout l;
    l.runs.push_back({QPointF(0, 0), text, font});
    l.width = fm.horizontalAdvance(text);
    const QRectF ink = fm.tightBoundingRect(text);
    // Non-blank text reserves at least the x-height above the baseline, so low marks such as "·"
    // or "−" still stand as tall as a lower-case letter.
    l.above = std::max(-ink.top(), text.trimmed().isEmpty() ? 0.0 : fm.xHeight());
    l.below = std::max(0.0, ink.bottom());
    return l;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The blank on each side of an operator, in ems.
qreal OperatorSpace(const MathNode& op) {
    const std::string& t = op.text;
    if (t == "=" || t == "≈" || t == "<" || t == "≤" || t == "≥") return 0.28;
    if (t == "+" || t == "−") return 0.22;
    if (t == "·") return op.spaced ? 0.17 : 0.06;
    return 0.1;
}

MathLayout Lay(const MathNode& node, const QFont& font);

// Parts one after another on one baseline, `gaps[i]` before part i.
MathLayout Beside(const std::vector<MathLayout>& parts, const std::vector<qreal>& gaps) {
    MathLayout l;
    qreal x = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        x += gaps[i];
        Place(l, parts[i], QPointF(x, 0));
        x += parts[i].width;
    }
    l.width = x;
    return l;
}

MathLayout LayRow(const std::vector<MathNode>& children, const QFont& font) {
    const Metrics m(font);
    std::vector<MathLayout> parts;
    std::vector<qreal> gaps;
    qreal pending = 0;
    for (const MathNode& child : children) {
        if (child.kind == K::Operator) {
            const qreal space = OperatorSpace(child) * m.em;
            // An operator gets its space before it only if something precedes it in the row, so a
            // leading minus hugs what follows. Its space after is carried in `pending` to the next
            // part and is lost if the operator ends the row. Example: with em 16, "a + b" gives
            // gaps 0, 3.52 and 3.52.
            gaps.push_back(pending + (parts.empty() ? 0 : space));
            parts.push_back(Lay(child, font));
            pending = space;
            continue;
        }
        gaps.push_back(pending);
        parts.push_back(Lay(child, font));
        pending = 0;
    }
    return Beside(parts, gaps);
}

// Expects two children, numerator then denominator. The bar is a stroke, and the extents come only
// from the two placed parts, which lie gap clear of it.
MathLayout LayFraction(const MathNode& node, const QFont& font) {
    const Metrics m(font);
    const MathNode& top = node.children[0];
    const MathNode& bottom = node.children[1];
    // ½ of a product is the sign of one half.
    if (top.kind == K::Number && top.text == "1" && bottom.kind == K::Number &&
        bottom.text == "2") {
        // The special case covers only the number 1 over the number 2; any other fraction is set
        // with a bar.
        return TextRun(QStringLiteral("½"), font);
    }
    const MathLayout numerator = Lay(top, font);
    const MathLayout denominator = Lay(bottom, font);
    // The bar lies on the math axis, about the middle of a lower-case letter, on a pixel row of
    // its own.
    const qreal rowCentre = static_cast<int>(m.pen) % 2 ? 0.5 : 0;
    const qreal barY = -std::round(m.fm.xHeight() * 0.5) + rowCentre;
    const qreal gap = std::max(2.0, std::round(m.em * 0.14));
    const qreal overhang = std::max(1.0, std::round(m.em * 0.12));
    const qreal barWidth = std::max(numerator.width, denominator.width) + 2 * overhang;
    MathLayout l;
    Place(l, numerator,
          QPointF((barWidth - numerator.width) / 2, barY - m.pen / 2 - gap - numerator.below));
    Place(l, denominator,
          QPointF((barWidth - denominator.width) / 2, barY + m.pen / 2 + gap + denominator.above));
    QPainterPath bar;
    bar.moveTo(0, barY);
    bar.lineTo(barWidth, barY);
    l.strokes.push_back({bar, m.pen});
    l.width = barWidth;
    return l;
}

MathLayout LayRoot(const MathNode& node, const QFont& font) {
    const Metrics m(font);
    const MathLayout radicand = Lay(node.children[0], font);
    const qreal gap = std::max(2.0, std::round(m.em * 0.12));
    const qreal sign = std::round(m.em * 0.55);
    // The radical's bar lies gap above the radicand's ink. It is rounded and offset by half a
    // pixel for odd pens, as the fraction bar is.
    const qreal top = std::round(-radicand.above - gap) + (static_cast<int>(m.pen) % 2 ? 0.5 : 0);
    // The sign reaches at least half a descent below the baseline, so it keeps its tail even over
    // a radicand without descenders.
    const qreal bottom = std::max(radicand.below, m.fm.descent() * 0.5);
    // The tick's middle is 42% of the way up from the bottom to the bar.
    const qreal middle = bottom - (bottom - top) * 0.42;
    QPainterPath path;
    // The path makes a short tick up to `middle`, a stroke down to `bottom`, and a long stroke up
    // to `top`. It then runs as a bar to 0.12 em past the radicand's end.
    path.moveTo(0, middle + m.em * 0.06);
    path.lineTo(sign * 0.25, middle);
    path.lineTo(sign * 0.55, bottom);
    path.lineTo(sign, top);
    path.lineTo(sign + radicand.width + m.em * 0.12, top);
    MathLayout l;
    Place(l, radicand, QPointF(sign + m.em * 0.06, 0));
    l.strokes.push_back({path, m.pen});
    l.width = sign + radicand.width + m.em * 0.12;
    // The pen is added because the stroke's upper half lies above `top`.
    l.above = std::max(l.above, -top + m.pen);
    l.below = std::max(l.below, bottom);
    return l;
}

MathLayout LayScripts(const MathNode& node, const QFont& font) {
    const Metrics m(font);
    const MathLayout base = Lay(node.children[0], font);
    const QFont small = ScriptFont(font);
    // An empty Row child means that script is absent. Children 1 and 2 are always read, so a
    // Scripts node needs three.
    const bool hasSub = !node.children[1].children.empty() || node.children[1].kind != K::Row;
    const bool hasSup = !node.children[2].children.empty() || node.children[2].kind != K::Row;
    MathLayout l;
    Place(l, base, QPointF(0, 0));
    qreal width = 0;
    if (hasSub) {
        const MathLayout sub = Lay(node.children[1], small);
        // The subscript drops at least 0.22 em, or further to clear the base's descender. Example:
        // em 16, base.below 0 and sub.above 6 give max(3.52, 1.5), rounded to 4.
        const qreal drop = std::max(m.em * 0.22, base.below + sub.above * 0.25);
        Place(l, sub, QPointF(base.width, std::round(drop)));
        width = std::max(width, sub.width);
    }
    if (hasSup) {
        const MathLayout sup = Lay(node.children[2], small);
        const qreal rise = std::max(m.em * 0.38, base.above - sup.above * 0.45);
        // Both scripts start right after the base and so stack. A lone superscript is nudged 0.02
        // em to clear the base.
        Place(l, sup, QPointF(base.width + (hasSub ? 0 : m.em * 0.02), -std::round(rise)));
        width = std::max(width, sup.width);
    }
    l.width = base.width + width + m.em * 0.03;
    return l;
}

MathLayout LayFenced(const MathNode& node, const QFont& font) {
    const Metrics m(font);
    const MathLayout inner = Lay(node.children[0], font);
    // Brackets are drawn only when the content is clearly taller or deeper than the font's own;
    // otherwise font parentheses are used.
    const bool tall = inner.above > m.fm.ascent() * 0.95 || inner.below > m.fm.descent() * 1.2;
    if (!tall) {
        const MathLayout open = TextRun(QStringLiteral("("), font);
        const MathLayout close = TextRun(QStringLiteral(")"), font);
        return Beside({open, inner, close}, {0, m.em * 0.02, m.em * 0.02});
    }
    // Brackets drawn as tall as what they hold.
    const qreal top = -inner.above - m.em * 0.08;
    const qreal bottom = inner.below + m.em * 0.08;
    const qreal width = std::round(m.em * 0.3);
    // Each bracket is one quadratic curve from top to bottom. Its control point lies outside the
    // bracket's box, so the left one bows left and the right one bows right.
    const auto bracket = [&](bool left) {
        QPainterPath path;
        const qreal outer = left ? width * 0.85 : width * 0.15;
        const qreal bulge = left ? -width * 0.55 : width * 1.55;
        path.moveTo(outer, top);
        path.quadTo(bulge, (top + bottom) / 2, outer, bottom);
        return path;
    };
    MathLayout l;
    l.strokes.push_back({bracket(true), m.pen});
    Place(l, inner, QPointF(width + m.em * 0.04, 0));
    QPainterPath right = bracket(false);
    // The inner part starts 0.04 em after the left bracket. The right bracket's box therefore
    // starts 0.04 em after the inner part ends, which makes the total width 2·width + 0.08 em +
    // inner.width.
    right.translate(width + m.em * 0.08 + inner.width, 0);
    l.strokes.push_back({right, m.pen});
    l.width = 2 * width + m.em * 0.08 + inner.width;
    l.above = std::max(l.above, -top);
    l.below = std::max(l.below, bottom);
    return l;
}

MathLayout Lay(const MathNode& node, const QFont& font) {
    const Metrics m(font);
    switch (node.kind) {
        case K::Row:
            return LayRow(node.children, font);
        case K::Symbol: {
            QFont italic = font;
            italic.setItalic(true);
            MathLayout l = TextRun(Text(node.text), italic);
            // Only symbols are italic here; LayOutMath makes the base font upright.
            l.width += m.em * 0.03;  // the slant leans into what follows
            return l;
        }
        case K::Text:
        case K::Number:
        case K::Unit:
        case K::Operator:
        case K::Function:
        case K::Slot:
            return TextRun(Text(node.text), font);
        case K::Fraction:
            return LayFraction(node, font);
        case K::Root:
            return LayRoot(node, font);
        case K::Scripts:
            return LayScripts(node, font);
        case K::Fenced:
            return LayFenced(node, font);
        case K::Apply: {
            // A fenced argument sits close to its function; otherwise about a sixth of an em
            // separates them, as in "sin α".
            const bool brackets = node.children[1].kind == K::Fenced;
            return Beside({Lay(node.children[0], font), Lay(node.children[1], font)},
                          {0, m.em * (brackets ? 0.04 : 0.17)});
        }
        case K::Quantity: {
            // A degree sign joins its number directly. Any other unit follows after the width of a
            // no-break space.
            const bool degrees = node.children[1].text == "°";
            return Beside({Lay(node.children[0], font), Lay(node.children[1], font)},
                          {0, degrees ? 0 : m.fm.horizontalAdvance(QChar(0x00A0))});
        }
    }
    return {};
}

}  // namespace

MathLayout LayOutMath(const MathNode& node, const QFont& font) {
    QFont upright = font;
    // The base is forced upright so that only Symbol nodes come out italic, whatever font the
    // caller passes.
    upright.setItalic(false);
    return Lay(node, upright);
}

void DrawMath(QPainter& painter, QPointF baseline, const MathLayout& layout) {
    // Only y is rounded, matching the half-pixel bar positions worked out in the layout.
    const QPointF origin(baseline.x(), std::round(baseline.y()));
    painter.save();
    for (const MathLayout::Run& run : layout.runs) {
        painter.setFont(run.font);
        painter.drawText(origin + run.at, run.text);
    }
    for (const MathLayout::Stroke& stroke : layout.strokes) {
        // Each stroke starts from the painter's current pen, keeping its colour. It sets its own
        // width, a flat cap and a miter join for the radical's corners. NoBrush keeps the curved
        // brackets from being filled.
        QPen pen = painter.pen();
        pen.setWidthF(stroke.pen);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stroke.path.translated(origin));
    }
    painter.restore();
}

}  // namespace zenovar
