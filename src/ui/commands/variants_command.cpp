// SPDX-License-Identifier: MIT
#include "ui/commands/variants_command.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "ui/boxes/error_box.h"
#include "ui/boxes/message_box.h"
#include "ui/commands/variants_dialog.h"
#include "ui/controls/button.h"
#include "variants/folder_writer.h"
#include "variants/request_problem.h"
#include "variants/variant_files.h"
#include "variants/variant_generator.h"

namespace zenovar {

namespace {

// The progress dialog appears only when the work lasts longer than 500 ms.
constexpr int kProgressAfterMs = 500;

QString Quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

// dirName is the last part of the path, "/home/u/9А" giving "9А". When it is empty, the whole path
// is shown instead.
QString FolderName(const QString& folder) {
    const QString name = QDir(folder).dirName();
    return name.isEmpty() ? folder : name;
}

// The files' names without their folders.
QStringList Names(const std::vector<std::string>& paths) {
    QStringList list;
    for (const std::string& path : paths)
        list << QFileInfo(QString::fromStdString(path)).fileName();
    return list;
}

// A question with two buttons; true for the first.
bool Ask(QMessageBox::Icon icon, const QString& text, const QString& yes, const QString& no) {
    TMessageBox box(icon, text);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.Run();
    return box.clickedButton() == yesButton;
}

}  // namespace

TVariantsCommand::TVariantsCommand(QWidget* window, const QRect& place)
    : QObject(window), window_(window) {
    Button = new TButton(QStringLiteral("Варианты…"), window);
    Button->setGeometry(place);
    Button->setToolTip(QStringLiteral(
        "Варианты задачи для класса: карточки, лист ответов, таблица и тест для Moodle"));
    Button->setAccessibleDescription(Button->toolTip());
    connect(Button, &QPushButton::clicked, this, [this] { RunHandler([this] { Run(); }); });

    // The dialog lives on the stack, and its order is copied out before it is destroyed.
    AskOrder = [this]() -> std::optional<VariantsOrder> {
        TVariantsDialog dialog(window_);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Order();
    };
    AskReplace = [](const QString& folder, const QStringList& existing) {
        return Ask(QMessageBox::Question,
                   QStringLiteral("В папке ") + Quoted(FolderName(folder)) +
                       QStringLiteral(" уже есть: ") + existing.join(QStringLiteral(", ")) +
                       QStringLiteral(". Заменить их?"),
                   QStringLiteral("Заменить"), QStringLiteral("Отмена"));
    };
    OpenFolder = [](const QString& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(folder).absolutePath()));
    };
}

// A refusal or a cancel gives a plain message. Success asks whether to open the folder.
void TVariantsCommand::Run() {
    const std::optional<VariantsOrder> order = AskOrder();
    if (!order) return;
    const Outcome outcome = Make(*order);
    if (!outcome.written) {
        ShowMessage(outcome.text);
        return;
    }
    if (Ask(QMessageBox::Information, outcome.text, QStringLiteral("Открыть папку"),
            QStringLiteral("&OK"))) {
        OpenFolder(order->folder);
    }
}

// The steps run in order: check the request, list the file names, ask before replacing, generate
// with progress, build the files, and write the folder. Nothing touches the disk before
// WriteFolder. Refusals from the request or folder steps become closing text in the catch clauses
// below.
TVariantsCommand::Outcome TVariantsCommand::Make(const VariantsOrder& order) {
    const auto problemText = [](const auto& problem) {
        return QString::fromStdString(
                   variants::FolderProblemText(problem, keys::KeyLanguage::Russian)) +
               QStringLiteral(".");
    };
    try {
        const variants::CheckedRequest request = variants::CheckRequest(order.request);
        const variants::FileChoice choice{order.solutions, order.sheets};
        const std::vector<std::string> names = variants::VariantFileNames(choice);
        const std::filesystem::path folder(order.folder.toStdString());
        // Only files of this set are looked for, so other files in the folder are neither named
        // nor touched.
        const std::vector<std::string> existing = variants::ExistingFiles(folder, names);
        if (!existing.empty() && !AskReplace(order.folder, Names(existing))) {
            return {QStringLiteral("Варианты не записаны: файлы в папке оставлены как были."),
                    false};
        }

        const int count = order.request.count;
        // One step per variant, then one per file. Example: 30 variants and 5 files give 35 steps,
        // and file progress runs from 30 to 35.
        const int steps = count + static_cast<int>(names.size());
        QProgressDialog progress(QStringLiteral("Составляются варианты…"), QStringLiteral("Отмена"),
                                 0, steps, window_);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(kProgressAfterMs);
        // With autoReset off, reaching the maximum does not reset and hide the dialog, so
        // wasCanceled can still be read afterwards.
        progress.setAutoReset(false);
        progress.setValue(0);
        const std::optional<variants::VariantSet> set =
            variants::GenerateVariants(request, [&](int found, int) {
                progress.setValue(found);
                QApplication::processEvents();
                return !progress.wasCanceled();
            });
        std::vector<variants::OutputFile> files;
        if (set) {
            progress.setLabelText(QStringLiteral("Записываются файлы…"));
            // This callback returns nothing, so a cancel while files are being made is seen only
            // afterwards, through wasCanceled.
            files = variants::VariantFiles(*set, choice, [&](int made, int) {
                progress.setValue(count + made);
                QApplication::processEvents();
            });
        }
        // A cancel at either stage returns before WriteFolder, so the folder stays as it was.
        if (!set || progress.wasCanceled()) {
            return {QStringLiteral("Варианты не записаны: составление прервано."), false};
        }
        progress.reset();
        variants::WriteFolder(folder, files, true);
        // The placeholders are %1 the number of variants, %2 the seed, %3 the folder's name and %4
        // the file names, as in «Варианты (30, зерно 7) записаны в папку «9А»: …».
        return {QStringLiteral("Варианты (%1, зерно %2) записаны в папку %3: %4.")
                    .arg(set->variants.size())
                    .arg(QString::number(order.request.seed), Quoted(FolderName(order.folder)),
                         Names(names).join(QStringLiteral(", "))),
                true};
    } catch (const variants::RequestRefused& refused) {
        return {QString::fromStdString(
                    variants::RequestProblemText(refused.problem(), keys::KeyLanguage::Russian)) +
                    QStringLiteral("."),
                false};
    } catch (const variants::FolderRefused& refused) {
        return {problemText(refused.problem()), false};
    }
}

}  // namespace zenovar
