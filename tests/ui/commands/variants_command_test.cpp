// SPDX-License-Identifier: MIT
// The «Варианты…» command of the main window: the button left of «Ключ ответов…», the dialog's
// choices read into the core's request (a new pair puts its default ranges in), its refusals in
// Russian with the dialog kept open, the files written into the folder with a closing word that
// offers to open it (opening replaced here), the question before replacing files, the core's
// refusals writing nothing, and the progress dialog's «Отмена».

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "support/box_watcher.h"
#include "support/program_windows_test.h"
#include "support/small_files.h"
#include "ui/commands/answer_key_command.h"
#include "ui/commands/variants_command.h"
#include "ui/commands/variants_dialog.h"
#include "ui/controls/trajectory_panel.h"
#include "ui/windows/main_window.h"
#include "variants/variant_files.h"
#include "variants/variant_generator.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;
using zenovar::test::ReadFile;
using zenovar::test::WriteFile;

namespace {

// Every file one run writes when no Excel sheet is asked for, listed in the name order that
// FilesIn returns so the lists compare directly.
const QStringList kFiles = {"answers.pdf", "cards.pdf",    "gift.txt",
                            "moodle.xml",  "variants.csv", "variants.ods"};

// Hidden files are included so that a stray one would show up. Subfolders are left out, and the
// names are sorted.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Only the count, seed and folder are set; the rest of the request keeps VariantsOrder's defaults.
// Seed 7 and count 6 reappear in the closing message as "(6, зерно 7)".
VariantsOrder Order(const QString& folder, int count = 6, std::uint64_t seed = 7) {
    VariantsOrder order;
    order.request.count = count;
    order.request.seed = seed;
    order.folder = folder;
    return order;
}

// Clicks the box's button with `text`.
BoxWatcher::Answer Click(const QString& text) {
    // The returned answer presses the box's button carrying `text`. "&OK" includes the mnemonic
    // ampersand because that is the button's text.
    return [text](QMessageBox* box) { test::ButtonWithText(box, text)->click(); };
}

// The command run by its button with `order` as the dialog's answer; the boxes it showed,
// answered with `answer`, and the folders it was asked to open.
struct Run {
    QStringList boxes;
    QStringList opened;
    QStringList askedToReplace;
};

// The command's three hooks are replaced by lambdas that capture this frame's locals by reference;
// each call installs fresh ones. The BoxWatcher exists before the click so it answers and records
// every box the command shows. The click runs the whole command before returning, which is why the
// boxes can be read straight afterwards.
Run RunCommand(std::optional<VariantsOrder> order, const BoxWatcher::Answer& answer,
               bool replace = false) {
    Run run;
    TVariantsCommand* command = Form1->VariantsCommand;
    command->AskOrder = [&] { return order; };
    command->AskReplace = [&](const QString&, const QStringList& existing) {
        run.askedToReplace = existing;
        return replace;
    };
    command->OpenFolder = [&](const QString& folder) { run.opened << folder; };
    BoxWatcher boxes(answer);
    QTest::mouseClick(command->Button, Qt::LeftButton);
    run.boxes = boxes.Texts();
    return run;
}

}  // namespace

