// SPDX-License-Identifier: MIT
#include "ui/commands/variants_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <charconv>
#include <string>

#include "solver/quantity_names.h"
#include "ui/boxes/file_dialog.h"
#include "ui/boxes/message_box.h"
#include "variants/request_problem.h"

namespace zenovar {

namespace {

using variants::kVariantPairs;

// A string_view need not end in a null, so its length is passed explicitly.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "v₀ и α: начальная скорость и угол броска".
QString PairText(const std::array<Quantity, 2>& pair) {
    const QuantityEntry& first = Describe(pair[0]);
    const QuantityEntry& second = Describe(pair[1]);
    return Text(first.symbol) + QStringLiteral(" и ") + Text(second.symbol) + QStringLiteral(": ") +
           Text(first.name) + QStringLiteral(" и ") + Text(second.name);
}

QLineEdit* NumberEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(name);
    // The width fits "0000,000" plus 16 px of margin.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 16);
    return edit;
}

// A whole number 0 … 2⁶⁴ − 1 in plain digits.
std::optional<std::uint64_t> SeedOf(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    std::uint64_t seed = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, seed);
    if (digits.empty() || error != std::errc() || at != end) return std::nullopt;
    return seed;
}

}  // namespace

TVariantsDialog::TVariantsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Варианты для класса"));
    auto* form = new QFormLayout(this);

    PairList = new QComboBox(this);
    for (const auto& pair : kVariantPairs) PairList->addItem(PairText(pair));
    form->addRow(QStringLiteral("&Величины в задаче:"), PairList);

    CountBox = new QSpinBox(this);
    CountBox->setRange(variants::kMinVariants, variants::kMaxVariants);
    // The defaults come from a default VariantRequest, so the dialog and the core start from the
    // same count and digits.
    CountBox->setValue(variants::VariantRequest{}.count);
    form->addRow(QStringLiteral("&Вариантов:"), CountBox);

    // There are two range rows, one per quantity of the pair. Their captions and values are filled
    // by ShowPair.
    for (RangeRow& row : Ranges) {
        auto* line = new QHBoxLayout;
        row.caption = new QLabel(this);
        row.from = NumberEdit(this, QStringLiteral("от"));
        row.to = NumberEdit(this, QStringLiteral("до"));
        row.step = NumberEdit(this, QStringLiteral("шаг"));
        line->addWidget(new QLabel(QStringLiteral("от"), this));
        line->addWidget(row.from);
        line->addWidget(new QLabel(QStringLiteral("до"), this));
        line->addWidget(row.to);
        line->addWidget(new QLabel(QStringLiteral("шаг"), this));
        line->addWidget(row.step);
        line->addStretch();
        row.caption->setBuddy(row.from);
        form->addRow(row.caption, line);
    }

    GravityList = new QComboBox(this);
    // These items follow kGravities in order, which Read relies on when it maps the index back.
    for (const Gravity* g : kGravities) GravityList->addItem(Text(variants::GravityText(*g)));
    form->addRow(QStringLiteral("&g, м/с²:"), GravityList);

    DigitsBox = new QSpinBox(this);
    DigitsBox->setRange(2, 15);
    DigitsBox->setValue(variants::VariantRequest{}.digits);
    form->addRow(QStringLiteral("Значащих &цифр в ответах:"), DigitsBox);

    SeedEdit = new QLineEdit(this);
    SeedEdit->setPlaceholderText(QStringLiteral("пусто: выберется само"));
    form->addRow(QStringLiteral("&Зерно:"), SeedEdit);

    TitleEdit = new QLineEdit(this);
    TitleEdit->setPlaceholderText(QStringLiteral("пусто: по величинам и зерну"));
    form->addRow(QStringLiteral("&Название:"), TitleEdit);

    SolutionsBox = new QCheckBox(QStringLiteral("&Решения в листе ответов"), this);
    form->addRow(SolutionsBox);
    XlsxBox = new QCheckBox(QStringLiteral("Таблица и для &Excel (.xlsx)"), this);
    form->addRow(XlsxBox);

    auto* folderLine = new QHBoxLayout;
    FolderEdit = new QLineEdit(this);
    FolderEdit->setMinimumWidth(FolderEdit->fontMetrics().averageCharWidth() * 36);
    FolderButton = new QPushButton(QStringLiteral("Выб&рать…"), this);
    folderLine->addWidget(FolderEdit, 1);
    folderLine->addWidget(FolderButton);
    auto* folderCaption = new QLabel(QStringLiteral("&Папка:"), this);
    folderCaption->setBuddy(FolderEdit);
    form->addRow(folderCaption, folderLine);

    auto* buttons = new QDialogButtonBox(this);
    MakeButton = buttons->addButton(QStringLiteral("Составить"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    // Enter presses «Составить».
    MakeButton->setDefault(true);
    form->addRow(buttons);

    ChooseFolder = [this](const QString& proposed) {
        return AskFolder(this, QStringLiteral("Папка для вариантов"), proposed);
    };
    connect(FolderButton, &QPushButton::clicked, this, [this] {
        const QString folder = ChooseFolder(FolderEdit->text());
        if (!folder.isEmpty()) FolderEdit->setText(folder);
    });
    // Changing the pair resets both ranges to that pair's defaults, replacing anything typed.
    connect(PairList, &QComboBox::currentIndexChanged, this, &TVariantsDialog::ShowPair);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The connection is made only after the items were added, so the first pair's ranges are
    // filled by an explicit call here.
    ShowPair(0);
}

void TVariantsDialog::ShowPair(int index) {
    // An index of -1 means nothing is selected, and the rows are left as they are.
    if (index < 0) return;
    const auto& pair = kVariantPairs.at(static_cast<std::size_t>(index));
    for (std::size_t i = 0; i < 2; ++i) {
        const variants::RangeText range = variants::DefaultRange(pair[i]);
        Ranges[i].caption->setText(Text(Describe(pair[i]).header) + QStringLiteral(":"));
        Ranges[i].from->setText(Text(range.from));
        Ranges[i].to->setText(Text(range.to));
        Ranges[i].step->setText(Text(range.step));
    }
}

// Gathers every field into an order. It returns either the order or a Russian message: first on
// the seed, then on the core's check of the request, then on a missing folder.
TVariantsDialog::Reading TVariantsDialog::Read() const {
    VariantsOrder order;
    variants::VariantRequest& request = order.request;
    request.given = kVariantPairs.at(static_cast<std::size_t>(PairList->currentIndex()));
    request.count = CountBox->value();
    request.g = kGravities.at(static_cast<std::size_t>(GravityList->currentIndex()));
    request.digits = DigitsBox->value();
    for (std::size_t i = 0; i < 2; ++i) {
        request.ranges[i] = variants::RangeText{Ranges[i].from->text().trimmed().toStdString(),
                                                Ranges[i].to->text().trimmed().toStdString(),
                                                Ranges[i].step->text().trimmed().toStdString()};
    }
    request.title = TitleEdit->text().trimmed().toStdString();
    order.solutions = SolutionsBox->isChecked();
    order.sheets.xlsx = XlsxBox->isChecked();
    order.folder = FolderEdit->text().trimmed();

    // An empty seed gets a fresh one from PickSeed on each reading. The seed chosen then appears
    // in the command's closing text.
    if (SeedEdit->text().trimmed().isEmpty()) {
        request.seed = variants::PickSeed();
    } else if (const auto seed = SeedOf(SeedEdit->text())) {
        request.seed = *seed;
    } else {
        return {std::nullopt, QStringLiteral("Зерно — целое число от 0 до 18446744073709551615, "
                                             "а не «") +
                                  SeedEdit->text().trimmed() + QStringLiteral("».")};
    }
    // The core's check runs here as well, so a refused request is reported while the dialog is
    // still open and its values can be changed.
    try {
        variants::CheckRequest(request);
    } catch (const variants::RequestRefused& refused) {
        return {std::nullopt,
                Text(variants::RequestProblemText(refused.problem(), keys::KeyLanguage::Russian)) +
                    QStringLiteral(".")};
    }
    if (order.folder.isEmpty()) {
        return {std::nullopt, QStringLiteral("Укажите папку, куда записать варианты.")};
    }
    return {std::move(order), {}};
}

// A reading with no order shows its message and keeps the dialog open. order_ is set only when the
// reading succeeds, and only then does the dialog close as accepted.
void TVariantsDialog::accept() {
    Reading reading = Read();
    if (!reading.order) {
        ShowMessage(reading.trouble);
        return;
    }
    order_ = std::move(reading.order);
    QDialog::accept();
}

}  // namespace zenovar
