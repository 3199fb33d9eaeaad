#include "picture_box.h"

#include <QPainter>

namespace zenovar {

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // No background of its own: where the picture is smaller than the box, the window shows.
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TImage::setPicture(const QPixmap& picture)
{
    setPicture(picture.toImage());
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    // Natural size from the top-left corner; the widget's own bounds clip the rest.
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace zenovar