class VariantsCommandTest : public test::ProgramWindowsTest {
    Q_OBJECT

private slots:
    void buttonLeftOfTheKeyButtonAndBeforeItInTheTabOrder() {
        QPushButton* button = Form1->VariantsCommand->Button;
        QCOMPARE(button->text(), QStringLiteral("Варианты…"));
        QVERIFY(button->isVisible() && button->isEnabled());
        // Exact placement in pixels; the checks that follow add that it lies inside the client
        // area and overlaps none of its neighbours.
        QCOMPARE(button->geometry(), QRect(208, 614, 112, 42));
        // In the client area, clear of the result fields above it and the buttons beside it.
        QVERIFY(Form1->ClientArea->rect().contains(button->geometry()));
        for (QWidget* other :
             {static_cast<QWidget*>(Form1->AnswerKeyCommand->Button),
              static_cast<QWidget*>(Form1->SolutionButton), static_cast<QWidget*>(Form1->Edit7),
              static_cast<QWidget*>(Form1->TrajectoryPanel)}) {
            QVERIFY(!button->geometry().intersects(other->geometry()));
        }
        QVERIFY(!button->accessibleDescription().isEmpty());
        // Tab from Button3 must land on this button, so the button comes directly after Button3 in
        // the tab order.
        Form1->Button3->setFocus();
        QTest::keyClick(Form1->Button3, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // The ranges use a decimal comma and keep the decimals of their step, as in "1,0 4,0 0,1".
    void dialogStartsWithTheDefaultsAndANewPairBringsItsRanges() {
        TVariantsDialog dialog(Form1);
        QCOMPARE(dialog.PairList->count(), 9);
        QCOMPARE(dialog.PairList->currentText(),
                 QStringLiteral("v₀ и α: начальная скорость и угол броска"));
        QCOMPARE(dialog.CountBox->value(), 30);
        QCOMPARE(dialog.GravityList->currentText(), QStringLiteral("9,8"));
        QCOMPARE(dialog.GravityList->count(), 3);
        QCOMPARE(dialog.DigitsBox->value(), 3);
        QVERIFY(dialog.SeedEdit->text().isEmpty());
        // Joins each range row's caption, from, to and step with spaces, giving one line per row.
        const auto rows = [&] {
            QStringList texts;
            for (const auto& row : dialog.Ranges) {
                texts << row.caption->text() + " " + row.from->text() + " " + row.to->text() + " " +
                             row.step->text();
            }
            return texts;
        };
        QCOMPARE(rows(),
                 QStringList({"Начальная скорость, м/с: 10 30 1", "Угол броска, °: 15 75 5"}));
        // The edited "12" is thrown away when the pair changes: the rows are replaced by the new
        // pair's default ranges.
        dialog.Ranges[0].from->setText("12");
        dialog.PairList->setCurrentIndex(7);  // t, S
        QCOMPARE(dialog.PairList->currentText(),
                 QStringLiteral("t и S: время полёта и дальность полёта"));
        QCOMPARE(rows(),
                 QStringList({"Время полёта, с: 1,0 4,0 0,1", "Дальность полёта, м: 10 80 1"}));
    }

    void dialogReadsItsControlsIntoTheRequest() {
        TVariantsDialog dialog(Form1);
        dialog.PairList->setCurrentIndex(3);  // v0, h
        dialog.CountBox->setValue(12);
        // The spaces around "10,0" are trimmed. From and step stay at this pair's defaults, so
        // range 1 becomes "2,0", "10,0", "0,5".
        dialog.Ranges[1].to->setText(" 10,0 ");
        dialog.GravityList->setCurrentIndex(1);
        dialog.DigitsBox->setValue(4);
        // 18446744073709551615 is 2^64 − 1, the largest value a std::uint64_t seed can hold, and
        // it must be read without loss.
        dialog.SeedEdit->setText("18446744073709551615");
        dialog.TitleEdit->setText("9А, контрольная");
        dialog.SolutionsBox->setChecked(true);
        dialog.FolderEdit->setText("/tmp/9А");
        const TVariantsDialog::Reading reading = dialog.Read();
        QVERIFY2(reading.order, qPrintable(reading.trouble));
        const variants::VariantRequest& request = reading.order->request;
        QVERIFY((request.given == std::array{Quantity::InitialSpeed, Quantity::MaxHeight}));
        QCOMPARE(request.count, 12);
        // Index 1 is the 9,81 entry; the check is by pointer, as in the answer-key dialog.
        QCOMPARE(request.g, &kGravity981);
        QCOMPARE(request.digits, 4);
        QCOMPARE(request.seed, std::uint64_t{18446744073709551615u});
        QCOMPARE(request.title, std::string("9А, контрольная"));
        QVERIFY((request.ranges[1] == variants::RangeText{"2,0", "10,0", "0,5"}));
        QVERIFY(reading.order->solutions);
        QVERIFY(!reading.order->sheets.xlsx);
        QCOMPARE(reading.order->folder, QStringLiteral("/tmp/9А"));

        // The sheet for Excel too when ticked, beside the .ods and the .csv.
        dialog.XlsxBox->setChecked(true);
        const auto withXlsx = dialog.Read();
        QVERIFY(withXlsx.order);
        QVERIFY((withXlsx.order->sheets == variants::SheetFormats{true, true, true}));

        // Without a seed one is picked, short enough to copy by hand.
        dialog.SeedEdit->clear();
        const auto picked = dialog.Read();
        QVERIFY(picked.order);
        // The picked seed is at most six digits, from 1 to 999999.
        QVERIFY(picked.order->request.seed >= 1 && picked.order->request.seed <= 999999);
    }

    void folderButtonPutsTheChosenFolderIn() {
        TVariantsDialog dialog(Form1);
        dialog.FolderEdit->setText("/tmp");
        QString proposed;
        // ChooseFolder receives whatever is typed in the folder edit as its starting point.
        dialog.ChooseFolder = [&](const QString& typed) {
            proposed = typed;
            return QStringLiteral("/tmp/8Б");
        };
        QTest::mouseClick(dialog.FolderButton, Qt::LeftButton);
        QCOMPARE(proposed, QStringLiteral("/tmp"));
        QCOMPARE(dialog.FolderEdit->text(), QStringLiteral("/tmp/8Б"));
        dialog.ChooseFolder = [](const QString&) { return QString(); };  // cancelled
        QTest::mouseClick(dialog.FolderButton, Qt::LeftButton);
        QCOMPARE(dialog.FolderEdit->text(), QStringLiteral("/tmp/8Б"));
    }

    // A request the dialog cannot send: a box says why, and the dialog stays with what was typed.
    void dialogRefusesABadRequestAndStays_data() {
        // Each row says which range row to change, with -1 meaning none; the from and step texts
        // to type; the seed and folder texts; and the exact message expected.
        QTest::addColumn<int>("row");  // the range row changed, -1 none
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("says");
        QTest::newRow("seed") << -1 << ""
                              << ""
                              << "7а"
                              << "/tmp"
                              << "Зерно — целое число от 0 до 18446744073709551615, а не «7а».";
        // 18446744073709551616 is 2^64, one more than the largest seed, so it overflows and is
        // refused with the same wording as a non-number.
        QTest::newRow("seed too large")
            << -1 << ""
            << ""
            << "18446744073709551616"
            << "/tmp"
            << "Зерно — целое число от 0 до 18446744073709551615, а не «18446744073709551616».";
        // Row 0 is the first quantity of the default pair, speed; row 1 is the angle. Each message
        // names the range it concerns.
        QTest::newRow("zero step") << 0 << "10"
                                   << "0"
                                   << "1"
                                   << "/tmp"
                                   << "Диапазон скорости: шаг должен быть больше нуля.";
        QTest::newRow("not a number") << 1 << "ab"
                                      << "5"
                                      << "1"
                                      << "/tmp"
                                      << "Диапазон угла: «ab» — не число.";
        // A folder made only of spaces counts as no folder.
        QTest::newRow("no folder") << -1 << ""
                                   << ""
                                   << "1"
                                   << "  "
                                   << "Укажите папку, куда записать варианты.";
    }

    // Read() is checked first for the exact message; the real click must then show that same text
    // in one box. The dialog is shown so that isVisible() after the click shows it was not closed.
    // Order() stays empty and the typed seed is unchanged.
    void dialogRefusesABadRequestAndStays() {
        QFETCH(int, row);
        QFETCH(QString, from);
        QFETCH(QString, step);
        QFETCH(QString, seed);
        QFETCH(QString, folder);
        QFETCH(QString, says);
        TVariantsDialog dialog(Form1);
        if (row >= 0) {
            dialog.Ranges[static_cast<std::size_t>(row)].from->setText(from);
            dialog.Ranges[static_cast<std::size_t>(row)].step->setText(step);
        }
        dialog.SeedEdit->setText(seed);
        dialog.FolderEdit->setText(folder);
        QCOMPARE(dialog.Read().trouble, says);
        dialog.show();
        BoxWatcher boxes;
        QTest::mouseClick(dialog.MakeButton, Qt::LeftButton);
        QCOMPARE(boxes.Texts(), QStringList(says));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.Order());
        QCOMPARE(dialog.SeedEdit->text(), seed);
    }

    void writesTheFilesAndOffersToOpenTheFolder() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("9А");
        // The folder "9А" does not exist yet; the command creates it before writing.
        const VariantsOrder order = Order(folder);
        Run run = RunCommand(order, Click("Открыть папку"));
        // The box lists the files in the order they are written, not sorted, and names the folder
        // by its last component only.
        QCOMPARE(run.boxes, QStringList("Варианты (6, зерно 7) записаны в папку «9А»: "
                                        "variants.ods, variants.csv, cards.pdf, answers.pdf, "
                                        "moodle.xml, gift.txt."));
        QCOMPARE(run.opened, QStringList(folder));
        QCOMPARE(FilesIn(folder), kFiles);
        // The core's files of the same request, byte for byte where no date is embedded (the
        // PDFs and the spreadsheet have one).
        const auto set = variants::GenerateVariants(variants::CheckRequest(order.request));
        for (const auto& file : variants::VariantFiles(*set, {})) {
            if (file.name.ends_with(".pdf") || file.name.ends_with(".ods")) continue;
            QCOMPARE(ReadFile(folder + "/" + QString::fromStdString(file.name)),
                     QByteArray::fromStdString(file.bytes));
        }
        // «OK» closes the word and opens nothing.
        QVERIFY(QDir(folder).removeRecursively());
        run = RunCommand(order, Click("&OK"));
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY(run.opened.isEmpty());
        QCOMPARE(FilesIn(folder), kFiles);
    }

