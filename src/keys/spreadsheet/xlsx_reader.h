// SPDX-License-Identifier: MIT
#pragma once
// The reader of an Office Open XML workbook (spreadsheet_reader.h): the sheet of the workbook
// view's activeTab when it is a visible worksheet, else the first visible worksheet; its shared
// strings and cell formats kept in memory, its merged ranges found first, its rows read as a
// stream.

#include <memory>

#include "keys/spreadsheet/spreadsheet_reader.h"

namespace zenovar::keys::spreadsheet {

std::unique_ptr<SheetReader> OpenXlsx(std::unique_ptr<ZipArchive> archive, SpreadsheetError& error);

// OOXML's escapes in text decoded in place: "_x000D_" is a carriage return, "_x005F_" an
// underscore ("_x005F_x000D_" stays the text "_x000D_"), surrogate pairs join.
void DecodeOoxmlEscapes(std::string& text);

}  // namespace zenovar::keys::spreadsheet
