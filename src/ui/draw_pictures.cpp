// Draws the main window's two pictures and the program's icon while the program is built, and
// writes their pixels as a C++ source file for the executable to keep (built_pictures.h).
//
// Usage: draw_pictures OUTPUT.cpp

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ui/pictures.h"

namespace {

// Writes the pixels of `image` as an array named `name`; returns the BuiltImage initialiser
// that refers to it.
std::string WritePixels(std::FILE* out, const std::string& name, const QImage& image) {
    // Each array holds one 32-bit QRgb value per pixel, row after row with no padding, so the
    // width, height and format written into the initialiser are all a reader needs to rebuild the
    // image.
    std::fprintf(out, "\nconst std::uint32_t %s[] = {", name.c_str());
    for (int y = 0; y < image.height(); ++y) {
        // Reading a scan line as QRgb values needs a 32-bit format; main converts every picture to
        // Format_RGB32 or Format_ARGB32_Premultiplied before it comes here.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // A line break goes before every 12th pixel counted over the whole image, not per row: in
        // a 20-pixel-wide image the breaks fall before pixels 0, 12, 24, so rows run on into each
        // other.
        for (int x = 0; x < image.width(); ++x)
            std::fprintf(out, "%s0x%08x,", (y * image.width() + x) % 12 ? "" : "\n", row[x]);
    }
    std::fprintf(out, "\n};\n");
    // Any format other than RGB32 is written as premultiplied ARGB.
    const char* format =
        image.format() == QImage::Format_RGB32 ? "Format_RGB32" : "Format_ARGB32_Premultiplied";
    // For a 32 x 32 icon this gives "{32, 32, QImage::Format_ARGB32_Premultiplied,
    // kIcon32Pixels}".
    return "{" + std::to_string(image.width()) + ", " + std::to_string(image.height()) +
           ", QImage::" + format + ", " + name + "}";
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 for wrong usage and 1 for a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT.cpp\n");
        return 2;
    }
    // The offscreen platform lets pixmaps be drawn on a build machine with no display; it must be
    // set before the application object is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // needs no display
    // Only the program name is passed to Qt, so the output path is never read as a Qt option.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);

    const std::string path = argv[1];
    // The file is written under a temporary name and renamed only at the end, so a failed run
    // leaves no half-written OUTPUT.cpp behind.
    const std::string partial = path + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", partial.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Written by draw_pictures while the program was built: the pixels of the\n"
                 "// pictures that pictures.cpp draws.\n\n"
                 "#include \"ui/built_pictures.h\"\n\n"
                 "namespace zenovar::built_pictures {\nnamespace {\n");
    // The two window pictures lose their alpha channel; the icons keep theirs, premultiplied.
    const auto opaque = [](const QPixmap& picture) {
        return picture.toImage().convertToFormat(QImage::Format_RGB32);
    };
    const std::string trajectory =
        WritePixels(out, "kTrajectoryPixels", opaque(zenovar::TrajectoryPicture()));
    const std::string formula =
        WritePixels(out, "kFormulaPixels", opaque(zenovar::FormulaPicture()));
    std::string icons;
    for (int size : zenovar::kProgramIconSizes) {
        const QImage icon = zenovar::DrawProgramIcon(size).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        // One initialiser per size, in the order of kProgramIconSizes, which is the order of the
        // kIcon array.
        icons += "    " + WritePixels(out, "kIcon" + std::to_string(size) + "Pixels", icon) + ",\n";
    }
    // The pixel arrays stay in an anonymous namespace; only the three BuiltImage names are visible
    // outside the generated file.
    std::fprintf(out,
                 "\n}  // namespace\n\n"
                 "const BuiltImage kTrajectory = %s;\n"
                 "const BuiltImage kFormula = %s;\n"
                 "const BuiltImage kIcon[] = {\n%s};\n\n"
                 "}  // namespace zenovar::built_pictures\n",
                 trajectory.c_str(), formula.c_str(), icons.c_str());
    // fclose flushes the buffered output and can fail too, so the rename happens only after a
    // clean write and close.
    if (std::ferror(out) != 0 || std::fclose(out) != 0 ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
