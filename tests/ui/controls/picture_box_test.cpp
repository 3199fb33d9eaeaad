// SPDX-License-Identifier: MIT
// The picture box: its picture clipped by the box over the window background; no focus, no clicks.

#include "ui/controls/picture_box.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QtTest>

#include <memory>

#include "ui/pictures/pictures.h"

using namespace zenovar;

namespace {

const QColor kBackground(255, 0, 255);  // a window colour no picture uses

// A top-level widget with a plain, known background for the picture box to sit on.
std::unique_ptr<QWidget> windowWithBackground(QSize size) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kBackground);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(size);
    return window;
}

}  // namespace

class PictureBoxTest : public QObject {
    Q_OBJECT

private slots:
    void pictureBoxClipsAndShowsBackground_data();
    void pictureBoxClipsAndShowsBackground();
    void pictureBoxTakesNoFocusAndIgnoresClicks();
};

void PictureBoxTest::pictureBoxClipsAndShowsBackground_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    // The main window's two pictures: one a little smaller, one a little wider than its box.
    QTest::newRow("trajectory in its box") << QSize(199, 148) << QSize(200, 152);
    QTest::newRow("formulas in their box") << QSize(277, 222) << QSize(272, 224);
    QTest::newRow("help picture in its box") << QSize(584, 453) << QSize(570, 448);
    QTest::newRow("larger both ways") << QSize(300, 300) << QSize(100, 50);
}

void PictureBoxTest::pictureBoxClipsAndShowsBackground() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    const QColor ink(0, 128, 0);
    QPixmap pixmap(picture);
    pixmap.fill(ink);

    // The box sits at 10,10 in a window with room around it.
    auto window = windowWithBackground(box + QSize(40, 40));
    auto* image = new TImage(window.get());
    image->setGeometry(QRect(QPoint(10, 10), box));
    image->setPicture(pixmap);
    const QImage shot = window->grab().toImage();

    const QSize drawn = picture.boundedTo(box);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool inPicture = QRect(QPoint(10, 10), drawn).contains(x, y);
            const QColor expected = inPicture ? ink : kBackground;
            if (shot.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shot.pixelColor(x, y).name(), expected.name())));
        }
}

void PictureBoxTest::pictureBoxTakesNoFocusAndIgnoresClicks() {
    auto window = windowWithBackground({300, 200});
    auto* edit = new QLineEdit(window.get());
    edit->setGeometry(10, 170, 100, 23);
    auto* image = new TImage(window.get());
    image->setGeometry(0, 0, 200, 152);
    image->setPicture(TrajectoryPicture());
    const QImage before = image->picture();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    QCOMPARE(image->picture(), before);
}

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
