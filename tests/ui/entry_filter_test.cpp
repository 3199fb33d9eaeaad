// SPDX-License-Identifier: MIT
// The byte-level filter of the value fields.

#include <QTest>

#include "view/entry_filter.h"

using namespace zenovar;

// Each row gives a typed byte and the locale's decimal separator, with the byte FilterEntryKey
// must return; '\0' means the key is dropped.
class EntryFilterTest : public QObject {
    Q_OBJECT

private slots:
    void filter_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<char>("separator");
        QTest::addColumn<char>("result");
        // Ten rows, one for each digit, which passes unchanged.
        for (char digit = '0'; digit <= '9'; ++digit)
            QTest::addRow("digit %c", digit) << digit << ',' << digit;
        QTest::newRow("backspace") << '\b' << ',' << '\b';
        QTest::newRow("comma, comma locale") << ',' << ',' << ',';
        // Comma and point are both taken as the decimal key and replaced by the locale's
        // separator, so '.' typed under a comma locale gives ','.
        QTest::newRow("point, comma locale") << '.' << ',' << ',';
        QTest::newRow("comma, point locale") << ',' << '.' << '.';
        QTest::newRow("point, point locale") << '.' << '.' << '.';
        // The returned byte is the separator given, even one that is neither comma nor point.
        QTest::newRow("comma, other separator") << ',' << '\'' << '\'';
        // Signs and exponent letters are dropped like any other byte outside the accepted set.
        QTest::newRow("minus") << '-' << ',' << '\0';
        QTest::newRow("plus") << '+' << ',' << '\0';
        QTest::newRow("e") << 'e' << ',' << '\0';
        QTest::newRow("E") << 'E' << ',' << '\0';
        QTest::newRow("blank") << ' ' << ',' << '\0';
        QTest::newRow("non-ASCII marker") << '?' << ',' << '\0';
        QTest::newRow("Enter") << '\r' << ',' << '\0';
        QTest::newRow("Escape") << '\x1b' << ',' << '\0';
        QTest::newRow("Ctrl+C") << '\x03' << ',' << '\0';
        QTest::newRow("Ctrl+V") << '\x16' << ',' << '\0';
        QTest::newRow("Ctrl+Backspace") << '\x7f' << ',' << '\0';
        QTest::newRow("tab") << '\t' << ',' << '\0';
        // '/' and ':' lie just below and just above the ASCII digits, so these two rows check both
        // ends of the digit range.
        QTest::newRow("slash (before '0')") << '/' << ',' << '\0';
        QTest::newRow("colon (after '9')") << ':' << ',' << '\0';
        // A byte above 0x7F, which is negative where char is signed, must be dropped as well.
        QTest::newRow("high byte") << '\xd0' << ',' << '\0';
    }

    void filter() {
        QFETCH(char, key);
        QFETCH(char, separator);
        QFETCH(char, result);
        QCOMPARE(FilterEntryKey(key, separator), result);
    }
};

// No application object is created, because the filter works on bytes alone.
QTEST_APPLESS_MAIN(EntryFilterTest)
#include "entry_filter_test.moc"
