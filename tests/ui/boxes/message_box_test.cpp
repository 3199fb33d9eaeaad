// SPDX-License-Identifier: MIT
// The message box, the error box and the texts they are made of.

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <stdexcept>

#include "app/application.h"
#include "numtext/exception.h"
#include "support/box_watcher.h"
#include "ui/boxes/application_title.h"
#include "ui/boxes/error_box.h"
#include "ui/boxes/message_box.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;

namespace {

// An object whose event handler fails on every event.
class FailingObject : public QObject {
public:
    // Every event, QEvent::User included, ends in a throw, so the tests below can see what happens
    // to a failure that leaves a handler: the error box they expect, and sendEvent returning
    // false.
    bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

}  // namespace

// Each slot drives the box functions through a BoxWatcher. It records every box shown, with its
// text, caption, buttons, icon, frame and screen area. When given a callback, it hands that
// callback the live QMessageBox to inspect and answer before the box returns.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Only the part after the last slash and before the last dot of the name stays. So "u.v" in a
    // directory changes nothing, "zenovar.test.bin" keeps "zenovar.test", and a bare "calc.x" with
    // no directory still loses its extension.
    void titleIsTheExecutableNameWithoutDirectoryAndExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/zenovar"
                               << "zenovar";
        QTest::newRow("extension") << "/opt/z/zenovar.exe"
                                   << "zenovar";
        QTest::newRow("last dot only") << "/a/b/zenovar.test.bin"
                                       << "zenovar.test";
        QTest::newRow("dot in directory") << "/home/u.v/zenovar"
                                          << "zenovar";
        QTest::newRow("no directory") << "calc.x"
                                      << "calc";
        QTest::newRow("Cyrillic") << "/bin/Зеновар.exe"
                                  << "Зеновар";
    }

    void titleIsTheExecutableNameWithoutDirectoryAndExtension() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromExecutablePath(path), title);
    }

    void runningTitleComesFromThisExecutable() {
        // SetApplicationTitle takes the title from the running executable's path, so here it is
        // this test binary's own name.
        SetApplicationTitle();
        QCOMPARE(ApplicationTitle(), QStringLiteral("message_box_test"));
    }

    // A full stop is added only when the message lacks one, so "Done." is not doubled, and an
    // empty message becomes a lone ".". kErrorBoxTail is whatever the box appends after that first
    // line.
    void errorTextEndsTheMessageWithOneFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("no stop") << "Division by zero"
                                 << "Division by zero.";
        QTest::newRow("has stop") << "Done."
                                  << "Done.";
        QTest::newRow("quoted text") << "\"1.5\" is an invalid float"
                                     << "\"1.5\" is an invalid float.";
        QTest::newRow("empty") << ""
                               << ".";
    }

    void errorTextEndsTheMessageWithOneFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, firstLine);
        QCOMPARE(ErrorBoxText(message), firstLine + zenovar::test::kErrorBoxTail);
    }

    void failureMessageComesFromTheFailure() {
        // The lambda throws its argument and hands the caught std::exception_ptr on, as a real
        // failure reaches FailureMessage. Both exception classes give their own text; a thrown int
        // carries no text and gives "Unknown exception".
        auto messageOf = [](auto thrown) {
            try {
                throw thrown;
            } catch (...) {
                return FailureMessage(std::current_exception());
            }
        };
        QCOMPARE(messageOf(EConvertError("\"ж\" is an invalid float")),
                 QStringLiteral("\"ж\" is an invalid float"));
        QCOMPARE(messageOf(std::runtime_error("disk on fire")), QStringLiteral("disk on fire"));
        QCOMPARE(messageOf(42), QStringLiteral("Unknown exception"));
    }

    // Rows 0 to 3 are passed to Answer as ways of going on. The Abort row relies on its 4 reaching
    // the ClickAbort branch, and it alone expects ErrorBoxAnswer::Abort.
    void errorBoxAnswers_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("abort");
        QTest::newRow("OK") << 0 << false;
        QTest::newRow("Enter") << 1 << false;
        QTest::newRow("Escape") << 2 << false;
        QTest::newRow("close box") << 3 << false;
        QTest::newRow("Abort") << 4 << true;
    }

    void errorBoxAnswers() {
        QFETCH(int, how);
        QFETCH(bool, abort);
        BoxWatcher boxes([how](QMessageBox* box) {
            if (how < zenovar::test::kGoOnWays)
                zenovar::test::Answer(box, static_cast<zenovar::test::GoOn>(how));
            else
                zenovar::test::ClickAbort(box);
        });
        // However the box is closed, exactly one box appears, with the same two buttons and the
        // critical icon.
        const ErrorBoxAnswer answer = ShowErrorBox(QStringLiteral("Floating point overflow"));
        QCOMPARE(answer == ErrorBoxAnswer::Abort, abort);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().buttons, QStringList({"&OK", "Abort"}));
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
    }

    void failureLeavingAnEventHandlerIsShownAndTheLoopGoesOn() {
        BoxWatcher boxes;
        FailingObject object;
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the handler's throw has already been caught and shown in
        // a box when it returns false.
        QCOMPARE(QApplication::sendEvent(&object, &event), false);
        QCOMPARE(boxes.Texts(), QStringList({ErrorBoxText(QStringLiteral("handler failed"))}));

        // The same through the event loop.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // A posted event is delivered only when the loop runs, so QTRY_COMPARE spins the loop
        // until the second box is recorded. Reaching 2 shows the loop went on after the first
        // throw.
        QTRY_COMPARE(boxes.seen.size(), 2);
    }

    // Only a quoted text longer than 40 characters is shortened, to its first 39 and "…".
    void longQuotedTextIsShortenedForTheBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString tail = QStringLiteral("\" is an invalid float");
        const QString pair = QString::fromUcs4(U"\U0001F600");  // one character, two units
        QTest::newRow("short") << "\"1,2,3\" is an invalid float"
                               << "\"1,2,3\" is an invalid float";
        QTest::newRow("no quote") << "Division by zero"
                                  << "Division by zero";
        // With no closing quote there is no quoted text to shorten, so 300 digits pass whole.
        QTest::newRow("one quote only") << "\"" + QString(300, u'7') << "\"" + QString(300, u'7');
        QTest::newRow("40 characters")
            << "\"" + QString(40, u'7') + tail << "\"" + QString(40, u'7') + tail;
        // The limit is inclusive: 40 characters stay, while 41 become 39 plus "…", so the shown
        // text is again 40 characters.
        QTest::newRow("41 characters")
            << "\"" + QString(41, u'7') + tail << "\"" + QString(39, u'7') + "…" + tail;
        QTest::newRow("a megabyte")
            << "\"" + QString(1 << 20, u'7') + tail << "\"" + QString(39, u'7') + "…" + tail;
        // Quote marks inside count as characters of the quoted text: the 50 marks between the
        // opening quote and the tail's quote are cut to 39.
        QTest::newRow("quotes inside")
            << "\"" + QString(50, u'"') + tail << "\"" + QString(39, u'"') + "…" + tail;
        QTest::newRow("empty quote") << "\"\" is an invalid float"
                                     << "\"\" is an invalid float";
        // Characters of two UTF-16 units count once and are never split; lone halves count once.
        QTest::newRow("pairs, 40")
            << "\"" + pair.repeated(40) + tail << "\"" + pair.repeated(40) + tail;
        QTest::newRow("pairs, cut")
            << "\"" + pair.repeated(60) + tail << "\"" + pair.repeated(39) + "…" + tail;
        // Here 38 digits, two pairs and a digit make 41 characters. The cut keeps 39: the 38
        // digits and the first pair whole, never half of the second pair.
        QTest::newRow("pair at the cut") << "\"" + QString(38, u'7') + pair + pair + "7" + tail
                                         << "\"" + QString(38, u'7') + pair + "…" + tail;
        // 0xD800 alone is an unpaired high half; each one counts as a character, so 41 are cut to
        // 39.
        const QString lone(1, QChar(0xD800));
        QTest::newRow("lone halves")
            << "\"" + lone.repeated(41) + tail << "\"" + lone.repeated(39) + "…" + tail;
    }

    void longQuotedTextIsShortenedForTheBox() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ShownMessage(message), shown);
    }

    // However long the message, the error box's text wraps within it (no line cut at its edge)
    // and the box fits on the screen.
    void errorBoxFitsOnTheScreen_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString tail = QStringLiteral("\" is an invalid float");
        // A hundred thousand digits are shortened before the box sees them, so the wrapping check
        // runs on the short text.
        QTest::newRow("long quoted text")
            << "\"" + QString(100000, u'7') + tail << "\"" + QString(39, u'7') + "…" + tail;
        // Wide CJK glyphs make the 39 kept characters much wider in pixels than digits, which
        // tests width and not character count.
        QTest::newRow("long quoted text of wide letters")
            << "\"" + QString(5000, QChar(0x4E2D)) + tail
            << "\"" + QString(39, QChar(0x4E2D)) + "…" + tail;
        // Unquoted text is never shortened: 300 repetitions make 3300 characters that must wrap
        // between words.
        const QString words = QStringLiteral("many words ").repeated(300);
        QTest::newRow("long text of words") << words << words;
    }

    void errorBoxFitsOnTheScreen() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // It stays -1 if no label carries the box's text, and the check below then fails.
        int textWidth = -1;  // of the box's text, wrapped as its label wraps it
        int labelWidth = 0;
        BoxWatcher boxes([&](QMessageBox* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // Only the label showing the box's own text is measured; the icon label and any
                // others are skipped.
                if (label->text() != box->text()) continue;
                labelWidth = label->contentsRect().width();
                // A rect of the label's width and 1<<20 high lets word wrap break lines freely.
                // The width returned exceeds labelWidth only if some line cannot be broken to fit.
                textWidth = label->fontMetrics()
                                .boundingRect(QRect(0, 0, labelWidth, 1 << 20), Qt::TextWordWrap,
                                              label->text())
                                .width();
            }
            zenovar::test::ClickOk(box);
        });
        ShowErrorBox(message);
        QCOMPARE(boxes.seen.size(), 1);
        const zenovar::test::SeenBox& box = boxes.seen.first();
        QCOMPARE(box.text, ErrorBoxText(shown));
        QCOMPARE(box.buttons, QStringList({"&OK", "Abort"}));
        QVERIFY2(
            textWidth >= 0 && textWidth <= labelWidth,
            qPrintable(
                QStringLiteral("text %1 wide in a label %2 wide").arg(textWidth).arg(labelWidth)));
        // The whole frame, title bar included, must lie inside the screen's area.
        QVERIFY2(box.screenArea.contains(box.frame), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                                                    .arg(box.frame.x())
                                                                    .arg(box.frame.y())
                                                                    .arg(box.frame.width())
                                                                    .arg(box.frame.height())));
    }

    // A window manager draws the caption in bold beside the window's icon and its minimize,
    // maximize and close buttons, each about as wide as the title bar is high: the box is at
    // least that wide, so the caption is not cut (openbox showed "ze…ar" on a box of 149).
    void boxIsWideEnoughForItsCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("the program's title") << "zenovar"
                                             << "Введите данные";
        QTest::newRow("a long title") << "a-rather-long-program-name"
                                      << "OK";
        QTest::newRow("a title in Cyrillic") << "Зеновар"
                                             << "Невозможно вычислить";
    }

    void boxIsWideEnoughForItsCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QCoreApplication::setApplicationName(caption);
        BoxWatcher boxes;
        ShowMessage(text);
        SetApplicationTitle();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().caption, caption);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // The title bar is taken as the bold font's height plus 8. For example, a height of 17
        // gives 25, so a caption 60 wide needs 60 + 5·25 = 185.
        const int titleBar = metrics.height() + 8;
        // The caption, the icon, three buttons and the spaces between them.
        const int needed = metrics.horizontalAdvance(caption) + 5 * titleBar;
        const int width = boxes.seen.first().frame.width();
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    // The text and the button are laid out inside the box when it shows, also when the box is
    // widened for its caption (once a box came up empty on a loaded machine: widening it dropped
    // the layout's pending request).
    void textAndButtonLaidOutWhenShown_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("as Qt sizes it") << "zenovar"
                                        << "Ключ ответов записан в «варианты — ключ.csv».\n"
                                           "Строк: 30, вычислено: 28, с сообщениями: 2.";
        QTest::newRow("widened for its caption") << "a-rather-long-program-name-for-a-box"
                                                 << "OK";
    }

    void textAndButtonLaidOutWhenShown() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QCoreApplication::setApplicationName(caption);
        SetApplicationTitle();
        QRect label, button, inside;
        BoxWatcher boxes([&](QMessageBox* box) {
            inside = box->rect();
            // qt_msgbox_label is the object name Qt gives the message box's text label. If it is
            // not found, label stays empty and the check below fails.
            if (auto* shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                label = shown->geometry();
            button = box->buttons().value(0)->geometry();
            zenovar::test::ClickOk(box);
        });
        ShowMessage(text);
        // This restores the test binary's name and title, so later slots don't inherit the long
        // caption set above.
        QCoreApplication::setApplicationName(QStringLiteral("message_box_test"));
        SetApplicationTitle();
        QCOMPARE(boxes.seen.size(), 1);
        const auto where = [](const char* what, const QRect& r) {
            return QStringLiteral("%1 at %2,%3 %4x%5")
                .arg(what)
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        // An empty rect means the widget was never laid out; lying within the box's rect() means
        // it was placed inside the box.
        QVERIFY2(!label.isEmpty() && inside.contains(label), qPrintable(where("text", label)));
        QVERIFY2(!button.isEmpty() && inside.contains(button), qPrintable(where("button", button)));
    }

    // A dialog with a close button only. Minimized anyway (openbox offers it on every dialog;
    // minimizing the main window takes the box with it), the box and its owner come back at
    // once, and the box is answered as usual.
    void boxesStayOnTheScreenWhileOpen_data() {
        QTest::addColumn<bool>("errorBox");
        // Which windows the callback minimizes: the box itself, its owner, or both.
        QTest::addColumn<bool>("box");  // minimized
        QTest::addColumn<bool>("owner");
        QTest::newRow("message box minimized") << false << true << false;
        QTest::newRow("error box minimized") << true << true << false;
        QTest::newRow("owner minimized") << false << false << true;
        QTest::newRow("owner minimized with the box") << true << true << true;
    }

    void boxesStayOnTheScreenWhileOpen() {
        QFETCH(bool, errorBox);
        QFETCH(bool, box);
        QFETCH(bool, owner);
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The box's owner is this local widget. It is reset below, before `main` goes out of
        // scope, so later boxes are not tied to a destroyed window.
        SetBoxOwner(&main);
        Qt::WindowFlags flags;
        bool minimized = false;
        bool back = false;
        BoxWatcher boxes([&](QMessageBox* shown) {
            flags = shown->windowFlags();
            if (owner) main.setWindowState(Qt::WindowMinimized);
            if (box) shown->setWindowState(Qt::WindowMinimized);
            // This is recorded right after the minimize request, so `minimized` proves a minimize
            // took effect before anything brought the windows back.
            minimized = main.isMinimized() || shown->isMinimized();
            // qWaitFor returns true only once the owner and the box are both restored and the box
            // is visible again; false if that never happens in time.
            back = QTest::qWaitFor(
                [&] { return !main.isMinimized() && !shown->isMinimized() && shown->isVisible(); });
            zenovar::test::ClickOk(shown);
        });
        if (errorBox) {
            // Closing the error box with OK gives Ignore, the answer for going on.
            QCOMPARE(ShowErrorBox(QStringLiteral("Division by zero")), ErrorBoxAnswer::Ignore);
        } else {
            ShowMessage(QStringLiteral("Введите данные"));
        }
        SetBoxOwner(nullptr);
        QCOMPARE(boxes.seen.size(), 1);
        // Masking keeps only the window type, which must be Dialog, and not a Tool or Window,
        // whatever hint bits are set.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(minimized);
        QVERIFY(back);
        QVERIFY(!main.isMinimized());
    }

    void runHandlerReportsAFailureAtTheHandlersEdge() {
        BoxWatcher boxes;
        bool ran = false;
        // A handler that returns normally runs once and shows no box.
        RunHandler([&ran] { ran = true; });
        QVERIFY(ran);
        QCOMPARE(boxes.seen.size(), 0);
        // A throw from the handler is caught inside RunHandler and turned into one error box; it
        // does not reach the test.
        RunHandler([] { throw EConvertError("\"x\" is an invalid float"); });
        QCOMPARE(boxes.Texts(),
                 QStringList({ErrorBoxText(QStringLiteral("\"x\" is an invalid float"))}));
    }

    void messagesShowTheirTextLiterally() {
        QStringList shown;
        BoxWatcher boxes([&shown](QMessageBox* box) {
            // textFormat is recorded beside the text, so the comparison shows the box was set to
            // plain text and not left to guess rich text from the tags.
            shown << box->text() << QString::number(box->textFormat());
            zenovar::test::ClickOk(box);
        });
        ShowMessage(QStringLiteral("<b>bold</b> & \"quoted\""));
        // The tags, the ampersand and the quotes arrive unchanged, and the format is
        // Qt::PlainText.
        QCOMPARE(shown, QStringList({"<b>bold</b> & \"quoted\"", QString::number(Qt::PlainText)}));
        QCOMPARE(boxes.seen.first().caption, ApplicationTitle());
    }
};

int main(int argc, char** argv) {
    // The application object is made before any box can be built. The title is set once here, so
    // every slot starts with this executable's name as its caption.
    TApplication application(argc, argv);
    SetApplicationTitle();
    MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "message_box_test.moc"
