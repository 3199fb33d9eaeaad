// SPDX-License-Identifier: MIT
// The pictures on a screen of two device pixels to the window's pixel (QT_SCALE_FACTOR=2): drawn
// at that ratio, with twice the pixels each way, in the same place and size in the window; and
// drawn again when the window moves to a screen of another ratio.

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/startup.h"
#include "support/program_windows.h"
#include "ui/controls/picture_box.h"
#include "ui/pictures/built_pictures.h"
#include "ui/pictures/help_text.h"
#include "ui/pictures/pictures.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

using namespace zenovar;

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        SetUpApplication();
    }

    void init() {
        test::OpenProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void cleanup() { DestroyForms(); }

    void picturesAreDrawnAtTheScreensRatio_data() {
        QTest::addColumn<QSize>("size");  // in the window's pixels
        QTest::newRow("Image1") << QSize(199, 148);
        QTest::newRow("Image2") << QSize(277, 222);
        QTest::newRow("Form2.Image1") << QSize(584, 453);
    }

    void picturesAreDrawnAtTheScreensRatio() {
        QFETCH(QSize, size);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        TImage* box = nullptr;
        if (name == QLatin1String("Form2.Image1")) {
            Form1->Button3Click();
            QVERIFY(QTest::qWaitForWindowExposed(Form2));
            box = Form2->Image1;
        } else {
            box = Form1->findChild<TImage*>(name);
        }
        QVERIFY(box != nullptr);
        box->repaint();
        const QImage picture = box->picture();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), size * 2);
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(size));
    }

    // At ratio 2 the window shows the copies drawn while building where they lie in the
    // executable, as at ratio 1: nothing is drawn, unpacked or copied.
    void mainWindowShowsTheBuiltCopies() {
        Form1->repaint();
        QCOMPARE(Form1->Image1->picture().constBits(),
                 reinterpret_cast<const uchar*>(built_pictures::kTrajectoryHiDpi.pixels));
        QCOMPARE(Form1->Image2->picture().constBits(),
                 reinterpret_cast<const uchar*>(built_pictures::kFormulaHiDpi.pixels));
    }

    // Moved to a screen of another ratio, the window shows its pictures drawn for that one.
    void picturesFollowTheWindowToAnotherScreen() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(Form1->screen(), screens[0]);
        QCOMPARE(screens[1]->devicePixelRatio(), 4.0);
        Form1->move(screens[1]->geometry().topLeft() + QPoint(10, 10));
        QTRY_COMPARE(Form1->screen(), screens[1]);
        Form1->repaint();
        QCOMPARE(Form1->Image1->picture().devicePixelRatio(), 4.0);
        QCOMPARE(Form1->Image1->picture().size(), QSize(199, 148) * 4);
        QCOMPARE(Form1->Image2->picture().devicePixelRatio(), 4.0);

        Form1->move(407, 8);
        QTRY_COMPARE(Form1->screen(), screens[0]);
        Form1->repaint();
        QCOMPARE(Form1->Image1->picture().devicePixelRatio(), 2.0);
        QCOMPARE(Form1->Image1->picture().size(), QSize(199, 148) * 2);
    }

    // The main window's pictures at any ratio are the drawn ones: at 1 and 2 the copies drawn
    // while building, at other ratios drawn when needed.
    void mainWindowPicturesAtEachRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");  // of the trajectory picture
        QTest::newRow("1") << qreal(1) << QSize(199, 148);
        QTest::newRow("1.5") << qreal(1.5) << QSize(299, 222);
        QTest::newRow("2") << qreal(2) << QSize(398, 296);
        QTest::newRow("3") << qreal(3) << QSize(597, 444);
    }

    void mainWindowPicturesAtEachRatio() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        const QImage trajectory = TrajectoryPictureAt(ratio);
        QCOMPARE(trajectory.devicePixelRatio(), ratio);
        QCOMPARE(trajectory.size(), pixels);
        QCOMPARE(trajectory.convertToFormat(QImage::Format_RGB32),
                 TrajectoryPicture(ratio).toImage().convertToFormat(QImage::Format_RGB32));
        const QImage formula = FormulaPictureAt(ratio);
        QCOMPARE(formula.devicePixelRatio(), ratio);
        QCOMPARE(formula.convertToFormat(QImage::Format_RGB32),
                 FormulaPicture(ratio).toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The window shows each picture as drawn at ratio 2, from its box's top-left corner, clipped
    // by the box as at ratio 1 (in device pixels: twice the box each way).
    void windowShowsThePicturesAsDrawn_data() {
        QTest::addColumn<QImage>("drawn");
        QTest::newRow("Image1") << TrajectoryPicture(2).toImage();
        QTest::newRow("Image2") << FormulaPicture(2).toImage();
        QTest::newRow("Form2.Image1") << HelpPicture(2).toImage();
    }

    void windowShowsThePicturesAsDrawn() {
        QFETCH(QImage, drawn);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QWidget* window = Form1;
        if (name == QLatin1String("Form2.Image1")) {
            Form1->Button3Click();
            QVERIFY(QTest::qWaitForWindowExposed(Form2));
            window = Form2;
        }
        auto* box = window->findChild<TImage*>(name.section(u'.', -1));
        QVERIFY(box != nullptr);
        const QImage shot = window->grab(box->geometry()).toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        QCOMPARE(shot.size(), box->size() * 2);
        const QRect shown = drawn.rect().intersected(shot.rect());
        QCOMPARE(shot.copy(shown).convertToFormat(QImage::Format_RGB32),
                 drawn.copy(shown).convertToFormat(QImage::Format_RGB32));
        // Beyond the picture (a column at the trajectory's right, rows under it and the help
        // picture's right edge) the window's background shows.
        const QColor background = window->palette().color(QPalette::Window);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!shown.contains(x, y) && shot.pixelColor(x, y) != background)
                    QFAIL(
                        qPrintable(QStringLiteral("pixel %1,%2 is not background").arg(x).arg(y)));
    }
};

int main(int argc, char** argv) {
    // Two screens side by side, the second with twice the device pixels of the first; with the
    // scale factor a window's pixel is 2 device pixels on the first and 4 on the second.
    QTemporaryDir directory;
    const QString screens = directory.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [
        {"name": "first", "x": 0, "y": 0, "width": 1600, "height": 1400, "dpr": 1},
        {"name": "second", "x": 1600, "y": 0, "width": 3200, "height": 2800, "dpr": 2}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    qputenv("QT_SCALE_FACTOR", "2");
    TApplication application(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
