// SPDX-License-Identifier: MIT
#pragma once
// The window's «Ключ ответов…» command: the answer key of a sheet of variants, made by the same
// core as the command line's (keys/answer_key.h).
//
//   1. One dialog asks for everything first (answer_key_dialog.h): the sheet, the key's digits
//      (3 unless changed, 2 to 15), g (9,8, 9,81 or 10 м/с²) and where to write the key (beside
//      the sheet, "<name> — ключ.<ext>", unless picked). A sheet that gives no key says why in
//      the dialog at once. Cancelling does nothing.
//   2. The sheet is checked again before anything is written; then the key is written to a
//      temporary file beside the chosen one, read and written 64 KiB at a time; a progress
//      dialog appears when that takes more than half a second, and its «Отмена» stops it. Only
//      a whole key replaces the chosen file: a sheet that gives no key, a failed read or write or
//      a cancel leave the disk as it was.
//   3. A message box ends it:
//        «Ключ ответов записан в «варианты — ключ.csv».
//         Строк: 30, вычислено: 28, с сообщениями: 2.»
//      with, for a sheet of flight times and heights, the one word on why none computes
//      (KeyRemarkText); or it says why there is no key: the core's reason in Russian
//      («варианты.csv: таблица в кодировке UTF-16, её не прочитать: сохраните таблицу как CSV
//      UTF-8 …»), «Не удалось прочитать …», «Не удалось записать …», «Ключ ответов не записан:
//      составление прервано.», or «Ключ ответов нельзя записать поверх самой таблицы.»
// The key has the sheet's dialect, encoding and language, its numbers rounded to the digits
// asked for; a key in UTF-8 starts with a byte-order mark, so that spreadsheets read it as such.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "ui/commands/answer_key_dialog.h"

class QWidget;

namespace zenovar {

class TButton;

class TAnswerKeyCommand : public QObject {
    Q_OBJECT
public:
    // The command of `window`, whose button it makes at `place` (the dialogs are modal to it).
    TAnswerKeyCommand(QWidget* window, const QRect& place);

    TButton* Button = nullptr;

    // The options dialog, which a test may replace: what it asks for, or none when cancelled.
    std::function<std::optional<AnswerKeyRequest>()> AskRequest;

    // The whole command, as the button runs it.
    void Run();

    // Writes the key `request` asks for, with the progress dialog; the closing text.
    QString MakeKey(const AnswerKeyRequest& request);
    // The key of an .ods or .xlsx sheet, written as the key's name asks: .ods, .xlsx, else CSV.
    QString MakeSpreadsheetKey(const AnswerKeyRequest& request);

private:
    QWidget* window_;
};

}  // namespace zenovar
