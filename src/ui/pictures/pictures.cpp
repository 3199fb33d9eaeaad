// SPDX-License-Identifier: MIT
#include "ui/pictures/pictures.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "ui/pictures/arrow_head.h"

namespace zenovar {

const Formula kThrowFormulas[3] = {
    {QStringLiteral("S = "), QStringLiteral("ϑ_0^2"), QStringLiteral("g"),
     QStringLiteral(" · sin 2α")},
    {QStringLiteral("h = "), QStringLiteral("ϑ_0^2"), QStringLiteral("2g"),
     QStringLiteral(" · sin^2α")},
    {QStringLiteral("t = "), QStringLiteral("2·ϑ_0·sin α"), QStringLiteral("g"), QString()},
};

QPixmap BlankPicture(QSize size, qreal ratio) {
    QPixmap pixmap(static_cast<int>(std::ceil(size.width() * ratio)),
                   static_cast<int>(std::ceil(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    return pixmap;
}

QFont PictureFont(const QString& family, int pixelSize, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The same pixels on every screen: grey text stays grey, not fringed with colour.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Arrows.

constexpr qreal kArrowHeadLength = 7;
constexpr qreal kArrowHeadHalfWidth = 3;

// A line with a head at `to` (and at `from` too when `both`). The line stops short of the heads
// so a thick pen does not poke through their tips.
void arrow(QPainter& p, QPointF from, QPointF to, bool both, QColor colour) {
    p.save();
    QPen pen(colour, 1.2);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QLineF line(from, to);
    const qreal len = line.length();
    const QPointF u = (to - from) / len;
    const qreal inset = 5;
    p.drawLine(both ? from + u * inset : from, to - u * inset);
    ArrowHead(p, to, from, kArrowHeadLength, kArrowHeadHalfWidth);
    if (both) ArrowHead(p, from, to, kArrowHeadLength, kArrowHeadHalfWidth);
    p.restore();
}

}  // namespace

// -------------------------------------------------------------------------------------------------

QPixmap TrajectoryPicture(qreal ratio) {
    QPixmap pixmap = BlankPicture({199, 148}, ratio);
    QPainter p(&pixmap);
    p.setRenderHints(kSmoothDrawing);

    const QColor ink(30, 30, 30);
    const QColor path(200, 40, 30);
    const QColor measure(20, 70, 170);

    const qreal baseY = 114;
    const qreal x0 = 24, x1 = 176;  // launch and landing points
    const qreal apexHeight = 74;    // of the arc above the base line
    const qreal topY = 18;          // the flight-time arrow
    const qreal midX = (x0 + x1) / 2;
    const qreal apexY = baseY - apexHeight;

    QFont label = PictureFont(QStringLiteral("DejaVu Sans"), 13, true);
    QFont sub = PictureFont(QStringLiteral("DejaVu Sans"), 9, true);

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

QPixmap FormulaPicture(qreal ratio) {
    QPixmap pixmap = BlankPicture({277, 222}, ratio);
    QPainter p(&pixmap);
    p.setRenderHints(kSmoothDrawing);
    p.setPen(QColor(20, 20, 20));

    const QFont font = PictureFont(QStringLiteral("DejaVu Serif"), 26, true);
    const int rows = std::size(kThrowFormulas);
    const qreal rowHeight = 222.0 / rows;
    qreal widest = 0;
    for (const Formula& f : kThrowFormulas) widest = std::max(widest, LayOutFormula(f, font).width);
    // The block of formulas centred in the part of the picture the main window shows (it cuts
    // a few columns on the right), each left-aligned on the block's edge.
    const qreal left = std::round((272 - widest) / 2);
    for (int i = 0; i < rows; ++i) {
        const FormulaLayout box = LayOutFormula(kThrowFormulas[i], font);
        const qreal top = i * rowHeight + (rowHeight - box.above - box.below) / 2;
        DrawFormula(p, {left, std::round(top + box.above)}, kThrowFormulas[i], font);
    }
    return pixmap;
}

QPixmap DrawProgramIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHints(kSmoothDrawing);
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
