// SPDX-License-Identifier: MIT
// Spreadsheet files from any bytes: nothing crashes, every bound holds (rows and columns within
// a sheet's, an error always with words), and what the writers write reads back as written.
//
// Input: byte 0 the mode, the rest its data:
//   0  the bytes of a file, as a teacher might pick it (ZIP pieces, truncations, bombs within
//      small bounds: 4 MiB a part, 8 MiB in all, 64 entries)
//   1  an .ods made here: content.xml is the data (up to the first "\n--\n"), settings.xml
//      the rest
//   2  an .xlsx made here: its parts separated by "\n--\n": the sheet, the shared strings, the
//      styles, the workbook
//   3  rows written as .ods and as .xlsx and read back: the data as cells (see Cells below)

#include <unistd.h>
#include <zip.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/spreadsheet_writer.h"
#include "keys/spreadsheet/xlsx_reader.h"

namespace {

using namespace zenovar::keys::spreadsheet;

// Rows read per input at most: a repeated row may stand for a million.
constexpr long kRowsRead = 20000;

// Prints both texts on standard error and aborts, so the fuzzer keeps the input as a crash; the
// detail is printed with a length because a string_view need not end in a null.
[[noreturn]] void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The parts, made into an archive in memory with libzip.
std::string Archive(const std::vector<std::pair<std::string, std::string_view>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty growable buffer source, which ZIP_TRUNCATE turns into a new archive that zip_close
    // writes into.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) Fail("libzip cannot make an archive");
    // zip_close frees the source it was opened on; keeping an extra reference leaves the buffer
    // alive to be read back after the close.
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : parts) {
        // With freep 0 the source does not free these bytes, so every view in parts must stay
        // alive until zip_close has written them.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // zip_file_add takes the source only when it succeeds, so a refused entry, such as a
        // duplicate name, has its source freed here and is left out.
        if (zip_file_add(archive, name.c_str(), source, 0) < 0) zip_source_free(source);
    }
    std::string made;
    // When closing or reopening fails, the empty string is returned as the archive.
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        char chunk[65536];
        // Reads in 64 KiB chunks until zip_source_read returns 0 at the end or -1 on error.
        for (zip_int64_t n; (n = zip_source_read(buffer, chunk, sizeof chunk)) > 0;) {
            made.append(chunk, static_cast<std::size_t>(n));
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return made;
}

// Splits on "\n--\n" and always gives at least one piece, so pieces[0] exists even for empty data.
// For example, "a\n--\nb" gives "a" and "b", and "a\n--\n" gives "a" and an empty piece.
std::vector<std::string_view> Pieces(std::string_view data) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = data.find("\n--\n");
        pieces.push_back(data.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        // Skips the four bytes of the separator.
        data.remove_prefix(at + 4);
    }
}

// Reads at most kRowsRead rows and checks each against the bounds the reader promises.
void CheckRows(SheetReader& reader) {
    SheetRow row;
    long rows = 0;
    while (rows < kRowsRead && reader.Next(row)) {
        ++rows;
        if (row.number < 1 || row.number > kMaxRows) Fail("a row outside the sheet");
        if (row.cells.size() > static_cast<std::size_t>(kMaxColumns)) Fail("a row too wide");
        // Equivalent to tooLong with cells present: a row marked too long must come with no cells.
        if (row.tooLong != row.cells.empty() && row.tooLong) Fail("a row too long with cells");
        // Any other row must have cells and must not end in an empty one, so empty rows and
        // trailing empty cells are dropped by the reader.
        if (!row.tooLong && (row.cells.empty() || row.cells.back().kind == CellKind::Empty)) {
            Fail("a row that ends with an empty cell, or has none");
        }
        std::size_t text = 0;
        for (const Cell& cell : row.cells) text += cell.text.size();
        if (text > kMaxRowTextBytes) Fail("a row's text past its bound");
    }
    // Once reading stops, an error it left must still turn into words.
    if (reader.Error() && SpreadsheetErrorText(reader.Error(), "x", false).empty()) {
        Fail("an error without words");
    }
}

