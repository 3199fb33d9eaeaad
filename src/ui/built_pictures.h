#pragma once
// The pictures drawn when the program is built (draw_pictures.cpp), kept in the executable as
// pixels: the main window shows them without drawing anything at start-up.

#include <QImage>

#include <cstdint>

namespace zenovar {

// One picture's pixels, row by row without padding, each pixel a QRgb.
struct BuiltImage {
    int width;
    int height;
    QImage::Format format;  // RGB32, or ARGB32_Premultiplied for the icon
    const std::uint32_t* pixels;

    // The pixels as an image sharing the executable's copy (nothing is copied).
    QImage image() const;
};

namespace built_pictures {
extern const BuiltImage kTrajectory;  // TrajectoryPicture()
extern const BuiltImage kFormula;     // FormulaPicture()
extern const BuiltImage kIcon[];      // DrawProgramIcon(size) for each of kProgramIconSizes
}  // namespace built_pictures

// The main window's pictures, as drawn when the program was built.
QPixmap BuiltTrajectoryPicture();
QPixmap BuiltFormulaPicture();

}  // namespace zenovar
