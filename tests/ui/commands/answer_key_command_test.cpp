// SPDX-License-Identifier: MIT
// The «Ключ ответов…» command of the main window: the button beside «Решение», its options asked
// for (the dialog replaced here by its answers; answer_key_dialog_test.cpp tries the dialog), the
// key written where asked with the digits and g asked for, a closing word with the rows computed
// and the rows with messages, and nothing written when the sheet gives no key, the user cancels,
// or the key would replace the sheet; a progress dialog on a long sheet, whose «Отмена» stops it.

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>

#include "app/application.h"
#include "keys/answer_key.h"
#include "support/box_watcher.h"
#include "support/program_windows_test.h"
#include "support/small_files.h"
#include "ui/commands/answer_key_command.h"
#include "ui/commands/answer_key_dialog.h"
#include "ui/commands/variants_command.h"
#include "ui/windows/main_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;
using zenovar::test::ReadFile;
using zenovar::test::WriteFile;

namespace {

// A sheet as a spreadsheet in Russian saves it: a byte-order mark, CRLF, a variant's number,
// digit groups with a no-break space, a blank row and a bad value.
const QByteArray kSheet =
    "\xEF\xBB\xBF№ варианта;Скорость, м/с;Угол, °\r\n"
    "1;20;30\r\n"
    "2;8\xC2\xA0"
    "000;45\r\n"
    ";;\r\n"
    "3;20;3x\r\n";

// The command with its options dialog answered by `request` (none: cancelled); the boxes it
// shows, answered with OK.
QStringList RunCommand(const std::optional<AnswerKeyRequest>& request) {
    TAnswerKeyCommand* command = Form1->AnswerKeyCommand;
    command->AskRequest = [&] { return request; };
    BoxWatcher boxes;
    QTest::mouseClick(command->Button, Qt::LeftButton);
    return boxes.Texts();
}

AnswerKeyRequest Asked(const QString& sheet, const QString& key) {
    AnswerKeyRequest request;
    request.sheet = sheet;
    request.key = key;
    return request;
}

QString KeyFileOf(const QTemporaryDir& dir) { return dir.filePath("варианты — ключ.csv"); }

}  // namespace

