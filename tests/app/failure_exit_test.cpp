// SPDX-License-Identifier: MIT
// How the program ends after a failure: the whole program runs in a child process.

#include <QProcess>
#include <QTest>

// Each data row runs the failure probe as a child process with one mode. The row passes only if
// the child's whole standard output and its exit code match.
class FailureExitTest : public QObject {
    Q_OBJECT

private slots:
    void endsAsChosen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("output");
        // Expected lines have the form the probe prints: "box: ", the box's title, a bar, then the
        // first line of the box's text.
        const QString box = QStringLiteral("box: failure_probe|\"bad\" is an invalid float.");
        const QString startUpBox = QStringLiteral("box: failure_probe|start-up failed.");
        QTest::newRow("OK goes on until the window closes")
            << QStringList{"ignore"} << 0 << QStringList({box, "returned 0"});
        // The toolkit options follow the mode, and the expected output is the same as plain
        // "ignore", so an unknown platform must not stop the program.
        QTest::newRow("toolkit options on the command line are ignored")
            << QStringList{"ignore", "-platform", "no-such-platform", "-style", "none"} << 0
            << QStringList({box, "returned 0"});
        // There is no "returned" line because Abort ends the process before RunProgram returns.
        QTest::newRow("Abort ends at once") << QStringList{"abort"} << 0 << QStringList({box});
        // No "survived the second failure" line and no second box line are expected: the failure
        // raised inside the box handler ends the process there.
        QTest::newRow("second failure ends at once without a box")
            << QStringList{"second"} << 0 << QStringList({box, "second failure"});
        // After OK on a start-up failure, RunProgram returns 217, which the probe prints and exits
        // with.
        QTest::newRow("start-up failure, OK")
            << QStringList{"startup-ok"} << 217 << QStringList({startUpBox, "returned 217"});
        QTest::newRow("start-up failure, Abort")
            << QStringList{"startup-abort"} << 0 << QStringList({startUpBox});
    }

    void endsAsChosen() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, output);
        QProcess probe;
        // The child's standard error goes straight to the test's, so only standard output is
        // captured and compared.
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(ZENOVAR_FAILURE_PROBE), arguments);
        // The child gets up to 120 seconds; if it has not finished by then, the row fails.
        QVERIFY(probe.waitForFinished(120000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        const QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, output);
        QCOMPARE(probe.exitCode(), exitCode);
    }
};

// The test itself shows no window; the GUI runs only in the child process.
QTEST_GUILESS_MAIN(FailureExitTest)
#include "failure_exit_test.moc"
