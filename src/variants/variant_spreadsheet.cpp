// SPDX-License-Identifier: MIT
#include "variants/variant_spreadsheet.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::variants {

namespace {

namespace sheet = keys::spreadsheet;

// The header row, then one row per variant.
class VariantRows : public sheet::RowSource {
public:
    // Only a reference to the sheet is kept, so the sheet must outlive the row source.
    explicit VariantRows(const VariantSheet& sheet) : sheet_(sheet) {}

    // next_ 0 gives the header, next_ k from 1 to rows.size() gives data row k−1, and after that
    // the cells stay empty and false is returned.
    bool Next(std::vector<sheet::Cell>& cells) override {
        cells.clear();
        if (next_ == 0) {
            for (const std::string& header : sheet_.header)
                cells.push_back(sheet::Cell::OfText(header));
        } else if (next_ <= sheet_.rows.size()) {
            const SheetRow& row = sheet_.rows[next_ - 1];
            cells.push_back(sheet::Cell::OfNumber(row.number, std::to_string(row.number)));
            for (const std::string& given : row.given) {
                // Each number cell keeps the given's own text next to its value. GivenNumber
                // throws for a text that is not a number.
                cells.push_back(sheet::Cell::OfNumber(GivenNumber(given), given));
            }
        } else {
            return false;
        }
        ++next_;
        return true;
    }

private:
    const VariantSheet& sheet_;
    std::size_t next_ = 0;
};

// A folder of its own under TMPDIR, removed with what is in it when it goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string name = (base / "zenovar-sheet-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder. On failure the errno text
        // becomes the SpreadsheetNotMade message.
        if (::mkdtemp(name.data()) == nullptr) throw SpreadsheetNotMade(std::strerror(errno));
        path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Errors are ignored, because a destructor must not throw.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted, which keeps two objects from removing the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

double GivenNumber(std::string_view given) {
    std::string text(given);
    for (char& c : text) {
        // from_chars reads only '.', so the decimal comma is turned into a dot first.
        if (c == ',') c = '.';
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed. For example, "12,5" gives 12.5, while "12,5 " or "" throws.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return number;
}

std::string VariantsSpreadsheet(const VariantSheet& sheet, keys::spreadsheet::SheetKind kind) {
    // The folder lives until the function returns, so the file is read back before it is removed.
    const ScratchFolder scratch;
    const std::filesystem::path path =
        scratch.path() / (kind == sheet::SheetKind::Xlsx ? "variants.xlsx" : "variants.ods");
    VariantRows rows(sheet);
    const sheet::WriteResult result =
        sheet::WriteSpreadsheet(path.string(), kind, rows, {.sheetName = "Варианты"});
    if (result.status != sheet::WriteResult::Status::Written) {
        // An empty detail is replaced by a general message, so the exception never carries empty
        // words.
        throw SpreadsheetNotMade(result.detail.empty() ? "the sheet was not made" : result.detail);
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A stream that failed for any reason other than reaching the end is reported as an EIO error.
    if (!file.good() && !file.eof()) throw SpreadsheetNotMade(std::strerror(EIO));
    return bytes;
}

}  // namespace zenovar::variants