class AnswerKeyCommandTest : public test::ProgramWindowsTest {
    Q_OBJECT

private slots:
    void buttonBesideTheSolutionButtonAndAfterItInTheTabOrder() {
        QPushButton* button = Form1->AnswerKeyCommand->Button;
        QCOMPARE(button->text(), QStringLiteral("Ключ ответов…"));
        QVERIFY(button->isVisible() && button->isEnabled());
        QCOMPARE(button->geometry(), QRect(328, 614, 112, 42));
        QVERIFY(!button->geometry().intersects(Form1->SolutionButton->geometry()));
        QVERIFY(Form1->rect().contains(button->geometry()));
        QVERIFY(!button->accessibleDescription().isEmpty());
        // After «Варианты…»; «Решение» is disabled before a compute.
        Form1->VariantsCommand->Button->setFocus();
        QTest::keyClick(Form1->VariantsCommand->Button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    void proposesTheKeyBesideTheSheet() {
        QCOMPARE(ProposedKeyPath("/a/варианты.csv"), QStringLiteral("/a/варианты — ключ.csv"));
        QCOMPARE(ProposedKeyPath("/a/b.c/вставка.txt"),
                 QStringLiteral("/a/b.c/вставка — ключ.txt"));
        QCOMPARE(ProposedKeyPath("/a/лист"), QStringLiteral("/a/лист — ключ.csv"));
        QCOMPARE(ProposedKeyPath("/a/тест.1.csv"), QStringLiteral("/a/тест.1 — ключ.csv"));
    }

    // Keys made in the window: 3 digits unless asked, a byte-order mark, the g asked for.
    void writesTheKeyAskedForAndSaysHowItWent_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QByteArray>("firstRow");
        QTest::newRow("default") << 3 << 0
                                 << QByteArray("1;20;30;20;30;\"2,04\";\"35,3\";\"5,1\";");
        QTest::newRow("15 digits")
            << 15 << 0 << QByteArray("1;20;30;20;30;\"2,04081632647771\";\"35,3479756640601\";");
        QTest::newRow("g = 10") << 3 << 2 << QByteArray("1;20;30;20;30;2;\"34,6\";5;");
    }

    void writesTheKeyAskedForAndSaysHowItWent() {
        QFETCH(int, digits);
        QFETCH(int, gravity);
        QFETCH(QByteArray, firstRow);
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(WriteFile(sheet, kSheet));
        AnswerKeyRequest request = Asked(sheet, KeyFileOf(dir));
        request.digits = digits;
        request.gravity = kGravities[static_cast<std::size_t>(gravity)];
        const QStringList boxes = RunCommand(request);
        QCOMPARE(boxes, QStringList(QStringLiteral("Ключ ответов записан в «варианты — ключ.csv».\n"
                                                   "Строк: 3, вычислено: 2, с сообщениями: 1.")));
        // The key is the core's key of the sheet written to a file, byte for byte.
        keys::KeyOptions options;
        options.digits = digits;
        options.gravity = *request.gravity;
        options.toFile = true;
        const QByteArray key = ReadFile(KeyFileOf(dir));
        QCOMPARE(key, QByteArray::fromStdString(keys::AnswerKeyOf(kSheet.toStdString(), options)));
        QVERIFY(
            key.startsWith("\xEF\xBB\xBF№ варианта;\"Скорость, м/с\";\"Угол, °\";"
                           "\"Начальная скорость, м/с\";"));
        QVERIFY2(key.contains("\r\n" + firstRow), key.constData());
        QCOMPARE(ReadFile(sheet), kSheet);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no file left behind
    }

    // A sheet without a byte-order mark still gets one in its key; the sheet keeps none.
    void aKeyInUtf8StartsWithAByteOrderMark() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        const QByteArray bare = kSheet.mid(3);
        QVERIFY(WriteFile(sheet, bare));
        QCOMPARE(RunCommand(Asked(sheet, KeyFileOf(dir))).size(), 1);
        QVERIFY(ReadFile(KeyFileOf(dir)).startsWith("\xEF\xBB\xBF№ варианта;"));
        QCOMPARE(ReadFile(sheet), bare);
    }

    // The teacher's .ods: its key written as .ods; an .xls refused by name, nothing written.
    void keysASpreadsheetInItsOwnFormat() {
        QTemporaryDir dir;
        const QString files = QStringLiteral(ZENOVAR_SPREADSHEET_FILES);
        const QString sheet = dir.filePath("9А.ods");
        QVERIFY(QFile::copy(files + "/variants.ods", sheet));
        QCOMPARE(ProposedKeyPath(sheet), dir.filePath("9А — ключ.ods"));
        QCOMPARE(SheetTrouble(sheet), QString());
        QCOMPARE(RunCommand(Asked(sheet, ProposedKeyPath(sheet))),
                 QStringList(QStringLiteral("Ключ ответов записан в «9А — ключ.ods».\n"
                                            "Строк: 30, вычислено: 30, с сообщениями: 0.")));
        QVERIFY(ReadFile(ProposedKeyPath(sheet)).startsWith("PK\3\4"));

        const QString xls = dir.filePath("старый.xls");
        QVERIFY(QFile::copy(files + "/variants.xls", xls));
        QVERIFY2(SheetTrouble(xls).startsWith(QStringLiteral("старый.xls — книга Excel 97–2003")),
                 qPrintable(SheetTrouble(xls)));
        QCOMPARE(RunCommand(Asked(xls, ProposedKeyPath(xls))).size(), 1);
        QVERIFY(!QFile::exists(ProposedKeyPath(xls)));
    }