// Only archives whose contents are found to be ODS or XLSX get a reader; for any other kind
// without an error, nothing is checked.
void Read(const std::string& bytes, const ZipLimits& limits) {
    SpreadsheetError error;
    auto archive = ZipArchive::OpenBytes(bytes, error, limits);
    std::unique_ptr<SheetReader> reader;
    if (archive) {
        const KindFound found = ZipKindOf(*archive, error);
        if (!error && (found.kind == SheetKind::Ods || found.kind == SheetKind::Xlsx)) {
            reader = OpenSpreadsheet(std::move(archive), found.kind, error);
        }
    }
    if (reader) {
        CheckRows(*reader);
    } else if (error && (SpreadsheetErrorText(error, "x", false).empty() ||
                         SpreadsheetErrorText(error, "x", true).empty())) {
        Fail("an error without words");
    }
}

// Mode 3's cells: each byte pair is a cell, its kind from the first byte; texts and numbers
// come from the rest in turn.
std::vector<std::vector<Cell>> Cells(std::string_view data) {
    // Starts with one row, so cells before the first kind-0 pair go into row 1.
    std::vector<std::vector<Cell>> rows(1);
    // Pairs come from the first half of the data, and texts are taken in turn from the second
    // half.
    std::size_t next = data.size() / 2;
    const auto text = [&](std::size_t length) {
        // Clamping the start keeps substr from throwing once earlier texts have used up the data;
        // a piece past the end is then empty or shorter than asked.
        const std::string_view piece = data.substr(std::min(next, data.size()), length);
        next += length;
        return std::string(piece);
    };
    // Only pairs lying wholly in the first half count. For 10 bytes the half is 5, so pairs start
    // at 0 and 2; making the 50th row ends the loop.
    for (std::size_t i = 0; i + 1 < data.size() / 2 && rows.size() < 50; i += 2) {
        const auto kind = static_cast<unsigned char>(data[i]);
        const auto value = static_cast<unsigned char>(data[i + 1]);
        std::vector<Cell>& row = rows.back();
        switch (kind % 8) {
            case 0:
                rows.emplace_back();
                break;
            case 1:
                row.push_back(Cell::OfText(text(value % 40)));
                break;
            case 2:
                // Exact eighths from -16.0 (value 0) to 15.875 (value 255).
                row.push_back(Cell::OfNumber((value - 128) / 8.0));
                break;
            case 3:
                // kind >> 3 runs from 0 to 31, so the exponent runs from -16 to 15. For example,
                // kind 3 with value 0 gives 2^-16.
                row.push_back(Cell::OfNumber(std::ldexp(value + 1.0, (kind >> 3) - 16)));
                break;
            case 4:
                row.push_back({CellKind::Date, 40000.0 + value, ""});
                break;
            case 5:
                row.push_back({CellKind::Percentage, value / 100.0, ""});
                break;
            case 6:
                row.push_back({CellKind::Boolean, static_cast<double>(value & 1), ""});
                break;
            default:
                // Kind 7 gives a default, empty cell.
                row.push_back({});
                break;
        }
    }
    return rows;
}

// Gives the writer the rows in order, one copy each; it holds a reference, so the rows must
// outlive it.
class GivenRows : public RowSource {
public:
    explicit GivenRows(const std::vector<std::vector<Cell>>& rows) : rows_(rows) {}
    bool Next(std::vector<Cell>& cells) override {
        if (next_ == rows_.size()) return false;
        cells = rows_[next_++];
        return true;
    }

private:
    const std::vector<std::vector<Cell>>& rows_;
    std::size_t next_ = 0;
};

// What a written cell reads back as.
Cell Expected(const Cell& cell) {
    // Text is read back as XmlSafeText makes it; when that leaves nothing, the cell reads back
    // empty.
    if (cell.kind == CellKind::Text) {
        std::string text = XmlSafeText(cell.text);
        return text.empty() ? Cell{} : Cell::OfText(text);
    }
    if (cell.kind == CellKind::Number) return Cell::OfNumber(cell.number);
    // Dates, percentages, booleans and empty cells are expected unchanged.
    return cell;
}

