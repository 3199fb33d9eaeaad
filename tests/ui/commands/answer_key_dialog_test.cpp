// SPDX-License-Identifier: MIT
// The answer key's options dialog: its defaults (3 digits of 2 to 15, g 9,8 of 9,8, 9,81 and 10),
// the sheet chosen and its key proposed beside it, the key's place picked, the sheet checked at
// once (a sheet that gives no key says why, and the key cannot be made), the key refused over the
// sheet, and the sheet checked again when «Составить ключ» is pressed. The sheet's «Выбрать…»
// opens a file dialog for CSV and text files.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "ui/commands/answer_key_dialog.h"

using namespace zenovar;

namespace {

// The sheet that every test starts from. It has a header row with a number column and two quantity
// columns, each giving its unit after a comma, and one row of values, all separated by semicolons.
const QByteArray kSheet = "№;Скорость, м/с;Угол, °\n1;20;30\n";

// Overwrites or creates `path` with `bytes`. It returns true only when the file opened and every
// byte was written, so callers can wrap it in QVERIFY.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Types `text` into `edit` as an input method does (QTest types ASCII only).
void Type(QWidget* edit, const QString& text) {
    // The commit string is inserted at the edit's cursor in one event, so a whole non-ASCII path
    // arrives as if typed and the edit reacts as it does to the keyboard.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
}

}  // namespace