    void writesWhereTheUserPicks() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(WriteFile(sheet, kSheet));
        QVERIFY(QDir(dir.path()).mkdir("ключи"));
        const QStringList boxes = RunCommand(Asked(sheet, dir.filePath("ключи/8А.csv")));
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().startsWith(QStringLiteral("Ключ ответов записан в «8А.csv».")));
        QVERIFY(ReadFile(dir.filePath("ключи/8А.csv")).contains("Тело упадет  на Землю"));
    }

    void cancellingTheDialogDoesNothing() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(WriteFile(sheet, kSheet));
        QCOMPARE(RunCommand(std::nullopt), QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("варианты.csv"));
    }

    // Times and heights never give a throw: the key is written, and the closing word says why.
    void aSheetOfTimesAndHeightsSaysWhyOnce() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(WriteFile(sheet, "Время, с;Высота, м\n2;4,9\n3;11\n"));
        const QStringList boxes = RunCommand(Asked(sheet, KeyFileOf(dir)));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral(
                     "Ключ ответов записан в «варианты — ключ.csv».\n"
                     "Строк: 2, вычислено: 0, с сообщениями: 2.\nВремя полёта и максимальная "
                     "высота не задают бросок: их связывает h = g·t²/8")),
                 qPrintable(boxes.first()));
        QCOMPARE(boxes.first().count(QStringLiteral("h = g·t²/8")), 1);
        QCOMPARE(ReadFile(KeyFileOf(dir)).count("Невозможно вычислить"), 2);
    }

    // A sheet that gives no key: the core's reason in Russian, and a key already there untouched.
    void noKeyLeavesTheDiskAsItWas_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("says");
        QTest::newRow("utf-16") << QByteArray(
                                       "\xFF\xFEv\0"
                                       "0\0",
                                       6)
                                << QStringLiteral(
                                       "варианты.csv: таблица в кодировке UTF-16, её не "
                                       "прочитать: сохраните таблицу как CSV UTF-8");
        QTest::newRow("one quantity")
            << QByteArray("№;Скорость\n1;20\n")
            << QStringLiteral(
                   "варианты.csv: в первой строке должны быть ровно два столбца с "
                   "величинами, а их 1: «Скорость» (v₀); другие заголовки: «№».");
        QTest::newRow("empty") << QByteArray()
                               << QStringLiteral(
                                      "варианты.csv: файл пуст, а в его первой строке "
                                      "должны быть заголовки двух столбцов с "
                                      "величинами.");
    }

    void noKeyLeavesTheDiskAsItWas() {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath("варианты.csv");
        QVERIFY(WriteFile(path, sheet));
        QVERIFY(WriteFile(KeyFileOf(dir), "an older key"));
        const QStringList boxes = RunCommand(Asked(path, KeyFileOf(dir)));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(says), qPrintable(boxes.first()));
        QCOMPARE(ReadFile(KeyFileOf(dir)), QByteArray("an older key"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void refusesToWriteOverTheSheetOrAMissingSheet() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(WriteFile(sheet, kSheet));
        QCOMPARE(RunCommand(Asked(sheet, sheet)),
                 QStringList(QStringLiteral("Ключ ответов нельзя записать поверх самой таблицы.")));
        QCOMPARE(ReadFile(sheet), kSheet);

        const QStringList boxes = RunCommand(Asked(dir.filePath("нет.csv"), KeyFileOf(dir)));
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().startsWith(QStringLiteral("Не удалось прочитать «нет.csv»: ")));
        const QStringList write = RunCommand(Asked(sheet, dir.filePath("нет/ключ.csv")));
        QCOMPARE(write.size(), 1);
        QVERIFY(write.first().startsWith(QStringLiteral("Не удалось записать «ключ.csv»: ")));
    }

    // A long sheet shows its progress; «Отмена» stops the key, and nothing is written.
    void progressOnALongSheetAndItsCancel() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QByteArray bytes = "v0;angle\n";
        for (int i = 0; i < 2000000; ++i) bytes += "20;30\n";
        QVERIFY(WriteFile(sheet, bytes));
        bool shown = false;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            for (QProgressDialog* progress : Form1->findChildren<QProgressDialog*>()) {
                if (!progress->isVisible()) continue;
                shown = true;
                QCOMPARE(progress->labelText(),
                         QStringLiteral("Составляется ключ ответов к «варианты.csv»…"));
                QVERIFY(progress->windowModality() == Qt::WindowModal);
                progress->cancel();
            }
        });
        cancel.start(20);
        const QStringList boxes = RunCommand(Asked(sheet, KeyFileOf(dir)));
        QVERIFY(shown);
        QCOMPARE(boxes,
                 QStringList(QStringLiteral("Ключ ответов не записан: составление прервано.")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("варианты.csv"));
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    AnswerKeyCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "answer_key_command_test.moc"
