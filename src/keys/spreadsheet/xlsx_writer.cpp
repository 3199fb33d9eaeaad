// SPDX-License-Identifier: MIT
// The .xlsx writer: libxlsxwriter in its constant-memory mode, which writes each row out as the
// next one starts (strings inline, not in a shared table) and assembles the file at the end.

#include <locale.h>
#include <xlsxwriter.h>

#include <cmath>

#include "keys/spreadsheet/format_writers.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/utf8.h"

namespace zenovar::keys::spreadsheet {

namespace {

// Excel holds up to this many characters (UTF-16 code units) in a cell.
constexpr std::size_t kMaxCellCharacters = 32767;

// Text for a cell: XML-safe, cut to what Excel holds, and OOXML's own escapes ("_x000D_")
// escaped, so that a text holding one reads back as written.
std::string CellText(std::string_view text) {
    const std::string safe = XmlSafeText(text);
    std::string out;
    std::size_t units = 0;
    std::string_view rest = safe;
    while (!rest.empty()) {
        const DecodedCharacter decoded = DecodeUtf8(rest);
        units += decoded.codePoint > 0xFFFF ? 2 : 1;
        if (units > kMaxCellCharacters) break;
        if (decoded.codePoint == '_' && rest.size() >= 7 && rest[1] == 'x' && rest[6] == '_' &&
            rest.substr(2, 4).find_first_not_of("0123456789abcdefABCDEF") ==
                std::string_view::npos) {
            out += "_x005F";
        }
        out.append(rest.substr(0, decoded.length));
        rest.remove_prefix(decoded.length);
    }
    return out;
}

// The C locale's numbers for this thread while it lives: libxlsxwriter writes numbers with
// snprintf, which would write "12,5" where the program runs in a Russian numeric locale.
class CNumbers {
public:
    CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (c_ != static_cast<locale_t>(0)) previous_ = uselocale(c_);
    }
    ~CNumbers() {
        if (c_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t c_;
    locale_t previous_ = static_cast<locale_t>(0);
};

class Workbook {
public:
    Workbook(const std::string& path, const std::string& scratch, const WriteOptions& options)
        : scratch_(scratch) {
        lxw_workbook_options settings{};
        settings.constant_memory = LXW_TRUE;
        settings.tmpdir = scratch_.data();
        book_ = workbook_new_opt(path.c_str(), &settings);
        if (book_ == nullptr) return;
        sheet_ = workbook_add_worksheet(book_, CellText(options.sheetName).c_str());
        if (sheet_ == nullptr) sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = Format(nullptr, true);
        const struct {
            CellKind kind;
            const char* code;
        } formats[] = {{CellKind::Date, "dd.mm.yyyy"},
                       {CellKind::Time, "hh:mm:ss"},
                       {CellKind::Percentage, "0.00%"},
                       {CellKind::Currency, "#,##0.00"}};
        for (const auto& [kind, code] : formats)
            kinds_[static_cast<int>(kind)] = Format(code, false);
        dateTime_ = Format("dd.mm.yyyy hh:mm:ss", false);
    }
    ~Workbook() {
        if (book_ != nullptr) lxw_workbook_free(book_);
    }

    bool Ready() const { return sheet_ != nullptr; }

    lxw_error Widths(const std::vector<Cell>& header) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            const double width =
                ColumnWidthFor(header[i].kind == CellKind::Text ? std::string_view(header[i].text)
                                                                : std::string_view());
            const auto column = static_cast<lxw_col_t>(i);
            if (const lxw_error e = worksheet_set_column(sheet_, column, column, width, nullptr)) {
                return e;
            }
        }
        return LXW_NO_ERROR;
    }

    lxw_error Write(lxw_row_t row, lxw_col_t column, const Cell& cell, bool bold) {
        lxw_format* format = kinds_[static_cast<int>(cell.kind)];
        switch (cell.kind) {
            case CellKind::Empty:
                return LXW_NO_ERROR;
            case CellKind::Text:
            case CellKind::Error:
                return Text(row, column, cell.text, bold);
            case CellKind::Number:
                if (!std::isfinite(cell.number)) return Text(row, column, cell.text, bold);
                return worksheet_write_number(sheet_, row, column, cell.number,
                                              bold ? bold_ : nullptr);
            case CellKind::Date:
                if (cell.number != std::floor(cell.number)) format = dateTime_;
                [[fallthrough]];
            case CellKind::Time:
            case CellKind::Percentage:
            case CellKind::Currency:
                if (!std::isfinite(cell.number)) return Text(row, column, cell.text, bold);
                return worksheet_write_number(sheet_, row, column, cell.number, format);
            case CellKind::Boolean:
                return worksheet_write_boolean(sheet_, row, column, cell.number != 0 ? 1 : 0,
                                               bold ? bold_ : nullptr);
        }
        return LXW_NO_ERROR;
    }

    // Writes the file; the workbook is gone after it.
    lxw_error Close() {
        lxw_workbook* book = book_;
        book_ = nullptr;
        return workbook_close(book);
    }

private:
    lxw_format* Format(const char* code, bool bold) {
        lxw_format* format = workbook_add_format(book_);
        if (format != nullptr && code != nullptr) format_set_num_format(format, code);
        if (format != nullptr && bold) format_set_bold(format);
        return format;
    }

    lxw_error Text(lxw_row_t row, lxw_col_t column, const std::string& text, bool bold) {
        if (text.empty()) return LXW_NO_ERROR;
        return worksheet_write_string(sheet_, row, column, CellText(text).c_str(),
                                      bold ? bold_ : nullptr);
    }

    std::string scratch_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    lxw_format* kinds_[static_cast<int>(CellKind::Error) + 1] = {};
};

}  // namespace

WriteResult WriteXlsxFile(const std::string& path, const std::string& scratch, RowSource& rows,
                          const WriteOptions& options) {
    const CNumbers numbers;
    Workbook book(path, scratch, options);
    if (!book.Ready()) return {WriteResult::Status::Failed, "the workbook could not be started", 0};
    std::vector<Cell> cells;
    long written = 0;
    while (rows.Next(cells)) {
        if (written >= kMaxRows) return {WriteResult::Status::TooManyRows, {}, written};
        if (cells.size() > static_cast<std::size_t>(kMaxColumns)) {
            std::size_t width = cells.size();
            while (width > 0 && cells[width - 1].kind == CellKind::Empty) --width;
            if (width > static_cast<std::size_t>(kMaxColumns)) {
                return {WriteResult::Status::TooManyColumns, {}, written};
            }
            cells.resize(width);
        }
        if (written == 0) {
            if (const lxw_error e = book.Widths(cells)) {
                return {WriteResult::Status::Failed, lxw_strerror(e), written};
            }
        }
        const bool bold = static_cast<std::size_t>(written) < options.boldRows;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const lxw_error e = book.Write(static_cast<lxw_row_t>(written),
                                           static_cast<lxw_col_t>(i), cells[i], bold);
            if (e != LXW_NO_ERROR) return {WriteResult::Status::Failed, lxw_strerror(e), written};
        }
        ++written;
    }
    if (const lxw_error e = book.Close()) {
        return {WriteResult::Status::Failed, lxw_strerror(e), written};
    }
    return {WriteResult::Status::Written, {}, written};
}

}  // namespace zenovar::keys::spreadsheet
