// SPDX-License-Identifier: MIT
#include "ui/commands/answer_key_command.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keys/answer_key.h"
#include "keys/key_file_name.h"
#include "keys/spreadsheet/sheet_kind.h"
#include "keys/spreadsheet/spreadsheet_key.h"
#include "ui/boxes/error_box.h"
#include "ui/boxes/message_box.h"
#include "ui/controls/button.h"

namespace zenovar {

namespace {

// The CSV sheet is read and pushed to the key in blocks of this size; the progress bar and the
// cancel button are checked between blocks.
constexpr qint64 kBlock = 64 * 1024;
// The progress dialog appears only when the work looks likely to last longer than this, so a small
// sheet shows none.
constexpr int kProgressAfterMs = 500;

QString Quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

// Hands the key to the file being written.
class FileWriter : public keys::KeyWriter {
public:
    // Once a write falls short, later bytes are dropped, so the file never gets a gap in the
    // middle; the caller checks failed() and cancels the save.
    explicit FileWriter(QSaveFile& file) : file_(file) {}
    void Write(std::string_view bytes) override {
        if (failed_) return;
        const qint64 size = static_cast<qint64>(bytes.size());
        failed_ = file_.write(bytes.data(), size) != size;
    }
    bool failed() const { return failed_; }

private:
    QSaveFile& file_;
    bool failed_ = false;
};

}  // namespace

// The command is a child of the window, so Qt deletes it with the window.
TAnswerKeyCommand::TAnswerKeyCommand(QWidget* window, const QRect& place)
    : QObject(window), window_(window) {
    Button = new TButton(QStringLiteral("Ключ ответов…"), window);
    Button->setGeometry(place);
    Button->setToolTip(QStringLiteral(
        "Ответы ко всем вариантам таблицы CSV: рядом с ней записывается таблица-ключ"));
    Button->setAccessibleDescription(Button->toolTip());
    // The click goes through RunHandler, so a failure in Run is shown in the error box and the
    // window stays usable.
    connect(Button, &QPushButton::clicked, this, [this] { RunHandler([this] { Run(); }); });

    // A cancelled dialog gives nullopt, which Run ends on without any message.
    AskRequest = [this]() -> std::optional<AnswerKeyRequest> {
        TAnswerKeyDialog dialog(window_);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Request();
    };
}

void TAnswerKeyCommand::Run() {
    const std::optional<AnswerKeyRequest> request = AskRequest();
    if (!request) return;
    // Every outcome of MakeKey, a written key or any trouble, is shown as one message box.
    ShowMessage(MakeKey(*request));
}

QString TAnswerKeyCommand::MakeKey(const AnswerKeyRequest& request) {
    const QString& sheetPath = request.sheet;
    const QString& keyPath = request.key;
    const QString sheetName = QFileInfo(sheetPath).fileName();
    const QString keyName = QFileInfo(keyPath).fileName();
    // Checked before the sheet is opened or any key file is made, so the sheet is never replaced
    // by its own key.
    if (SameFile(sheetPath, keyPath)) {
        return QStringLiteral("Ключ ответов нельзя записать поверх самой таблицы.");
    }
    // Nothing is written for a sheet that gives no key.
    if (QString trouble = SheetTrouble(sheetPath); !trouble.isEmpty()) return trouble;
    // Opened for spreadsheet files too, so an unreadable file of either kind gets the same message
    // before the kinds part.
    QFile sheet(sheetPath);
    if (!sheet.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Не удалось прочитать ") + Quoted(sheetName) + QStringLiteral(": ") +
               sheet.errorString();
    }
    if (IsSpreadsheetFile(sheetPath)) return MakeSpreadsheetKey(request);
    // QSaveFile writes to a temporary file and replaces keyPath only on commit, so a failed or
    // cancelled key leaves whatever was there before untouched.
    QSaveFile key(keyPath);
    if (!key.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Не удалось записать ") + Quoted(keyName) + QStringLiteral(": ") +
               key.errorString();
    }

    // The range 0 to 1000 is thousandths of the sheet's bytes read: 307200 of 1048576 bytes gives
    // 307200000 / 1048576 = 292.
    QProgressDialog progress(
        QStringLiteral("Составляется ключ ответов к ") + Quoted(sheetName) + QStringLiteral("…"),
        QStringLiteral("Отмена"), 0, 1000, window_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    // Without this, reaching 1000 would reset the dialog before Finish has run; it is reset
    // explicitly once the loop ends.
    progress.setAutoReset(false);
    progress.setValue(0);
    // Read once; an empty sheet has size 0, and the bar is then never moved, which avoids the
    // division by zero.
    const qint64 size = sheet.size();

    keys::KeyOptions options;
    options.digits = request.digits;
    // request.gravity must hold a value here; it is dereferenced without a check.
    options.gravity = *request.gravity;
    options.toFile = true;
    keys::AnswerKey answerKey(options);
    FileWriter writer(key);
    std::vector<char> block(kBlock);
    qint64 done = 0;
    QString trouble;
    // A negative count is a read error, zero is the end of the sheet, where Finish writes what the
    // key still holds; anything else is pushed.
    for (;;) {
        const qint64 got = sheet.read(block.data(), kBlock);
        if (got < 0) {
            trouble = QStringLiteral("Не удалось прочитать ") + Quoted(sheetName) +
                      QStringLiteral(": ") + sheet.errorString();
            break;
        }
        if (got == 0) {
            answerKey.Finish(writer);
            break;
        }
        answerKey.Push(std::string_view(block.data(), static_cast<std::size_t>(got)), writer);
        done += got;
        if (size > 0) progress.setValue(static_cast<int>(done * 1000 / size));
        // Lets the dialog paint and its Отмена button be clicked; a cancel takes effect only after
        // the current block.
        QApplication::processEvents();
        if (progress.wasCanceled()) {
            trouble = QStringLiteral("Ключ ответов не записан: составление прервано.");
            break;
        }
        // A summary status of 2 or a short write stops reading at once; both are turned into a
        // message below.
        if (answerKey.Summary().status == 2 || writer.failed()) break;
    }
    progress.reset();

    const keys::KeySummary& summary = answerKey.Summary();
    // Troubles are taken in order: a read failure or a cancel first, then the key's own error,
    // then a write or commit failure; commit is tried only when nothing before it failed.
    if (trouble.isEmpty() && summary.status == 2) {
        const std::string text =
            keys::KeyErrorText(summary.error, sheetName.toStdString(), keys::KeyLanguage::Russian);
        trouble = QString::fromStdString(text) + QStringLiteral(".");
    }
    if (trouble.isEmpty() && (writer.failed() || !key.commit())) {
        trouble = QStringLiteral("Не удалось записать ") + Quoted(keyName) + QStringLiteral(": ") +
                  key.errorString();
    }
    if (!trouble.isEmpty()) {
        // Drops the temporary file, so no partial key is left.
        key.cancelWriting();
        return trouble;
    }
    QString text = QStringLiteral("Ключ ответов записан в ") + Quoted(keyName) +
                   QStringLiteral(".\nСтрок: %1, вычислено: %2, с сообщениями: %3.")
                       .arg(summary.rows)
                       .arg(summary.computed)
                       .arg(summary.withMessages);
    const std::string remark = keys::KeyRemarkText(summary, keys::KeyLanguage::Russian);
    // The remark goes on its own line, and only when there is one.
    if (!remark.empty()) text += QStringLiteral("\n") + QString::fromStdString(remark);
    return text;
}

// The key's format follows from its file name: Ods and Xlsx are written by the spreadsheet library
// straight to keyPath, any other name gets a CSV through QSaveFile.
QString TAnswerKeyCommand::MakeSpreadsheetKey(const AnswerKeyRequest& request) {
    const QString& sheetPath = request.sheet;
    const QString& keyPath = request.key;
    keys::KeyOptions options;
    options.digits = request.digits;
    options.gravity = *request.gravity;
    const std::string sheetName = QFileInfo(sheetPath).fileName().toStdString();
    const QString keyName = QFileInfo(keyPath).fileName();
    keys::spreadsheet::SpreadsheetError error;
    // encodeName gives the path in the local file-system encoding for the library's std::string.
    const std::unique_ptr<keys::spreadsheet::SheetReader> reader =
        keys::spreadsheet::OpenSpreadsheetFile(QFile::encodeName(sheetPath).toStdString(), error);
    if (!reader) {
        return QString::fromStdString(
            keys::spreadsheet::SpreadsheetErrorText(error, sheetName, true) + ".");
    }
    keys::KeySummary summary;
    QString trouble;
    const std::optional<keys::KeyFormat> format = keys::KeyFormatOfName(keyName.toStdString());
    if (format == keys::KeyFormat::Ods || format == keys::KeyFormat::Xlsx) {
        const keys::spreadsheet::WriteResult written = keys::spreadsheet::KeyOfSheetAsFile(
            *reader, options, QFile::encodeName(keyPath).toStdString(),
            format == keys::KeyFormat::Ods ? keys::spreadsheet::SheetKind::Ods
                                           : keys::spreadsheet::SheetKind::Xlsx,
            summary, error);
        // A write failure gets its own text only when neither a reading error nor status 2 already
        // explains the outcome.
        if (!error && summary.status != 2 &&
            written.status != keys::spreadsheet::WriteResult::Status::Written) {
            trouble = QString::fromStdString(
                keys::spreadsheet::WriteErrorText(written, keyName.toStdString(), true) + ".");
        }
    } else {
        QSaveFile key(keyPath);
        if (!key.open(QIODevice::WriteOnly)) {
            return QStringLiteral("Не удалось записать ") + Quoted(keyName) + QStringLiteral(": ") +
                   key.errorString();
        }
        FileWriter writer(key);
        options.toFile = true;
        summary = keys::spreadsheet::KeyOfSheetAsCsv(*reader, options, writer, error);
        // Any failure cancels the save; only a short write gets its text here, since the others
        // are reported below.
        if (error || summary.status == 2 || writer.failed() || !key.commit()) {
            key.cancelWriting();
            if (writer.failed()) {
                trouble = QStringLiteral("Не удалось записать ") + Quoted(keyName) +
                          QStringLiteral(": ") + key.errorString();
            }
        }
    }
    // A reading error comes before status 2 and before any write trouble.
    if (error) {
        return QString::fromStdString(
            keys::spreadsheet::SpreadsheetErrorText(error, sheetName, true) + ".");
    }
    if (summary.status == 2) {
        return QString::fromStdString(
            keys::KeyErrorText(summary.error, sheetName, keys::KeyLanguage::Russian) + ".");
    }
    if (!trouble.isEmpty()) return trouble;
    return QStringLiteral("Ключ ответов записан в ") + Quoted(keyName) +
           QStringLiteral(".\nСтрок: %1, вычислено: %2, с сообщениями: %3.")
               .arg(summary.rows)
               .arg(summary.computed)
               .arg(summary.withMessages);
}

}  // namespace zenovar
