// SPDX-License-Identifier: MIT
#pragma once
// The pictures drawn when the program is built (draw_pictures.cpp), kept in the executable: the
// main window shows them without drawing anything at start-up, on ordinary screens and on
// screens of twice the pixels alike.

#include <QImage>

#include <cstdint>

namespace zenovar {

// An opaque picture's pixels as they lie in the executable, row after row.
struct BuiltImage {
    int width;
    int height;
    const std::uint32_t* pixels;  // QRgb values

    // The pixels as an image that reads them where they lie (they are not copied).
    QImage image() const;
};

// A square picture with transparency, kept as runs of equal pixels (a count, then the pixel
// premultiplied by its alpha), row after row; unpacked only when it is needed.
struct BuiltRuns {
    int size;
    const std::uint32_t* runs;
    int count;  // of numbers in `runs`

    QImage image() const;
};

// An opaque picture drawn for a screen of a device pixel ratio above 1, its pixels as they lie
// in the executable, row after row. They lie in writable storage, so that the image over them
// carries the ratio without a copy (Qt copies a read-only image to set it); nothing writes them.
// Kept whole rather than as runs of equal pixels: unpacking runs takes fresh memory, and the
// page faults of its 1.4 MB cost more than the drawing itself on some machines.
struct BuiltHiDpiImage {
    int width;  // in pixels: the picture's size in the window's pixels times the ratio
    int height;
    int ratio;
    std::uint32_t* pixels;  // QRgb values

    // The pixels as an image with the ratio set, that reads them where they lie.
    QImage image() const;
};

namespace built_pictures {
extern const BuiltImage kTrajectory;            // TrajectoryPicture()
extern const BuiltImage kFormula;               // FormulaPicture()
extern const BuiltHiDpiImage kTrajectoryHiDpi;  // TrajectoryPicture(kHiDpiRatio)
extern const BuiltHiDpiImage kFormulaHiDpi;     // FormulaPicture(kHiDpiRatio)
extern const BuiltRuns kIcon[];  // DrawProgramIcon(size) for each of kProgramIconSizes
                                 // (program_icon.h)
}  // namespace built_pictures

// The main window's pictures, as drawn when the program was built.
QImage BuiltTrajectoryPicture();
QImage BuiltFormulaPicture();

// The device pixel ratio of the screens the main window's pictures are also drawn for when the
// program is built: the common one of high-resolution screens.
inline constexpr int kHiDpiRatio = 2;

// The main window's pictures at a device pixel ratio (TImage::DrawAt): at ratio 1 the copies
// drawn when the program was built, and at kHiDpiRatio the copies drawn for it, both read where
// they lie; at any other ratio (1.25, 1.5, 3, ...) drawn now.
QImage TrajectoryPictureAt(qreal ratio);
QImage FormulaPictureAt(qreal ratio);

}  // namespace zenovar
