// SPDX-License-Identifier: MIT
#pragma once
// `zenovar-cli --batch FILE`: the answer key of a sheet (keys/answer_key.h) read from a byte
// source in blocks of 64 KiB and written to a byte sink as it is made.
//
// Status: 0 when every row computed, 1 when any did not, 2 when the sheet gives no key, cannot
// be read or the key cannot be written; `error` then says why on one line, in English, naming
// the sheet (the rows already done stay written).

#include <cstddef>
#include <optional>
#include <string>

#include "cli/call.h"
#include "cli/io.h"
#include "keys/csv.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "solver/gravity.h"

namespace zenovar::cli {

struct BatchOptions {
    std::optional<char> decimalSeparator;
    std::optional<char> thousandSeparator;
    Format format = Format::Csv;  // Text writes CSV as well
    bool solution = false;
    std::optional<int> digits;
    Gravity gravity = kGravity98;
    bool toFile = false;  // the key goes to a file of its own (a UTF-8 CSV key: with a mark)
    std::string inputName = "standard input";  // for messages
    std::size_t maxRowBytes = keys::kMaxRecordBytes;
};

struct BatchResult {
    int status = 0;
    std::string error;   // status 2: why, one line without the program's name
    long rows = 0;       // output rows written (the header not counted)
    std::string remark;  // a word on the whole key, or "" (keys/answer_key.h: KeyRemarkText)
};

BatchResult RunBatch(ByteSource& input, ByteSink& output, const BatchOptions& options);

// The key of an .ods or .xlsx sheet: as CSV (or JSON Lines) to `output`, or written to the file
// `key` as the spreadsheet `kind` (Ods or Xlsx), whole or not at all.
BatchResult RunSpreadsheetBatch(keys::spreadsheet::SheetReader& sheet, ByteSink& output,
                                const BatchOptions& options);
BatchResult RunSpreadsheetFileBatch(keys::spreadsheet::SheetReader& sheet, const std::string& key,
                                    keys::spreadsheet::SheetKind kind, const BatchOptions& options);

}  // namespace zenovar::cli
