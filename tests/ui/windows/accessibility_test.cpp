// SPDX-License-Identifier: MIT
// What a screen reader learns of the windows: every control's accessible name and role, the
// pictures' descriptions.

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "app/application.h"
#include "app/startup.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "support/program_windows_test.h"
#include "ui/controls/picture_box.h"
#include "ui/pictures/formula_typesetter.h"
#include "ui/pictures/pictures.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

using namespace zenovar;

// Registers the role enum so it can be a QTest data column.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// May return null when a widget has no accessible interface; callers check or compare against it.
QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = Accessible(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

// A description must hold Russian words, not just symbols; ё and Ё lie outside the а-я and А-Я
// ranges, so they are listed apart.
bool HasCyrillic(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[а-яА-ЯёЁ]")));
}

// The main window's controls by name, and the help window's picture as "Form2.Image1".
QWidget* Control(const QString& name) {
    // The help window's picture is not among the main window's children, so it is reached by this
    // special name.
    if (name == QLatin1String("Form2.Image1")) return Form2->Image1;
    // Other names are looked up among all of Form1's descendants; an unknown name gives null.
    return Form1->findChild<QWidget*>(name);
}

}  // namespace

class AccessibilityTest : public test::ProgramWindowsTest {
    Q_OBJECT

private slots:
    // Each row's tag is the control's object name, which the test uses to find the control.
    void everyControlHasANameAndItsRole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("caption");  // the text of the label that captions it
        const QString value = QStringLiteral("Значение");
        // Qt names an editable list by its text (on X11 and Wayland; a screen reader reads its
        // caption first).
        QTest::newRow("ComboBox1")
            << QStringLiteral("начальной скорости (м/с)") << QAccessible::ComboBox << value;
        QTest::newRow("ComboBox2")
            << QStringLiteral("угла броска (градусы)") << QAccessible::ComboBox << value;
        QTest::newRow("Edit1") << QStringLiteral("Значение начальной скорости (м/с)")
                               << QAccessible::EditableText << QString();
        QTest::newRow("Edit2") << QStringLiteral("Значение угла броска (градусы)")
                               << QAccessible::EditableText << QString();
        // The five result fields, Edit3 to Edit7, are named by their caption label and also have
        // it as their Label relation.
        const QString results[] = {"Начальная скорость V0=", "Угол броска α=", "Время полета t=",
                                   "Дальность полета S=", "Максимальная высота полета h="};
        for (int i = 0; i < 5; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("Edit%1").arg(i + 3)))
                << results[i] << QAccessible::EditableText << results[i];
        }
        QTest::newRow("Button1") << QStringLiteral("Вычислить") << QAccessible::Button << QString();
        QTest::newRow("Button2") << QStringLiteral("Очистить") << QAccessible::Button << QString();
        QTest::newRow("Button3") << QStringLiteral("Справка") << QAccessible::Button << QString();
        QTest::newRow("Image1") << QStringLiteral("Траектория броска") << QAccessible::Graphic
                                << QString();
        QTest::newRow("Image2") << QStringLiteral("Основные формулы") << QAccessible::Graphic
                                << QString();
        QTest::newRow("Form2.Image1")
            << QStringLiteral("Текст справки") << QAccessible::Graphic << QString();
    }

    void everyControlHasANameAndItsRole() {
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, caption);
        // The control is found from the data tag, so the row name must match the object name.
        QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QAccessibleInterface* accessible = Accessible(control);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->role(), role);
        QStringList captions;
        // Collects the names of every label linked to the control; a control must have exactly its
        // one caption or none.
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            captions << label->text(QAccessible::Name);
        QCOMPARE(captions, caption.isEmpty() ? QStringList() : QStringList{caption});
    }

    // A result field reads out what it shows, though it is disabled.
    void resultFieldsReadOutTheirText() {
        Form1->Edit1->SetText(QStringLiteral("20"));
        Form1->Edit2->SetText(QStringLiteral("30"));
        {
            // The compute runs while the watcher lives in this block; it is gone before the field
            // is checked.
            test::BoxWatcher verdict;
            Form1->Button1Click();
        }
        QAccessibleInterface* accessible = Accessible(Form1->Edit5);
        // The accessible value must match what the field shows, though it is disabled.
        QCOMPARE(accessible->text(QAccessible::Value), Form1->Edit5->text());
        QVERIFY(!Form1->Edit5->text().isEmpty());
        QVERIFY(accessible->state().disabled);
    }

    // A value field is named by the phrase its row shows: "Значение" and its list's text.
    void valueFieldNameFollowsItsList() {
        TComboBox* list = Form1->ComboBox1;
        // The entry is chosen through the popup with a mouse click, as a user would, waiting for
        // the popup to open and close.
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        const QRect entry = view->visualRect(view->model()->index(2, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_VERIFY(!view->isVisible());
        // Entry 2 of the first list names the first value field; the second field keeps its own
        // name.
        QCOMPARE(AccessibleName(Form1->Edit1), QStringLiteral("Значение времени полета (сек)"));
        QCOMPARE(AccessibleName(Form1->Edit2), QStringLiteral("Значение угла броска (градусы)"));

        // Typed over, the list names the field by what it shows.
        list->lineEdit()->selectAll();
        // Typed key by key, so the list reacts as it does to real typing.
        for (const QChar letter : QStringLiteral("скорости"))
            QTest::sendKeyEvent(QTest::Click, list->lineEdit(), Qt::Key(letter.toUpper().unicode()),
                                QString(letter), Qt::NoModifier);
        QCOMPARE(AccessibleName(Form1->Edit1), QStringLiteral("Значение скорости"));

        // With nothing in the list the field is named by its place.
        list->lineEdit()->selectAll();
        // Backspace over the whole selection empties the list.
        QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(AccessibleName(Form1->Edit1), QStringLiteral("Значение первой величины"));
        // The second list is emptied directly, to check the second field too.
        Form1->ComboBox2->setEditText(QString());
        QCOMPARE(AccessibleName(Form1->Edit2), QStringLiteral("Значение второй величины"));
    }

    void picturesDescribeWhatTheyShow_data() {
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("Image1") << QStringList{"V0", "α", "t", "h", "S"};
        QTest::newRow("Image2") << QStringList{"S =", "h =", "t =", "sin 2α", "sin²α"};
        // The help picture is a picture of text: its description is that text.
        QTest::newRow("Form2.Image1")
            << QStringList{"Программа \"Зеновар\" предназначена для решения задач",
                           "движение: S = ϑ0² / g · sin 2α; h = ϑ0² / (2g) · sin²α; "
                           "t = 2·ϑ0·sin α / g. Формулы выводятся",
                           "Зная только эти параметры, рассчитать остальные невозможно."};
    }

    void picturesDescribeWhatTheyShow() {
        QFETCH(QStringList, mentions);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // The help window makes its picture when it is first shown.
        if (name.startsWith(QLatin1String("Form2."))) Form1->Button3Click();
        QWidget* picture = Control(name);
        const QString description = Accessible(picture)->text(QAccessible::Description);
        QVERIFY2(HasCyrillic(description), qPrintable(description));
        for (const QString& mention : mentions) {
            // A mention counts only as a whole word, so a single letter such as t does not match
            // inside a longer word.
            const QRegularExpression word(QStringLiteral("(?<!\\w)") +
                                          QRegularExpression::escape(mention) +
                                          QStringLiteral("(?!\\w)"));
            QVERIFY2(description.contains(word), qPrintable(mention + " in " + description));
        }
    }

    // The formulas as the pictures' descriptions give them.
    void formulasReadAsOneLine() {
        // Each throw formula must read as a single line of plain text.
        QCOMPARE(FormulaText(kThrowFormulas[0]), QStringLiteral("S = ϑ0² / g · sin 2α"));
        QCOMPARE(FormulaText(kThrowFormulas[1]), QStringLiteral("h = ϑ0² / (2g) · sin²α"));
        QCOMPARE(FormulaText(kThrowFormulas[2]), QStringLiteral("t = 2·ϑ0·sin α / g"));
    }

    void formulaMarksOutsideDigitsStayVisible() {
        // Per the expected text, a '^' before a letter and a lone '_' stay visible instead of
        // being dropped.
        QCOMPARE(FormulaText({"x = ", "a^n", "b_i", "_"}), QStringLiteral("x = a^n / (bi)_"));
    }
};

int main(int argc, char** argv) {
    // The program's own application object is built before the test runs, so the windows can be
    // created.
    TApplication application(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
