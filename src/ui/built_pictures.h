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

// An opaque picture drawn for a screen of a device pixel ratio above 1, kept as runs of equal
// pixels (a count, then the pixel), row after row: far fewer numbers than pixels, most of which
// are the white around the drawing. Unpacked when a screen of that ratio shows it.
struct BuiltRunImage {
    int width;  // in pixels: the picture's size in the window's pixels times the ratio
    int height;
    int ratio;
    const std::uint32_t* runs;
    int count;  // of numbers in `runs`

    // The unpacked pixels, with the ratio set on the image.
    QImage image() const;
};

namespace built_pictures {
extern const BuiltImage kTrajectory;  // TrajectoryPicture()
extern const BuiltImage kFormula;     // FormulaPicture()
extern const BuiltRunImage kTrajectoryHiDpi;  // TrajectoryPicture(kHiDpiRatio)
extern const BuiltRunImage kFormulaHiDpi;     // FormulaPicture(kHiDpiRatio)
extern const BuiltRuns kIcon[];       // DrawProgramIcon(size) for each of kProgramIconSizes
                                      // (program_icon.h)
}  // namespace built_pictures

// The main window's pictures, as drawn when the program was built.
QImage BuiltTrajectoryPicture();
QImage BuiltFormulaPicture();

// The device pixel ratio of the screens the main window's pictures are also drawn for when the
// program is built: the common one of high-resolution screens.
inline constexpr int kHiDpiRatio = 2;

// The main window's pictures at a device pixel ratio (TImage::DrawAt): at ratio 1 the copies
// drawn when the program was built, kept as they are; at kHiDpiRatio the built copies for it,
// unpacked; at any other ratio (1.25, 1.5, 3, ...) drawn now.
QImage TrajectoryPictureAt(qreal ratio);
QImage FormulaPictureAt(qreal ratio);

}  // namespace zenovar
