// SPDX-License-Identifier: MIT
#pragma once
// The machine-readable CSV of computes: the result columns v0, angle, time, range, height,
// verdict and message (and solution when the record has one), after a sheet's own columns in an
// answer key. What a record does not have is an empty field. With ',':
//
//   v0,angle,time,range,height,verdict,message
//   20,30,2.04081632647771,35.3479756640601,5.10204081606203,falls,
//   ,,,,,,"""2x"" is an invalid float"
//
// The verdict is the fate's code, or its text (an answer key in Russian: "Тело упадет  на
// Землю").

#include <array>
#include <string>
#include <string_view>

#include "keys/machine_record.h"

namespace zenovar::keys {

// The names of the result columns in order: the five quantities, verdict, message, solution.
using ResultColumnNames = std::array<std::string_view, 8>;

// v0, angle, time, range, height, verdict, message, solution.
const ResultColumnNames& MachineColumnNames();

// Appends the names of the result columns (solution only when `solution` is set), separated by
// `delimiter`, with no line end.
void AppendCsvResultNames(std::string& out, const ResultColumnNames& names, bool solution,
                          char delimiter);

// Appends the result columns of `record`, with no line end.
void AppendCsvResults(std::string& out, const MachineRecord& record, char delimiter,
                      bool fateAsText = false);

// One compute: the header row and the record's row, each ended by `lineEnd`.
void AppendCsvHeader(std::string& out, bool solution, char delimiter, std::string_view lineEnd);
void AppendCsvRecord(std::string& out, const MachineRecord& record, char delimiter,
                     std::string_view lineEnd);

}  // namespace zenovar::keys
