// SPDX-License-Identifier: MIT
#pragma once
// The two formats' writers behind WriteSpreadsheet (spreadsheet_writer.h), each writing the file
// at `path` directly; WriteSpreadsheet gives them a temporary path and renames it when whole.

#include <string>

#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::keys::spreadsheet {

WriteResult WriteOdsFile(const std::string& path, RowSource& rows, const WriteOptions& options);

// `scratch`: the folder for libxlsxwriter's row files (beside the key, not a memory-backed /tmp).
WriteResult WriteXlsxFile(const std::string& path, const std::string& scratch, RowSource& rows,
                          const WriteOptions& options);

}  // namespace zenovar::keys::spreadsheet
