// SPDX-License-Identifier: MIT
#include "ui/commands/answer_key_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <string>

#include "keys/csv.h"
#include "keys/key_error.h"
#include "keys/key_file_name.h"
#include "keys/sheet_dialect.h"
#include "keys/spreadsheet/sheet_kind.h"
#include "keys/spreadsheet/spreadsheet_error.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "numtext/significant_digits.h"
#include "ui/boxes/file_dialog.h"

namespace zenovar {

namespace {

// Filter list shared by both file pickers. Its first entry groups every sheet kind (CSV, text,
// .ods, .xlsx), so the open dialog shows them all at once, and the save dialog offers the same
// kinds for the key.
const QString kSheetFilter = QStringLiteral(
    "Таблицы (*.csv *.txt *.ods *.xlsx);;Таблицы CSV (*.csv *.txt);;"
    "Таблицы LibreOffice Calc (*.ods);;Книги Excel (*.xlsx);;Все файлы (*)");

// Wraps a name in the guillemets the messages use: "a.csv" gives «a.csv».
QString Quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

}  // namespace

// Only the bare file name goes through keys::KeyFileName, and the result is joined back onto the
// sheet's own directory, so the proposed key always sits beside the sheet.
QString ProposedKeyPath(const QString& sheetPath) {
    const QFileInfo sheet(sheetPath);
    return sheet.dir().filePath(
        QString::fromStdString(keys::KeyFileName(sheet.fileName().toStdString())));
}

// Only the first 4096 bytes are read, and SniffSheetKind judges the kind from them. Plain text and
// both UTF-16 byte orders count as text, so anything else returns true, whether a spreadsheet or
// some other binary file. A folder or a file that cannot be opened returns false, so
// SheetTrouble's own first check reports it.
bool IsSpreadsheetFile(const QString& path) {
    QFile sheet(path);
    if (QFileInfo(path).isDir() || !sheet.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = sheet.read(4096);
    const keys::spreadsheet::SheetKind kind =
        keys::spreadsheet::SniffSheetKind(
            std::string_view(start.constData(), static_cast<std::size_t>(start.size())))
            .kind;
    return kind != keys::spreadsheet::SheetKind::Text &&
           kind != keys::spreadsheet::SheetKind::Utf16Le &&
           kind != keys::spreadsheet::SheetKind::Utf16Be;
}

// The checks run in order: a path that cannot be opened or is a folder, then a spreadsheet file
// opened in full by the spreadsheet reader, then a text sheet whose dialect is sought in a growing
// prefix. Only the first failing check is reported.
QString SheetTrouble(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile sheet(path);
    // The folder case is named in words of its own («это папка») rather than with the file's
    // errorString, and it is tested before the open result is used.
    if (QFileInfo(path).isDir() || !sheet.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Не удалось прочитать ") + Quoted(name) + QStringLiteral(": ") +
               (QFileInfo(path).isDir() ? QStringLiteral("это папка") : sheet.errorString());
    }
    // An .ods or .xlsx is opened to be checked; any other file that is no text is named.
    if (IsSpreadsheetFile(path)) {
        keys::spreadsheet::SpreadsheetError error;
        // encodeName gives the path in the local file-system encoding, which the std::string-based
        // reader needs for non-ASCII names such as Cyrillic ones.
        if (keys::spreadsheet::OpenSpreadsheetFile(QFile::encodeName(path).toStdString(), error)) {
            return {};
        }
        // The reader's text gets the file's bare name and a closing full stop, the same form as
        // the text-sheet branch gives.
        return QString::fromStdString(
            keys::spreadsheet::SpreadsheetErrorText(error, name.toStdString(), true) + ".");
    }
    // The start of the sheet, growing while its first row is not complete in it.
    std::string start;
    // This cap is one dialect sample plus one longest record. Reaching it marks the prefix as
    // whole, so the loop ends even when the first row never completes.
    const qint64 most = static_cast<qint64>(keys::kDialectSampleBytes + keys::kMaxRecordBytes);
    for (;;) {
        // Each pass appends one more sample-sized piece. The file stays open across passes, so
        // reading continues where the last pass stopped.
        const QByteArray piece = sheet.read(static_cast<qint64>(keys::kDialectSampleBytes));
        // An empty piece with no error set is the end of the file, not a failure. Only an empty
        // piece with an error reports a read failure.
        if (piece.isEmpty() && sheet.error() != QFileDevice::NoError) {
            return QStringLiteral("Не удалось прочитать ") + Quoted(name) + QStringLiteral(": ") +
                   sheet.errorString();
        }
        start.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        // `whole` tells FindDialect that no more bytes will come: the end of the file, an empty
        // read, or the size cap. Example: a 100-byte file comes in one piece, atEnd is true, and
        // FindDialect must decide on those 100 bytes.
        const bool whole =
            piece.isEmpty() || sheet.atEnd() || static_cast<qint64>(start.size()) >= most;
        // Refused returns the core's reason in Russian. Found returns no trouble. Any other state,
        // while the prefix is not whole, reads another piece.
        const keys::DialectFound found = keys::FindDialect(start, whole, {});
        if (found.state == keys::DialectFound::State::Refused) {
            return QString::fromStdString(keys::KeyErrorText(found.error, name.toStdString(),
                                                             keys::KeyLanguage::Russian)) +
                   QStringLiteral(".");
        }
        // A whole prefix that is not refused is accepted even when no dialect was found in it.
        if (found.state == keys::DialectFound::State::Found || whole) return {};
    }
}

// Canonical paths resolve symlinks and "..", but they exist only for files that are there. When
// either file is missing, both are compared as absolute paths, so a not-yet-written key typed as a
// relative path still matches its sheet.
bool SameFile(const QString& sheet, const QString& key) {
    const QFileInfo a(sheet), b(key);
    if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// The flags keep the title, system menu and close button, and leave out the other title-bar
// buttons.
TAnswerKeyDialog::TAnswerKeyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Ключ ответов"));
    // Window-modal: it blocks only the window it belongs to.
    setWindowModality(Qt::WindowModal);

    SheetEdit = new QLineEdit(this);
    SheetEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    SheetButton = new QPushButton(QStringLiteral("Выбрать…"), this);
    SheetProblem = new QLabel(this);
    SheetProblem->setWordWrap(true);
    SheetProblem->setTextFormat(Qt::PlainText);
    // The reason shows in red. The label stays hidden until CheckSheet sets a non-empty text.
    SheetProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    SheetProblem->hide();

    Digits = new QSpinBox(this);
    Digits->setRange(kMinSignificantDigits, kMaxSignificantDigits);
    Digits->setValue(3);

    GravityBox = new QComboBox(this);
    // The combo's items follow kGravities in order. Request relies on this when it maps
    // currentIndex back to a Gravity.
    for (const Gravity* gravity : kGravities) {
        // ',' is the decimal separator shown, as in "9,81".
        GravityBox->addItem(QString::fromStdString(GravityText(*gravity, ',')));
    }

    KeyEdit = new QLineEdit(this);
    KeyButton = new QPushButton(QStringLiteral("Выбрать…"), this);
    KeyNote = new QLabel(this);
    KeyNote->setWordWrap(true);
    KeyNote->setTextFormat(Qt::PlainText);
    KeyNote->hide();

    auto* buttons = new QDialogButtonBox(this);
    MakeButton = buttons->addButton(QStringLiteral("Составить ключ"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);

    auto* grid = new QGridLayout(this);
    // Each caption is the buddy of its field, so its & shortcut moves focus there.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* made = new QLabel(text, this);
        made->setBuddy(buddy);
        return made;
    };
    grid->addWidget(label(QStringLiteral("&Таблица с вариантами:"), SheetEdit), 0, 0);
    grid->addWidget(SheetEdit, 0, 1);
    grid->addWidget(SheetButton, 0, 2);
    grid->addWidget(SheetProblem, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Значащих &цифр:"), Digits), 2, 0);
    grid->addWidget(Digits, 2, 1, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("Ускорение &g, м/с²:"), GravityBox), 3, 0);
    grid->addWidget(GravityBox, 3, 1, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("&Куда записать ключ:"), KeyEdit), 4, 0);
    grid->addWidget(KeyEdit, 4, 1);
    grid->addWidget(KeyButton, 4, 2);
    grid->addWidget(KeyNote, 5, 1, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // SetFixedSize refits the dialog whenever the problem or note label appears or vanishes.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Default pickers; a test may replace them, and an empty result means cancelled.
    ChooseSheet = [this] {
        return AskFileToOpen(this, QStringLiteral("Таблица с вариантами"), kSheetFilter);
    };
    ChooseKey = [this](const QString& proposed) {
        return AskFileToSave(this, QStringLiteral("Куда записать ключ ответов"), proposed,
                             kSheetFilter);
    };

    connect(SheetButton, &QPushButton::clicked, this, [this] {
        const QString path = ChooseSheet();
        if (!path.isEmpty()) SetSheet(path);
    });
    // The sheet is checked only when editing finishes (Enter or focus leaving), because checking
    // reads the file. While the user is still typing, only the key is rechecked, and MakeButton
    // stays disabled because the text no longer equals checkedSheet_.
    connect(SheetEdit, &QLineEdit::editingFinished, this, [this] { CheckSheet(); });
    connect(SheetEdit, &QLineEdit::textEdited, this, [this] { CheckKey(); });
    connect(KeyButton, &QPushButton::clicked, this, [this] {
        // With the key field empty and a sheet given, the picker starts at the proposed key.
        // Otherwise it starts at whatever the key field holds.
        const QString proposed = KeyEdit->text().isEmpty() && !SheetEdit->text().isEmpty()
                                     ? ProposedKeyPath(SheetEdit->text())
                                     : KeyEdit->text();
        const QString path = ChooseKey(proposed);
        if (path.isEmpty()) return;
        // Once picked, the key is no longer replaced by the proposal of a later sheet.
        keyPicked_ = true;
        SetKey(path);
    });
    connect(KeyEdit, &QLineEdit::textEdited, this, [this] {
        // Typing marks the key as picked. Clearing the field hands it back to proposals, so the
        // next sheet check fills it again.
        keyPicked_ = !KeyEdit->text().isEmpty();
        CheckKey();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        CheckSheet();  // the sheet may have changed since it was chosen
        // If the recheck found trouble, the button is now disabled and the dialog stays open,
        // showing the reason.
        if (MakeButton->isEnabled()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // At the start both fields are empty, so «Составить ключ» begins disabled.
    CheckKey();
}

void TAnswerKeyDialog::SetSheet(const QString& path) {
    SheetEdit->setText(path);
    checkedSheet_.clear();
    CheckSheet();
}

void TAnswerKeyDialog::SetKey(const QString& path) {
    KeyEdit->setText(path);
    CheckKey();
}

void TAnswerKeyDialog::CheckSheet() {
    const QString path = SheetEdit->text();
    // The text checked is recorded so that CheckKey can tell when the field has changed since.
    checkedSheet_ = path;
    sheetTrouble_ = path.isEmpty() ? QString() : SheetTrouble(path);
    // Unless the key was picked or typed, it follows the sheet.
    if (!path.isEmpty() && !keyPicked_) KeyEdit->setText(ProposedKeyPath(path));
    SheetProblem->setText(sheetTrouble_);
    SheetProblem->setVisible(!sheetTrouble_.isEmpty());
    CheckKey();
}

void TAnswerKeyDialog::CheckKey() {
    const QString sheet = SheetEdit->text(), key = KeyEdit->text();
    QString note;
    // The same-file note comes first, because the sheet always exists and would otherwise only get
    // the "will be replaced" note.
    if (!key.isEmpty() && !sheet.isEmpty() && SameFile(sheet, key)) {
        note = QStringLiteral("Ключ ответов нельзя записать поверх самой таблицы.");
    } else if (QFileInfo(key).isDir()) {
        note = QStringLiteral("Это папка: укажите имя файла для ключа.");
    } else if (!key.isEmpty() && QFileInfo::exists(key)) {
        note = QStringLiteral("Такой файл уже есть: он будет заменён.");
    }
    KeyNote->setText(note);
    KeyNote->setVisible(!note.isEmpty());
    // The button is enabled only when all of these hold: a sheet checked as it now reads, no
    // trouble with it, a key path, a key that is not the sheet, and a key that is not a folder. A
    // key file that already exists only gets a note; it does not disable the button.
    MakeButton->setEnabled(!sheet.isEmpty() && sheet == checkedSheet_ && sheetTrouble_.isEmpty() &&
                           !key.isEmpty() && !SameFile(sheet, key) && !QFileInfo(key).isDir());
}

AnswerKeyRequest TAnswerKeyDialog::Request() const {
    AnswerKeyRequest request;
    request.sheet = SheetEdit->text();
    request.key = KeyEdit->text();
    request.digits = Digits->value();
    // max(0, …) maps an index of -1 (nothing selected) to the first g.
    request.gravity = kGravities[static_cast<std::size_t>(std::max(0, GravityBox->currentIndex()))];
    return request;
}

}  // namespace zenovar
