#pragma once
// The pictures drawn when the program is built (draw_pictures.cpp), kept in the executable: the
// main window shows them without drawing anything at start-up.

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

namespace built_pictures {
extern const BuiltImage kTrajectory;  // TrajectoryPicture()
extern const BuiltImage kFormula;     // FormulaPicture()
extern const BuiltRuns kIcon[];       // DrawProgramIcon(size) for each of kProgramIconSizes
                                      // (program_icon.h)
}  // namespace built_pictures

// The main window's pictures, as drawn when the program was built.
QImage BuiltTrajectoryPicture();
QImage BuiltFormulaPicture();

}  // namespace zenovar
