// SPDX-License-Identifier: MIT
// The spreadsheet files' calls of the keys module (README.md here): a file's kind from its
// bytes, the rows of the sheet of an .ods or .xlsx, rows written as an .ods or .xlsx. The same
// code as the command line's and the window's (keys/spreadsheet/).

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "keys/key_error.h"
#include "keys/key_file_name.h"
#include "keys/spreadsheet/sheet_kind.h"
#include "keys/spreadsheet/spreadsheet_key.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/spreadsheet_writer.h"
#include "keys/spreadsheet/zip_archive.h"
#include "web/key_options.h"

namespace zenovar::web {

namespace {

using emscripten::val;
using namespace keys::spreadsheet;

constexpr const char* kKindNames[] = {"empty",      "text",     "number",  "date", "time",
                                      "percentage", "currency", "boolean", "error"};

val Words(const std::string& english, const std::string& russian) {
    val words = val::object();
    words.set("english", english);
    words.set("russian", russian);
    return words;
}

val Bytes(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

// {kind: 'zip' | 'ole' | 'text' | 'utf16' | …, words: {english, russian}}; an archive or an OLE
// file is told by its whole bytes.
val SheetKindOf(const std::string& bytes) {
    KindFound found = SniffSheetKind(std::string_view(bytes).substr(0, 4096));
    if (found.kind == SheetKind::Ole) found.kind = OleKindOf(bytes);
    const char* name = "other";
    switch (found.kind) {
        case SheetKind::Text:
            name = "text";
            break;
        case SheetKind::Utf16Le:
        case SheetKind::Utf16Be:
            name = "utf16";
            break;
        case SheetKind::Zip:
            name = "zip";
            break;
        default:
            break;
    }
    val result = val::object();
    result.set("kind", std::string(name));
    result.set("words", Words(SheetKindWords(found, false), SheetKindWords(found, true)));
    return result;
}

// {sheetName, rows: [{number, cells: [{kind, value, text}]}], error: null | {english, russian}}
// for the .ods or .xlsx in `bytes` named `fileName`.
val ReadSheet(const std::string& bytes, const std::string& fileName) {
    SpreadsheetError error;
    std::unique_ptr<SheetReader> reader = OpenSpreadsheetBytes(bytes, error);
    val rows = val::array();
    val result = val::object();
    if (reader) {
        SheetRow row;
        while (reader->Next(row)) {
            val cells = val::array();
            for (const Cell& cell : row.cells) {
                val item = val::object();
                item.set("kind", std::string(kKindNames[static_cast<int>(cell.kind)]));
                item.set("value", cell.number);
                item.set("text", cell.text);
                cells.call<void>("push", item);
            }
            val line = val::object();
            line.set("number", static_cast<double>(row.number));
            line.set("cells", cells);
            line.set("tooLong", row.tooLong);
            rows.call<void>("push", line);
        }
        error = reader->Error();
        result.set("sheetName", reader->SheetName());
    }
    result.set("rows", rows);
    result.set("error", error ? Words(SpreadsheetErrorText(error, fileName, false),
                                      SpreadsheetErrorText(error, fileName, true))
                              : val::null());
    return result;
}

// The bytes of the file at `path` in the module's memory, the file removed.
std::string TakeFile(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.append(chunk, n);
        std::fclose(file);
    }
    std::remove(path.c_str());
    return bytes;
}

class JsRows : public RowSource {
public:
    explicit JsRows(val rows) : rows_(std::move(rows)), count_(rows_["length"].as<unsigned>()) {}

