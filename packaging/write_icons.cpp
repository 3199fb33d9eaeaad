// SPDX-License-Identifier: MIT
// Writes the program's icon as PNG files in the folders of an icon theme:
// DIR/<size>x<size>/apps/zenovar.png for every size the icon is drawn in (kProgramIconSizes).
//
// Usage: write_icons DIR

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

#include "ui/pictures/program_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_icons DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // needs no display
    QApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QIcon icon = zenovar::ProgramIcon();
    for (const QSize& size : icon.availableSizes()) {
        const QString sub = QStringLiteral("%1x%2/apps").arg(size.width()).arg(size.height());
        if (!QDir(dir).mkpath(sub)) {
            std::fprintf(stderr, "write_icons: cannot create %s/%s\n", argv[1], qPrintable(sub));
            return 1;
        }
        const QString file = dir + u'/' + sub + QStringLiteral("/zenovar.png");
        if (!icon.pixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