    void writesTheSheetForExcelWhenAsked() {
        QTemporaryDir dir;
        VariantsOrder order = Order(dir.path());
        order.sheets.xlsx = true;
        const Run run = RunCommand(order, Click("&OK"));
        // dirName() is used because the temporary folder's name is random.
        QCOMPARE(run.boxes, QStringList("Варианты (6, зерно 7) записаны в папку «" +
                                        QDir(dir.path()).dirName() +
                                        "»: variants.ods, variants.xlsx, variants.csv, cards.pdf, "
                                        "answers.pdf, moodle.xml, gift.txt."));
        // variants.xlsx sorts after variants.ods, so appending it to kFiles keeps the list in
        // FilesIn order.
        QCOMPARE(FilesIn(dir.path()), kFiles + QStringList("variants.xlsx"));
        // Both spreadsheet formats are zip archives, so each file starts with the zip local-header
        // signature.
        QVERIFY(ReadFile(dir.filePath("variants.xlsx")).startsWith("PK\x03\x04"));
        QVERIFY(ReadFile(dir.filePath("variants.ods")).startsWith("PK\x03\x04"));
    }

    void cancellingTheDialogDoesNothing() {
        // std::nullopt stands for a cancelled dialog: no box is shown and no folder is opened.
        const Run run = RunCommand(std::nullopt, Click("&OK"));
        QVERIFY(run.boxes.isEmpty());
        QVERIFY(run.opened.isEmpty());
    }

