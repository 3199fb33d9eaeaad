// SPDX-License-Identifier: MIT
#pragma once
// The window's «Варианты…» command: variants for a class, made by the same core as the command
// line's --variants (variants/variant_generator.h, variants/variant_files.h).
//
//   1. The dialog (commands/variants_dialog.h) asks for the pair, the count, the ranges, g, the
//      digits, the seed, the title, the worked solutions and the folder. Cancelling does nothing.
//   2. Files of the set already in the folder are named, and replaced only when the user says so:
//        «В папке «9А» уже есть: variants.csv, cards.pdf. Заменить их?»  [Заменить] [Отмена]
//   3. A progress dialog counts the variants found, then the files made; its «Отмена» stops
//      it. The files are written all or none (variants/folder_writer.h).
//   4. A closing word says what was written, and offers to open the folder:
//        «Варианты (30, зерно 7) записаны в папку «9А»: variants.csv, cards.pdf, answers.pdf,
//         moodle.xml, gift.txt.»  [Открыть папку] [OK]
//      or why there are none: the core's reason in Russian («В этих диапазонах разных вариантов
//      только 17, а не 30: …»), a folder that cannot be made or written, or «Варианты не
//      записаны: составление прервано.»

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace zenovar {

class TButton;
struct VariantsOrder;

class TVariantsCommand : public QObject {
    Q_OBJECT
public:
    // The command of `window`, whose button it makes at `place` (the dialogs are modal to it).
    TVariantsCommand(QWidget* window, const QRect& place);

    TButton* Button = nullptr;

    // What a test may replace: the dialog (none: cancelled), the question before replacing the
    // files named, and opening the folder in the desktop's file manager.
    std::function<std::optional<VariantsOrder>()> AskOrder;
    std::function<bool(const QString& folder, const QStringList& existing)> AskReplace;
    std::function<void(const QString& folder)> OpenFolder;

    // The whole command, as the button runs it.
    void Run();

    // Makes and writes the variants of `order`, with the progress dialog; the closing text, and
    // whether the files were written.
    struct Outcome {
        QString text;
        bool written = false;
    };
    Outcome Make(const VariantsOrder& order);

private:
    QWidget* window_;
};

}  // namespace zenovar
