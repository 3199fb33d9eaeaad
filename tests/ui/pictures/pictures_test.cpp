// SPDX-License-Identifier: MIT
// The program's pictures and its icon, as drawn and as kept in the executable.

#include "ui/pictures/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>

#include "ui/pictures/built_pictures.h"
#include "ui/pictures/formula_typesetter.h"
#include "ui/pictures/help_text.h"
#include "ui/pictures/program_icon.h"

using namespace zenovar;

namespace {

bool isWhite(QRgb c) { return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255; }

// Counts the pixels of `image` within `area` that are not white.
int inkIn(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!isWhite(image.pixel(x, y))) ++count;
    return count;
}

// Counts the horizontal bars in `image`: groups of adjacent rows that each hold an unbroken run
// of at least `minLength` dark pixels. A fraction's bar is one; letters and blanks break runs.
int horizontalBars(const QImage& image, int minLength) {
    int bars = 0;
    bool previousRowHadBar = false;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool hasBar = longest >= minLength;
        if (hasBar && !previousRowHadBar) ++bars;
        previousRowHadBar = hasBar;
    }
    return bars;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setWindowIcon(WindowIcon()); }
    void pictureSizes_data();
    void pictureSizes();
    void helpTextStaysInTheVisiblePartAndIsGrey();
    void formulasAreFractionsInTheVisiblePart();
    void helpFormulasHaveLegibleScripts();
    void iconComesInEveryDesktopSize();
    void windowsTakeTheSizesWindowManagersDraw();
    void builtPicturesAreTheDrawnOnes_data();
    void builtPicturesAreTheDrawnOnes();
};

void PicturesTest::pictureSizes_data() {
    QTest::addColumn<std::function<QPixmap()>>("draw");
    QTest::addColumn<QSize>("size");
    QTest::newRow("trajectory") << std::function<QPixmap()>([] { return TrajectoryPicture(); })
                                << QSize(199, 148);
    QTest::newRow("formulas") << std::function<QPixmap()>([] { return FormulaPicture(); })
                              << QSize(277, 222);
    QTest::newRow("help") << std::function<QPixmap()>([] { return HelpPicture(); })
                          << QSize(584, 453);
}

void PicturesTest::pictureSizes() {
    QFETCH(std::function<QPixmap()>, draw);
    QFETCH(QSize, size);
    const QImage image = draw().toImage();
    QCOMPARE(image.size(), size);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    // Drawn on white, with something drawn on it.
    QVERIFY(isWhite(image.pixel(0, 0)));
    QVERIFY(inkIn(image, image.rect()) > image.width() * image.height() / 50);
}

void PicturesTest::helpTextStaysInTheVisiblePartAndIsGrey() {
    const QImage image = HelpPicture().toImage();
    // The window shows the top-left 570 x 446: nothing may be drawn beyond it.
    QCOMPARE(inkIn(image, QRect(570, 0, 14, 453)), 0);
    QCOMPARE(inkIn(image, QRect(0, 446, 584, 7)), 0);
    // The text runs from the top to near the bottom of the visible part: the last line is there.
    QVERIFY(inkIn(image, QRect(0, 0, 570, 30)) > 0);
    QVERIFY(inkIn(image, QRect(0, 400, 570, 46)) > 0);
    // Grey text on white: every pixel is a shade of grey, none black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                QFAIL(qPrintable(QStringLiteral("coloured pixel at %1,%2").arg(x).arg(y)));
            if (qRed(c) < 60)
                QFAIL(qPrintable(QStringLiteral("black pixel at %1,%2").arg(x).arg(y)));
        }
}

void PicturesTest::formulasAreFractionsInTheVisiblePart() {
    // The main window's box shows the formula picture's first 272 columns.
    const QImage formulas = FormulaPicture().toImage();
    QCOMPARE(inkIn(formulas, QRect(272, 0, 5, 222)), 0);
    // Three formulas, each with a fraction bar: numerator over a bar over denominator.
    QCOMPARE(horizontalBars(formulas, 30), 3);

    // The help picture's three formulas; no other line of the text has a rule that long.
    QCOMPARE(horizontalBars(HelpPicture().toImage(), 15), 3);
}

// The help's formulas at a size whose sub- and superscripts (ϑ₀, the squares) are at least 9
// pixels, at least the text's size; the last line still in the visible part (above).
void PicturesTest::helpFormulasHaveLegibleScripts() {
    const HelpFonts fonts = HelpPictureFonts();
    QVERIFY2(FormulaScriptFont(fonts.formula).pixelSize() >= 9,
             qPrintable(QString::number(FormulaScriptFont(fonts.formula).pixelSize())));
    QVERIFY(fonts.formula.pixelSize() >= fonts.text.pixelSize());
    QVERIFY(fonts.text.pixelSize() >= 9);
    qInfo("help text %d px, formulas %d px, scripts %d px", fonts.text.pixelSize(),
          fonts.formula.pixelSize(), FormulaScriptFont(fonts.formula).pixelSize());
}

void PicturesTest::iconComesInEveryDesktopSize() {
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int s : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
        const QImage image = icon.pixmap(s, s).toImage();
        QCOMPARE(image.size(), QSize(s, s));
        // Opaque in the middle, with some transparency in the rounded corners.
        QCOMPARE(qAlpha(image.pixel(s / 2, s / 2)), 255);
        QVERIFY(qAlpha(image.pixel(0, 0)) < 255);
    }
}

void PicturesTest::windowsTakeTheSizesWindowManagersDraw() {
    const QList<QSize> sizes = WindowIcon().availableSizes();
    QCOMPARE(sizes.size(), qsizetype(std::size(kWindowIconSizes)));
    for (int s : kWindowIconSizes) {
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
        QCOMPARE(WindowIcon().pixmap(s, s).toImage(), ProgramIcon().pixmap(s, s).toImage());
    }
}

void PicturesTest::builtPicturesAreTheDrawnOnes_data() {
    // What the program shows was drawn while it was built: the same pixels as drawing now.
    QTest::addColumn<std::function<QImage()>>("built");
    QTest::addColumn<std::function<QImage()>>("drawn");
    QTest::newRow("trajectory") << std::function<QImage()>(BuiltTrajectoryPicture)
                                << std::function<QImage()>(
                                       [] { return TrajectoryPicture().toImage(); });
    QTest::newRow("formulas") << std::function<QImage()>(BuiltFormulaPicture)
                              << std::function<QImage()>([] { return FormulaPicture().toImage(); });
    for (int s : kProgramIconSizes)
        QTest::addRow("icon %d", s)
            << std::function<QImage()>([s] { return ProgramIcon().pixmap(s, s).toImage(); })
            << std::function<QImage()>([s] { return DrawProgramIcon(s).toImage(); });
}

void PicturesTest::builtPicturesAreTheDrawnOnes() {
    QFETCH(std::function<QImage()>, built);
    QFETCH(std::function<QImage()>, drawn);
    const QImage shown = built().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = drawn().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
