// SPDX-License-Identifier: MIT
#include "ui/pictures/trajectory_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zenovar {

namespace {

constexpr double kPadding = 6;    // inside the panel's edges
constexpr double kGap = 3;        // between a label and what it marks
constexpr double kNoteGap = 6;    // between the notes and the drawing under them
constexpr double kArrowDrop = 6;  // from the base line down to the range arrow
constexpr double kBaseOverhang = 6;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QStringList Lines(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << Text(line);
    return list;
}

QRectF Clamped(QRectF box, const QRectF& within) {
    if (box.right() > within.right()) box.moveRight(within.right());
    if (box.left() < within.left()) box.moveLeft(within.left());
    return box;
}

// Whether two boxes come closer than the clearance.
bool Crowded(const QRectF& a, const QRectF& b) {
    return a.adjusted(-kClearance, -kClearance, kClearance, kClearance).intersects(b);
}

}  // namespace

void TrajectoryPlot::Clear() {
    state_ = State::Empty;
    drawing_ = ThrowDrawing();
}

void TrajectoryPlot::SetThrow(const std::array<Extended, 5>& values,
                              const TFormatSettings& settings) {
    values_ = values;
    settings_ = settings;
    drawing_ = DescribeThrow(values_, std::nullopt, settings_);
    state_ = drawing_.drawable ? State::Drawn : State::NothingToDraw;
}

void TrajectoryPlot::SetFate(Fate fate) {
    if (state_ == State::Empty) return;
    drawing_ = DescribeThrow(values_, fate, settings_);
}

TrajectoryPlot::Layout TrajectoryPlot::LayOut(QSizeF size, const TextMetrics& metrics) const {
    Layout out;
    out.state = state_;
    if (state_ == State::Empty) return out;
    const QRectF content =
        QRectF(QPointF(0, 0), size).adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const double line = metrics.lineHeight;
    if (state_ == State::NothingToDraw) {
        out.message = Lines(drawing_.reason);
        out.messageBox = content;
        return out;
    }

    out.height.text = Text(drawing_.heightLabel);
    out.range.text = Text(drawing_.rangeLabel);
    out.launchAngle.text = Text(drawing_.angleLabel);
    out.vertical = drawing_.vertical;
    const double angleWidth = metrics.width(out.launchAngle.text) + 2;
    const double leftMargin = angleWidth + kGap;
    const double below = kArrowDrop + 2 + line;  // the range arrow and its label

    // Above the base line, the height's label over the angle's, where the arc is too low and
    // too near the launch point for them to stand side by side.
    const double stacked = kGap + line + kClearance + 1 + line;

    // Lays the drawing out under `noteLines` lines of notes, the height's label above the apex
    // or, `raised`, above the angle's label.
    const auto place = [&](qsizetype noteLines, bool raised) {
        out.notesBox =
            QRectF(content.left(), content.top(), content.width(), double(noteLines) * line);
        QRectF area = content;
        if (noteLines > 0) area.setTop(out.notesBox.bottom() + kNoteGap);
        const double plotWidth = std::max(1.0, area.width() - leftMargin - kBaseOverhang);
        const double plotHeight =
            std::max(1.0, area.height() - (raised ? stacked : line + kGap) - below);

        const ThrowScale scale =
            ScaleThrow(drawing_, plotWidth, plotHeight, kMinRangePixels, kMinArcPixels);
        out.xScale = scale.xScale;
        out.yScale = scale.yScale;
        out.enlarged = scale.enlarged;
        out.factor = scale.factor;
        out.notes = Lines(drawing_.notes);
        if (!scale.note.empty()) out.notes << Text(scale.note);
        const double w = scale.width;
        const double h = scale.height;

        // The drawing with its labels, centred in the area.
        const double aboveBase = std::max(line + kGap + h, raised ? stacked : 0.0);
        const double groupWidth = leftMargin + w + kBaseOverhang;
        const double groupHeight = aboveBase + below;
        const double left = area.left() + std::max(0.0, (area.width() - groupWidth) / 2);
        const double top = area.top() + std::max(0.0, (area.height() - groupHeight) / 2);
        const double baseY = top + aboveBase;
        out.launch = QPointF(left + leftMargin, baseY);
        out.landing = QPointF(out.launch.x() + w, baseY);
        out.apex = QPointF(out.launch.x() + w / 2, baseY - h);
        out.control = QPointF(out.apex.x(), baseY - 2 * h);
        out.angleRadius = out.vertical ? 12 : std::clamp(w / 4, 8.0, 16.0);
        // The base line reaches a little beyond the flight; under a vertical one, beyond the
        // angle's arc.
        const double overhang = out.vertical ? out.angleRadius + 4 : kBaseOverhang;
        out.baseLine = QLineF(std::max(content.left(), out.launch.x() - overhang), baseY,
                              std::min(content.right(), out.landing.x() + overhang), baseY);
        out.rangeArrow =
            QLineF(out.launch.x(), baseY + kArrowDrop, out.landing.x(), baseY + kArrowDrop);
        out.heightMark = QLineF(out.apex.x(), baseY, out.apex.x(), out.apex.y());
        out.angle = out.vertical ? std::numbers::pi / 2 : std::atan2(4 * h, w);

        const auto box = [&](const QString& text, double centreX, double topY) {
            const double width = metrics.width(text) + 2;
            return Clamped(QRectF(centreX - width / 2, topY, width, line), content);
        };
        out.range.box = box(out.range.text, out.apex.x(), baseY + kArrowDrop + 2);
        // Left of the launch point, clear of the base line under it.
        out.launchAngle.box =
            QRectF(out.launch.x() - kGap - angleWidth, baseY - kGap - line, angleWidth, line);
        // Above the apex; where the apex is low and near the launch point, moved right of the
        // angle's label, or else above it.
        const double heightBottom =
            raised ? std::min(out.apex.y() - kGap, out.launchAngle.box.top() - kClearance - 1)
                   : out.apex.y() - kGap;
        out.height.box = box(out.height.text, out.apex.x(), heightBottom - line);
        if (Crowded(out.height.box, out.launchAngle.box)) {
            out.height.box.moveLeft(out.launchAngle.box.right() + kClearance + 1);
            out.height.box = Clamped(out.height.box, content);
        }
    };
    // Again with the enlargement's note, or with the labels stacked where they meet, until
    // nothing more is needed (notes only grow, and the labels are stacked once).
    qsizetype noteLines = qsizetype(drawing_.notes.size());
    bool raised = false;
    for (bool again = true; again;) {
        place(noteLines, raised);
        again = false;
        if (out.notes.size() > noteLines) {
            noteLines = out.notes.size();
            again = true;
        }
        if (!raised && Crowded(out.height.box, out.launchAngle.box)) {
            raised = true;
            again = true;
        }
    }
    return out;
}

}  // namespace zenovar
