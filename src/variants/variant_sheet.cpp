// SPDX-License-Identifier: MIT
#include "variants/variant_sheet.h"

#include <string_view>

#include "solver/quantity_names.h"

namespace zenovar::variants {

namespace {

// Marks the text as UTF-8 for spreadsheet imports.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

void AppendField(std::string& out, std::string_view field) {
    // A field with none of these characters is written as it is. Otherwise it is quoted, with each
    // quote doubled. For example, 12,5 becomes "12,5" and a"b becomes "a""b".
    if (field.find_first_of(",;\t\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

// The header follows the order of the request's givens, and each row copies a variant's number and
// given texts.
VariantSheet SheetOf(const VariantSet& set) {
    VariantSheet sheet;
    const auto& given = set.request.request.given;
    sheet.header = {"№ варианта", std::string(ColumnHeader(given[0])),
                    std::string(ColumnHeader(given[1]))};
    for (const Variant& variant : set.variants)
        sheet.rows.push_back({variant.number, variant.given});
    return sheet;
}

std::string VariantsCsv(const VariantSheet& sheet) {
    std::string out(kByteOrderMark);
    for (std::size_t i = 0; i < sheet.header.size(); ++i) {
        if (i > 0) out += ';';
        AppendField(out, sheet.header[i]);
    }
    out += kLineEnd;
    for (const SheetRow& row : sheet.rows) {
        // The number is written unquoted.
        out += std::to_string(row.number);
        for (const std::string& given : row.given) {
            out += ';';
            AppendField(out, given);
        }
        out += kLineEnd;
    }
    return out;
}

}  // namespace zenovar::variants
