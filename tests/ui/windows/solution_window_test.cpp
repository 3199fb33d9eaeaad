// SPDX-License-Identifier: MIT
// The "Решение" button and the solution window: enabled after every compute (a solution, or why
// there is none) until the clear command, last in the main window's tab order; the window belongs
// to the main window like the help window, never blocks it, is placed beside it each time it is
// shown (clear of its controls and title bar, as high as its whole text needs where there is
// room), follows each compute, rewrites its text with the significant digits selected, is
// emptied by the clear command, closes with Escape, and copies its text to the clipboard as
// plain text, saying so on its button for a moment.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>

#include "app/application.h"
#include "app/startup.h"
#include "solver/school_form.h"
#include "solver/worked_solution.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "support/program_windows_test.h"
#include "ui/commands/answer_key_command.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/solution_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;

namespace {

const TFormatSettings kComma{',', ' '};

void SetFields(const QStringList& texts) {
    TEdit* fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                       Form1->Edit5, Form1->Edit6, Form1->Edit7};
    for (int i = 0; i < texts.size(); ++i) fields[i]->SetText(texts[i]);
}

QStringList Compute() {
    BoxWatcher boxes;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return boxes.Texts();
}

// The school form of the solution the solver gives for the base pair.
QString Expected(const char* speed, const char* angle, int digits = 3) {
    return QString::fromStdString(SchoolForm(
        Explain(Quantity::InitialSpeed, Quantity::ThrowAngle, speed, angle, kComma), digits));
}

TSolutionWindow* OpenSolution() {
    QTest::mouseClick(Form1->SolutionButton, Qt::LeftButton);
    TSolutionWindow* window = Form1->SolutionWindow;
    if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
}

QStringList TabCycle() {
    Form1->activateWindow();
    if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; })) return {};
    Form1->ComboBox1->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return visited;
        visited << (focus == Form1->SolutionButton             ? QStringLiteral("SolutionButton")
                    : focus == Form1->AnswerKeyCommand->Button ? QStringLiteral("AnswerKeyButton")
                                                               : focus->objectName());
    }
    return visited;
}

}  // namespace

class SolutionWindowTest : public test::ProgramWindowsTest {
    Q_OBJECT

private slots:
    void buttonStartsDisabledAndNoWindowExists() {
        QCOMPARE(Form1->SolutionButton->text(), QStringLiteral("Решение"));
        QVERIFY(!Form1->SolutionButton->isEnabled());
        QVERIFY(!Form1->SolutionWindow);
        QVERIFY(Form1->findChildren<TSolutionWindow*>().isEmpty());
    }

    void tabReachesTheButtonAfterHelpOnlyWhileEnabled() {
        QTRY_COMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        QCOMPARE(TabCycle(), QStringList({"ComboBox2", "Button1", "Edit1", "Edit2", "Button2",
                                          "Button3", "AnswerKeyButton", "ComboBox1"}));
        SetFields({"20", "30"});
        Compute();
        QVERIFY(Form1->SolutionButton->isEnabled());
        // Below the buttons, left to right: «Ключ ответов…», then «Решение».
        QCOMPARE(TabCycle(), QStringList({"ComboBox2", "Button1", "Edit1", "Edit2", "Button2",
                                          "Button3", "AnswerKeyButton", "SolutionButton"}));
        // Enter on the focused button opens the window, as on the other buttons.
        Form1->SolutionButton->setFocus();
        QTest::keyClick(Form1->SolutionButton, Qt::Key_Return);
        QVERIFY(Form1->SolutionWindow && Form1->SolutionWindow->isVisible());
    }

