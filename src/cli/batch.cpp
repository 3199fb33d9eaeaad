// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <vector>

#include "keys/answer_key.h"
#include "keys/spreadsheet/spreadsheet_error.h"
#include "keys/spreadsheet/spreadsheet_key.h"

namespace zenovar::cli {

namespace {

// Size of each read from the byte source. Every block is pushed whole into the key, so the read
// buffer stays at 64 KiB however long the input is.
constexpr std::size_t kBlock = 64 * 1024;

// Passes each piece the key writes straight on to the ByteSink, so rows reach the output as they
// are made. It holds a reference, so the sink must outlive the writer.
class SinkWriter : public keys::KeyWriter {
public:
    explicit SinkWriter(ByteSink& sink) : sink_(sink) {}
    void Write(std::string_view bytes) override { sink_.Append(bytes); }

private:
    ByteSink& sink_;
};

// Copies the command-line options into the key's options. The thousand separator becomes the group
// separator, and only Format::Json turns JSON on, so Text and Csv both give CSV.
keys::KeyOptions KeyOptionsOf(const BatchOptions& options) {
    keys::KeyOptions keyOptions;
    keyOptions.decimalSeparator = options.decimalSeparator;
    keyOptions.groupSeparator = options.thousandSeparator;
    keyOptions.json = options.format == Format::Json;
    keyOptions.solution = options.solution;
    keyOptions.digits = options.digits;
    keyOptions.gravity = options.gravity;
    keyOptions.toFile = options.toFile;
    keyOptions.maxRowBytes = options.maxRowBytes;
    return keyOptions;
}

}  // namespace

// Feeds the source to the key block by block until a read returns zero bytes, the sink reports an
// error, or the key reaches status 2. Finish runs only in the zero-byte case.
BatchResult RunBatch(ByteSource& source, ByteSink& output, const BatchOptions& options) {
    keys::AnswerKey key(KeyOptionsOf(options));
    SinkWriter writer(output);

    std::vector<char> block(kBlock);
    // This is checked before each read. A sink error or a key already at status 2 stops reading
    // without calling Finish, so nothing more is written.
    while (output.error().empty() && key.Summary().status != 2) {
        const std::size_t got = source.Read(block.data(), block.size());
        // Zero bytes means either the end of the input or a failed read. The two are told apart
        // afterwards through source.error().
        if (got == 0) {
            key.Finish(writer);  // after a read error too: what was read stays written
            break;
        }
        key.Push(std::string_view(block.data(), got), writer);
    }
    const keys::KeySummary& summary = key.Summary();
    BatchResult result;
    result.rows = summary.rows;
    // The status starts at 2 and drops to the key's own status only when no error applies. Errors
    // rank source, then key, then sink, so a read failure is the one reported even if the sink
    // failed as well.
    result.status = 2;
    if (!source.error().empty()) {
        result.error = source.error();
    } else if (summary.status == 2) {
        result.error =
            keys::KeyErrorText(summary.error, options.inputName, keys::KeyLanguage::English);
    } else if (!output.error().empty()) {
        result.error = output.error();
    } else {
        result.status = summary.status;
        result.remark = keys::KeyRemarkText(summary, keys::KeyLanguage::English);
    }
    return result;
}

namespace {

// The result of a spreadsheet sheet's key: the sheet's trouble first, then the key's, then the
// writing's.
BatchResult SpreadsheetResult(const keys::KeySummary& summary,
                              const keys::spreadsheet::SpreadsheetError& error,
                              const BatchOptions& options, const std::string& writeError) {
    BatchResult result;
    result.rows = summary.rows;
    result.status = 2;
    if (error) {
        result.error = keys::spreadsheet::SpreadsheetErrorText(error, options.inputName, false);
    } else if (summary.status == 2) {
        result.error =
            keys::KeyErrorText(summary.error, options.inputName, keys::KeyLanguage::English);
    } else if (!writeError.empty()) {
        result.error = writeError;
    } else {
        result.status = summary.status;
        result.remark = keys::KeyRemarkText(summary, keys::KeyLanguage::English);
    }
    return result;
}

}  // namespace

BatchResult RunSpreadsheetBatch(keys::spreadsheet::SheetReader& sheet, ByteSink& output,
                                const BatchOptions& options) {
    // The whole conversion is delegated to KeyOfSheetAsCsv, which writes through `writer` and
    // fills `error`. output.error() is read only after it returns, so a write failure anywhere in
    // the sheet is seen.
    SinkWriter writer(output);
    keys::spreadsheet::SpreadsheetError error;
    const keys::KeySummary summary =
        keys::spreadsheet::KeyOfSheetAsCsv(sheet, KeyOptionsOf(options), writer, error);
    return SpreadsheetResult(summary, error, options, output.error());
}

BatchResult RunSpreadsheetFileBatch(keys::spreadsheet::SheetReader& sheet, const std::string& key,
                                    keys::spreadsheet::SheetKind kind,
                                    const BatchOptions& options) {
    // KeyOfSheetAsFile fills `summary` and `error` through its parameters. Its return value
    // describes only the writing of the file `key`.
    keys::KeySummary summary;
    keys::spreadsheet::SpreadsheetError error;
    const keys::spreadsheet::WriteResult written = keys::spreadsheet::KeyOfSheetAsFile(
        sheet, KeyOptionsOf(options), key, kind, summary, error);
    // Any status other than Written counts as a failed write. Its text names the key in quotes,
    // and an empty string means the writing went through.
    const bool failed = written.status != keys::spreadsheet::WriteResult::Status::Written;
    return SpreadsheetResult(
        summary, error, options,
        failed ? keys::spreadsheet::WriteErrorText(written, "'" + key + "'", false) : "");
}

}  // namespace zenovar::cli
