// SPDX-License-Identifier: MIT
#pragma once
// The file dialogs through which the program asks for a file to open or a place to save one:
// Qt's own dialog (the same on every desktop), modal to `parent`, in the user's language (Qt's
// catalogue and the program's for the texts that one lacks: app/toolkit_translations.h), its
// detail view's columns as wide as what they show, and sized to the screen. It keeps nothing:
// Qt's dialog writes its last folder, history, view and sidebar to QtProject.conf in the user's
// configuration folder when it closes, and reads them back the next time; here it is pointed at
// a place where no file can be made (kNoSettingsPath), so it writes nothing and reads nothing.
//
//   AskFileToOpen(window, "Таблица с вариантами", "Таблицы CSV (*.csv *.txt);;Все файлы (*)")
//       -> "/home/ученик/варианты.csv", or "" when the user cancels
//   AskFileToSave(window, "Куда записать ключ ответов", "/home/ученик/варианты — ключ.csv", ...)
//       -> the path chosen (a file that is there: replacing it confirmed), or ""

#include <QString>

class QWidget;

namespace zenovar {

// A directory under the null device: no file can ever be made there.
inline constexpr char kNoSettingsPath[] = "/dev/null/zenovar-keeps-no-settings";

QString AskFileToOpen(QWidget* parent, const QString& caption, const QString& filter);
QString AskFileToSave(QWidget* parent, const QString& caption, const QString& proposed,
                      const QString& filter);

}  // namespace zenovar
