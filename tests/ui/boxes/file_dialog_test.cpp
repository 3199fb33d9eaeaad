// SPDX-License-Identifier: MIT
// The file dialogs: in Russian for a Russian user, the texts Qt's catalogue lacks included
// («Папка»), every column of the detail view as wide as what it shows, the proposed file's folder
// and name, and no settings: with HOME and XDG_CONFIG_HOME pointed at an empty folder, the folder
// is still empty after the dialogs have come and gone. The locale and the folders are set before
// the application object is made.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <functional>

#include "app/application.h"
#include "app/toolkit_translations.h"
#include "support/compiled_locales.h"
#include "ui/boxes/file_dialog.h"

using namespace zenovar;

namespace {

QTemporaryDir* home = nullptr;  // the user's home and configuration folder, empty

QStringList FilesIn(const QString& folder) {
    QStringList files;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) files << entries.next();
    return files;
}

// Runs `look` on the file dialog once it is open and its folder is listed, then closes it as
// `accept` says.
void WhenOpen(const std::function<void(QFileDialog*)>& look, bool accept) {
    QTimer::singleShot(0, [look, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* view = dialog->findChild<QTreeView*>();
        (void)QTest::qWaitFor(
            [view] { return view && view->model()->rowCount(view->rootIndex()) > 0; });
        look(dialog);
        QDialog* const box = dialog;  // accept() is protected in QFileDialog
        if (accept) {
            box->accept();
        } else {
            box->reject();
        }
    });
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(InstallToolkitTranslations());
        QVERIFY(sheets_.isValid());
        QVERIFY(QDir(sheets_.path()).mkdir(QStringLiteral("прошлый год")));
        QFile sheet(sheets_.filePath(QStringLiteral("варианты.csv")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("№;v0;angle\n1;20;30\n");
    }

    void openInRussianWithReadableColumns() {
        QDir::setCurrent(sheets_.path());
        bool looked = false;
        WhenOpen(
            [&looked](QFileDialog* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Таблица с вариантами"));
                QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
                auto* tree = dialog->findChild<QTreeView*>();
                QVERIFY(tree && tree->isVisible());
                const QAbstractItemView* view = tree;  // sizeHintForColumn is public here
                const QHeaderView* header = tree->header();
                const QAbstractItemModel* model = view->model();
                QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Тип"));
                QStringList types;
                for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                    types << model->index(row, 2, view->rootIndex()).data().toString();
                QVERIFY2(types.contains(QStringLiteral("Папка")), qPrintable(types.join(u'|')));
                // No column cuts its texts short: each is as wide as its widest entry.
                for (int column = 1; column < header->count(); ++column)
                    QVERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column),
                             qPrintable(QString::number(column)));
                QVERIFY(header->sectionSize(0) >= view->sizeHintForColumn(0));
                looked = true;
            },
            false);
        QCOMPARE(AskFileToOpen(nullptr, QStringLiteral("Таблица с вариантами"),
                               QStringLiteral("Таблицы CSV (*.csv *.txt);;Все файлы (*)")),
                 QString());
        QVERIFY(looked);
    }

    void saveProposesTheFolderAndTheName() {
        const QString proposed = sheets_.filePath(QStringLiteral("варианты — ключ.csv"));
        WhenOpen(
            [this, proposed](QFileDialog* dialog) {
                QCOMPARE(dialog->directory().absolutePath(), QDir(sheets_.path()).absolutePath());
                QCOMPARE(dialog->selectedFiles(), QStringList{proposed});
            },
            true);
        QCOMPARE(AskFileToSave(nullptr, QStringLiteral("Куда записать ключ ответов"), proposed,
                               QStringLiteral("Таблицы CSV (*.csv *.txt);;Все файлы (*)")),
                 proposed);
    }

    // Qt's dialog stores its state in QtProject.conf when it is deleted: not here.
    void keepsNoSettings() {
        QVERIFY2(FilesIn(home->path()).isEmpty(), qPrintable(FilesIn(home->path()).join(u' ')));
    }

private:
    QTemporaryDir sheets_;
};

int main(int argc, char** argv) {
    QTemporaryDir folder;
    home = &folder;
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path() + QStringLiteral("/.config")));
    // A Russian user: the dialog's texts from Qt's catalogue and the program's.
    CompiledLocales locales;
    if (locales.Compile("ru_RU")) qputenv("LOCPATH", locales.directory().c_str());
    qputenv("LC_ALL", "ru_RU.UTF-8");
    qputenv("LANGUAGE", "ru");
    TApplication application(argc, argv);
    FileDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "file_dialog_test.moc"
