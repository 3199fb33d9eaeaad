// SPDX-License-Identifier: MIT
#pragma once
// Test archives made with libzip from parts given as text, and the test's own files.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keys/spreadsheet/cell.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::keys::spreadsheet {

struct ArchivePart {
    std::string name;
    std::string bytes;
    bool stored = false;  // else deflated
};

// A ZIP archive holding `parts` in this order.
std::string MakeArchive(const std::vector<ArchivePart>& parts);

// An .ods of `content` (the XML inside <office:spreadsheet>, namespaces declared with the usual
// prefixes), with settings.xml naming `activeTable` when given, and `styles` in
// office:automatic-styles.
std::string MakeOds(std::string_view content, std::string_view styles = {},
                    std::string_view activeTable = {});

// An .xlsx of one or more sheets' XML (inside <worksheet>, `sheetData` included), with the
// workbook's <sheets> given as `sheets` (empty: one visible sheet per sheet XML) and its view's
// activeTab, shared strings (the <si> items) and styles (inside <styleSheet>).
struct XlsxParts {
    XlsxParts(std::vector<std::string> sheetXml, std::string sheetsElement = {}, int active = 0,
              std::string strings = {}, std::string stylesXml = {}, std::string properties = {})
        : sheets(std::move(sheetXml)),
          sheetList(std::move(sheetsElement)),
          activeTab(active),
          sharedStrings(std::move(strings)),
          styles(std::move(stylesXml)),
          workbookProperties(std::move(properties)) {}

    std::vector<std::string> sheets;
    std::string sheetList;
    int activeTab = 0;
    std::string sharedStrings;
    std::string styles;
    std::string workbookProperties;
};
std::string MakeXlsx(const XlsxParts& parts);

// A row in a line for comparing: "3: \"№\" N0.1 D45296 T0.5 P0.15 C99.5 B1 E\"#DIV/0!\" _"
// (text quoted, numbers as the shortest decimal, _ an empty cell); "7: too long".
std::string Render(const SheetRow& row);

// Every row of a spreadsheet's bytes, rendered; the error (if any) as the last line
// "error: <English text>".
std::vector<std::string> ReadRows(const std::string& bytes);

// The bytes of a file.
std::string ReadFile(const std::string& path);
// A fixture of files/.
std::string FixturePath(std::string_view name);
// A new empty folder for the test (removed by the caller through RemoveTree).
std::string MakeTempFolder();
void RemoveTree(const std::string& folder);

// The rows given, for a writer.
class ListedRows : public RowSource {
public:
    explicit ListedRows(std::vector<std::vector<Cell>> rows) : rows_(std::move(rows)) {}
    bool Next(std::vector<Cell>& cells) override {
        if (next_ == rows_.size()) return false;
        cells = rows_[next_++];
        return true;
    }

private:
    std::vector<std::vector<Cell>> rows_;
    std::size_t next_ = 0;
};

}  // namespace zenovar::keys::spreadsheet
