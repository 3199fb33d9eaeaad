#pragma once
// A picture box: draws its picture at natural size from its top-left corner, clipped by the
// box; where the picture is smaller the window background shows. Takes no focus, ignores clicks.

#include <QPixmap>
#include <QWidget>

namespace zenovar {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace zenovar
