#pragma once
// A picture box: draws its picture at natural size from its top-left corner, clipped by the
// box; where the picture is smaller the window background shows. Takes no focus, ignores clicks.
// Screen readers see it as a picture (its accessible name and description say what it shows).

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace zenovar {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    // The picture is kept as given: an image over pixels kept in the executable is drawn from
    // there, in whatever format it has, without a copy.
    void setPicture(const QImage& picture);
    void setPicture(const QPixmap& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace zenovar
