// SPDX-License-Identifier: MIT
#pragma once
// Answer keys: the compute command on every row of a sheet, read and written one row at a time
// (memory stays within one row and a 64 KiB block, however long the sheet).
//
// The sheet is CSV as a spreadsheet exports it (see csv.h). A UTF-8 byte-order mark is skipped;
// empty lines before the header are skipped. The header row names exactly two quantities, the
// first playing the first list and the second the second: v0, angle, time, range, height (in
// any letter case) or the lists' texts ("начальной скорости (м/с)", …, with a capital first
// letter too), blanks and tabs around a name ignored. The delimiter is the one of ';', ',' and
// a tab that splits the header into two such names.
//
// Numbers are read with the decimal separator ',' when the delimiter is ';' (as spreadsheets in
// Russian export) and '.' otherwise, unless the options give one; the thousands separator,
// unless given, is '.' with the decimal comma and ',' otherwise. A thousands separator is
// never accepted in a number, and blanks and tabs around a number are ignored.
//
// Output, CSV (the default): the same dialect — the delimiter, the decimal separator, the
// byte-order mark and the line end of the header ("\r\n" or "\n") — with the two given columns
// as the sheet names them, then v0, angle, time, range, height, verdict (the fate's code) and
// message; one row for each row of the sheet, in order. A row that only holds delimiters or
// nothing (a spreadsheet's empty row) is skipped and gives no output row. With JSON: one JSON
// object per row and line (JSON Lines, no header), "given" the row's two texts, the numbers
// with '.'. With the solution: a last column "solution" (a quoted field of several lines) or a
// "solution" key, the worked solution of each row (or why it has none), its numbers written with
// the sheet's decimal separator.
//
//   v0;angle            ->  v0;angle;v0;angle;time;range;height;verdict;message
//   20;30                   20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;
//   10;2x                   10;2x;;;;;;;"""2x"" is an invalid float"
//   5                       5;;;;;;;;the row has 1 field where the header has 2
//
// A row that fails keeps its place with its message and the batch goes on: a wrong number of
// fields, a row over 1 MiB or a quote left open at the end (error "row" in JSON) as well as the
// compute command's messages and failures.
//
// Status: 0 when every row computed (results written, no message or failure), 1 when any did
// not (a message, a failure or a row problem), 2 when
// the input cannot be read, its header is not two known names, or a write fails; `error` then
// says why (the rows already done stay written).

#include <cstddef>
#include <optional>
#include <string>

#include "cli/call.h"
#include "cli/csv.h"
#include "cli/io.h"

namespace zenovar::cli {

struct BatchOptions {
    std::optional<char> decimalSeparator;
    std::optional<char> thousandSeparator;
    Format format = Format::Csv;  // Text writes CSV as well
    bool solution = false;
    std::optional<int> digits;                 // the solution's significant digits (default 3)
    std::string inputName = "standard input";  // for messages
    std::size_t maxRowBytes = kMaxRecordBytes;
};

struct BatchResult {
    int status = 0;
    std::string error;  // status 2: why, one line without the program's name
    long rows = 0;      // output rows written (the header not counted)
};

BatchResult RunBatch(ByteSource& input, ByteSink& output, const BatchOptions& options);

}  // namespace zenovar::cli