// dir_ is made once with the test object and shared by every slot. init() rebuilds the sheet
// inside it before each slot, and each slot builds its own parentless dialog.
class AnswerKeyDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, including each data row. It rewrites the sheet because some
    // tests overwrite it with broken bytes, and it deletes any key file beside it so each test
    // begins without one. A failed QTemporaryDir fails every test here rather than later.
    void init() {
        QVERIFY(dir_.isValid());
        sheet_ = dir_.filePath("варианты.csv");
        QVERIFY(Write(sheet_, kSheet));
        QFile::remove(dir_.filePath("варианты — ключ.csv"));
    }

    // No sheet is set, so the make button starts disabled. The request's gravity is compared by
    // address: the dialog hands back a pointer to one of the shared gravity constants, here the
    // one for the first entry, 9,8.
    void defaults() {
        TAnswerKeyDialog dialog(nullptr);
        QCOMPARE(dialog.Digits->value(), 3);
        QCOMPARE(dialog.Digits->minimum(), 2);
        QCOMPARE(dialog.Digits->maximum(), 15);
        QCOMPARE(dialog.GravityBox->count(), 3);
        QCOMPARE(dialog.GravityBox->itemText(0), QStringLiteral("9,8"));
        QCOMPARE(dialog.GravityBox->itemText(1), QStringLiteral("9,81"));
        QCOMPARE(dialog.GravityBox->itemText(2), QStringLiteral("10"));
        QCOMPARE(dialog.GravityBox->currentIndex(), 0);
        QVERIFY(dialog.SheetEdit->text().isEmpty());
        QVERIFY(!dialog.MakeButton->isEnabled());  // no sheet yet
        QCOMPARE(dialog.Request().gravity, &kGravity98);
    }

    // ChooseSheet replaces the file dialog, so the click takes the path from the lambda and no
    // window is shown.
    void aChosenSheetProposesItsKeyAndTheRequestHasEverything() {
        TAnswerKeyDialog dialog(nullptr);
        dialog.ChooseSheet = [this] { return sheet_; };
        QTest::mouseClick(dialog.SheetButton, Qt::LeftButton);
        QCOMPARE(dialog.SheetEdit->text(), sheet_);
        // The key is proposed in the sheet's folder, with the sheet's base name followed by " —
        // ключ": "варианты.csv" gives "варианты — ключ.csv".
        QCOMPARE(dialog.KeyEdit->text(), dir_.filePath("варианты — ключ.csv"));
        QVERIFY(dialog.SheetProblem->isHidden());
        QVERIFY(dialog.KeyNote->isHidden());
        QVERIFY(dialog.MakeButton->isEnabled());

        // The controls are changed after the sheet was chosen, which shows that Request() reads
        // them when it is called. Index 2 is the "10" entry, so gravity must point at kGravity10.
        dialog.Digits->setValue(5);
        dialog.GravityBox->setCurrentIndex(2);
        const AnswerKeyRequest request = dialog.Request();
        QCOMPARE(request.sheet, sheet_);
        QCOMPARE(request.key, dir_.filePath("варианты — ключ.csv"));
        QCOMPARE(request.digits, 5);
        QCOMPARE(request.gravity, &kGravity10);

        // With a readable sheet and a free key place, the press accepts the dialog; result()
        // reports this without exec().
        QTest::mouseClick(dialog.MakeButton, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A place picked for the key stays when another sheet is chosen; cancelling a file dialog
    // changes nothing.
    void aPickedKeyStays() {
        // SetSheet sets the sheet without any file dialog and proposes the key beside it.
        // ChooseKey then receives that proposal as its starting path.
        TAnswerKeyDialog dialog(nullptr);
        dialog.SetSheet(sheet_);
        QString proposed;
        dialog.ChooseKey = [&](const QString& path) {
            proposed = path;
            return dir_.filePath("8А.csv");
        };
        QTest::mouseClick(dialog.KeyButton, Qt::LeftButton);
        QCOMPARE(proposed, dir_.filePath("варианты — ключ.csv"));
        QCOMPARE(dialog.KeyEdit->text(), dir_.filePath("8А.csv"));

        const QString other = dir_.filePath("другие.csv");
        QVERIFY(Write(other, kSheet));
        // After a key place has been picked, choosing another sheet must keep it rather than
        // propose a new key beside the other sheet.
        dialog.SetSheet(other);
        QCOMPARE(dialog.KeyEdit->text(), dir_.filePath("8А.csv"));

        // An empty string from either chooser is how a cancelled file dialog is reported.
        dialog.ChooseSheet = [] { return QString(); };
        dialog.ChooseKey = [](const QString&) { return QString(); };
        QTest::mouseClick(dialog.SheetButton, Qt::LeftButton);
        QTest::mouseClick(dialog.KeyButton, Qt::LeftButton);
        QCOMPARE(dialog.SheetEdit->text(), other);
        QCOMPARE(dialog.KeyEdit->text(), dir_.filePath("8А.csv"));
        QVERIFY(dialog.MakeButton->isEnabled());
    }

    // A sheet that gives no key says why as soon as it is chosen, and no key can be made.
    void aSheetThatGivesNoKeySaysWhyAtOnce_data() {
        // Each row gives the sheet's bytes and the expected start of the message. Only a prefix is
        // compared, because the messages continue past it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("empty") << QByteArray()
                               << QStringLiteral(
                                      "варианты.csv: файл пуст, а в его первой строке "
                                      "должны быть заголовки двух столбцов с "
                                      "величинами.");
        // The length 6 is passed explicitly because the bytes contain NULs, which would end a
        // plain C string. The literal is split so that "\0" and the following "0" are not read as
        // one octal escape.
        QTest::newRow("utf-16") << QByteArray(
                                       "\xFF\xFEv\0"
                                       "0\0",
                                       6)
                                << QStringLiteral("варианты.csv: таблица в кодировке UTF-16");
        QTest::newRow("one quantity")
            << QByteArray("№;Скорость\n1;20\n")
            << QStringLiteral(
                   "варианты.csv: в первой строке должны быть ровно два столбца с "
                   "величинами, а их 1");
        // Only the file-name prefix is required here, so any wording after "варианты.csv: "
        // passes.
        QTest::newRow("a unit not read")
            << QByteArray("Скорость, км/ч;Угол, °\n20;30\n") << QStringLiteral("варианты.csv: ");
    }

    void aSheetThatGivesNoKeySaysWhyAtOnce() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        // The bad bytes replace the good sheet that init() wrote, before the dialog exists.
        QVERIFY(Write(sheet_, bytes));
        TAnswerKeyDialog dialog(nullptr);
        dialog.ChooseSheet = [this] { return sheet_; };
        QTest::mouseClick(dialog.SheetButton, Qt::LeftButton);
        QVERIFY(!dialog.SheetProblem->isHidden());
        QVERIFY2(dialog.SheetProblem->text().startsWith(says),
                 qPrintable(dialog.SheetProblem->text()));
        QVERIFY(!dialog.MakeButton->isEnabled());
        // The key is still proposed even though the sheet fails, and nothing has been written
        // there.
        QCOMPARE(dialog.KeyEdit->text(), dir_.filePath("варианты — ключ.csv"));
        QVERIFY(!QFile::exists(dialog.KeyEdit->text()));
    }

    void aSheetThatCannotBeRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        // "missing" names a file that is never created. "a folder" names the directory that every
        // row makes below.
        QTest::newRow("missing") << "нет.csv" << QStringLiteral("Не удалось прочитать «нет.csv»: ");
        QTest::newRow("a folder") << "папка"
                                  << QStringLiteral("Не удалось прочитать «папка»: это папка");
    }

    void aSheetThatCannotBeRead() {
        QFETCH(QString, name);
        QFETCH(QString, says);
        // mkpath also succeeds when the folder is already there, so every row can call it.
        QVERIFY(QDir(dir_.path()).mkpath("папка"));
        TAnswerKeyDialog dialog(nullptr);
        // setText alone does not emit editingFinished, so the signal is emitted by hand to reach
        // the dialog's check of a typed path.
        dialog.SheetEdit->setText(dir_.filePath(name));
        emit dialog.SheetEdit->editingFinished();  // as when the typed path is left
        QVERIFY2(dialog.SheetProblem->text().startsWith(says),
                 qPrintable(dialog.SheetProblem->text()));
        QVERIFY(!dialog.MakeButton->isEnabled());
    }

    // Columns: the key's file name inside the temporary folder, the expected note (empty means the
    // note is hidden), and whether the make button is enabled.
    void theKeysPlace_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("canMake");
        QTest::newRow("new") << "ключ.csv" << QString() << true;
        QTest::newRow("there already")
            << "старый.csv" << QStringLiteral("Такой файл уже есть: он будет заменён.") << true;
        QTest::newRow("the sheet")
            << "варианты.csv"
            << QStringLiteral("Ключ ответов нельзя записать поверх самой таблицы.") << false;
        // A symbolic link to the sheet under another name. Comparing paths as text would not match
        // it, yet the dialog must still refuse it.
        QTest::newRow("the sheet by another name")
            << "ссылка.csv" << QStringLiteral("Ключ ответов нельзя записать поверх самой таблицы.")
            << false;
        QTest::newRow("a folder") << "папка"
                                  << QStringLiteral("Это папка: укажите имя файла для ключа.")
                                  << false;
        QTest::newRow("none") << "" << QString() << false;
    }

    void theKeysPlace() {
        QFETCH(QString, key);
        QFETCH(QString, note);
        QFETCH(bool, canMake);
        // Gives the "there already" row an existing file; its contents are irrelevant.
        QVERIFY(Write(dir_.filePath("старый.csv"), "an older key"));
        // QFile::link fails when the link name exists, and dir_ outlives each row, so the link
        // left by an earlier row is removed first.
        QFile::remove(dir_.filePath("ссылка.csv"));
        QVERIFY(QFile::link(sheet_, dir_.filePath("ссылка.csv")));
        QVERIFY(QDir(dir_.path()).mkpath("папка"));
        TAnswerKeyDialog dialog(nullptr);
        dialog.SetSheet(sheet_);
        // The proposed key is cleared through the edit's own key handling. The "none" row stops
        // here with an empty key, which cannot be made.
        dialog.KeyEdit->selectAll();
        QTest::keyClick(dialog.KeyEdit, Qt::Key_Delete);
        if (!key.isEmpty()) Type(dialog.KeyEdit, dir_.filePath(key));
        QCOMPARE(dialog.KeyNote->text(), note);
        QCOMPARE(dialog.KeyNote->isHidden(), note.isEmpty());
        QCOMPARE(dialog.MakeButton->isEnabled(), canMake);
    }

    // The sheet spoilt after it was chosen: «Составить ключ» checks it again and says why.
    void theSheetIsCheckedAgainWhenTheKeyIsAskedFor() {
        // The sheet passes when it is set, then is overwritten with a single quantity column, so
        // the dialog only learns of the change on the press.
        TAnswerKeyDialog dialog(nullptr);
        dialog.SetSheet(sheet_);
        QVERIFY(dialog.MakeButton->isEnabled());
        QVERIFY(Write(sheet_, "№;Скорость\n1;20\n"));
        QTest::mouseClick(dialog.MakeButton, Qt::LeftButton);
        // The press does not accept, so result() keeps its initial Rejected value.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.SheetProblem->isHidden());
        QVERIFY(!dialog.MakeButton->isEnabled());
    }

    // ChooseSheet is left unset, so the button opens a real QFileDialog modally. The zero-delay
    // timer fires inside that dialog's event loop, where it records the filters and closes the
    // dialog.
    void theSheetsFileDialogShowsSpreadsheetsAndText() {
        TAnswerKeyDialog dialog(nullptr);
        QStringList filters;
        QTimer::singleShot(0, [&filters] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // If no QFileDialog is the active modal widget, nothing is read and filters stay
            // empty, so the check below fails.
            if (!files) return;
            filters = files->nameFilters();
            // Rejecting acts as Cancel, so the sheet edit must stay empty afterwards.
            static_cast<QDialog*>(files)->reject();
        });
        QTest::mouseClick(dialog.SheetButton, Qt::LeftButton);
        QVERIFY(!filters.isEmpty());
        // The first filter is the one selected by default; it also lists .ods and .xlsx.
        QCOMPARE(filters.first(), QStringLiteral("Таблицы (*.csv *.txt *.ods *.xlsx)"));
        QVERIFY(filters.contains(QStringLiteral("Таблицы CSV (*.csv *.txt)")));
        QVERIFY(dialog.SheetEdit->text().isEmpty());
    }

private:
    QTemporaryDir dir_;
    QString sheet_;
};

// The program's application object is built before any widget; the dialogs are created inside the
// test slots.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    AnswerKeyDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "answer_key_dialog_test.moc"
