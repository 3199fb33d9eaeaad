#include "pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zenovar {
namespace {

// ---------------------------------------------------------------------------------------------
// Formula typesetting.
//
// A formula text is plain text with two marks: '_' sets the next character as a subscript and
// '^' the next character as a superscript. A subscript directly followed by a superscript is
// stacked under it, as in "ϑ_0^2".

QFont smallerFont(const QFont& font)
{
    QFont small = font;
    small.setPixelSize(std::max(8, static_cast<int>(std::lround(font.pixelSize() * 0.68))));
    return small;
}

// The size of a run of formula text: its advance and its ink above and below the baseline.
struct RunExtent {
    qreal width = 0;
    qreal above = 0;  // ink above the baseline
    qreal below = 0;  // ink below the baseline
};

// Draws `text` from `origin` on its baseline (or only measures it when `painter` is null).
RunExtent mathRun(QPainter* painter, QPointF origin, const QString& text, const QFont& font)
{
    const QFont small = smallerFont(font);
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

RunExtent measureRun(const QString& text, const QFont& font)
{
    return mathRun(nullptr, {}, text, font);
}

struct Formula {
    QString lhs;          // "S = "
    QString numerator;
    QString denominator;
    QString tail;         // what follows the fraction, may be empty
};

const Formula kFormulas[] = {
    {QStringLiteral("S = "), QStringLiteral("ϑ_0^2"), QStringLiteral("g"), QStringLiteral(" · sin 2α")},
    {QStringLiteral("h = "), QStringLiteral("ϑ_0^2"), QStringLiteral("2g"), QStringLiteral(" · sin^2α")},
    {QStringLiteral("t = "), QStringLiteral("2·ϑ_0·sin α"), QStringLiteral("g"), QString()},
};

// Where the parts of a typeset formula go, relative to the start of its line's baseline.
struct FormulaLayout {
    RunExtent lhs, numerator, denominator, tail;
    qreal barY;       // the fraction bar's centre line, above the baseline (negative y is up)
    qreal barLeft;    // from the start of the line
    qreal barWidth;
    qreal barPen;
    qreal numBase;    // the numerator's baseline
    qreal denBase;    // the denominator's baseline
    qreal width;      // of the whole formula
    qreal above;      // ink above the baseline
    qreal below;      // ink below the baseline
};

FormulaLayout layOut(const Formula& f, const QFont& font)
{
    const QFontMetricsF fm(font);
    FormulaLayout l;
    l.lhs = measureRun(f.lhs, font);
    l.numerator = measureRun(f.numerator, font);
    l.denominator = measureRun(f.denominator, font);
    l.tail = measureRun(f.tail, font);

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

// Draws a formula "lhs numerator/denominator tail" with a real fraction: numerator over a bar
// over denominator, the line's baseline at `baseline.y()`, starting at `baseline.x()`. Uses the
// painter's pen colour for the text and the bar.
void drawFormula(QPainter& p, QPointF baseline, const Formula& f, const QFont& font)
{
    const FormulaLayout l = layOut(f, font);
    const qreal x = baseline.x();
    const qreal y = std::round(baseline.y());  // whole rows, for the bar to keep its pixel row
    const qreal barX = x + l.barLeft;
    mathRun(&p, {x, y}, f.lhs, font);
    mathRun(&p, {barX + (l.barWidth - l.numerator.width) / 2, y + l.numBase}, f.numerator, font);
    mathRun(&p, {barX + (l.barWidth - l.denominator.width) / 2, y + l.denBase}, f.denominator,
            font);
    mathRun(&p, {barX + l.barWidth, y}, f.tail, font);

    QPen bar = p.pen();
    bar.setWidthF(l.barPen);
    bar.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(bar);
    p.drawLine(QPointF(barX, y + l.barY), QPointF(barX + l.barWidth, y + l.barY));
    p.restore();
}

QFont pixelFont(const QString& family, int pixelSize, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The same pixels on every screen: grey text stays grey, not fringed with colour.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QPainter::RenderHints smooth()
{
    return QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
}

// ---------------------------------------------------------------------------------------------
// Arrows.

void arrowHead(QPainter& p, QPointF tip, QPointF from, qreal length = 7, qreal halfWidth = 3)
{
    const QLineF axis(tip, from);
    if (axis.length() <= 0) return;
    const QPointF u = (from - tip) / axis.length();
    const QPointF n(-u.y(), u.x());
    const QPointF base = tip + u * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + n * halfWidth);
    head.lineTo(base - n * halfWidth);
    head.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(p.pen().color());
    p.drawPath(head);
    p.restore();
}

// A line with a head at `to` (and at `from` too when `both`). The line stops short of the heads
// so a thick pen does not poke through their tips.
void arrow(QPainter& p, QPointF from, QPointF to, bool both, QColor colour)
{
    p.save();
    QPen pen(colour, 1.2);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QLineF line(from, to);
    const qreal len = line.length();
    const QPointF u = (to - from) / len;
    const qreal inset = 5;
    p.drawLine(both ? from + u * inset : from, to - u * inset);
    arrowHead(p, to, from);
    if (both) arrowHead(p, from, to);
    p.restore();
}

}  // namespace

// -------------------------------------------------------------------------------------------------

QPixmap TrajectoryPicture()
{
    QPixmap pixmap(199, 148);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHints(smooth());

    const QColor ink(30, 30, 30);
    const QColor path(200, 40, 30);
    const QColor measure(20, 70, 170);

    const qreal baseY = 114;
    const qreal x0 = 24, x1 = 176;             // launch and landing points
    const qreal apexHeight = 74;               // of the arc above the base line
    const qreal topY = 18;                      // the flight-time arrow
    const qreal midX = (x0 + x1) / 2;
    const qreal apexY = baseY - apexHeight;

    QFont label = pixelFont(QStringLiteral("DejaVu Sans"), 13, true);
    QFont sub = pixelFont(QStringLiteral("DejaVu Sans"), 9, true);

    // Ground.
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(6, baseY), QPointF(193, baseY));

    // Dashed verticals at both ends.
    QPen dashed(QColor(110, 110, 110), 1, Qt::DashLine);
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.drawLine(QPointF(x0, baseY), QPointF(x0, topY - 6));
    p.drawLine(QPointF(x1, baseY), QPointF(x1, topY - 6));

    // The trajectory: a parabola is exactly a quadratic Bézier whose control point lies twice as
    // high as the apex.
    QPainterPath arc;
    arc.moveTo(x0, baseY);
    arc.quadTo(midX, baseY - 2 * apexHeight, x1, baseY);
    p.setPen(QPen(path, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);

    // Flight time along the top.
    arrow(p, {x0, topY}, {x1, topY}, true, measure);
    p.setPen(measure);
    p.setFont(label);
    p.drawText(QRectF(midX - 10, 0, 20, topY - 2), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("t"));

    // Maximum height from the base line to the apex.
    arrow(p, {midX, baseY}, {midX, apexY}, true, measure);
    p.setPen(measure);
    p.drawText(QPointF(midX + 5, (baseY + apexY) / 2 + 5), QStringLiteral("h"));

    // Range under the base line.
    const qreal rangeY = baseY + 13;
    arrow(p, {x0, rangeY}, {x1, rangeY}, true, measure);
    p.setPen(measure);
    p.drawText(QRectF(midX - 10, rangeY + 1, 20, 148 - rangeY - 1), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("S"));

    // Initial velocity: along the tangent of the arc at the launch point.
    const QPointF launch(x0, baseY);
    const QPointF tangent(midX - x0, -2 * apexHeight);
    const QPointF dir = tangent / std::hypot(tangent.x(), tangent.y());
    const QPointF tip = launch + dir * 44;
    arrow(p, launch, tip, false, ink);
    p.setPen(ink);
    const QPointF vLabel(4, tip.y() + 14);  // left of the launch point's dashed line
    p.setFont(label);
    p.drawText(vLabel, QStringLiteral("V"));
    p.setFont(sub);
    p.drawText(QPointF(vLabel.x() + QFontMetricsF(label).horizontalAdvance(u'V'), vLabel.y() + 3),
               QStringLiteral("0"));

    // The throw angle between the velocity and the base line.
    const qreal angleDeg = std::atan2(-dir.y(), dir.x()) * 180 / std::numbers::pi;
    const qreal r = 17;
    p.setPen(QPen(ink, 1));
    p.drawArc(QRectF(x0 - r, baseY - r, 2 * r, 2 * r), 0, static_cast<int>(angleDeg * 16));
    const qreal mid = angleDeg / 2 * std::numbers::pi / 180;
    p.setFont(label);
    p.drawText(QPointF(x0 + (r + 4) * std::cos(mid), baseY - (r + 4) * std::sin(mid) + 5),
               QStringLiteral("a"));
    return pixmap;
}

QPixmap FormulaPicture()
{
    QPixmap pixmap(277, 222);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHints(smooth());
    p.setPen(QColor(20, 20, 20));

    const QFont font = pixelFont(QStringLiteral("DejaVu Serif"), 26, true);
    const int rows = std::size(kFormulas);
    const qreal rowHeight = 222.0 / rows;
    qreal widest = 0;
    for (const Formula& f : kFormulas) widest = std::max(widest, layOut(f, font).width);
    // The block of formulas centred in the part of the picture the main window shows (it cuts
    // a few columns on the right), each left-aligned on the block's edge.
    const qreal left = std::round((272 - widest) / 2);
    for (int i = 0; i < rows; ++i) {
        const FormulaLayout box = layOut(kFormulas[i], font);
        const qreal top = i * rowHeight + (rowHeight - box.above - box.below) / 2;
        drawFormula(p, {left, std::round(top + box.above)}, kFormulas[i], font);
    }
    return pixmap;
}

namespace {

// The help text, line by line; an empty string marks where the three formulas go.
const QStringList& helpLines()
{
    static const QStringList lines = {
        QStringLiteral("Программа \"Зеновар\" предназначена"),
        QStringLiteral("для решения задач школьного курса физики на баллистическое движение."),
        QStringLiteral("Баллистическое движение — движение тела в пространстве под действием внешних"),
        QStringLiteral("сил, в данном случае речь идет только о силе тяжести."),
        QStringLiteral("Параметры баллистического движения изображены на картинке, это:"),
        QStringLiteral("дальность полета S,"),
        QStringLiteral("максимальная высота полета h,"),
        QStringLiteral("длительность полета t,"),
        QStringLiteral("угол броска alpha,"),
        QStringLiteral("начальная скорость v0."),
        QStringLiteral("Основные формулы, определяющие баллистическое движение:"),
        QString(),
        QStringLiteral("Формулы выводятся из формул для скорости и расстояния"),
        QStringLiteral("при равноускоренном движении, в предположении,"),
        QStringLiteral("что по оси x на тело не действует никакое ускорение,"),
        QStringLiteral("а по оси y на тело действует ускорение свободного падения"),
        QStringLiteral("Программа позволяет рассчитать неизвестные параметры баллистического"),
        QStringLiteral("движения по известным заданным параметрам."),
        QStringLiteral("То есть, если задать угол броска и начальную скорость, то программа найдет"),
        QStringLiteral("дальность полета, время полета и максимальную высоту,"),
        QStringLiteral("на которую поднимется тело. Если задать время полета и дальность полета, то"),
        QStringLiteral("программа найдет начальную скорость, угол броска и максимальную высоту, и так"),
        QStringLiteral("далее."),
        QStringLiteral("Единственная неопределенная комбинация — это время полета и высота полета."),
        QStringLiteral("Зная только эти параметры, рассчитать остальные невозможно."),
    };
    return lines;
}

// The part of the help picture the help window shows; everything is laid out inside it.
constexpr int kVisibleWidth = 570;
constexpr int kVisibleHeight = 446;
constexpr qreal kMargin = 8;      // left
constexpr qreal kTopMargin = 4;   // top and bottom
constexpr qreal kFormulaIndent = 24;

struct HelpLayout {
    QFont font;
    QFont formulaFont;  // a little larger than the text, for the small scripts to stay legible
    qreal lineStep;     // height of a text line, baseline to baseline
    qreal formulaStep;  // height of a formula line
    qreal formulaAbove; // from the top of a formula line to its baseline
    qreal height;       // of the whole text
    qreal width;        // of the widest line
};

HelpLayout helpLayout(int pixelSize, int formulaPixelSize)
{
    HelpLayout l;
    l.font = pixelFont(QStringLiteral("DejaVu Sans"), pixelSize, true);
    l.formulaFont = pixelFont(QStringLiteral("DejaVu Sans"), formulaPixelSize, true);
    const QFontMetricsF fm(l.font);
    l.lineStep = fm.lineSpacing();
    l.width = 0;
    for (const QString& line : helpLines()) l.width = std::max(l.width, fm.horizontalAdvance(line));
    qreal above = 0, below = 0;
    for (const Formula& f : kFormulas) {
        const FormulaLayout box = layOut(f, l.formulaFont);
        l.width = std::max(l.width, kFormulaIndent + box.width);
        above = std::max(above, box.above);
        below = std::max(below, box.below);
    }
    const qreal pad = 1;
    l.formulaAbove = pad + above;
    l.formulaStep = pad + above + below + pad;
    const qreal textLines = helpLines().size() - 1;
    l.height = textLines * l.lineStep + std::size(kFormulas) * l.formulaStep;
    return l;
}

// The largest text, then the largest formulas, whose layout fits the visible part of the
// picture.
HelpLayout fittingHelpLayout()
{
    for (int size = 16; size > 8; --size) {
        for (int formulaSize = size + 3; formulaSize >= size; --formulaSize) {
            const HelpLayout l = helpLayout(size, formulaSize);
            if (l.width <= kVisibleWidth - 2 * kMargin &&
                l.height <= kVisibleHeight - 2 * kTopMargin)
                return l;
        }
    }
    return helpLayout(8, 8);
}

}  // namespace

QPixmap HelpPicture()
{
    QPixmap pixmap(584, 453);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHints(smooth());
    p.setPen(QColor(95, 95, 95));

    const HelpLayout l = fittingHelpLayout();
    const QFontMetricsF fm(l.font);
    p.setFont(l.font);
    // Spread what is left of the height over the lines, up to a point, so the text fills the
    // visible part without looking stretched.
    const int rows = helpLines().size() - 1 + std::size(kFormulas);
    const qreal spare = kVisibleHeight - 2 * kTopMargin - l.height;
    const qreal extra = std::clamp(spare / rows, 0.0, l.lineStep * 0.3);

    qreal top = kTopMargin;  // top of the next line
    for (const QString& line : helpLines()) {
        if (line.isEmpty()) {
            for (const Formula& f : kFormulas) {
                drawFormula(p, {kMargin + kFormulaIndent, top + extra / 2 + l.formulaAbove}, f,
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

QPixmap DrawProgramIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHints(smooth());
    p.scale(size / 64.0, size / 64.0);

    // A rounded sky-blue tile with green ground, a parabola and the thrown body on it.
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(90, 160, 230));
    sky.setColorAt(1, QColor(40, 100, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);

    QPainterPath ground;
    ground.addRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
    p.save();
    p.setClipPath(ground);
    p.fillRect(QRectF(0, 50, 64, 14), QColor(70, 160, 70));
    p.restore();

    QPainterPath arc;
    arc.moveTo(8, 50);
    arc.quadTo(32, -2, 56, 50);
    QPen trail(Qt::white, size <= 16 ? 6 : 4.5);
    trail.setCapStyle(Qt::RoundCap);
    p.setPen(trail);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);

    // The body near the top of its path: on the arc at parameter 0.7.
    const qreal u = 0.7;
    const QPointF body((1 - u) * (1 - u) * 8 + 2 * u * (1 - u) * 32 + u * u * 56,
                       (1 - u) * (1 - u) * 50 + 2 * u * (1 - u) * -2 + u * u * 50);
    p.setPen(QPen(QColor(120, 30, 20), size <= 16 ? 2 : 1.5));
    p.setBrush(QColor(240, 90, 40));
    p.drawEllipse(body, 8, 8);
    p.end();
    return pixmap;
}

}  // namespace zenovar
