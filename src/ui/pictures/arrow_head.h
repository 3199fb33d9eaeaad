// SPDX-License-Identifier: MIT
#pragma once
// The head of an arrow, as the pictures and the trajectory panel draw it.

#include <QPainter>
#include <QPointF>

namespace zenovar {

// A filled triangle in the pen's colour with its point at `tip`, pointing away from `from`:
// `length` along the line, `halfWidth` to either side at its base. Nothing when the two points
// coincide.
void ArrowHead(QPainter& p, QPointF tip, QPointF from, qreal length, qreal halfWidth);

}  // namespace zenovar
