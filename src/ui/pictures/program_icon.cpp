// SPDX-License-Identifier: MIT
#include "ui/pictures/program_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <iterator>

#include "ui/pictures/built_pictures.h"

namespace zenovar {

namespace {

// The program's icon, unpacked from the built pictures the first time anything asks it for a
// picture or its sizes; until then (and on platforms that never show window icons) it costs
// nothing. Once made it is Qt's own icon of the drawn pixmaps, which answers every request.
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

QIcon WindowIcon() { return QIcon(new ProgramIconEngine(kWindowIconSizes.back())); }

}  // namespace zenovar
