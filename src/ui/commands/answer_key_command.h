// SPDX-License-Identifier: MIT
#pragma once
// The window's «Ключ ответов…» command: the answer key of a sheet of variants, made by the same
// core as the command line's (keys/answer_key.h).
//
//   1. A file dialog opens the sheet («Таблица с вариантами», CSV or text files).
//   2. A save dialog proposes the key beside it, "<name> — ключ.<ext>" (a sheet without an
//      extension gets ".csv"); the user may pick another place or name, and confirms replacing
//      a file that is there. Cancelling either dialog does nothing.
//   3. The key is written to a temporary file beside the chosen one, read and written 64 KiB at
//      a time; a progress dialog appears when that takes more than half a second, and its
//      «Отмена» stops it. Only a whole key replaces the chosen file: a sheet that gives no key,
//      a failed read or write or a cancel leave the disk as it was.
//   4. A message box ends it:
//        «Ключ ответов записан в «варианты — ключ.csv».
//         Строк: 30, вычислено: 28, с сообщениями: 2.»
//      or says why there is no key: the core's reason in Russian («варианты.csv: таблица в
//      кодировке UTF-16, её не прочитать: сохраните таблицу как CSV UTF-8 …»), «Не удалось
//      прочитать …», «Не удалось записать …», «Ключ ответов не записан: составление прервано.»,
//      or «Ключ ответов нельзя записать поверх самой таблицы.»
// The key has the program's full number texts, the sheet's dialect, encoding and language.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace zenovar {

class TButton;

class TAnswerKeyCommand : public QObject {
    Q_OBJECT
public:
    // The command of `window`, whose button it makes at `place` (the dialogs are modal to it).
    TAnswerKeyCommand(QWidget* window, const QRect& place);

    TButton* Button = nullptr;

    // The file dialogs, which a test may replace: the sheet to open, and where to write the key
    // (given the proposed path). An empty name cancels.
    std::function<QString()> ChooseSheet;
    std::function<QString(const QString& proposed)> ChooseKey;

    // The whole command, as the button runs it.
    void Run();

    // Writes the key of `sheetPath` to `keyPath`, with the progress dialog; the closing text.
    QString MakeKey(const QString& sheetPath, const QString& keyPath);
    // The key of an .ods or .xlsx sheet (or the words that refuse another kind of file), written
    // as the key's name asks: .ods, .xlsx, else CSV.
    QString MakeSpreadsheetKey(const QString& sheetPath, const QString& keyPath);

    // Where the key of `sheetPath` is proposed: "/a/варианты.csv" -> "/a/варианты — ключ.csv".
    static QString ProposedKeyPath(const QString& sheetPath);

private:
    QWidget* window_;
};

}  // namespace zenovar