    bool Next(std::vector<Cell>& cells) override {
        if (next_ == count_) return false;
        const val row = rows_[next_++];
        cells.clear();
        const unsigned length = row["length"].as<unsigned>();
        for (unsigned i = 0; i < length; ++i) {
            const val cell = row[i];
            if (cell.isNumber()) {
                cells.push_back(Cell::OfNumber(cell.as<double>()));
            } else if (cell.isString()) {
                cells.push_back(Cell::OfText(cell.as<std::string>()));
            } else {
                cells.emplace_back();
            }
        }
        return true;
    }

private:
    val rows_;
    unsigned count_, next_ = 0;
};

// The rows (arrays of numbers, texts and nulls) as an 'ods' or 'xlsx' file: {bytes: Uint8Array}
// or {error: {english, russian}}.
val WriteSheet(const std::string& format, val rows, const std::string& sheetName) {
    // Emscripten's file system starts with a umask of 0777, which would leave the key's file
    // unreadable in the module's memory; the usual mask of a user's session instead.
    ::umask(022);
    const std::string path = std::string("/tmp/key.") + (format == "xlsx" ? "xlsx" : "ods");
    JsRows source(std::move(rows));
    const WriteResult result = WriteSpreadsheet(
        path, format == "xlsx" ? SheetKind::Xlsx : SheetKind::Ods, source, {sheetName});
    val answer = val::object();
    if (result.status != WriteResult::Status::Written) {
        answer.set("error", Words(WriteErrorText(result, "key", false),
                                  WriteErrorText(result, "ключ", true)));
        return answer;
    }
    answer.set("bytes", Bytes(TakeFile(path)));
    return answer;
}

// A key's summary as the core's key sessions give it (web/key_session.h).
val Summary(const std::string& message, const keys::KeySummary& summary,
            const std::string& sheetName, bool json, const std::string& format) {
    std::string fileName = keys::KeyFileName(sheetName, json);
    const bool workbook = format == "ods" || format == "xlsx";
    fileName = fileName.substr(0, fileName.rfind('.') + 1) + (json       ? "jsonl"
                                                              : workbook ? format
                                                                         : "csv");
    val result = val::object();
    result.set("status", message.empty() ? "done" : "refused");
    result.set("rows", static_cast<double>(summary.rows));
    result.set("rowsWithMessages", static_cast<double>(summary.withMessages));
    result.set("message", message);
    result.set("fileName", fileName);
    return result;
}

val KeyAnswer(val summary, const std::string& bytes) {
    val answer = val::object();
    answer.set("bytes", Bytes(bytes));
    answer.set("summary", summary);
    return answer;
}

class StringWriter : public keys::KeyWriter {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// 'ods' or 'xlsx': the kind of the workbook in `bytes`, or "" when it is neither.
std::string WorkbookFormat(const std::string& bytes) {
    SpreadsheetError error;
    std::unique_ptr<ZipArchive> archive = ZipArchive::OpenBytes(bytes, error);
    if (!archive) return {};
    const SheetKind kind = ZipKindOf(*archive, error).kind;
    return error ? "" : kind == SheetKind::Ods ? "ods" : kind == SheetKind::Xlsx ? "xlsx" : "";
}

// The answer key of the .ods or .xlsx in `bytes`, named `sheetName`, as `format` ('ods', 'xlsx'
// or 'csv'; "" for the workbook's own), with the page's key options (web/key_options.h): {bytes:
// Uint8Array, summary: {status: 'done' | 'refused', rows, rowsWithMessages, message, fileName}},
// the same key as `zenovar-cli --batch SHEET --output=KEY` writes. A refused key has no bytes.
val KeyOfSheet(const std::string& bytes, const std::string& sheetName, std::string format,
               val options) {
    const keys::KeyOptions key = KeyOptionsFrom(options);
    if (format.empty()) format = WorkbookFormat(bytes);
    SpreadsheetError error;
    keys::KeySummary summary;
    std::string out, writeError;
    if (std::unique_ptr<SheetReader> reader = OpenSpreadsheetBytes(bytes, error)) {
        if (format == "ods" || format == "xlsx") {
            const std::string path = "/tmp/key." + format;
            ::umask(022);  // as in WriteSheet
            const WriteResult written = KeyOfSheetAsFile(
                *reader, key, path, format == "xlsx" ? SheetKind::Xlsx : SheetKind::Ods, summary,
                error);
            if (written.status == WriteResult::Status::Written) {
                out = TakeFile(path);
            } else {
                writeError = WriteErrorText(written, "Ключ", true);
            }
        } else {
            StringWriter writer;
            summary = KeyOfSheetAsCsv(*reader, key, writer, error);
            out = std::move(writer.text);
        }
    }
    std::string message;
    if (error) {
        message = SpreadsheetErrorText(error, sheetName, true);
    } else if (summary.status == 2) {
        message = keys::KeyErrorText(summary.error, sheetName, keys::KeyLanguage::Russian);
    } else {
        message = writeError;
    }
    if (!message.empty()) out.clear();
    return KeyAnswer(Summary(message, summary, sheetName, key.json, format), out);
}

// A workbook longer than the module keeps whole (kMaxKeptBytes, as standard input's at the
// command line): refused before it is read, with the command line's words.
val TooLong(const std::string& sheetName) {
    SpreadsheetError error;
    error.kind = SpreadsheetError::Kind::TooLong;
    return KeyAnswer(
        Summary(SpreadsheetErrorText(error, sheetName, true), {}, sheetName, false, ""), "");
}

double MaxSheetBytes() { return static_cast<double>(kMaxKeptBytes); }

}  // namespace

EMSCRIPTEN_BINDINGS(zenovar_keys) {
    emscripten::function("sheetKind", &SheetKindOf);
    emscripten::function("readSheet", &ReadSheet);
    emscripten::function("writeSheet", &WriteSheet);
    emscripten::function("keyOfSheet", &KeyOfSheet);
    emscripten::function("tooLong", &TooLong);
    emscripten::function("maxSheetBytes", &MaxSheetBytes);
}

}  // namespace zenovar::web
