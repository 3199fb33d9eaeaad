// SPDX-License-Identifier: MIT
#pragma once
// A row being read, cell by cell, within the bounds of a sheet: cells right of column
// kMaxColumns are refused, and a row whose text passes kMaxRowTextBytes keeps no cells and is
// marked tooLong. Empty cells are only counted: a row is as wide as its last cell that is not
// empty.

#include "keys/spreadsheet/cell.h"
#include "keys/spreadsheet/spreadsheet_limits.h"

namespace zenovar::keys::spreadsheet {

class RowBuilder {
public:
    void Clear() {
        row_.cells.clear();
        row_.tooLong = false;
        textBytes_ = 0;
    }

    // `count` copies of `cell` from column `column` (0 for A) on; false when a cell that is not
    // empty lies right of column kMaxColumns. A column already filled is overwritten.
    bool Put(long column, const Cell& cell, long count = 1) {
        if (cell.kind == CellKind::Empty || count <= 0) return true;
        if (column < 0 || count > kMaxColumns || column > kMaxColumns - count) return false;
        if (row_.tooLong) return true;
        textBytes_ += cell.text.size() * static_cast<std::size_t>(count);
        if (textBytes_ > kMaxRowTextBytes) {
            row_.cells.clear();
            row_.tooLong = true;
            return true;
        }
        const auto first = static_cast<std::size_t>(column);
        const std::size_t end = first + static_cast<std::size_t>(count);
        if (row_.cells.size() < end) row_.cells.resize(end);
        for (std::size_t i = first; i < end; ++i) row_.cells[i] = cell;
        return true;
    }

    bool Empty() const { return row_.cells.empty() && !row_.tooLong; }
    SheetRow& Row() { return row_; }

private:
    SheetRow row_;
    std::size_t textBytes_ = 0;
};

}  // namespace zenovar::keys::spreadsheet
