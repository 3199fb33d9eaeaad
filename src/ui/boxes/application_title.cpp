// SPDX-License-Identifier: MIT
#include "ui/boxes/application_title.h"

#include <QCoreApplication>

namespace zenovar {

// With no '/', lastIndexOf gives -1 and the whole path is kept; only the last '.' cuts, so
// "/opt/zenovar.run.exe" gives "zenovar.run".
QString TitleFromExecutablePath(const QString& path) {
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    return name;
}

// Qt's applicationFilePath separates directories with '/' on every platform, which is what the
// split relies on.
void SetApplicationTitle() {
    QCoreApplication::setApplicationName(
        TitleFromExecutablePath(QCoreApplication::applicationFilePath()));
}

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

}  // namespace zenovar
