// SPDX-License-Identifier: MIT
#include "ui/pictures/arrow_head.h"

#include <QLineF>
#include <QPainterPath>

namespace zenovar {

void ArrowHead(QPainter& p, QPointF tip, QPointF from, qreal length, qreal halfWidth) {
    const QLineF axis(tip, from);
    if (axis.length() <= 0) return;
    // u is the unit vector from the tip back towards `from`, and n is perpendicular to it; the
    // base's centre lies `length` along u, and its two corners lie `halfWidth` along n and against
    // it.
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

}  // namespace zenovar
