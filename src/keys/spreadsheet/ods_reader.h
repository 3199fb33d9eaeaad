// SPDX-License-Identifier: MIT
#pragma once
// The reader of an OpenDocument spreadsheet (spreadsheet_reader.h): the table named by
// settings.xml's ActiveTable when it is visible, else the first table whose style does not hide
// it, read from content.xml as a stream.

#include <memory>

#include "keys/spreadsheet/spreadsheet_reader.h"

namespace zenovar::keys::spreadsheet {

std::unique_ptr<SheetReader> OpenOds(std::unique_ptr<ZipArchive> archive, SpreadsheetError& error);

}  // namespace zenovar::keys::spreadsheet
