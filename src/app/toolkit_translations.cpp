// SPDX-License-Identifier: MIT
#include "app/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zenovar {

bool InstallToolkitTranslations() {
    const QLocale system = QLocale::system();
    // Qt's texts are English already: no file to look for.
    if (system.language() == QLocale::C) return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The widgets' texts are in qtbase_<language>.qm; the other modules' files are of no use
    // to a widgets program.
    if (!translator->load(system, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // The texts that catalogue lacks, from the program's own for its language, when it has one.
    auto* more = new QTranslator(QCoreApplication::instance());
    if (!more->load(QLocale(translator->language()), QStringLiteral("toolkit_translations"),
                    QStringLiteral("_"), QStringLiteral(":/translations")) ||
        !QCoreApplication::installTranslator(more))
        delete more;
    return true;
}

}  // namespace zenovar