    // Files already in the folder are named and replaced only when the user says so.
    void asksBeforeReplacingFiles() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath("cards.pdf"), "edited"));
        QVERIFY(WriteFile(dir.filePath("variants.csv"), "edited"));
        QVERIFY(WriteFile(dir.filePath("variants.ods"), "edited"));
        Run run = RunCommand(Order(dir.path()), Click("&OK"), /*replace*/ false);
        // The existing files are passed in write order (ods, csv, pdf), not alphabetically.
        QCOMPARE(run.askedToReplace, QStringList({"variants.ods", "variants.csv", "cards.pdf"}));
        QCOMPARE(run.boxes, QStringList("Варианты не записаны: файлы в папке оставлены как были."));
        // After a refusal only the three edited files remain; none of the other files is added.
        QCOMPARE(FilesIn(dir.path()), QStringList({"cards.pdf", "variants.csv", "variants.ods"}));
        QCOMPARE(ReadFile(dir.filePath("cards.pdf")), QByteArray("edited"));
        QCOMPARE(ReadFile(dir.filePath("variants.ods")), QByteArray("edited"));

        // Agreeing writes the full set and replaces the edited files, so cards.pdf is a real PDF
        // again.
        run = RunCommand(Order(dir.path()), Click("&OK"), /*replace*/ true);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY(run.boxes.first().startsWith("Варианты (6, зерно 7) записаны"));
        QCOMPARE(FilesIn(dir.path()), kFiles);
        QVERIFY(ReadFile(dir.filePath("cards.pdf")).startsWith("%PDF"));
    }

    // What the core refuses: said in Russian, nothing written, the folder not even made.
    void refusalsWriteNothing() {
        QTemporaryDir dir;
        // Narrowing the speed range to 10, 11 and 12 leaves too few distinct variants for 500,
        // which the core refuses before anything is written.
        VariantsOrder tooMany = Order(dir.filePath("9А"), 500);
        tooMany.request.ranges[0] = variants::RangeText{"10", "12", "1"};
        Run run = RunCommand(tooMany, Click("&OK"));
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes.first().startsWith("В этих диапазонах разных вариантов только "),
                 qPrintable(run.boxes.first()));
        QVERIFY(!QDir(dir.filePath("9А")).exists());

        // A folder that cannot be made: a file stands where it would be.
        QVERIFY(WriteFile(dir.filePath("файл"), "x"));
        // The path runs through a regular file, so the folder cannot be created.
        run = RunCommand(Order(dir.filePath("файл/9А")), Click("&OK"));
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes.first().startsWith("Не удалось создать папку "),
                 qPrintable(run.boxes.first()));
        // Only the blocking file remains; nothing else was created beside it.
        QCOMPARE(FilesIn(dir.path()), QStringList("файл"));
    }

    // «Отмена» in the progress dialog stops the work, and nothing is written.
    void cancelInTheProgressDialog() {
        QTemporaryDir dir;
        bool found = false;
        // A zero-interval timer fires every time the event loop runs, including the progress
        // dialog's loop. It keeps cancelling any progress dialog it finds until it is destroyed at
        // the end of the test.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            for (QProgressDialog* progress : Form1->findChildren<QProgressDialog*>()) {
                found = true;
                // The progress dialog must be window-modal, blocking the main window but not the
                // whole application.
                QVERIFY(progress->windowModality() == Qt::WindowModal);
                progress->cancel();
            }
        });
        cancel.start(0);
        // A count of 200 gives the command enough work that a progress dialog is present when the
        // timer fires.
        const Run run = RunCommand(Order(dir.path(), 200), Click("&OK"));
        QVERIFY(found);
        QCOMPARE(run.boxes, QStringList("Варианты не записаны: составление прервано."));
        QVERIFY(FilesIn(dir.path()).isEmpty());
    }
};

// The program's application object is built first, then QTest runs every private slot of the test
// object in turn.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    VariantsCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "variants_command_test.moc"
