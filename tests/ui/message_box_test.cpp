// The message box, the error box and the texts they are made of.

#include <QTest>

#include <stdexcept>

#include "app/application.h"
#include "box_watcher.h"
#include "numtext/exception.h"
#include "ui/application_title.h"
#include "ui/error_box.h"
#include "ui/message_box.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;

namespace {

// An object whose event handler fails on every event.
class FailingObject : public QObject {
public:
    // Throwing from every event lets the tests below check that a failure leaving a handler is
    // caught: sendEvent still returns, with false, and an error box shows the thrown text.
    bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

}  // namespace

// Each slot ending in _data fills rows that QtTest runs one by one through the slot of the same
// name without that suffix.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Only the last dot starts the extension, so "zenovar.test.bin" keeps "zenovar.test"; a dot
    // inside a directory name such as "u.v" goes away with the directory.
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

    // SetApplicationTitle reads the running executable's path, so for this test binary the title
    // is its file name, "message_box_test".
    void runningTitleComesFromThisExecutable() {
        SetApplicationTitle();
        QCOMPARE(ApplicationTitle(), QStringLiteral("message_box_test"));
    }

    // A stop is added only when the message does not already end in one; an empty message becomes
    // a lone ".".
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
        // The whole error text is the message's line followed by kErrorBoxTail, so only the first
        // line varies between rows.
        QCOMPARE(ErrorBoxText(message), firstLine + zenovar::test::kErrorBoxTail);
    }

    void failureMessageComesFromTheFailure() {
        // The value is thrown and caught again so that FailureMessage gets a std::exception_ptr
        // from std::current_exception, as a catch (...) block would pass it.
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
        // A thrown int carries no message, so the fallback text is expected.
        QCOMPARE(messageOf(42), QStringLiteral("Unknown exception"));
    }

    // Values of how below kGoOnWays are cast to a GoOn way of leaving the box, and each of those
    // rows expects no abort; only clicking Abort gives ErrorBoxAnswer::Abort.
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
        // The watcher's callback answers each box as it appears, and the watcher records what each
        // box showed in seen.
        BoxWatcher boxes([how](QMessageBox* box) {
            if (how < zenovar::test::kGoOnWays)
                zenovar::test::Answer(box, static_cast<zenovar::test::GoOn>(how));
            else
                zenovar::test::ClickAbort(box);
        });
        const ErrorBoxAnswer answer = ShowErrorBox(QStringLiteral("Floating point overflow"));
        QCOMPARE(answer == ErrorBoxAnswer::Abort, abort);
        QCOMPARE(boxes.seen.size(), 1);
        // The box offers exactly these two buttons, OK with its ampersand mnemonic, and shows the
        // Critical icon.
        QCOMPARE(boxes.seen.first().buttons, QStringList({"&OK", "Abort"}));
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
    }

    void failureLeavingAnEventHandlerIsShownAndTheLoopGoesOn() {
        BoxWatcher boxes;
        FailingObject object;
        QEvent event(QEvent::User);
        QCOMPARE(QApplication::sendEvent(&object, &event), false);
        QCOMPARE(boxes.Texts(), QStringList({ErrorBoxText(QStringLiteral("handler failed"))}));

        // The same through the event loop.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // A posted event is delivered only once the event loop runs, so QTRY_COMPARE keeps
        // processing events until a second box has been seen.
        QTRY_COMPARE(boxes.seen.size(), 2);
    }

    void runHandlerReportsAFailureAtTheHandlersEdge() {
        BoxWatcher boxes;
        bool ran = false;
        // A handler that returns normally runs once and shows no box.
        RunHandler([&ran] { ran = true; });
        QVERIFY(ran);
        QCOMPARE(boxes.seen.size(), 0);
        // The failing handler's message becomes the error box text, and RunHandler returns instead
        // of passing the exception on.
        RunHandler([] { throw EConvertError("\"x\" is an invalid float"); });
        QCOMPARE(boxes.Texts(),
                 QStringList({ErrorBoxText(QStringLiteral("\"x\" is an invalid float"))}));
    }

    void messagesShowTheirTextLiterally() {
        QStringList shown;
        BoxWatcher boxes([&shown](QMessageBox* box) {
            // Text and format are recorded while the box is open, so the check below sees the
            // markup, ampersand and quotes kept as given, with Qt::PlainText.
            shown << box->text() << QString::number(box->textFormat());
            zenovar::test::ClickOk(box);
        });
        ShowMessage(QStringLiteral("<b>bold</b> & \"quoted\""));
        QCOMPARE(shown, QStringList({"<b>bold</b> & \"quoted\"", QString::number(Qt::PlainText)}));
        QCOMPARE(boxes.seen.first().caption, ApplicationTitle());
    }
};

int main(int argc, char** argv) {
    // The application object is built before qExec runs any test, and the title is set once here,
    // so the slots that compare against ApplicationTitle see this executable's name.
    TApplication application(argc, argv);
    SetApplicationTitle();
    MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "message_box_test.moc"
