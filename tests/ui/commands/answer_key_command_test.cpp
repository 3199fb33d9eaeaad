// SPDX-License-Identifier: MIT
// The «Ключ ответов…» command of the main window: the button beside «Решение», the sheet and the
// key's place asked for (the file dialogs replaced here by their answers), the key written beside
// the sheet, a closing word with the rows computed and the rows with messages, and nothing
// written when the sheet gives no key, the user cancels, or the key would replace the sheet; a
// progress dialog on a long sheet, whose «Отмена» stops it.

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>

#include "app/application.h"
#include "keys/answer_key.h"
#include "support/box_watcher.h"
#include "support/program_windows_test.h"
#include "ui/commands/answer_key_command.h"
#include "ui/windows/main_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;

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

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The command with its dialogs answered: `sheet` to open, then the proposed key accepted (or
// `key` taken instead when not empty); the boxes it shows, answered with OK.
struct Answers {
    QString sheet, key;
    QString proposed;  // what the command proposed
};

QStringList RunCommand(Answers& answers) {
    TAnswerKeyCommand* command = Form1->AnswerKeyCommand;
    command->ChooseSheet = [&] { return answers.sheet; };
    command->ChooseKey = [&](const QString& proposed) {
        answers.proposed = proposed;
        return answers.key.isEmpty() ? proposed : answers.key;
    };
    BoxWatcher boxes;
    QTest::mouseClick(command->Button, Qt::LeftButton);
    return boxes.Texts();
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
        Form1->Button3->setFocus();
        QTest::keyClick(Form1->Button3, Qt::Key_Tab);  // «Решение» is disabled before a compute
        QCOMPARE(QApplication::focusWidget(), button);
    }

    void proposesTheKeyBesideTheSheet() {
        QCOMPARE(TAnswerKeyCommand::ProposedKeyPath("/a/варианты.csv"),
                 QStringLiteral("/a/варианты — ключ.csv"));
        QCOMPARE(TAnswerKeyCommand::ProposedKeyPath("/a/b.c/вставка.txt"),
                 QStringLiteral("/a/b.c/вставка — ключ.txt"));
        QCOMPARE(TAnswerKeyCommand::ProposedKeyPath("/a/лист"),
                 QStringLiteral("/a/лист — ключ.csv"));
        QCOMPARE(TAnswerKeyCommand::ProposedKeyPath("/a/тест.1.csv"),
                 QStringLiteral("/a/тест.1 — ключ.csv"));
    }

    void writesTheKeyBesideTheSheetAndSaysHowItWent() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(Write(sheet, kSheet));
        Answers answers{sheet, {}, {}};
        const QStringList boxes = RunCommand(answers);
        QCOMPARE(answers.proposed, KeyFileOf(dir));
        QCOMPARE(boxes, QStringList(QStringLiteral("Ключ ответов записан в «варианты — ключ.csv».\n"
                                                   "Строк: 3, вычислено: 2, с сообщениями: 1.")));
        // The key is the core's key of the sheet, byte for byte.
        const std::string expected = keys::AnswerKeyOf(kSheet.toStdString(), {});
        QCOMPARE(Read(KeyFileOf(dir)), QByteArray::fromStdString(expected));
        QVERIFY(Read(KeyFileOf(dir))
                    .startsWith("\xEF\xBB\xBF№ варианта;\"Скорость, м/с\";\"Угол, °\";"
                                "\"Начальная скорость, м/с\";"));
        QCOMPARE(Read(sheet), kSheet);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no file left behind
    }

    // The teacher's .ods: its key proposed and written as .ods beside it; an .xls refused by
    // name, nothing written.
    void keysASpreadsheetInItsOwnFormat() {
        QTemporaryDir dir;
        const QString files = QStringLiteral(ZENOVAR_SPREADSHEET_FILES);
        const QString sheet = dir.filePath("9А.ods");
        QVERIFY(QFile::copy(files + "/variants.ods", sheet));
        Answers answers{sheet, {}, {}};
        const QStringList boxes = RunCommand(answers);
        QCOMPARE(answers.proposed, dir.filePath("9А — ключ.ods"));
        QCOMPARE(boxes, QStringList(QStringLiteral("Ключ ответов записан в «9А — ключ.ods».\n"
                                                   "Строк: 30, вычислено: 30, с сообщениями: 0.")));
        QVERIFY(Read(answers.proposed).startsWith("PK\3\4"));

        const QString xls = dir.filePath("старый.xls");
        QVERIFY(QFile::copy(files + "/variants.xls", xls));
        Answers old{xls, {}, {}};
        const QStringList refused = RunCommand(old);
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().startsWith(QStringLiteral("старый.xls — книга Excel 97–2003")),
                 qPrintable(refused.first()));
        QVERIFY(!QFile::exists(old.proposed));
    }

    void writesWhereTheUserPicks() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(Write(sheet, kSheet));
        QVERIFY(QDir(dir.path()).mkdir("ключи"));
        Answers answers{sheet, dir.filePath("ключи/8А.csv"), {}};
        const QStringList boxes = RunCommand(answers);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().startsWith(QStringLiteral("Ключ ответов записан в «8А.csv».")));
        QVERIFY(Read(dir.filePath("ключи/8А.csv")).contains("Тело упадет  на Землю"));
    }

    void cancellingADialogDoesNothing() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(Write(sheet, kSheet));
        Answers noSheet{QString(), {}, {}};
        QCOMPARE(RunCommand(noSheet), QStringList());
        QVERIFY(noSheet.proposed.isEmpty());  // the second dialog was not shown

        TAnswerKeyCommand* command = Form1->AnswerKeyCommand;
        command->ChooseSheet = [&] { return sheet; };
        command->ChooseKey = [](const QString&) { return QString(); };
        BoxWatcher boxes;
        QTest::mouseClick(command->Button, Qt::LeftButton);
        QCOMPARE(boxes.Texts(), QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("варианты.csv"));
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
        QVERIFY(Write(path, sheet));
        QVERIFY(Write(KeyFileOf(dir), "an older key"));
        Answers answers{path, {}, {}};
        const QStringList boxes = RunCommand(answers);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(says), qPrintable(boxes.first()));
        QCOMPARE(Read(KeyFileOf(dir)), QByteArray("an older key"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void refusesToWriteOverTheSheetOrAMissingSheet() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QVERIFY(Write(sheet, kSheet));
        Answers over{sheet, sheet, {}};
        QCOMPARE(RunCommand(over),
                 QStringList(QStringLiteral("Ключ ответов нельзя записать поверх самой таблицы.")));
        QCOMPARE(Read(sheet), kSheet);

        Answers missing{dir.filePath("нет.csv"), {}, {}};
        const QStringList boxes = RunCommand(missing);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().startsWith(QStringLiteral("Не удалось прочитать «нет.csv»: ")));
        Answers nowhere{sheet, dir.filePath("нет/ключ.csv"), {}};
        const QStringList write = RunCommand(nowhere);
        QCOMPARE(write.size(), 1);
        QVERIFY(write.first().startsWith(QStringLiteral("Не удалось записать «ключ.csv»: ")));
    }

    // A long sheet shows its progress; «Отмена» stops the key, and nothing is written.
    void progressOnALongSheetAndItsCancel() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("варианты.csv");
        QByteArray bytes = "v0;angle\n";
        for (int i = 0; i < 2000000; ++i) bytes += "20;30\n";
        QVERIFY(Write(sheet, bytes));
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
        Answers answers{sheet, {}, {}};
        const QStringList boxes = RunCommand(answers);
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