void RoundTrip(std::string_view data) {
    const std::vector<std::vector<Cell>> rows = Cells(data);
    // Made once per process; every run writes over the same two files in it.
    static const std::string folder = [] {
        std::string pattern = "/tmp/zenovar-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
        return pattern;
    }();
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        const std::string path = folder + (kind == SheetKind::Ods ? "/k.ods" : "/k.xlsx");
        GivenRows source(rows);
        const WriteResult result = WriteSpreadsheet(path, kind, source, {"Ключ"});
        if (result.status != WriteResult::Status::Written) Fail("not written", result.detail);
        SpreadsheetError error;
        auto reader = OpenSpreadsheetFile(path, error);
        if (!reader)
            Fail("what was written does not open", SpreadsheetErrorText(error, path, false));
        SheetRow row;
        std::size_t index = 0;
        // index counts every written row, empty ones included, so rows with no cells take a number
        // but are not read. For example, rows [[], [text]] must read back as one row numbered 2.
        for (const auto& written : rows) {
            std::vector<Cell> expected;
            for (const Cell& cell : written) expected.push_back(Expected(cell));
            // Trailing empty cells are trimmed, as CheckRows requires of every row read.
            while (!expected.empty() && expected.back().kind == CellKind::Empty)
                expected.pop_back();
            if (expected.empty()) {
                ++index;
                continue;
            }
            if (!reader->Next(row)) Fail("a row written is not read back");
            if (row.number != static_cast<long>(index) + 1 || row.cells != expected) {
                std::string shown;
                for (const Cell& cell : row.cells) {
                    shown += std::to_string(static_cast<int>(cell.kind)) + ":" + cell.text + ":" +
                             ShortestDecimal(cell.number, '.') + " ";
                }
                Fail("a row reads back otherwise", shown);
            }
            ++index;
        }
        // After the last expected row, the reader must stop and leave no error.
        if (reader->Next(row) || reader->Error()) Fail("more read back than written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1) return 0;
    // The data is everything after the mode byte.
    const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    ZipLimits small;
    small.entries = 64;
    // 4 MiB a part and 8 MiB inflated in all.
    small.partBytes = 4 << 20;
    small.inflatedBytes = 8 << 20;
    switch (bytes[0] % 4) {
        case 0:
            Read(std::string(data), small);
            // Bytes sniffed as an OLE file also go through OleKindOf.
            if (SniffSheetKind(data).kind == SheetKind::Ole) OleKindOf(data);
            break;
        case 1: {
            const std::vector<std::string_view> pieces = Pieces(data);
            std::vector<std::pair<std::string, std::string_view>> parts = {
                {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml", pieces[0]}};
            if (pieces.size() > 1) parts.emplace_back("settings.xml", pieces[1]);
            // These archives are built here from small inputs, so default limits are passed
            // instead of the small ones.
            Read(Archive(parts), {});
            break;
        }
        case 2: {
            const std::vector<std::string_view> pieces = Pieces(data);
            // Fixed relationships point the workbook to sheet1, the shared strings and the styles
            // at the paths added below, whether or not those parts are present.
            const std::string_view rels =
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats."
                "org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/"
                "sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                "</Relationships>";
            const std::string_view workbook =
                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                "<sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
            std::vector<std::pair<std::string, std::string_view>> parts = {
                {"xl/_rels/workbook.xml.rels", rels},
                {"xl/workbook.xml", pieces.size() > 3 ? pieces[3] : workbook},
                {"xl/worksheets/sheet1.xml", pieces[0]}};
            if (pieces.size() > 1) parts.emplace_back("xl/sharedStrings.xml", pieces[1]);
            if (pieces.size() > 2) parts.emplace_back("xl/styles.xml", pieces[2]);
            Read(Archive(parts), {});
            break;
        }
        default:
            RoundTrip(data);
            break;
    }
    return 0;
}
