// SPDX-License-Identifier: MIT
// The main window driven like a user: real key and mouse events, real modal boxes.

#include <QAbstractItemView>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "app/application.h"
#include "app/startup.h"
#include "numtext/exception.h"
#include "numtext/format_settings.h"
#include "numtext/locale_separators.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "support/program_windows_test.h"
#include "ui/boxes/application_title.h"
#include "ui/commands/answer_key_command.h"
#include "ui/controls/picture_box.h"
#include "ui/pictures/pictures.h"
#include "ui/pictures/program_icon.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;
using zenovar::test::kErrorBoxTail;
using zenovar::test::SeenBox;
using zenovar::test::TypeText;

namespace {

// The five entries each list is expected to hold, in list order. Tests index it by ItemIndex: for
// example, picking entry 3 must show kQuantityTexts[3] as the list's current text.
const QStringList kQuantityTexts = {
    QStringLiteral("начальной скорости (м/с)"),       QStringLiteral("угла броска (градусы)"),
    QStringLiteral("времени полета (сек)"),           QStringLiteral("дальности полета (м)"),
    QStringLiteral("максимальной высоты полета (м)"),
};

// Reads the seven fields of the global Form1 from Edit1 to Edit7. The first two texts are the
// entered values and the last five are the result fields, so mid(2) gives just the results.
QStringList FieldTexts() {
    QStringList texts;
    for (QLineEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5,
                             Form1->Edit6, Form1->Edit7})
        texts << field->text();
    return texts;
}

// Writes the texts into the fields from Edit1 onward. A shorter list leaves the later fields as
// they were, so {"20", "30"} changes only Edit1 and Edit2. The texts go in as given, without the
// typing filter, which is how texts such as "1.5" or "Nan" reach the reader in the failure tests.
void SetFields(const QStringList& texts) {
    TEdit* fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                       Form1->Edit5, Form1->Edit6, Form1->Edit7};
    for (int i = 0; i < texts.size(); ++i) fields[i]->SetText(texts[i]);
}

// Picks an entry the way a user does: opens the list and clicks the entry.
void PickEntry(TComboBox* list, int position) {
    // The click goes to the view's viewport at the centre of the entry's visual rectangle, as a
    // mouse would. The first wait makes sure the popup is shown before its rectangles are read.
    // The last wait checks that the popup closed, which is the sign that the pick was taken.
    list->showPopup();
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QRect entry = view->visualRect(view->model()->index(position, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    QTRY_VERIFY(!view->isVisible());
}

// A real mouse click on Button1 runs the compute handler as a user's click does. The boxes it
// opens are modal, so each test creates its BoxWatcher before calling this.
void Compute() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }

// The answer-key command's button is recognised by pointer and reported under a fixed tag rather
// than by its object name. The result is an empty string when no widget has the focus.
QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus == Form1->AnswerKeyCommand->Button) return QStringLiteral("AnswerKeyButton");
    return focus ? focus->objectName() : QString();
}

}  // namespace

