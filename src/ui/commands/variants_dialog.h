// SPDX-License-Identifier: MIT
#pragma once
// The window's dialog that asks what variants for a class to make (commands/variants_command.h):
// the same choices as the command line's --variants, read into a request for the core
// (variants/variant_request.h), which checks it.
//
// clang-format off
//   Величины в задаче   [v₀ и α: начальная скорость и угол броска  ▾]   the nine pairs
//   Вариантов           [30]                                              1 … 500
//   Начальная скорость, м/с   от [10]   до [30]   шаг [1]                 the first given's range
//   Угол броска, °            от [15]   до [75]   шаг [5]                 the second's
//   g, м/с²             [9,8 ▾]                                            9,8, 9,81 or 10
//   Значащих цифр       [3]                                               2 … 15
//   Зерно               [          ] (пусто: выберется само)             a whole number
//   Название            [          ] (пусто: по величинам и зерну)
//   [ ] Решения в листе ответов
//   [ ] Таблица и для Excel (.xlsx)                                       beside .ods and .csv
//   Папка               [/home/учитель/Варианты 9А] [Выбрать…]
//                                                  [Составить] [Отмена]
// clang-format on
//
// Choosing another pair puts its two default ranges in the range rows. «Составить» closes the
// dialog only when the request is sound: a count, digits or range the core refuses, a seed that
// is not a whole number 0 … 2⁶⁴ − 1, or no folder is said in a message box in Russian, and the
// dialog stays with what was typed.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "variants/variant_files.h"
#include "variants/variant_request.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zenovar {

// What the dialog asks for: the request, with a seed picked where none is typed, and where.
struct VariantsOrder {
    variants::VariantRequest request;
    bool solutions = false;
    variants::SheetFormats sheets;  // .ods and .csv, and .xlsx when ticked
    QString folder;
};

class TVariantsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TVariantsDialog(QWidget* parent);

    QComboBox* PairList = nullptr;
    QSpinBox* CountBox = nullptr;
    struct RangeRow {
        QLabel* caption = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLineEdit* step = nullptr;
    };
    std::array<RangeRow, 2> Ranges;
    QComboBox* GravityList = nullptr;
    QSpinBox* DigitsBox = nullptr;
    QLineEdit* SeedEdit = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QCheckBox* SolutionsBox = nullptr;
    QCheckBox* XlsxBox = nullptr;
    QLineEdit* FolderEdit = nullptr;
    QPushButton* FolderButton = nullptr;
    QPushButton* MakeButton = nullptr;

    // The folder dialog, which a test may replace (given the folder typed); empty cancels.
    std::function<QString(const QString& proposed)> ChooseFolder;

    // The request the controls hold, checked by the core, or why not (in Russian).
    struct Reading {
        std::optional<VariantsOrder> order;
        QString trouble;
    };
    Reading Read() const;

    // The order of the last «Составить» that closed the dialog.
    const std::optional<VariantsOrder>& Order() const { return order_; }

    void accept() override;

private:
    void ShowPair(int index);
    std::optional<VariantsOrder> order_;
};

}  // namespace zenovar
