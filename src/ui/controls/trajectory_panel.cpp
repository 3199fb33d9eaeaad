// SPDX-License-Identifier: MIT
#include "ui/controls/trajectory_panel.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <numbers>

#include "ui/pictures/arrow_head.h"

namespace zenovar {

namespace {

// The colours of the trajectory picture beside the panel.
const QColor kInk(30, 30, 30);
const QColor kPath(200, 40, 30);
const QColor kMeasure(20, 70, 170);
const QColor kNote(90, 90, 90);
const QColor kFrame(160, 160, 160);

constexpr double kHeadLength = 5;
constexpr double kHeadHalfWidth = 2.5;

// A line with heads at both ends; too short for heads, a plain line.
void DoubleArrow(QPainter& p, const QLineF& line) {
    if (line.length() <= 0) return;
    if (line.length() < 3 * kHeadLength) {
        p.drawLine(line);
        return;
    }
    const QPointF u = (line.p2() - line.p1()) / line.length();
    p.drawLine(QLineF(line.p1() + u * kHeadLength, line.p2() - u * kHeadLength));
    ArrowHead(p, line.p1(), line.p2(), kHeadLength, kHeadHalfWidth);
    ArrowHead(p, line.p2(), line.p1(), kHeadLength, kHeadHalfWidth);
}

}  // namespace

TTrajectoryPanel::TTrajectoryPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // The labels hold "α", "°", "—" and the like: let the font take them from fallbacks if it
    // lacks them, whatever the window's own font does.
    // Only the style strategy is set here; the rest follows the window's font.
    QFont merging;
    merging.setStyleStrategy(QFont::StyleStrategy(font().styleStrategy() & ~QFont::NoFontMerging));
    setFont(merging);
}

void TTrajectoryPanel::ShowThrow(const std::array<Extended, 5>& values,
                                 const TFormatSettings& settings) {
    plot_.SetThrow(values, settings);
    Changed();
}

void TTrajectoryPanel::ShowFate(Fate fate) {
    plot_.SetFate(fate);
    Changed();
}

void TTrajectoryPanel::Clear() {
    plot_.Clear();
    Changed();
}

void TTrajectoryPanel::Changed() {
    // What the drawing says, in words, for screen readers; named at the first compute, not
    // while the program starts.
    if (accessibleName().isEmpty()) setAccessibleName(QStringLiteral("Траектория броска"));
    const TrajectoryPlot::Layout layout = CurrentLayout();
    QString said = layout.message.join(QChar(u' '));
    if (layout.state == TrajectoryPlot::State::Drawn) {
        said = QStringList({layout.height.text, layout.range.text, layout.launchAngle.text})
                   .join(QStringLiteral("; "));
        if (!layout.notes.isEmpty()) said += QStringLiteral(". ") + layout.notes.join(QChar(u' '));
    }
    setAccessibleDescription(said);
    update();
}

TrajectoryPlot::Layout TTrajectoryPanel::CurrentLayout() const {
    const QFontMetricsF metrics(font());
    return plot_.LayOut(QSizeF(size()),
                        {[metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                         metrics.height()});
}

void TTrajectoryPanel::paintEvent(QPaintEvent*) {
    // Until the first compute the panel is not there at all.
    if (plot_.state() == TrajectoryPlot::State::Empty) return;

    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(kFrame, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const TrajectoryPlot::Layout layout = CurrentLayout();
    if (layout.state == TrajectoryPlot::State::NothingToDraw) {
        p.setPen(kInk);
        p.drawText(layout.messageBox, Qt::AlignCenter, layout.message.join(QChar(u'\n')));
        return;
    }

    const double line = QFontMetricsF(font()).height();
    p.setPen(kNote);
    for (qsizetype i = 0; i < layout.notes.size(); ++i)
        p.drawText(QRectF(layout.notesBox.left(), layout.notesBox.top() + double(i) * line,
                          layout.notesBox.width(), line),
                   Qt::AlignLeft | Qt::AlignVCenter, layout.notes[i]);

    // The ground.
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(layout.baseLine);

    // The height, from the base line up to the apex.
    if (!layout.vertical) {
        QPen dashed(kMeasure, 1, Qt::DashLine);
        dashed.setDashPattern({3, 2});
        p.setPen(dashed);
        p.drawLine(layout.heightMark);
    }

    // The flight: a parabola is exactly the quadratic Bézier whose control point lies twice as
    // high as the apex; the vertical throw goes up and comes back along one line.
    QPen flight(kPath, 2);
    flight.setCapStyle(Qt::FlatCap);
    p.setPen(flight);
    p.setBrush(Qt::NoBrush);
    if (layout.vertical) {
        p.drawLine(layout.launch, layout.apex);
        p.setPen(kPath);
        ArrowHead(p, layout.apex, layout.launch, kHeadLength, kHeadHalfWidth);
    } else {
        QPainterPath arc;
        arc.moveTo(layout.launch);
        arc.quadTo(layout.control, layout.landing);
        p.drawPath(arc);
    }

    // The range under the base line.
    p.setPen(QPen(kMeasure, 1.2));
    DoubleArrow(p, layout.rangeArrow);

    // The launch angle between the base line and the start of the flight.
    const double r = layout.angleRadius;
    p.setPen(QPen(kInk, 1));
    p.drawArc(QRectF(layout.launch.x() - r, layout.launch.y() - r, 2 * r, 2 * r), 0,
              int(layout.angle * 180 / std::numbers::pi * 16));

    p.setPen(kMeasure);
    p.drawText(layout.height.box, Qt::AlignCenter, layout.height.text);
    p.drawText(layout.range.box, Qt::AlignCenter, layout.range.text);
    p.setPen(kInk);
    p.drawText(layout.launchAngle.box, Qt::AlignCenter, layout.launchAngle.text);
}

}  // namespace zenovar