// Every test works on the shared Form1 and Form2. Each one expects the starting state checked by
// the first test: both lists on entries 0 and 1, all fields empty and the help window hidden. The
// tests therefore rely on that state being in place at the start of each test, even though many of
// them change it.
class MainWindowTest : public test::ProgramWindowsTest {
    Q_OBJECT

private slots:
    // In the starting state the first list shows entry 0 and the second shows entry 1, and both
    // lists hold the same five texts. Only the two value fields take input; the five result fields
    // are disabled. The help window already exists but is not shown.
    void startsWithBothListsOnTheBasePairAndEmptyFields() {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Зеновар"));
        QCOMPARE(Form1->ComboBox1->ItemIndex(), 0);
        QCOMPARE(Form1->ComboBox2->ItemIndex(), 1);
        QCOMPARE(Form1->ComboBox1->currentText(), kQuantityTexts[0]);
        QCOMPARE(Form1->ComboBox2->currentText(), kQuantityTexts[1]);
        for (TComboBox* list : {Form1->ComboBox1, Form1->ComboBox2}) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
            QCOMPARE(items, kQuantityTexts);
        }
        // QStringList(7, QString()) builds seven empty strings, one for each field.
        QCOMPARE(FieldTexts(), QStringList(7, QString()));
        QVERIFY(Form1->Edit1->isEnabled());
        QVERIFY(Form1->Edit2->isEnabled());
        for (QLineEdit* result :
             {Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit7})
            QVERIFY(!result->isEnabled());
        QCOMPARE(Form1->Button1->text(), QStringLiteral("Вычислить"));
        QCOMPARE(Form1->Button2->text(), QStringLiteral("Очистить"));
        QCOMPARE(Form1->Button3->text(), QStringLiteral("Справка"));
        QVERIFY(Form2 != nullptr);
        QVERIFY(!Form2->isVisible());
    }

    void startsWithTheFocusInTheFirstListItsTextSelected() {
        // QTRY_COMPARE keeps processing events until the focus arrives, so focus that is given
        // after the window is activated is still seen.
        QTRY_COMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        QCOMPARE(Form1->ComboBox1->lineEdit()->selectedText(), kQuantityTexts[0]);
    }

    void windowHasItsStoredPlaceAndClientSize() {
        // The stored place and size are checked first. A null ScrollArea means that, at this size,
        // the client area sits directly in the window and nothing scrolls.
        QCOMPARE(Form1->pos(), QPoint(407, 8));
        QCOMPARE(Form1->size(), QSize(572, 665));
        // On a screen with room for it, the client area fills the window and nothing scrolls.
        QCOMPARE(Form1->ClientArea->parentWidget(), Form1);
        QCOMPARE(Form1->ClientArea->geometry(), QRect(0, 0, 572, 665));
        QVERIFY(!Form1->ScrollArea);
        // Different minimum and maximum sizes mean the user can resize the window.
        QVERIFY(Form1->minimumSize() != Form1->maximumSize());  // resizable
        // The program's icon, in the sizes window managers draw.
        QCOMPARE(QApplication::windowIcon().availableSizes().size(),
                 qsizetype(std::size(kWindowIconSizes)));
    }

    // Made smaller than its client area, the window scrolls it: the controls keep their places
    // in it, the focus stays where it was, and a control that takes the focus is scrolled into
    // view. Made large again, nothing scrolls.
    void madeSmallerItScrollsItsClientArea() {
        // The starting focus is checked before resizing, so the later check shows that the resize
        // did not move it.
        QTRY_COMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        // 400 x 300 is smaller than the 572 x 665 client area in both directions, so a scroll area
        // must appear. QTRY is used because it appears only once the resize has been processed.
        Form1->resize(400, 300);
        QTRY_VERIFY(Form1->ScrollArea);
        QScrollArea* const area = Form1->ScrollArea;
        QCOMPARE(area->geometry(), QRect(0, 0, 400, 300));
        QCOMPARE(area->widget(), Form1->ClientArea);
        // The client area keeps its full size, and Button3 keeps the same rectangle it has in the
        // placement table; only the view onto them shrinks.
        QCOMPARE(Form1->ClientArea->size(), QSize(572, 665));
        QCOMPARE(Form1->Button3->geometry(), QRect(344, 384, 112, 42));
        QCOMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        // A scroll area with no focus policy is never a Tab stop, so the tab order stays the same
        // as in the unscrolled window.
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        // Maps the control's top-left corner into viewport coordinates and requires the control's
        // whole rectangle to lie inside the visible viewport.
        const auto inView = [area](QWidget* control) {
            const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
            return area->viewport()->rect().contains(shown);
        };
        // Button3 spans x 344 to 456 and y 384 to 426, both past a 400 x 300 view, so focusing it
        // must scroll. ComboBox1 at x 40, y 272 then needs a scroll back. The order therefore
        // tests scrolling in both directions.
        for (QWidget* control :
             {static_cast<QWidget*>(Form1->Button3), static_cast<QWidget*>(Form1->Edit2),
              static_cast<QWidget*>(Form1->ComboBox1)}) {
            control->setFocus();
            QVERIFY2(inView(control), qPrintable(control->objectName()));
        }
        // The wheel over a list that has no focus is the window's: the list leaves it (for Qt to
        // hand on to the scroll area) and keeps its entry.
        const int before = area->verticalScrollBar()->value();
        // An angle delta of (0, -120) is one wheel notch downward, positioned over ComboBox2,
        // which has no focus at this point.
        QWheelEvent wheel(QPointF(20, 10), Form1->ComboBox2->mapToGlobal(QPointF(20, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Form1->ComboBox2, &wheel);
        // Left unaccepted, the event is free to go on to the scroll area, and the list's entry
        // stays at 1.
        QVERIFY(!wheel.isAccepted());
        QCOMPARE(Form1->ComboBox2->ItemIndex(), 1);
        // The same event object is sent again, so its accepted flag is cleared before each send;
        // otherwise a stale value could satisfy or fail the checks.
        wheel.setAccepted(false);
        QApplication::sendEvent(area->viewport(), &wheel);
        QVERIFY(area->verticalScrollBar()->value() > before);
        // With the focus, the wheel picks the list's entries as usual.
        Form1->ComboBox2->setFocus();
        wheel.setAccepted(false);
        // Once the list has the focus, one notch down moves it from entry 1 to entry 2.
        QApplication::sendEvent(Form1->ComboBox2, &wheel);
        QCOMPARE(Form1->ComboBox2->ItemIndex(), 2);

        // Back at full size the scroll area matches the window, both scroll bars are hidden, and
        // the client area is back at the origin, so nothing is left scrolled.
        Form1->resize(572, 665);
        QTRY_COMPARE(area->size(), QSize(572, 665));
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        QCOMPARE(Form1->ClientArea->pos(), QPoint(0, 0));
    }

    void controlsLieInCreationOrderAtTheirPlaces_data() {
        // Rows are listed in creation order. Labels get a zero size because only their top-left
        // corner is compared; their size is checked against the size hint.
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Image1") << QRect(40, 24, 200, 152);
        QTest::newRow("ComboBox1") << QRect(40, 272, 285, 23);
        QTest::newRow("ComboBox2") << QRect(40, 344, 285, 23);
        QTest::newRow("Button1") << QRect(40, 384, 112, 42);
        QTest::newRow("Edit1") << QRect(344, 272, 214, 23);
        QTest::newRow("Edit2") << QRect(344, 344, 216, 23);
        QTest::newRow("Edit3") << QRect(200, 448, 151, 23);
        QTest::newRow("Edit4") << QRect(200, 480, 151, 23);
        QTest::newRow("Edit5") << QRect(200, 512, 151, 23);
        QTest::newRow("Edit6") << QRect(200, 544, 151, 23);
        QTest::newRow("Edit7") << QRect(200, 576, 151, 23);
        QTest::newRow("Label1") << QRect(16, 240, 0, 0);
        QTest::newRow("Label2") << QRect(16, 312, 0, 0);
        QTest::newRow("Label3") << QRect(64, 448, 0, 0);
        QTest::newRow("Label4") << QRect(112, 480, 0, 0);
        QTest::newRow("Label5") << QRect(107, 512, 0, 0);
        QTest::newRow("Label6") << QRect(88, 544, 0, 0);
        QTest::newRow("Label7") << QRect(20, 576, 0, 0);
        QTest::newRow("Button2") << QRect(192, 384, 112, 42);
        QTest::newRow("Image2") << QRect(264, 0, 272, 224);
        QTest::newRow("Button3") << QRect(344, 384, 112, 42);
    }

    void controlsLieInCreationOrderAtTheirPlaces() {
        QFETCH(QRect, geometry);
        // The data tag is the control's object name. The search takes direct children only, so a
        // nested widget with the same name cannot match.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QWidget* control = Form1->ClientArea->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(control);
        // A label is placed by its corner and sized to its caption. It must not fill its own
        // background, so anything beneath it stays visible around the text.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label keeps its left and top and takes the size of its caption.
            QCOMPARE(label->pos(), geometry.topLeft());
            QCOMPARE(label->size(), label->sizeHint());
            QVERIFY(!label->autoFillBackground());
        } else {
            QCOMPARE(control->geometry(), geometry);
        }

        // Creation order is stacking order: each control lies above those created before it.
        QStringList order;
        // children() lists siblings in creation order, and later siblings are stacked above
        // earlier ones. Unnamed widgets and widgets that are windows of their own are skipped, so
        // only the named controls are compared.
        for (QObject* child : Form1->ClientArea->children())
            if (child->isWidgetType() && !child->objectName().isEmpty() &&
                !static_cast<QWidget*>(child)->isWindow())
                order << child->objectName();
        QStringList expected;
        for (const char* n :
             {"Image1", "ComboBox1", "ComboBox2", "Button1", "Edit1",   "Edit2",  "Edit3",
              "Edit4",  "Edit5",     "Edit6",     "Edit7",   "Label1",  "Label2", "Label3",
              "Label4", "Label5",    "Label6",    "Label7",  "Button2", "Image2", "Button3"})
            expected << QString::fromLatin1(n);
        QCOMPARE(order, expected);
    }

    void labelsShowTheirCaptions() {
        QCOMPARE(Form1->Label1->text(), QStringLiteral("Значение"));
        QCOMPARE(Form1->Label2->text(), QStringLiteral("Значение"));
        QCOMPARE(Form1->Label3->text(), QStringLiteral("Начальная скорость V0="));
        QCOMPARE(Form1->Label4->text(), QStringLiteral("Угол броска α="));
        QCOMPARE(Form1->Label5->text(), QStringLiteral("Время полета t="));
        QCOMPARE(Form1->Label6->text(), QStringLiteral("Дальность полета S="));
        QCOMPARE(Form1->Label7->text(), QStringLiteral("Максимальная высота полета h="));
    }

    // The captions fit the widths the window was drawn with, in the system's font family at the
    // largest size up to the system's own (never below 9 pixels).
    void captionsFitAtTheLargestSize_data() {
        QTest::addColumn<QFont>("system");
        // Builds a font of the given family at a fixed pixel size with the given hinting, to stand
        // in for the system font in each row.
        auto pixelFont = [](const char* family, int pixels, QFont::HintingPreference hinting) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(pixels);
            font.setHintingPreference(hinting);
            return font;
        };
        QTest::newRow("the system's own") << QApplication::font();
        QTest::newRow("large, unhinted") << pixelFont("DejaVu Sans", 20, QFont::PreferNoHinting);
        QTest::newRow("large, hinted") << pixelFont("DejaVu Sans", 17, QFont::PreferFullHinting);
        QTest::newRow("serif") << pixelFont("DejaVu Serif", 15, QFont::PreferDefaultHinting);
        QTest::newRow("monospaced") << pixelFont("DejaVu Sans Mono", 14, QFont::PreferNoHinting);
        QTest::newRow("fits as it is") << pixelFont("DejaVu Sans", 10, QFont::PreferDefaultHinting);
        // At 7 pixels the system size is below the floor of 9, so the window is expected to take 9
        // pixels, even though the floor is larger than the system's own size.
        QTest::newRow("tiny") << pixelFont("DejaVu Sans", 7, QFont::PreferDefaultHinting);
        // No Cyrillic: the captions are drawn with fallback fonts.
        QTest::newRow("letters from fallbacks")
            << pixelFont("Standard Symbols PS", 16, QFont::PreferDefaultHinting);
    }

    void captionsFitAtTheLargestSize() {
        QFETCH(QFont, system);
        // The application font is replaced only while TForm1 is built, and the saved font is
        // restored right after. The window picks up its font at construction, and later tests get
        // the usual font back.
        const QFont saved = QApplication::font();
        QApplication::setFont(system);
        // QFontInfo reports the pixel size actually used, which also covers the first row, whose
        // font may be set in points rather than pixels.
        const int systemPixels = QFontInfo(system).pixelSize();
        TForm1 form;
        QApplication::setFont(saved);

        const QFont chosen = form.font();
        QCOMPARE(chosen.family(), system.family());
        const int pixels = chosen.pixelSize();
        // This requires 9 <= pixels <= systemPixels, except when systemPixels is below 9; then
        // pixels must be exactly 9. For example, with systemPixels 20 and pixels 12, max(9,
        // min(12, 20)) gives 12 and the check passes.
        QCOMPARE(pixels, std::max(9, std::min(pixels, systemPixels)));
        // The width, in pixels, that each caption must fit within.
        const std::pair<QLabel*, int> labels[] = {
            {form.Label1, 53}, {form.Label2, 53},  {form.Label3, 137}, {form.Label4, 86},
            {form.Label5, 91}, {form.Label6, 116}, {form.Label7, 184}};
        // Measures every caption in the chosen family at the given size and reports whether all of
        // them fit their widths.
        const auto fitsAt = [&](int size) {
            QFont font = chosen;
            font.setPixelSize(size);
            const QFontMetrics metrics(font);
            return std::all_of(std::begin(labels), std::end(labels), [&](const auto& label) {
                return metrics.horizontalAdvance(label.first->text()) <= label.second;
            });
        };
        // At the 9-pixel floor the captions are not required to fit. Above it, the chosen size
        // must fit, and every larger size up to the system's must not, which proves the chosen
        // size is the largest that fits.
        if (pixels > 9) QVERIFY(fitsAt(pixels));
        for (int larger = pixels + 1; larger <= systemPixels; ++larger)
            QVERIFY2(!fitsAt(larger), qPrintable(QString::number(larger)));
    }

    void picturesHoldTheirImages() {
        // Image1's picture of 199 x 148 is smaller than its 200 x 152 box, while Image2's
        // 277-pixel-wide picture is wider than its 272-pixel box. Neither picture box takes the
        // focus.
        QCOMPARE(Form1->Image1->picture().size(), QSize(199, 148));
        QCOMPARE(Form1->Image2->picture().size(), QSize(277, 222));
        QCOMPARE(Form1->Image1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Form1->Image2->focusPolicy(), Qt::NoFocus);
    }

    // The window shows each picture exactly as drawn, from its box's top-left corner.
    void windowShowsThePicturesAsDrawn_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QImage>("drawn");
        QTest::newRow("trajectory") << "Image1" << TrajectoryPicture().toImage();
        QTest::newRow("formulas") << "Image2" << FormulaPicture().toImage();
    }

    void windowShowsThePicturesAsDrawn() {
        QFETCH(QString, box);
        QFETCH(QImage, drawn);
        auto* image = Form1->findChild<TImage*>(box);
        QVERIFY(image);
        // Grabs just the box's area of the window. Only the overlap between the picture and the
        // box is compared: for Image2 that is 272 x 222. Both images are converted to RGB32 so
        // that a difference in pixel format alone cannot fail the check.
        const QImage shot = Form1->grab(image->geometry()).toImage();
        const QRect shown = drawn.rect().intersected(image->rect());
        QCOMPARE(shot.copy(shown).convertToFormat(QImage::Format_RGB32),
                 drawn.copy(shown).convertToFormat(QImage::Format_RGB32));
    }

    void tabVisitsTheControlsInOrderSkippingResultFields() {
        QTRY_COMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        QStringList visited;
        // Eight Tabs from ComboBox1 visit the seven stops and wrap back to ComboBox1. The disabled
        // result fields and the pictures, which take no focus, never appear in the list.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusName();
        }
        QCOMPARE(visited, QStringList({"ComboBox2", "Button1", "Edit1", "Edit2", "Button2",
                                       "Button3", "AnswerKeyButton", "ComboBox1"}));
    }

    void tabIntoAValueFieldSelectsItsText() {
        Form1->Edit1->SetText(QStringLiteral("12,5"));
        Form1->Button1->setFocus();
        // Tab from Button1 lands on Edit1, and entering a field this way selects its whole text.
        QTest::keyClick(Form1->Button1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
        QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("12,5"));
    }

    void listsShowAllFiveEntriesFifteenPixelsHigh() {
        TComboBox* list = Form1->ComboBox1;
        // The popup must be able to show at least five rows, so every entry is visible without
        // scrolling. Each row is checked to be exactly 15 pixels high and to lie inside the
        // viewport.
        QVERIFY(list->maxVisibleItems() >= 5);
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        for (int row = 0; row < 5; ++row) {
            const QRect entry = view->visualRect(view->model()->index(row, 0));
            QCOMPARE(entry.height(), 15);
            QVERIFY(view->viewport()->rect().contains(entry));
        }
        list->hidePopup();
    }

    void clearEmptiesEverySevenFieldsAndKeepsTheSelections() {
        // The first list is moved off its starting entry before Clear, so the test shows that
        // Clear leaves the lists' selections alone and empties only the fields.
        PickEntry(Form1->ComboBox1, 3);
        SetFields({"1", "2", "3", "4", "5", "6", "7"});
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QCOMPARE(FieldTexts(), QStringList(7, QString()));
        QCOMPARE(Form1->ComboBox1->ItemIndex(), 3);
        QCOMPARE(Form1->ComboBox2->ItemIndex(), 1);
        QCOMPARE(Form1->ComboBox1->currentText(), kQuantityTexts[3]);
    }

    // --- the entry filter, as typed -------------------------------------------------------

    void typedCharactersPassTheFilter_data() {
        // Columns: the name of the field to type into, the decimal separator to set, the
        // characters typed, and the text expected in the field.
        QTest::addColumn<QString>("field");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point becomes the comma") << "Edit1" << ',' << "12.5"
                                                 << "12,5";
        QTest::newRow("comma stays a comma") << "Edit2" << ',' << "12,5"
                                             << "12,5";
        QTest::newRow("point locale keeps the point") << "Edit1" << '.' << "12.5"
                                                      << "12.5";
        QTest::newRow("comma becomes the point") << "Edit2" << '.' << "12,5"
                                                 << "12.5";
        QTest::newRow("minus dropped") << "Edit1" << ',' << "-3"
                                       << "3";
        QTest::newRow("exponent letter dropped") << "Edit2" << ',' << "1e5"
                                                 << "15";
        QTest::newRow("blank inserts nothing") << "Edit1" << ',' << " "
                                               << "";
        QTest::newRow("plus, letters, slash dropped") << "Edit1" << ',' << "+7a/B"
                                                      << "7";
        QTest::newRow("second comma kept") << "Edit2" << ',' << "1,2,3"
                                           << "1,2,3";
        QTest::newRow("leading comma and zeros kept") << "Edit1" << ',' << ",007"
                                                      << ",007";
        QTest::newRow("Cyrillic dropped") << "Edit1" << ',' << "жЖ9ё"
                                          << "9";
    }

    void typedCharactersPassTheFilter() {
        QFETCH(QString, field);
        QFETCH(char, separator);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The filter follows this global setting. With ',' a typed '.' is shown as ','; with '.' a
        // typed ',' is shown as '.'.
        DefaultFormatSettings.DecimalSeparator = separator;
        auto* edit = Form1->findChild<TEdit*>(field);
        edit->setFocus();
        TypeText(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    void handlerGetsEachTypedCharacterAsOneByte() {
        QByteArray received;
        // The handler receives each character as one byte, and whatever it writes back is what
        // gets inserted. 'ж' and the emoji each arrive as '?'. The emoji, although it is two
        // UTF-16 units, arrives once, so four typed characters give four 'x'.
        Form1->Edit1->OnKeyPress = [&received](char& key) {
            received += key;
            key = 'x';
        };
        Form1->Edit1->setFocus();
        TypeText(Form1->Edit1, QStringLiteral("aж.") + QString::fromUcs4(U"\U0001F600"));
        QCOMPARE(received, QByteArray("a?.?"));
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("xxxx"));
    }

    void backspaceDeletesAndEnterOrEscapeInsertNothing() {
        TEdit* edit = Form1->Edit1;
        edit->setFocus();
        TypeText(edit, QStringLiteral("123"));
        // Backspace, Left, Delete and Home still edit as usual, and typing goes in at the cursor:
        // "123" becomes "12", then "1", then "91".
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Home);
        TypeText(edit, QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("91"));
        BoxWatcher boxes;
        // Return, keypad Enter and Escape in a field insert nothing, open no box and do not close
        // the window.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(edit, key);
        QCOMPARE(edit->text(), QStringLiteral("91"));
        QCOMPARE(boxes.seen.size(), 0);
        QVERIFY(Form1->isVisible());
    }

    void controlShortcutsDoNothingButCtrlASelectsAll() {
        TEdit* edit = Form1->Edit1;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("55"));
        edit->setFocus();
        TypeText(edit, QStringLiteral("12"));
        // While the text is not selected, paste, undo, word delete, kill to the end and redo all
        // leave "12" as it is.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);  // paste
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);  // undo
        QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);  // delete to the end
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);  // redo
        QCOMPARE(edit->text(), QStringLiteral("12"));

        // Ctrl+A does select all. Copy and cut then still do nothing, which is shown by the
        // clipboard still holding "55".
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);  // copy
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);  // cut
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(clipboard->text(), QStringLiteral("55"));
    }

    void keysWithoutCharactersCopyCutAndPasteUnfiltered() {
        TEdit* edit = Form1->Edit2;
        QClipboard* clipboard = QGuiApplication::clipboard();
        edit->setFocus();
        TypeText(edit, QStringLiteral("12"));
        // The Insert and Delete combinations carry no character, so they bypass the filter:
        // Ctrl+Insert copies, Shift+Insert pastes " -1.5e3 x" whole, and Shift+Delete cuts.
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);  // selects "12"
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("12"));

        clipboard->setText(QStringLiteral(" -1.5e3 x"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("12 -1.5e3 x"));

        // Two Shift+Left presses from the end select the last two characters, " x", which the cut
        // then moves to the clipboard.
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("12 -1.5e3"));
        QCOMPARE(clipboard->text(), QStringLiteral(" x"));
    }

    void longPasteIsKeptWhole() {
        // 100000 characters is longer than QLineEdit's default maximum length of 32767, so keeping
        // the whole paste shows that the field accepts text past that default.
        const QString text(100000, u'7');
        QGuiApplication::clipboard()->setText(text);
        Form1->Edit1->setFocus();
        QTest::keyClick(Form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Form1->Edit1->text(), text);
    }

    void inputMethodTextPassesTheFilter() {
        Form1->Edit1->setFocus();
        QInputMethodEvent commit;
        // A committed input-method string goes through the same filter as typing. With the comma
        // separator, '-', 'e', the blank and 'ж' are dropped and '.' becomes ',', leaving "12,5".
        commit.setCommitString(QStringLiteral("-12.5e ж"));
        QApplication::sendEvent(Form1->Edit1, &commit);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("12,5"));
    }

    // --- the quantity lists ---------------------------------------------------------------

    void typingAnEntrysTextLeavesTheListWithoutSelection() {
        TComboBox* list = Form1->ComboBox1;
        PickEntry(list, 3);
        QCOMPARE(list->ItemIndex(), 3);
        list->setFocus();
        list->lineEdit()->selectAll();
        // Typing exactly the text of entry 1 still leaves the list with no selection (ItemIndex
        // -1). Neither Return nor Tab matches the text to an entry, and the count stays 5, so
        // nothing is added.
        TypeText(list, kQuantityTexts[1]);
        QCOMPARE(list->currentText(), kQuantityTexts[1]);
        QCOMPARE(list->ItemIndex(), -1);
        QTest::keyClick(list, Qt::Key_Return);  // does not pick the matching entry
        QCOMPARE(list->ItemIndex(), -1);
        QTest::keyClick(list, Qt::Key_Tab);  // nor does leaving the list
        QCOMPARE(list->ItemIndex(), -1);
        QCOMPARE(list->count(), 5);

        SetFields({"20", "30", "a", "b", "c", "d", "e"});
        BoxWatcher boxes;
        // With a list holding typed text, compute shows only the request to choose and leaves all
        // seven fields unchanged.
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Выберите величину в списке"}));
        QCOMPARE(FieldTexts(), QStringList({"20", "30", "a", "b", "c", "d", "e"}));

        PickEntry(list, 0);
        QCOMPARE(list->ItemIndex(), 0);
        QCOMPARE(list->currentText(), kQuantityTexts[0]);
    }

    void typingNeitherCompletesNorAddsEntries() {
        TComboBox* list = Form1->ComboBox2;
        list->setFocus();
        list->lineEdit()->selectAll();
        // Entry 0 begins with "нач", so an empty selection after typing shows that no completion
        // was filled in.
        TypeText(list, QStringLiteral("нач"));
        QCOMPARE(list->currentText(), QStringLiteral("нач"));
        QCOMPARE(list->lineEdit()->selectedText(), QString());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->ItemIndex(), -1);

        // Picking the entry that was selected before typing selects it again.
        PickEntry(list, 1);
        QCOMPARE(list->ItemIndex(), 1);
        QCOMPARE(list->currentText(), kQuantityTexts[1]);
    }

    void keyboardPickRestoresTheSelection() {
        TComboBox* list = Form1->ComboBox2;
        list->setFocus();
        // Typing drops the selection, yet Down moves from the entry held before typing, 1, to 2.
        TypeText(list, QStringLiteral("x"));
        QCOMPARE(list->ItemIndex(), -1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->ItemIndex(), 2);
        QCOMPARE(list->currentText(), kQuantityTexts[2]);
    }

    // --- buttons and keys -----------------------------------------------------------------

    void enterPressesTheFocusedButtonOnRelease() {
        SetFields({"1", "2"});
        Form1->Button2->setFocus();
        // A button acts on the key's release: after the press Edit1 still holds "1", and only the
        // release runs Clear.
        QTest::keyPress(Form1->Button2, Qt::Key_Return);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
        QTest::keyRelease(Form1->Button2, Qt::Key_Return);
        QCOMPARE(Form1->Edit1->text(), QString());

        Form1->Button3->setFocus();
        // Keypad Enter works the same way on the help button.
        QTest::keyClick(Form1->Button3, Qt::Key_Enter);
        QTRY_VERIFY(Form2->isVisible());
    }

    void enterThatClosesAMessageDoesNotPressTheButtonAgain() {
        SetFields({"20", "30"});
        Form1->Button1->setFocus();
        // The box takes Enter going down; the key comes up over the button again.
        BoxWatcher boxes([](QMessageBox* box) { QTest::keyPress(box, Qt::Key_Return); });
        // The watcher's handler presses Return in the box. That closes the box on the key going
        // down, so only the release reaches Button1.
        QTest::keyClick(Form1->Button1, Qt::Key_Return);
        QCOMPARE(boxes.seen.size(), 1);
        // Once the focus is back on Button1, its release must not run compute a second time, so
        // the box count stays 1.
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Button1);
        QTest::keyRelease(Form1->Button1, Qt::Key_Return);
        QCOMPARE(boxes.seen.size(), 1);
    }

    void enterElsewhereAndEscapeDoNothing() {
        SetFields({"5", "6"});
        BoxWatcher boxes;
        // Return and Escape in the lists and value fields, and Escape on a button, change no
        // field, leave both lists where they were, open no box and keep the window open.
        for (QWidget* target : std::initializer_list<QWidget*>{Form1->ComboBox1, Form1->ComboBox2,
                                                               Form1->Edit1, Form1->Edit2}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Escape);
        }
        Form1->Button1->setFocus();
        QTest::keyClick(Form1->Button1, Qt::Key_Escape);
        QCOMPARE(boxes.seen.size(), 0);
        QCOMPARE(FieldTexts(), QStringList({"5", "6", "", "", "", "", ""}));
        QCOMPARE(Form1->ComboBox1->ItemIndex(), 0);
        QCOMPARE(Form1->ComboBox2->ItemIndex(), 1);
        QVERIFY(Form1->isVisible());
    }

    void helpButtonShowsTheOneHelpWindow() {
        // The pointer is kept to show that a second click on the help button activates the same
        // help window rather than a new one. Exactly one TForm2 is a child of Form1 afterwards.
        TForm2* help = Form2;
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QTRY_VERIFY(help->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), help);
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QCOMPARE(Form2, help);
        QCOMPARE(Form1->findChildren<TForm2*>().size(), 1);
    }

    // --- the compute command ----------------------------------------------------------------

    void computeWritesResultsThenShowsTheVerdict() {
        // The result fields start filled with letters, so the check can see that compute
        // overwrites them.
        SetFields({"10", "45", "a", "b", "c", "d", "e"});
        QStringList fieldsAtMessage;
        // The handler takes a snapshot of the fields while the verdict box is open. That shows the
        // results are written before the message appears, not after it is closed.
        BoxWatcher boxes(
            [&fieldsAtMessage](QMessageBox* box) {
                fieldsAtMessage = FieldTexts();
                zenovar::test::ClickOk(box);
            },
            Form1);
        Compute();
        // The results are shown with the comma as the decimal separator. Edit3 and Edit4 repeat
        // the two input values, 10 and 45.
        const QStringList results = {"10", "45", "1,44307506361362", "10,2040816326531",
                                     "2,55102040804873"};
        QCOMPARE(FieldTexts().mid(2), results);
        QCOMPARE(fieldsAtMessage.mid(2), results);
        // A result wider than its field shows its beginning.
        for (QLineEdit* result :
             {Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit7})
            QCOMPARE(result->cursorPosition(), 0);
        QCOMPARE(boxes.Texts(), QStringList({"Тело упадет  на Землю"}));
        const SeenBox& box = boxes.seen.first();
        QCOMPARE(box.caption, ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList({"&OK"}));
        QCOMPARE(box.defaultButton, QStringLiteral("&OK"));
        QCOMPARE(box.modality, Qt::ApplicationModal);
        // The box's centre must be within one pixel of the centre it is compared with in both
        // directions.
        QVERIFY(qAbs(box.centreOffset.x()) <= 1 && qAbs(box.centreOffset.y()) <= 1);
        // The focus comes back to where it was.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Button1);
    }

    void computeTwentyAtThirtyFallsBack() {
        Form1->Edit1->setFocus();
        // The values here are entered through the typing filter, and compute is started with
        // Return, rather than set directly and clicked.
        TypeText(Form1->Edit1, QStringLiteral("20"));
        Form1->Edit2->setFocus();
        TypeText(Form1->Edit2, QStringLiteral("30"));
        BoxWatcher boxes;
        Form1->Button1->setFocus();
        QTest::keyClick(Form1->Button1, Qt::Key_Return);
        QCOMPARE(boxes.Texts(), QStringList({"Тело упадет  на Землю"}));
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("20"));
        QCOMPARE(Form1->Edit4->text(), QStringLiteral("30"));
        for (QLineEdit* result : {Form1->Edit5, Form1->Edit6, Form1->Edit7})
            QVERIFY(!result->text().isEmpty());
    }

    void messageBoxClosesWithEveryUsualKey_data() {
        // 0 closes the box with Return, 1 with Escape, and 2 through its close box.
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void messageBoxClosesWithEveryUsualKey() {
        QFETCH(int, how);
        SetFields({"20", "30"});
        BoxWatcher boxes([how](QMessageBox* box) {
            if (how == 0) QTest::keyClick(box, Qt::Key_Return);
            if (how == 1) QTest::keyClick(box, Qt::Key_Escape);
            if (how == 2) box->close();
        });
        Compute();
        QCOMPARE(boxes.seen.size(), 1);
        // With every way of closing, no modal widget is left open afterwards.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void sameQuantityTwiceCannotBeComputed() {
        // Setting the second list to entry 0 matches the first list, so compute refuses and leaves
        // all seven fields as they were.
        PickEntry(Form1->ComboBox2, 0);
        SetFields({"20", "30", "a", "b", "c", "d", "e"});
        BoxWatcher boxes;
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Невозможно вычислить"}));
        QCOMPARE(FieldTexts(), QStringList({"20", "30", "a", "b", "c", "d", "e"}));
    }

    void emptyValueFieldGetsTheFocusAndAMessage_data() {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("focused");
        // In the first row the second value "1.5" would be rejected if it were read. Getting only
        // the request for data shows that empty fields are checked before any text is read.
        QTest::newRow("first empty, second bad") << ""
                                                 << "1.5"
                                                 << "Edit1";
        QTest::newRow("second empty") << "20"
                                      << ""
                                      << "Edit2";
    }

    void emptyValueFieldGetsTheFocusAndAMessage() {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, focused);
        SetFields({text1, text2, "a", "b", "c", "d", "e"});
        BoxWatcher boxes(zenovar::test::ClickOk, Form1);
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Введите данные"}));
        // focusBehind records the focus at the moment the box appears, so the empty field has the
        // focus before the message is shown.
        QCOMPARE(boxes.seen.first().focusBehind->objectName(), focused);
        QTRY_COMPARE(FocusName(), focused);
        QCOMPARE(FieldTexts().mid(2), QStringList({"a", "b", "c", "d", "e"}));
    }

    // A list holding typed text has no selection: the compute says so, gives that list the
    // focus with its text selected, and changes nothing else; empty value fields come first.
    void computeWithoutASelectionAsksForOne_data() {
        QTest::addColumn<bool>("typeInFirst");
        QTest::addColumn<bool>("typeInSecond");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("focused");
        const QString choose = QStringLiteral("Выберите величину в списке");
        QTest::newRow("first list") << true << false << "20" << choose << "ComboBox1";
        QTest::newRow("second list") << false << true << "20" << choose << "ComboBox2";
        QTest::newRow("both lists") << true << true << "20" << choose << "ComboBox1";
        QTest::newRow("a bad text is not read") << true << false << "1.5" << choose << "ComboBox1";
        QTest::newRow("empty field first") << true << false << ""
                                           << "Введите данные"
                                           << "Edit1";
    }

    void computeWithoutASelectionAsksForOne() {
        QFETCH(bool, typeInFirst);
        QFETCH(bool, typeInSecond);
        QFETCH(QString, text1);
        QFETCH(QString, box);
        QFETCH(QString, focused);
        // The first compute fills the result fields with an earlier problem's answers. Its watcher
        // is scoped to that block, and the later check proves those answers survive the refused
        // compute.
        SetFields({"20", "30"});
        {
            BoxWatcher verdict;
            Compute();  // results of an earlier problem on view
        }
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        const QStringList earlier = FieldTexts().mid(2);
        QCOMPARE(earlier.first(), QStringLiteral("20"));
        // The typed word is typed over the whole selected text of each list chosen by the row,
        // which leaves that list with no selection.
        for (auto [list, typed] : {std::pair{Form1->ComboBox1, typeInFirst},
                                   std::pair{Form1->ComboBox2, typeInSecond}}) {
            if (!typed) continue;
            list->setFocus();
            list->lineEdit()->selectAll();
            TypeText(list, QStringLiteral("скорость"));
            QCOMPARE(list->ItemIndex(), -1);
        }
        // Only the two value fields are reset. The earlier results stay in the last five fields
        // for the final comparison.
        SetFields({text1, "30"});
        Form1->Button2->setFocus();

        BoxWatcher boxes(zenovar::test::ClickOk, Form1);
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({box}));
        QCOMPARE(boxes.seen.first().focusBehind->objectName(), focused);
        QTRY_COMPARE(FocusName(), focused);
        QCOMPARE(FieldTexts(), QStringList({text1, "30"}) + earlier);
        // When the focus lands in a list, its typed text is selected, and the list still has no
        // entry picked.
        if (auto* list = qobject_cast<TComboBox*>(QApplication::focusWidget())) {
            QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("скорость"));
            QCOMPARE(list->ItemIndex(), -1);  // the typed text stays until an entry is picked
        }
    }

    // --- failures reach the error box and the program goes on -------------------------------

    void rejectedTextShowsTheErrorBoxAndChangesNothing() {
        // With the comma separator, "1.5" is not a number. The reader's message goes to a critical
        // error box with OK and Abort, and the fields stay unchanged.
        SetFields({"20", "1.5", "a", "b", "c", "d", "e"});
        BoxWatcher boxes;
        Compute();
        QCOMPARE(boxes.seen.size(), 1);
        const SeenBox& box = boxes.seen.first();
        QCOMPARE(box.text, QStringLiteral("\"1.5\" is an invalid float.") + kErrorBoxTail);
        QCOMPARE(box.caption, ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList({"&OK", "Abort"}));
        QCOMPARE(box.defaultButton, QStringLiteral("&OK"));
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(FieldTexts(), QStringList({"20", "1.5", "a", "b", "c", "d", "e"}));

        // The event loop goes on: the window still computes.
        Form1->Edit2->SetText(QStringLiteral("30"));
        // The same watcher is reused, so its record is cleared before the second compute.
        boxes.seen.clear();
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Тело упадет  на Землю"}));
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("20"));
    }

    // A long invalid paste: the box quotes its beginning, wraps its text and stays on the screen.
    void longInvalidPasteShowsItsBeginningInABoxOnTheScreen() {
        // The field receives 100000 sevens followed by an 'x'. The box quotes the first 39
        // characters followed by an ellipsis, stays within the screen, and the field still holds
        // all 100001 characters.
        QGuiApplication::clipboard()->setText(QString(100000, u'7') + u'x');
        Form1->Edit1->setFocus();
        QTest::keyClick(Form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
        Form1->Edit2->SetText(QStringLiteral("30"));
        BoxWatcher boxes;
        Compute();
        const QString quoted = "\"" + QString(39, u'7') + "…\"";
        QCOMPARE(boxes.Texts(), QStringList({quoted + " is an invalid float." + kErrorBoxTail}));
        QVERIFY(boxes.seen.first().screenArea.contains(boxes.seen.first().frame));
        QCOMPARE(Form1->Edit1->text().size(), 100001);
    }

    void pastedTextIsReadExactlyAsShown() {
        // With a blank as thousands separator a leading blank makes the text no number, while
        // the reader itself drops surrounding tabs: a trimmed read would compute in both cases.
        QGuiApplication::clipboard()->setText(QStringLiteral(" 20"));
        Form1->Edit1->setFocus();
        QTest::keyClick(Form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
        Form1->Edit2->SetText(QStringLiteral("30"));
        BoxWatcher boxes;
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"\" 20\" is an invalid float." + kErrorBoxTail}));

        // Tabs around the number are dropped by the reader itself, so this text computes and 20
        // appears in Edit3.
        Form1->Edit1->SetText(QStringLiteral("\t20\t"));
        boxes.seen.clear();
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Тело упадет  на Землю"}));
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("20"));
    }

    void typedSecondCommaIsRejectedWhenRead() {
        Form1->Edit1->setFocus();
        // The filter lets a second comma through, but the reader rejects "1,2,3" when compute
        // reads it.
        TypeText(Form1->Edit1, QStringLiteral("1,2,3"));
        Form1->Edit2->SetText(QStringLiteral("30"));
        BoxWatcher boxes;
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"\"1,2,3\" is an invalid float." + kErrorBoxTail}));
    }

    void arithmeticFaultShowsTheErrorBox_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void arithmeticFaultShowsTheErrorBox() {
        QFETCH(int, how);
        PickEntry(Form1->ComboBox1, 1);  // throw angle
        PickEntry(Form1->ComboBox2, 2);  // flight time
        // With the first list on entry 1 and the second on entry 2, the 0 in Edit1 leads to the
        // division by zero. The fields stay unchanged, whichever way the box is closed.
        SetFields({"0", "5", "a", "b", "c", "d", "e"});
        BoxWatcher boxes([how](QMessageBox* box) {
            if (how == 0) zenovar::test::ClickOk(box);
            if (how == 1) QTest::keyClick(box, Qt::Key_Escape);
            if (how == 2) box->close();
        });
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Division by zero." + kErrorBoxTail}));
        QCOMPARE(FieldTexts(), QStringList({"0", "5", "a", "b", "c", "d", "e"}));
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    void failureAfterResultsKeepsWhatTheHandlerAlreadyWrote() {
        // A pasted NaN speed passes the formulas and fails only in the verdict.
        SetFields({"Nan", "30", "a", "b", "c", "d", "e"});
        QStringList fieldsAtBox;
        BoxWatcher boxes([&fieldsAtBox](QMessageBox* box) {
            fieldsAtBox = FieldTexts();
            zenovar::test::ClickOk(box);
        });
        Compute();
        QCOMPARE(boxes.Texts(), QStringList({"Invalid floating point operation." + kErrorBoxTail}));
        // The three results computed before the failure stay written as "Nan", and the snapshot
        // taken while the box was open matches the final fields.
        QCOMPARE(FieldTexts().mid(2), QStringList({"Nan", "30", "Nan", "Nan", "Nan"}));
        QCOMPARE(fieldsAtBox, FieldTexts());
    }

    void failureFromAKeyGoesToTheErrorBoxToo() {
        SetFields({"x", "30"});
        BoxWatcher boxes;
        Form1->Button1->setFocus();
        // A compute started by Return on the button reaches the same error box as a mouse click.
        QTest::keyClick(Form1->Button1, Qt::Key_Return);
        QCOMPARE(boxes.Texts(), QStringList({"\"x\" is an invalid float." + kErrorBoxTail}));
    }

    // A value field runs its key handler through the same failure wrapper as the buttons' clicks:
    // the failure is shown, that one character is dropped, and nothing of it reaches the toolkit.
    // The window's own filter cannot fail; this handler fails on '5'.
    void failureInAKeyHandlerStopsAtTheFieldsEdge() {
        TEdit* edit = Form1->Edit1;
        // The handler throws only for '5'; other characters pass through unchanged.
        edit->OnKeyPress = [](char& key) {
            if (key == '5') throw EConvertError("\"5\" is an invalid float");
        };
        edit->setFocus();
        BoxWatcher boxes;
        // A raw key press is sent. sendEvent returning true shows that the field handled the
        // failing key itself and did not pass it on.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QVERIFY(QApplication::sendEvent(edit, &press));  // the field handled the key
        QCOMPARE(boxes.Texts(), QStringList({"\"5\" is an invalid float." + kErrorBoxTail}));
        QCOMPARE(edit->text(), QString());

        // Typing "456" drops only the '5' and gives "46". The committed "758" adds "78", making
        // "4678". Three boxes follow: one for the raw press, one for the typed '5' and one for the
        // committed '5'.
        TypeText(edit, QStringLiteral("456"));
        QCOMPARE(edit->text(), QStringLiteral("46"));
        // A text committed by an input method keeps the characters around the failing one.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("758"));
        QApplication::sendEvent(edit, &commit);
        QCOMPARE(edit->text(), QStringLiteral("4678"));
        QCOMPARE(boxes.seen.size(), 3);
    }

    // --- locale ---------------------------------------------------------------------------

    void localeChangeReadsTheSeparatorsAgain() {
        // expected starts with '#' in both places and is filled by ReadLocaleSeparators. The
        // global is set to 'x' and 'y', so after a LocaleChange event only a fresh read can make
        // the two match.
        TFormatSettings expected{'#', '#'};
        ReadLocaleSeparators(expected);
        DefaultFormatSettings = {'x', 'y'};
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(Form1, &change);
        QCOMPARE(DefaultFormatSettings.DecimalSeparator, expected.DecimalSeparator);
        QCOMPARE(DefaultFormatSettings.ThousandSeparator, expected.ThousandSeparator);
    }
};

int main(int argc, char** argv) {
    // The application object is built before the test object, so that the event loop and
    // application state exist when qExec runs the slots.
    TApplication application(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
