// SPDX-License-Identifier: MIT
#pragma once
// A picture box: draws its picture at natural size from its top-left corner, clipped by the
// box; where the picture is smaller the window background shows. A picture with a device pixel
// ratio covers its size divided by the ratio. Takes no focus, ignores clicks.
// Screen readers see it as a picture (its accessible name and description say what it shows).

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace zenovar {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    // The picture is kept as given: an image over pixels kept in the executable is drawn from
    // there, in whatever format it has, without a copy.
    void setPicture(const QImage& picture);
    void setPicture(const QPixmap& picture);

    // A picture drawn for the screen it is shown on: `drawAt(ratio)` gives it at a device pixel
    // ratio (its size in the window's pixels times the ratio, with the ratio set on the image).
    // It is drawn now at the box's ratio, and again when the box is painted at another (its
    // window moved to a screen of another ratio). For example a 199 x 148 picture is kept as
    // 398 x 296 pixels at ratio 2, and still covers 199 x 148 of the window.
    using DrawAt = std::function<QImage(qreal ratio)>;
    void setDrawnPicture(DrawAt drawAt);

    // The picture as it is drawn now.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    DrawAt drawAt_;
};

}  // namespace zenovar
