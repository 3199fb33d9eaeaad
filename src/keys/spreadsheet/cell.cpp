// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/cell.h"

namespace zenovar::keys::spreadsheet {

// Gives the words for each kind, in Russian when `russian` is set and in English otherwise; each
// case returns a literal, so the view stays valid after the call.
std::string_view CellKindWords(CellKind kind, bool russian) {
    switch (kind) {
        case CellKind::Empty:
            return russian ? "пустая ячейка" : "an empty cell";
        case CellKind::Text:
            return russian ? "текст" : "a text";
        case CellKind::Number:
            return russian ? "число" : "a number";
        case CellKind::Date:
            return russian ? "дата" : "a date";
        case CellKind::Time:
            return russian ? "время" : "a time";
        case CellKind::Percentage:
            return russian ? "процент" : "a percentage";
        case CellKind::Currency:
            return russian ? "денежная сумма" : "an amount of money";
        case CellKind::Boolean:
            return russian ? "логическое значение" : "a logical value";
        case CellKind::Error:
            return russian ? "ошибка формулы" : "a formula's error";
    }
    // Reached only for a value outside the enumerators, which gets an empty view.
    return {};
}

}  // namespace zenovar::keys::spreadsheet
