#include "ui/built_pictures.h"

#include <QIconEngine>
#include <QPainter>

#include <iterator>
#include <memory>

#include "ui/pictures.h"

namespace zenovar {

QImage BuiltImage::image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, format);
}

QPixmap BuiltTrajectoryPicture() { return QPixmap::fromImage(built_pictures::kTrajectory.image()); }

QPixmap BuiltFormulaPicture() { return QPixmap::fromImage(built_pictures::kFormula.image()); }

namespace {

// The program's icon, made from the built pixels the first time anything asks the icon for a
// picture or its sizes; before that (and on platforms that never show window icons) it costs
// nothing. Once made it is Qt's own icon of the six pixmaps, which answers every request.
class ProgramIconEngine : public QIconEngine {
public:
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
    QIconEngine* clone() const override { return new ProgramIconEngine(); }

private:
    const QIcon& icon() {
        if (icon_.isNull()) {
            for (std::size_t i = 0; i < std::size(kProgramIconSizes); ++i)
                icon_.addPixmap(QPixmap::fromImage(built_pictures::kIcon[i].image()));
        }
        return icon_;
    }

    QIcon icon_;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine()); }

}  // namespace zenovar
