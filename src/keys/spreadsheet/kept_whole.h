// SPDX-License-Identifier: MIT
#pragma once
// A spreadsheet file from a stream (standard input): a ZIP archive is read from its end, so the
// stream is kept whole first, in a temporary file deleted as soon as it is closed, up to
// kMaxKeptBytes; a longer one is refused (TooLong) having read no more than that.
//
//   std::string start = …;                     // the bytes read to tell the file's kind
//   SpreadsheetError error;
//   auto reader = OpenSpreadsheetStream(stdin, start, error);

#include <cstdio>
#include <memory>
#include <string_view>

#include "keys/spreadsheet/spreadsheet_reader.h"

namespace zenovar::keys::spreadsheet {

// The .ods or .xlsx made of `start` and the rest of `in`; any other kind is refused as NotRead
// with its kind, as OpenSpreadsheetFile does.
std::unique_ptr<SheetReader> OpenSpreadsheetStream(std::FILE* in, std::string_view start,
                                                   SpreadsheetError& error);

}  // namespace zenovar::keys::spreadsheet
