// SPDX-License-Identifier: MIT
#pragma once
// The trajectory panel of the main window: the last computed throw drawn to scale (what
// TrajectoryPlot lays out), or a short note that there is nothing to draw. Empty, it paints
// nothing at all, so the window background shows. It takes no focus and ignores clicks. Its
// accessible description says in words what it shows ("h = 5,10 м; S = 35,3 м; α = 30°").
//
// Painted as vectors in paintEvent, antialiased, so it is sharp at any device pixel ratio.

#include <QWidget>

#include <array>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "solver/verdict.h"
#include "ui/pictures/trajectory_plot.h"

namespace zenovar {

class TTrajectoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTrajectoryPanel(QWidget* parent = nullptr);

    // The results of a compute (V0, α, t, S, h), numbers written with the settings' decimal
    // separator.
    void ShowThrow(const std::array<Extended, 5>& values, const TFormatSettings& settings);
    // The verdict of the same compute.
    void ShowFate(Fate fate);
    // Back to empty.
    void Clear();

    const TrajectoryPlot& Plot() const { return plot_; }
    // What the panel paints at its present size and font.
    TrajectoryPlot::Layout CurrentLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();

    TrajectoryPlot plot_;
};

}  // namespace zenovar
