// SPDX-License-Identifier: MIT
#include "keys/sheet_layout.h"

#include "keys/header_names.h"
#include "keys/windows_1251.h"

namespace zenovar::keys {

std::optional<SheetLayout> FindLayout(const std::array<const CsvRecord*, 3>& firstRows,
                                      SheetEncoding encoding, KeyError& error) {
    // widest is replaced only by a strictly wider split, so on a tie the split read with the
    // earlier delimiter stays.
    std::optional<SheetLayout> widest;  // for the error: the split with the most fields
    std::vector<std::optional<Quantity>> widestQuantities;
    // Only a split whose header names exactly two quantity columns is taken, and the first such
    // split in kDelimiters order wins; a header naming three quantities fails with that delimiter.
    for (std::size_t d = 0; d < kDelimiters.size(); ++d) {
        const CsvRecord* row = firstRows[d];
        // A null entry means that delimiter could not finish reading the first row.
        if (row == nullptr || row->problem != CsvRecord::Problem::None) continue;
        SheetLayout layout;
        layout.delimiter = kDelimiters[d];
        layout.delimiterIndex = d;
        layout.headers = row->fields;
        std::vector<std::optional<Quantity>> quantities;
        std::size_t named = 0;
        for (std::size_t column = 0; column < row->fields.size(); ++column) {
            const std::string& field = row->fields[column];
            // Headers keep the raw bytes, while matching and the Cyrillic test run on UTF-8 texts
            // decoded from Windows-1251 when the sheet uses that encoding.
            layout.headerTexts.push_back(
                encoding == SheetEncoding::Windows1251 ? Utf8From1251(field) : field);
            quantities.push_back(QuantityOfHeader(layout.headerTexts.back()));
            // Only the first two quantity columns are kept; the key turns Russian when either of
            // their headers has a Cyrillic letter.
            if (quantities.back() && named < 2) {
                layout.quantityColumns[named] = column;
                layout.quantities[named] = *quantities.back();
                if (HasCyrillicLetter(layout.headerTexts.back())) {
                    layout.language = KeyLanguage::Russian;
                }
            }
            if (quantities.back()) ++named;
        }
        if (named == 2) {
            for (std::size_t i = 0; i < 2; ++i) {
                const std::size_t column = layout.quantityColumns[i];
                // The first refused unit ends the search with a Unit error naming that column and
                // the unit as written; no other delimiter is tried after it.
                layout.units[i] = UnitOfHeader(layout.headerTexts[column], layout.quantities[i]);
                if (layout.units[i].kind == HeaderUnit::Kind::Refused) {
                    error = KeyError{};
                    error.kind = KeyError::Kind::Unit;
                    error.column = column;
                    error.columns.push_back({layout.headerTexts[column], layout.quantities[i]});
                    error.unit = layout.units[i].written;
                    return std::nullopt;
                }
            }
            return layout;
        }
        if (!widest || layout.headers.size() > widest->headers.size()) {
            widest = std::move(layout);
            widestQuantities = std::move(quantities);
        }
    }
    // No split qualified, so the Columns error lists the widest split's headers with the quantity
    // found for each; when no delimiter read the row at all, the list stays empty.
    error = KeyError{};
    error.kind = KeyError::Kind::Columns;
    error.readAs1251 = encoding == SheetEncoding::Windows1251;
    if (widest) {
        for (std::size_t column = 0; column < widest->headerTexts.size(); ++column) {
            error.columns.push_back({widest->headerTexts[column], widestQuantities[column]});
        }
    }
    return std::nullopt;
}

}  // namespace zenovar::keys
