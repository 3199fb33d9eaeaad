// SPDX-License-Identifier: MIT
#include "ui/controls/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace zenovar {

namespace {

// Screen readers present a picture box as a picture, with its name and description.
QAccessibleInterface* PictureBoxAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TImage::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // No background of its own: where the picture is smaller than the box, the window shows.
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    static const bool accessibleAsPicture = [] {
        QAccessible::installFactory(PictureBoxAccessible);
        return true;
    }();
    (void)accessibleAsPicture;
}

void TImage::setPicture(const QImage& picture) {
    drawAt_ = nullptr;
    picture_ = picture;
    update();
}

void TImage::setDrawnPicture(DrawAt drawAt) {
    drawAt_ = std::move(drawAt);
    // Before its window is on screen, a widget's ratio is the largest of all screens; the
    // screen it is placed on tells better.
    const QScreen* const place = window()->windowHandle() ? nullptr : screen();
    picture_ = drawAt_(place ? place->devicePixelRatio() : devicePixelRatioF());
    update();
}

void TImage::setPicture(const QPixmap& picture) { setPicture(picture.toImage()); }

void TImage::paintEvent(QPaintEvent*) {
    if (drawAt_ && picture_.devicePixelRatio() != devicePixelRatioF())
        picture_ = drawAt_(devicePixelRatioF());
    if (picture_.isNull()) return;
    // Natural size from the top-left corner; the widget's own bounds clip the rest.
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace zenovar
