// SPDX-License-Identifier: MIT
#pragma once
// Qt's own texts in the user's language: the context menu of a field ("&Undo", "Cu&t", ...,
// "Select All") and whatever else the toolkit words by itself. The program's own texts (its
// captions, messages, the message box's "&OK", the error box with its "&OK" and "Abort") are
// not the toolkit's and stay as they are in every locale.
//
//   LANG=ru_RU.UTF-8           qtbase_ru.qm from Qt's translations directory: "&Undo" becomes
//                              the Russian text of that file ("&Отменить действие" in Qt 6.4);
//                              then the program's own toolkit_translations_ru.ts, built into it,
//                              for the texts that file lacks (the file dialog's "Folder": "Папка")
//   LANGUAGE=de:ru LANG=ru_RU  the first language with a file: qtbase_de.qm
//   LANG=C, LC_ALL=C           nothing is loaded: Qt's texts stay English (LANGUAGE is not
//                              read in the C locale)
//   no translations installed  (Debian package qt6-translations-l10n) nothing is loaded

namespace zenovar {

// Installs the translation of Qt's texts for the system locale's languages into the
// application object, when Qt's translations directory has one. Needs the application object,
// and runs before any window is made. True when a translation was installed.
bool InstallToolkitTranslations();

}  // namespace zenovar
