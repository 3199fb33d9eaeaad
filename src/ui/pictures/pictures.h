// SPDX-License-Identifier: MIT
#pragma once
// The main window's pictures and the program's icon, drawn in code.
//
// They are drawn when the program is built (draw_pictures.cpp) and kept in the executable; the
// program shows those copies (built_pictures.h, program_icon.h), so starting it draws nothing.
// The help window draws its own picture (help_text.h) with the helpers and formulas here.

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "ui/pictures/formula_typesetter.h"

namespace zenovar {

// Each picture is drawn at a device pixel ratio: its size below in the window's pixels, with
// `ratio` times the pixels each way (rounded up) for a screen of that ratio.
QPixmap TrajectoryPicture(qreal ratio = 1);  // 199 x 148: the throw with t, h, S, V0 and the angle
QPixmap FormulaPicture(qreal ratio = 1);     // 277 x 222: the three formulas for S, h and t

// A white picture of `size` in the window's pixels at `ratio`, to draw on in those pixels.
QPixmap BlankPicture(QSize size, qreal ratio);

// The program's icon at one size (a square with transparent rounded corners); drawn in every
// size of kProgramIconSizes (program_icon.h).
QPixmap DrawProgramIcon(int size);

// The three formulas of the throw, S = ϑ0²/g · sin 2α, h = ϑ0²/2g · sin²α and
// t = 2·ϑ0·sin α / g, as the formula picture and the help picture set them.
extern const Formula kThrowFormulas[3];

// A font of `family` at `pixelSize` pixels, unhinted and without sub-pixel smoothing, so that
// a picture has the same pixels on every screen.
QFont PictureFont(const QString& family, int pixelSize, bool italic);

// How every picture is drawn: smooth lines, text and scaled pixmaps.
inline constexpr QPainter::RenderHints kSmoothDrawing =
    QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;

}  // namespace zenovar
