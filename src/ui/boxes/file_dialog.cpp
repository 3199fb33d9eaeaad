// SPDX-License-Identifier: MIT
#include "ui/boxes/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTreeView>
#include <QWidget>

namespace zenovar {

namespace {

// Wide enough for the names, sizes, types and dates of a folder of sheets side by side.
constexpr QSize kDialogSize(860, 520);

// `proposed`: empty (the working folder), or a file's path, its folder shown and its name chosen.
QString Ask(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter,
            QFileDialog::AcceptMode mode) {
    // Before the dialog reads its settings, and until it has written them when it is deleted.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLatin1(kNoSettingsPath));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromLatin1(kNoSettingsPath));

    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    if (!proposed.isEmpty()) {
        const QFileInfo file(proposed);
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
    }
    // The name takes what the other columns leave; they are as wide as their texts.
    if (auto* view = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QScreen* screen = parent ? parent->screen() : dialog.screen();
    QSize size = kDialogSize;
    if (screen) size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog.resize(size);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

QString AskFileToOpen(QWidget* parent, const QString& caption, const QString& filter) {
    return Ask(parent, caption, QString(), filter, QFileDialog::AcceptOpen);
}

QString AskFileToSave(QWidget* parent, const QString& caption, const QString& proposed,
                      const QString& filter) {
    return Ask(parent, caption, proposed, filter, QFileDialog::AcceptSave);
}

}  // namespace zenovar
