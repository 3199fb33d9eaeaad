// SPDX-License-Identifier: MIT
// The window program computes in its own floating-point environment: started after the x87
// precision was left at 53 bits, the invalid operation unmasked or rounding downwards, it shows
// what it shows when started plainly, and a failure is its error box, never a signal. The whole
// program runs in a child process (float_environment_probe).

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class FloatEnvironmentTest : public QObject {
    Q_OBJECT

    static QStringList Probe(const QString& spoil, const QString& compute) {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(ZENOVAR_FLOAT_ENVIRONMENT_PROBE), {spoil, compute});
        if (!probe.waitForFinished(120000)) return {QStringLiteral("did not finish")};
        QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (probe.exitStatus() != QProcess::NormalExit) lines << QStringLiteral("crashed");
        return lines;
    }

private slots:
    void showsWhatAPlainStartShows_data() {
        QTest::addColumn<QString>("spoil");
        for (const char* spoil : {"precision53", "trap-invalid", "round-down"})
            QTest::newRow(spoil) << QString::fromLatin1(spoil);
    }

    void showsWhatAPlainStartShows() {
        QFETCH(QString, spoil);
        const QStringList range = Probe(QStringLiteral("plain"), QStringLiteral("speed-angle"));
        QCOMPARE(range.size(), 3);
        QCOMPARE(range[0], QStringLiteral("box: Тело упадет  на Землю"));
        // 64-bit precision: with 53 bits the range would be 9,16256983056359E-10. The separator
        // is the locale's.
        QVERIFY2(QRegularExpression(QStringLiteral("^range: 9[.,]16257536220733E-10$"))
                     .match(range[1])
                     .hasMatch(),
                 qPrintable(range[1]));
        QCOMPARE(range[2], QStringLiteral("returned 0"));
        QCOMPARE(Probe(spoil, QStringLiteral("speed-angle")), range);

        const QStringList invalid = {QStringLiteral("box: Invalid floating point operation."),
                                     QStringLiteral("range: "), QStringLiteral("returned 0")};
        QCOMPARE(Probe(QStringLiteral("plain"), QStringLiteral("speed-range")), invalid);
        QCOMPARE(Probe(spoil, QStringLiteral("speed-range")), invalid);
    }
};

QTEST_GUILESS_MAIN(FloatEnvironmentTest)
#include "float_environment_test.moc"
