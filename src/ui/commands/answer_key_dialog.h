// SPDX-License-Identifier: MIT
#pragma once
// The options of the «Ключ ответов…» command, asked in one dialog before anything is read in
// full or written:
//
// clang-format off
//   Таблица с вариантами:  [/home/учитель/варианты.csv           ] [Выбрать…]
//                          (why this sheet gives no key, when it gives none)
//   Значащих цифр:         [3 ▲▼]         2 to 15
//   Ускорение g, м/с²:     [9,8 ▼]        9,8, 9,81 or 10
//   Куда записать ключ:    [/home/учитель/варианты — ключ.csv    ] [Выбрать…]
//                          («Такой файл уже есть: он будет заменён.», when it is there)
//                                                   [Составить ключ] [Отмена]
// clang-format on
//
// The sheet's «Выбрать…» opens the file dialog for CSV and text files; choosing a sheet proposes
// its key beside it ("варианты — ключ.csv") until the key's place is picked or typed. The sheet
// is checked as soon as it is chosen or typed: the start of it is read and its dialect found
// (keys/sheet_dialect.h), and a sheet that gives no key says why at once, in the core's Russian
// words; «Составить ключ» stays disabled until the sheet gives a key and the key has a place that
// is not the sheet itself.

#include <QDialog>
#include <QString>

#include <functional>

#include "solver/gravity.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zenovar {

// What the dialog asks for.
struct AnswerKeyRequest {
    QString sheet;
    QString key;
    int digits = 3;
    const Gravity* gravity = &kGravity98;
};

// Why the sheet at `path` gives no key, read from its start: "" when it gives one.
// "варианты.csv: файл пуст, а в его первой строке должны быть заголовки …."
QString SheetTrouble(const QString& path);

// True when the file at `path` is no text: an .ods or .xlsx to be read as cells, or a file that
// is no sheet (SheetTrouble names it).
bool IsSpreadsheetFile(const QString& path);

// Where the key of `sheetPath` is proposed: "/a/варианты.csv" -> "/a/варианты — ключ.csv".
QString ProposedKeyPath(const QString& sheetPath);

// Whether `sheet` and `key` name the same file (by the file when both are there).
bool SameFile(const QString& sheet, const QString& key);

class TAnswerKeyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAnswerKeyDialog(QWidget* parent);

    // The file dialogs of the two «Выбрать…» buttons, which a test may replace: the sheet to
    // open; where to write the key, given the path proposed. An empty name changes nothing.
    std::function<QString()> ChooseSheet;
    std::function<QString(const QString& proposed)> ChooseKey;

    // The sheet chosen: its path shown, checked, and its key proposed beside it.
    void SetSheet(const QString& path);

    AnswerKeyRequest Request() const;

    QLineEdit* SheetEdit = nullptr;
    QPushButton* SheetButton = nullptr;
    QLabel* SheetProblem = nullptr;
    QSpinBox* Digits = nullptr;
    QComboBox* GravityBox = nullptr;
    QLineEdit* KeyEdit = nullptr;
    QPushButton* KeyButton = nullptr;
    QLabel* KeyNote = nullptr;
    QPushButton* MakeButton = nullptr;

private:
    void CheckSheet();
    void CheckKey();
    void SetKey(const QString& path);

    QString checkedSheet_;  // the sheet's text when it was last checked
    QString sheetTrouble_;
    bool keyPicked_ = false;  // the key's place was picked or typed, not proposed
};

}  // namespace zenovar
