#include "ui/built_pictures.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <iterator>

#include "ui/pictures.h"

namespace zenovar {

QImage BuiltImage::image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                  QImage::Format_RGB32);
}

QImage BuiltRuns::image() const {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());  // rows of `size` pixels, no padding
    QRgb* const end = pixel + std::size_t(size) * size;
    for (int i = 0; i + 1 < count; i += 2) {
        const std::uint32_t repeats = runs[i];
        if (repeats > std::uint32_t(end - pixel)) break;
        pixel = std::fill_n(pixel, repeats, QRgb(runs[i + 1]));
    }
    std::fill(pixel, end, QRgb(0));
    return image;
}

QImage BuiltTrajectoryPicture() { return built_pictures::kTrajectory.image(); }

QImage BuiltFormulaPicture() { return built_pictures::kFormula.image(); }

namespace {

// The program's icon, unpacked from the built pictures the first time anything asks it for a
// picture or its sizes; until then (and on platforms that never show window icons) it costs
// nothing. Once made it is Qt's own icon of the six pixmaps, which answers every request.
class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(int largest) : largest_(largest) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("zenovar"); }
    QIconEngine* clone() const override { return new ProgramIconEngine(largest_); }

private:
    const QIcon& icon() {
        if (icon_.isNull()) {
            for (std::size_t i = 0; i < std::size(kProgramIconSizes); ++i) {
                if (kProgramIconSizes[i] <= largest_)
                    icon_.addPixmap(QPixmap::fromImage(built_pictures::kIcon[i].image()));
            }
        }
        return icon_;
    }

    int largest_;
    QIcon icon_;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine(std::end(kProgramIconSizes)[-1])); }

QIcon WindowIcon() { return QIcon(new ProgramIconEngine(std::end(kWindowIconSizes)[-1])); }

}  // namespace zenovar