    // Enabled after every compute: where it wrote no results the solution says why.
    void buttonFollowsTheLastCompute_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("beginning");
        QTest::newRow("results") << 0 << 1 << "20"
                                 << "45"
                                 << "Дано:\nv₀ = 20\u00A0м/с\nα = 45°\n";
        QTest::newRow("results, then a failure at the verdict") << 0 << 1 << "Nan"
                                                                << "30"
                                                                << "Дано:\nv₀ = Nan\u00A0м/с\n";
        QTest::newRow("empty field") << 0 << 1 << ""
                                     << "30"
                                     << "Решения нет: первое поле пустое.\n";
        QTest::newRow("not a number") << 0 << 1 << "20"
                                      << "3x"
                                      << "Решения нет: «3x» во втором поле";
        QTest::newRow("arithmetic fault") << 1 << 2 << "0"
                                          << "5"
                                          << "Дано:\nα = 0°\nt = 5\u00A0с\n";
        QTest::newRow("cannot compute") << 2 << 4 << "2"
                                        << "5"
                                        << "Решения нет: время полёта и максимальная высота";
        // The window's own word instead of the command's nothing.
        QTest::newRow("no selection") << 0 << -1 << "20"
                                      << "30"
                                      << "Решения нет: во втором списке не выбрана величина.";
    }

    void buttonFollowsTheLastCompute() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, beginning);
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);

        Form1->ComboBox1->SetItemIndex(first);
        Form1->ComboBox2->SetItemIndex(second);
        SetFields({text1, text2});
        Compute();
        QVERIFY(Form1->SolutionButton->isEnabled());
        QVERIFY(window->CopyButton->isEnabled());
        QCOMPARE(window->Solution(),
                 SolutionText(QuantityAt(first), QuantityAt(second), text1.toStdString(),
                              text2.toStdString(), kComma));
        QVERIFY2(window->Solution().startsWith(beginning), qPrintable(window->Solution()));
        if (second < 0) {
            QVERIFY(window->Solution().endsWith(
                QStringLiteral("Итог в программе: сообщение «Выберите величину в списке».\n")));
        }
        QVERIFY(window->isVisible());  // the window stays where it is
    }

    // The digits selector: 3 at first, 2 to 15; a change rewrites the text from the same
    // solution, and later computes keep the digits chosen.
    void digitsRewriteTheText() {
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        QCOMPARE(window->Digits->value(), 3);
        QCOMPARE(window->Digits->minimum(), 2);
        QCOMPARE(window->Digits->maximum(), 15);
        QCOMPARE(window->Solution(), Expected("20", "30", 3));
        QVERIFY(window->Solution().contains(QStringLiteral("h ≈ 5,10\u00A0м\n")));

        window->Digits->setValue(15);
        QCOMPARE(window->Solution(), Expected("20", "30", 15));
        QVERIFY(window->Solution().contains(QStringLiteral("h = 5,10204081606203\u00A0м\n")));
        window->Digits->setFocus();
        QTest::keyClick(window->Digits, Qt::Key_Down);
        QCOMPARE(window->Digits->value(), 14);
        QCOMPARE(window->Solution(), Expected("20", "30", 14));

        window->Digits->setValue(2);
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        SetFields({"20", "45"});
        Compute();
        QCOMPARE(window->Solution(), Expected("20", "45", 2));
        // With nothing to show the selector changes nothing.
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        window->Digits->setValue(5);
        QVERIFY(window->Solution().isEmpty());
        window->Digits->setValue(3);
    }

    void windowShowsTheSolutionAndFollowsEachCompute() {
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Решение"));
        QCOMPARE(window->Solution(), Expected("20", "30"));
        QVERIFY(window->Solution().startsWith(QStringLiteral("Дано:\nv₀ = 20\u00A0м/с\n")));
        // Read-only text the user can select with the mouse and the keyboard; a selection copies
        // as the solution's plain text.
        QVERIFY(window->Text->isReadOnly());
        QVERIFY(window->Text->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(window->Text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        window->Text->setFocus();
        window->Text->selectAll();
        QTest::keyClick(window->Text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text() + u'\n', window->Solution());
        QCOMPARE(window->Text->accessibleDescription(), window->Solution());

        // The main window stays usable with the solution open, and the next compute shows up.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        Form1->Edit2->setFocus();
        QTest::keyClick(Form1->Edit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form1->Edit2, QStringLiteral("45"));
        QCOMPARE(Compute(), QStringList({"Тело упадет  на Землю"}));
        QCOMPARE(window->Solution(), Expected("20", "45"));

        // The clear command empties it; the window stays open.
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QVERIFY(window->Solution().isEmpty());
        QVERIFY(!window->Text->placeholderText().isEmpty());
        QVERIFY(!window->CopyButton->isEnabled());
        QVERIFY(!Form1->SolutionButton->isEnabled());
        QVERIFY(window->isVisible());
    }

    void windowBelongsToTheMainWindowLikeTheHelpWindow() {
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), Form1);
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowType(), Qt::Window);
        QCOMPARE(window->windowHandle()->transientParent(), Form1->windowHandle());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // The help window is owned the same way.
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(Form2->windowHandle()->transientParent(),
                 window->windowHandle()->transientParent());

        // The button again brings the same window to the front; no second one opens.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QCOMPARE(OpenSolution(), window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QCOMPARE(Form1->findChildren<TSolutionWindow*>().size(), 1);
    }

    // Minimizing the main window minimizes the whole program, the open solution window and the
    // help window with it; restoring it brings them back.
    void minimizedAndRestoredWithTheMainWindow() {
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));

        Form1->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        QTRY_VERIFY(Form2->isMinimized());
        QVERIFY(window->isVisible());

        Form1->showNormal();
        QTRY_VERIFY(!window->isMinimized());
        QTRY_VERIFY(!Form2->isMinimized());
        QVERIFY(window->isVisible());
    }

    void closingHidesItAndDoesNotEndTheProgram_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }

    void closingHidesItAndDoesNotEndTheProgram() {
        QFETCH(bool, escape);
        SetFields({"20", "30"});
        Compute();
        QPointer<TSolutionWindow> window = OpenSolution();
        QVERIFY(window);
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        if (escape) {
            window->Text->setFocus();  // Escape from the text, where the focus usually is
            QTest::keyClick(window->Text, Qt::Key_Escape);
        } else {
            QVERIFY(window->close());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(window, "the solution window was deleted when closed");
        QVERIFY(!window->isVisible());
        QCOMPARE(lastClosed.count(), 0);
        QVERIFY(Form1->isVisible());

        QCOMPARE(OpenSolution(), window.data());
        QCOMPARE(window->Solution(), Expected("20", "30"));
    }

    // Each time it is shown, beside the main window as that is now: its frame wholly on the
    // screen, clear of the main window, at the size the user last gave it where there is room
    // for that, narrower where not.
    void placedBesideTheMainWindowEachTimeItIsShown() {
        SetFields({"20", "30"});
        Compute();
        const QRect screen = Form1->screen()->availableGeometry();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        // The main window at its stored place leaves less than the window's width on its right.
        QVERIFY(screen.right() - Form1->frameGeometry().right() < 620);
        QVERIFY(screen.contains(window->frameGeometry()));
        QVERIFY(!window->frameGeometry().intersects(Form1->frameGeometry()));
        QCOMPARE(window->frameGeometry().left(), Form1->frameGeometry().right() + 9);
        QCOMPARE(window->frameGeometry().top(), Form1->frameGeometry().top());
        QVERIFY(window->width() < 620);
        QCOMPARE(window->height(), 460);

        // Moved by the user, closed; the main window moved: shown again beside it, at full size.
        window->move(120, 90);
        window->close();
        Form1->move(0, 0);
        QVERIFY(OpenSolution());
        QCOMPARE(window->frameGeometry().topLeft(),
                 QPoint(Form1->frameGeometry().right() + 9, Form1->frameGeometry().top()));
        QCOMPARE(window->size(), QSize(620, 460));

        // The size the user gives it is kept; pressing the button while it is open only brings
        // it to the front.
        window->resize(500, 300);
        window->move(700, 500);
        window->close();
        QVERIFY(OpenSolution());
        QCOMPARE(window->width(), 500);
        QVERIFY(window->height() >= 300);
        QCOMPARE(window->Text->verticalScrollBar()->maximum(), 0);  // made higher to show it all
        window->move(700, 500);
        QCOMPARE(OpenSolution(), window);
        QCOMPARE(window->pos(), QPoint(700, 500));
    }

    // The two-angle solution from the speed and the range is long: the window is made higher,
    // downwards, to show all of it, as far as the screen below it allows.
    void madeHighEnoughForTheWholeSolution() {
        Form1->ComboBox2->SetItemIndex(static_cast<int>(Quantity::FlightRange));
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        const QRect screen = Form1->screen()->availableGeometry();
        QVERIFY(screen.contains(window->frameGeometry()));
        QCOMPARE(window->frameGeometry().top(), Form1->frameGeometry().top());
        QVERIFY(window->height() > 460);
        if (window->frameGeometry().bottom() < screen.bottom())
            QCOMPARE(window->Text->verticalScrollBar()->maximum(), 0);
        QVERIFY(window->Solution().count(QStringLiteral("α")) > 4);  // both angles are there
    }

    // The main window maximized: the solution window goes over it, clear of its controls and of
    // its title bar, where the window manager puts its buttons.
    void overTheMaximizedMainWindowClearOfItsControls() {
        Form1->showMaximized();
        QTRY_VERIFY(Form1->isMaximized());
        QTRY_COMPARE(Form1->frameGeometry(), Form1->screen()->availableGeometry());
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        const QRect frame = window->frameGeometry();
        QVERIFY(Form1->screen()->availableGeometry().contains(frame));
        QVERIFY(frame.top() >= Form1->mapToGlobal(QPoint(0, 0)).y());  // below the title bar
        for (QWidget* control : Form1->ClientArea->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QComboBox*>(control) &&
                !qobject_cast<QLineEdit*>(control))
                continue;
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(!frame.intersects(onScreen), qPrintable(control->objectName()));
        }
    }

    // Tab runs as the window is seen: the text, then the digits, then «Копировать».
    void tabRunsFromTheTextToTheDigitsToCopy() {
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        window->Text->setFocus();
        QCOMPARE(QApplication::focusWidget(), window->Text);
        QTest::keyClick(window->Text, Qt::Key_Tab);  // read-only: Tab leaves it
        QWidget* const digits = QApplication::focusWidget();
        QVERIFY(digits == window->Digits || window->Digits->isAncestorOf(digits));
        QTest::keyClick(digits, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->CopyButton);
        QTest::keyClick(window->CopyButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Text);
    }

    // The formulas are typeset (each piece an object the typesetter draws), and a line wraps
    // only between pieces and words: at the narrowest width no line starts with a unit or with
    // a sign that belongs to the formula before it.
    void formulasAreTypesetAndWrapOnlyBetweenPieces() {
        SetFields({"8000", "45"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        window->resize(TSolutionWindow::kSmallest);
        QCoreApplication::processEvents();
        QTextDocument* document = window->Text->document();
        const QString text = document->toRawText();  // no-break spaces as they are
        QVERIFY(text.count(QChar::ObjectReplacementCharacter) > 20);
        // What is left as text has no digit parted from a unit by a breakable blank.
        const QRegularExpressionMatch parted =
            QRegularExpression(QStringLiteral(".{0,20}\\d (м|с|км).{0,20}")).match(text);
        QVERIFY2(!parted.hasMatch(), qPrintable(parted.captured()));
        int lines = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i, ++lines) {
                const QTextLine line = layout->lineAt(i);
                const QString start = block.text().mid(line.textStart(), 2);
                QVERIFY2(
                    !start.startsWith(u':') && !start.startsWith(u',') && !start.startsWith(u')'),
                    qPrintable(block.text()));
            }
        }
        QVERIFY(lines > document->blockCount());  // some lines did wrap
    }

    void copyPutsThePlainTextOnTheClipboard() {
        SetFields({"20000", "45"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        QCOMPARE(window->CopyButton->text(), QStringLiteral("Копировать"));
        QVERIFY(window->CopyButton->isEnabled());
        window->Text->selectAll();  // a selection does not narrow what is copied
        QTextCursor cursor = window->Text->textCursor();
        cursor.setPosition(3);
        window->Text->setTextCursor(cursor);
        QTest::mouseClick(window->CopyButton, Qt::LeftButton);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), Expected("20000", "45"));
        QVERIFY(!copied->hasHtml());
        QVERIFY(copied->text().contains(QStringLiteral("Тело покинет пределы Солнечной системы")));
        // The button says so for a moment, keeping its size, then reads as before.
        const QSize buttonSize = window->CopyButton->size();
        QCOMPARE(window->CopyButton->text(), QStringLiteral("Скопировано"));
        QCOMPARE(window->CopyButton->accessibleName(), QString());  // screen readers take the text
        QCoreApplication::processEvents();
        QCOMPARE(window->CopyButton->size(), buttonSize);
        QTRY_COMPARE_WITH_TIMEOUT(window->CopyButton->text(), QStringLiteral("Копировать"),
                                  TSolutionWindow::kCopiedShownFor.count() * 3);

        // Nothing to copy after the clear command: the clipboard keeps what it had, and the
        // button says nothing was copied, also when the clear command came while it said so.
        QTest::mouseClick(window->CopyButton, Qt::LeftButton);
        QCOMPARE(window->CopyButton->text(), QStringLiteral("Скопировано"));
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QCOMPARE(window->CopyButton->text(), QStringLiteral("Копировать"));
        QVERIFY(!window->CopyButton->isEnabled());
        window->CopyClick();
        QCOMPARE(QGuiApplication::clipboard()->text(), Expected("20000", "45"));
        QCOMPARE(window->CopyButton->text(), QStringLiteral("Копировать"));
    }

    void openedBeforeAComputeWaitsForOne() {
        // Opened with a solution, emptied by the clear command, then shown again: it is empty,
        // and a compute fills it.
        SetFields({"20", "30"});
        Compute();
        TSolutionWindow* window = OpenSolution();
        QVERIFY(window);
        window->close();
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QVERIFY(window->Solution().isEmpty());
        SetFields({"20", "30"});
        Compute();
        QCOMPARE(window->Solution(), Expected("20", "30"));
        QVERIFY(!window->isVisible());  // a compute does not show a closed window
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    SolutionWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "solution_window_test.moc"
