// SPDX-License-Identifier: MIT
// The main window's font stands alone only where the system's font has every letter of the
// window's texts, and a field whose text holds a character that font lacks takes the font with
// fallbacks merged in.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <vector>

#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/fonts/window_font.h"

using namespace zenovar;

namespace {

// Captions passed to WindowFont, each a text and a number; the texts hold Cyrillic letters and the
// Greek α.
const std::vector<Caption> kCaptions = {
    {QStringLiteral("Начальная скорость V0="), 137},
    {QStringLiteral("Угол броска α="), 86},
};

// Sizes are set in pixels so that they can be compared exactly with the pixelSize checks below.
QFont PixelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// NoFontMerging stops Qt from filling missing glyphs from other fonts, so StandsAlone on this font
// starts out true.
QFont AloneFont() {
    QFont font = PixelFont("DejaVu Sans", 10);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

class WindowFontTest : public QObject {
    Q_OBJECT

private slots:
    // The first row covers every letter; the other two lack Cyrillic, or one character in a
    // button's text.
    void standsAloneOnlyWithEveryLetter_data() {
        QTest::addColumn<QFont>("system");
        QTest::addColumn<QStringList>("otherTexts");
        QTest::addColumn<bool>("alone");
        QTest::newRow("every letter")
            << PixelFont("DejaVu Sans", 12) << QStringList{QStringLiteral("Вычислить")} << true;
        QTest::newRow("no Cyrillic")
            << PixelFont("Standard Symbols PS", 12) << QStringList{} << false;
        QTest::newRow("a button's letter missing")
            << PixelFont("DejaVu Sans", 12) << QStringList{QStringLiteral("Вычислить 中")} << false;
    }

    void standsAloneOnlyWithEveryLetter() {
        QFETCH(QFont, system);
        QFETCH(QStringList, otherTexts);
        QFETCH(bool, alone);
        // StandsAlone must be true only when the system font holds every character of both the
        // captions and the other texts.
        const QFont font = WindowFont(system, kCaptions, otherTexts);
        QCOMPARE(StandsAlone(font), alone);
        // Only the merging and the size may change: the family is kept, and the size stays between
        // kSmallestWindowPixelSize and the system's 12 pixels.
        QCOMPARE(font.family(), system.family());
        QVERIFY(font.pixelSize() >= kSmallestWindowPixelSize);
        QVERIFY(font.pixelSize() <= 12);
    }

    // Texts are set one after another; the field's font is looked at after the last.
    void fieldTakesFallbacksForForeignText_data() {
        // The last text decides, but merging once taken is kept: an empty text after "中" leaves
        // the field merged.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("alone");
        QTest::newRow("a number") << QStringList{QStringLiteral("12,5"), QStringLiteral("-1E20")}
                                  << true;
        QTest::newRow("Cyrillic and Greek") << QStringList{QStringLiteral("Скорость α=")} << true;
        // Control characters do not count as letters the font lacks.
        QTest::newRow("control characters") << QStringList{QStringLiteral("1\t2\x01")} << true;
        QTest::newRow("a Chinese character") << QStringList{QStringLiteral("12中")} << false;
        // A character outside the basic plane is a surrogate pair in a QString, and it must still
        // be found.
        QTest::newRow("beyond the basic plane")
            << QStringList{QStringLiteral("1") + QString::fromUcs4(U"\U00020000")} << false;
        QTest::newRow("kept once taken") << QStringList{QStringLiteral("中"), QString()} << false;
        QTest::newRow("a long text, foreign at its end")
            << QStringList{QString(30000, QChar(u'Ж')) + QStringLiteral("中")} << false;
    }

    void fieldTakesFallbacksForForeignText() {
        QFETCH(QStringList, texts);
        QFETCH(bool, alone);
        QWidget window;
        // Both fields take this unmerged font from their parent window.
        window.setFont(AloneFont());
        TEdit edit(&window);
        TComboBox list(&window);
        for (const QString& text : texts) {
            edit.setText(text);
            // The combo box is checked through its editable line, like the plain field.
            list.setEditText(text);
        }
        for (const QLineEdit* field : {static_cast<QLineEdit*>(&edit), list.lineEdit()}) {
            QCOMPARE(StandsAlone(field->font()), alone);
            // Family and the 10-pixel size stay the window's, so only the merging changes.
            QCOMPARE(field->font().family(), AloneFont().family());
            QCOMPARE(field->font().pixelSize(), 10);
        }
    }

    // Pasting inserts the text as typing does.
    void insertedForeignTextTakesFallbacks() {
        QWidget window;
        window.setFont(AloneFont());
        TEdit edit(&window);
        // insert is the path a paste takes, and it must run the same check as setText.
        edit.insert(QStringLiteral("7,5"));
        QVERIFY(StandsAlone(edit.font()));
        edit.insert(QStringLiteral("中"));
        QVERIFY(!StandsAlone(edit.font()));
        QCOMPARE(edit.text(), QStringLiteral("7,5中"));
    }
};

QTEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
