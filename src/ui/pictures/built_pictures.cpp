// SPDX-License-Identifier: MIT
#include "ui/pictures/built_pictures.h"

#include <algorithm>

#include "ui/pictures/pictures.h"

namespace zenovar {

QImage BuiltImage::image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                  QImage::Format_RGB32);
}

QImage BuiltRuns::image() const {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());  // rows of `size` pixels, no padding
    QRgb* const end = pixel + std::size_t(size) * size;
    // The (count, pixel) pairs are unpacked in order, and an odd trailing number is ignored. A run
    // that would pass the image's end stops the unpacking, and every pixel it did not reach is set
    // to 0, transparent black. For size 2 and runs {3, A, 2, B}, three pixels become A; the run of
    // 2 is longer than the one pixel left, so that pixel becomes 0.
    for (int i = 0; i + 1 < count; i += 2) {
        const std::uint32_t repeats = runs[i];
        if (repeats > std::uint32_t(end - pixel)) break;
        pixel = std::fill_n(pixel, repeats, QRgb(runs[i + 1]));
    }
    std::fill(pixel, end, QRgb(0));
    return image;
}

QImage BuiltHiDpiImage::image() const {
    QImage image(reinterpret_cast<uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage BuiltTrajectoryPicture() { return built_pictures::kTrajectory.image(); }

QImage BuiltFormulaPicture() { return built_pictures::kFormula.image(); }

QImage TrajectoryPictureAt(qreal ratio) {
    // Only a ratio of exactly 1 or exactly kHiDpiRatio reads the kept pixels; any other ratio,
    // such as 1.5, draws the picture again on every call.
    if (ratio == 1) return BuiltTrajectoryPicture();
    if (ratio == kHiDpiRatio) return built_pictures::kTrajectoryHiDpi.image();
    return TrajectoryPicture(ratio).toImage();
}

QImage FormulaPictureAt(qreal ratio) {
    if (ratio == 1) return BuiltFormulaPicture();
    if (ratio == kHiDpiRatio) return built_pictures::kFormulaHiDpi.image();
    return FormulaPicture(ratio).toImage();
}

}  // namespace zenovar
