// SPDX-License-Identifier: MIT
#include "keys/machine_csv.h"

#include "keys/csv.h"
#include "solver/quantity_names.h"

namespace zenovar::keys {

// Built once on first call and kept for the program's life: the five quantity keys in their
// kQuantityKeys order, then the three fixed names, so the array's index order is the column order
// that every writer here relies on.
const ResultColumnNames& MachineColumnNames() {
    static const ResultColumnNames names = {kQuantityKeys[0], kQuantityKeys[1], kQuantityKeys[2],
                                            kQuantityKeys[3], kQuantityKeys[4], "verdict",
                                            "message",        "solution"};
    return names;
}

void AppendCsvResultNames(std::string& out, const ResultColumnNames& names, bool solution,
                          char delimiter) {
    // Solution is the last of the eight names, so leaving it out means stopping one short: seven
    // names, ending at message.
    const std::size_t count = solution ? names.size() : names.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        // The delimiter goes before every name but the first, so there is none at the end of the
        // row.
        if (i > 0) out.push_back(delimiter);
        AppendCsvField(out, names[i], delimiter);
    }
}

void AppendCsvResults(std::string& out, const MachineRecord& record, char delimiter,
                      bool fateAsText) {
    // Each result slot writes its delimiter even when hasResults is false, so a record without
    // results still gives five empty fields and its verdict and message stay in their columns
    // (",,,,,," before the message).
    for (const std::string& result : record.results) {
        if (record.hasResults) AppendCsvField(out, result, delimiter);
        out.push_back(delimiter);
    }
    if (record.fate) {
        AppendCsvField(out, fateAsText ? FateText(*record.fate) : FateCode(*record.fate),
                       delimiter);
    }
    out.push_back(delimiter);
    if (record.message) AppendCsvField(out, *record.message, delimiter);
    // The header and the record must agree on the solution column: a record with hasSolution under
    // a header written without `solution` gives its row one field too many.
    if (record.hasSolution) {
        out.push_back(delimiter);
        if (record.solution) AppendCsvField(out, *record.solution, delimiter);
    }
}

void AppendCsvHeader(std::string& out, bool solution, char delimiter, std::string_view lineEnd) {
    AppendCsvResultNames(out, MachineColumnNames(), solution, delimiter);
    out.append(lineEnd);
}

void AppendCsvRecord(std::string& out, const MachineRecord& record, char delimiter,
                     std::string_view lineEnd) {
    // The verdict goes out as the fate's code here, since fateAsText is left at its default.
    AppendCsvResults(out, record, delimiter);
    out.append(lineEnd);
}

}  // namespace zenovar::keys
