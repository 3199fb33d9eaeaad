// SPDX-License-Identifier: MIT
// Draws the main window's two pictures and the program's icon while the program is built, and
// writes them as a C++ source file for the executable to keep (built_pictures.h). The pictures
// are kept as 32-bit pixels, which the window copies to the screen as they are (fewer bytes, as
// colour indexes, would make every paint convert them), and so are their copies drawn for
// screens of twice the pixels; the icon is kept as runs of equal pixels, unpacked only when a
// window system asks for it. Each is the drawn picture exactly.
//
// Usage: draw_pictures OUTPUT.cpp

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/pictures/built_pictures.h"
#include "ui/pictures/pictures.h"
#include "ui/pictures/program_icon.h"

namespace {

// Writes 32-bit numbers (pixels as QRgb values, whatever the byte order of the machine).
void WriteWords(std::FILE* out, const std::string& name, const std::vector<std::uint32_t>& words,
                bool writable = false) {
    std::fprintf(out, "\n%sstd::uint32_t %s[] = {", writable ? "" : "const ", name.c_str());
    for (std::size_t i = 0; i < words.size(); ++i)
        std::fprintf(out, "%s0x%08x,", i % 8 ? "" : "\n", words[i]);
    std::fprintf(out, "\n};\n");
}

QImage Opaque(const QPixmap& picture) {
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture's pixels, row after row.
std::vector<std::uint32_t> Pixels(const QImage& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row, row + image.width());
    }
    return pixels;
}

// Writes the picture's pixels, row after row; returns the BuiltImage initialiser that refers
// to them.
std::string WriteImage(std::FILE* out, const std::string& name, const QImage& image) {
    WriteWords(out, name + "Pixels", Pixels(image));
    return "{" + std::to_string(image.width()) + ", " + std::to_string(image.height()) + ", " +
           name + "Pixels}";
}

// The image's pixels, row after row, as pairs: how many times a pixel repeats, then the pixel.
std::vector<std::uint32_t> Runs(const QImage& image) {
    std::vector<std::uint32_t> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!runs.empty() && runs.back() == row[x]) {
                ++runs[runs.size() - 2];
            } else {
                runs.push_back(1);
                runs.push_back(row[x]);
            }
        }
    }
    return runs;
}

// Writes the picture drawn at kHiDpiRatio; returns the BuiltHiDpiImage initialiser.
std::string WriteHiDpiImage(std::FILE* out, const std::string& name, const QImage& image) {
    WriteWords(out, name + "Pixels", Pixels(image), true);
    return "{" + std::to_string(image.width()) + ", " + std::to_string(image.height()) + ", " +
           std::to_string(zenovar::kHiDpiRatio) + ", " + name + "Pixels}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT.cpp\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // needs no display
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);

    const std::string path = argv[1];
    const std::string partial = path + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", partial.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Written by draw_pictures while the program was built: the pictures that\n"
                 "// pictures.cpp draws.\n\n"
                 "#include \"ui/pictures/built_pictures.h\"\n\n"
                 "namespace zenovar::built_pictures {\nnamespace {\n");
    const std::string trajectory =
        WriteImage(out, "kTrajectory", Opaque(zenovar::TrajectoryPicture()));
    const std::string formula = WriteImage(out, "kFormula", Opaque(zenovar::FormulaPicture()));
    const std::string trajectoryHiDpi = WriteHiDpiImage(
        out, "kTrajectoryHiDpi", Opaque(zenovar::TrajectoryPicture(zenovar::kHiDpiRatio)));
    const std::string formulaHiDpi = WriteHiDpiImage(
        out, "kFormulaHiDpi", Opaque(zenovar::FormulaPicture(zenovar::kHiDpiRatio)));
    std::string icons;
    for (int size : zenovar::kProgramIconSizes) {
        const QImage icon = zenovar::DrawProgramIcon(size).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        const std::string name = "kIcon" + std::to_string(size) + "Runs";
        const std::vector<std::uint32_t> runs = Runs(icon);
        WriteWords(out, name, runs);
        icons += "    {" + std::to_string(size) + ", " + name + ", " + std::to_string(runs.size()) +
                 "},\n";
    }
    std::fprintf(out,
                 "\n}  // namespace\n\n"
                 "const BuiltImage kTrajectory = %s;\n"
                 "const BuiltImage kFormula = %s;\n"
                 "const BuiltHiDpiImage kTrajectoryHiDpi = %s;\n"
                 "const BuiltHiDpiImage kFormulaHiDpi = %s;\n"
                 "const BuiltRuns kIcon[] = {\n%s};\n\n"
                 "}  // namespace zenovar::built_pictures\n",
                 trajectory.c_str(), formula.c_str(), trajectoryHiDpi.c_str(), formulaHiDpi.c_str(),
                 icons.c_str());
    if (std::ferror(out) != 0 || std::fclose(out) != 0 ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
