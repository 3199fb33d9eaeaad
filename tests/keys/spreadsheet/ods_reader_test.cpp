// SPDX-License-Identifier: MIT
// Reading the sheet of an .ods: files Calc saved, and small ones made here for each trap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_maker.h"
#include "keys/spreadsheet/spreadsheet_reader.h"

namespace zenovar::keys::spreadsheet {
namespace {

using Rows = std::vector<std::string>;

// The header row plus thirty variant rows, with the numbers Calc stored as floats coming back as N
// values.
TEST(OdsReader, VariantsCalcSaved) {
    const Rows rows = ReadRows(ReadFile(FixturePath("variants.ods")));
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], "1: \"начальной скорости (м/с)\" \"угла броска (градусы)\"");
    EXPECT_EQ(rows[1], "2: N12.5 N30");
    EXPECT_EQ(rows[10], "11: N9.8 N90");
    EXPECT_EQ(rows[30], "31: N38.1 N20");
}

// Opens by path and reads the rows itself rather than through ReadRows, so SheetName can be
// checked alongside the rows.
TEST(OdsReader, TrapsCalcSaved) {
    SpreadsheetError error;
    auto reader = OpenSpreadsheetFile(FixturePath("traps.ods"), error);
    ASSERT_TRUE(reader);
    Rows rows;
    for (SheetRow row; reader->Next(row);) rows.push_back(Render(row));
    EXPECT_FALSE(reader->Error());
    EXPECT_EQ(reader->SheetName(), "Варианты");  // the first sheet is hidden
    // Numbering starts at 3 because empty rows are counted but not returned.
    const Rows expected = {
        // two empty rows above; rich text joined; the merged range's covered cell empty
        "3: \"№\" \"Скорость, м/с\" \"Угол, °\" \"Заметки\"",
        "4: N1 N0.1 N30 N30",  // a repeated cell
        // a formula's number, blanks kept, a formula's error, a date, a percentage
        "5: N2 \"  12,5  два  пробела \" E\"#DIV/0!\" D45296 P0.15",
        // a formula's text, a logical value, a time, money
        "6: N3 \"20\" B1 T0.5208333333333334 C99.5",
        // the comment is not the cell's text; two lines
        "7: N4 N8.8E-10 \"45\" \"первая строка\nвторая\"",
    };
    EXPECT_EQ(rows, expected);
}

// One made .ods: its content.xml fragment, the rendered lines expected, and an optional active
// table name and automatic styles. An empty activeTable means MakeOds writes no settings.xml.
struct Case {
    const char* name;
    std::string content;
    Rows rows;
    std::string activeTable = {};
    std::string styles = {};
};

// A table style setting table:display to false; a table naming it through table:style-name is
// hidden.
constexpr const char* kHidden =
    "<style:style style:name=\"taH\" style:family=\"table\">"
    "<style:table-properties table:display=\"false\"/></style:style>";

// A string cell whose only content is one paragraph of `text`, inserted without escaping.
std::string Cell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}
// A float cell carrying its value only in office:value, with no paragraph; `attributes` follow the
// closing quote and must start with a space.
std::string Number(const std::string& value, const std::string& attributes = {}) {
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\"" +
           attributes + "/>";
}
// `attributes` are appended right after the element name and must start with a space.
std::string Row(const std::string& cells, const std::string& attributes = {}) {
    return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}
// The style attribute is written only when a style name is given.
std::string Table(const std::string& name, const std::string& rows, const std::string& style = {}) {
    return "<table:table table:name=\"" + name + "\"" +
           (style.empty() ? "" : " table:style-name=\"" + style + "\"") + ">" + rows +
           "</table:table>";
}

// The sheet read is the active table from settings.xml when it names a visible table. A hidden or
// unknown name, or no settings at all, falls back to the first visible table. With no visible
// table, or no table at all, the error is the only line.
TEST(OdsReader, WhichSheet) {
    const std::string first = Table("Первый", Row(Cell("1")));
    const std::string second = Table("Второй", Row(Cell("2")));
    const std::string hidden = Table("Скрытый", Row(Cell("h")), "taH");
    const Case cases[] = {
        {"first_without_settings", first + second, {"1: \"1\""}},
        {"active", first + second, {"1: \"2\""}, "Второй"},
        {"active_hidden", hidden + first, {"1: \"1\""}, "Скрытый", kHidden},
        {"active_missing", first + second, {"1: \"1\""}, "Третий"},
        {"first_hidden", hidden + second, {"1: \"2\""}, "", kHidden},
        {"none_visible", hidden, {"error: sheet has no visible sheet"}, "", kHidden},
        {"no_table", "", {"error: sheet has no visible sheet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRows(MakeOds(c.content, c.styles, c.activeTable)), c.rows);
    }
}

// Each case is one table named Лист1. Repeats are expanded: three repeated rows give rows 1 to 3,
// and repeated empty cells at a row's end are dropped, as are empty rows up to the end. In
// empty_rows_to_the_end, 2 + 1 + 1048573 rows end exactly at row 1048576, so there is no error.
// 1048576 empty rows followed by one more put a row at 1048577 and fail.
TEST(OdsReader, Cells) {
    // Header rows and row groups read as ordinary rows, and a covered cell of a merge is empty
    // even with a value. text:s, text:tab and text:line-break become spaces, a tab and a newline,
    // paragraphs join with newlines, and annotations, drawings and nested tables are skipped. A
    // value attribute that doesn't parse falls back to the shown text. A too-long row is flagged
    // and reading goes on; a cell after 16384 columns is an error.
    const Case cases[] = {
        {"repeated_rows",
         Row(Cell("a") + Number("1"), " table:number-rows-repeated=\"3\"") + Row(Cell("b")),
         {"1: \"a\" N1", "2: \"a\" N1", "3: \"a\" N1", "4: \"b\""}},
        {"repeated_cells",
         Row(Number("7", " table:number-columns-repeated=\"3\"") +
             "<table:table-cell table:number-columns-repeated=\"2\"/>" + Cell("x") +
             "<table:table-cell table:number-columns-repeated=\"16000\"/>"),
         {"1: N7 N7 N7 _ _ \"x\""}},
        {"empty_rows_to_the_end",
         Row("<table:table-cell/>", " table:number-rows-repeated=\"2\"") + Row(Cell("x")) +
             Row("<table:table-cell table:number-columns-repeated=\"16384\"/>",
                 " table:number-rows-repeated=\"1048573\""),
         {"3: \"x\""}},
        {"row_groups",
         "<table:table-header-rows>" + Row(Cell("h")) + "</table:table-header-rows>" +
             "<table:table-row-group>" + Row(Cell("g")) + "</table:table-row-group>",
         {"1: \"h\"", "2: \"g\""}},
        {"merged",
         Row("<table:table-cell office:value-type=\"string\" table:number-columns-spanned=\"2\">"
             "<text:p>m</text:p></table:table-cell>"
             "<table:covered-table-cell office:value-type=\"float\" office:value=\"5\"/>" +
             Cell("z")),
         {"1: \"m\" _ \"z\""}},
        {"paragraph_blanks",
         Row("<table:table-cell office:value-type=\"string\"><text:p>  a \n\t b"
             "<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>e </text:p>"
             "<text:p/><text:p><text:span>f</text:span><text:a>g</text:a></text:p>"
             "</table:table-cell>"),
         // as Calc reads them: the characters as they are
         {"1: \"  a \n\t b   c\td\ne \n\nfg\""}},
        {"comment_and_drawing",
         Row("<table:table-cell office:value-type=\"string\"><office:annotation><text:p>note"
             "</text:p></office:annotation><draw:frame><draw:text-box><text:p>shape</text:p>"
             "</draw:text-box></draw:frame><text:p>value</text:p></table:table-cell>"),
         {"1: \"value\""}},
        {"table_in_a_cell",
         Row("<table:table-cell office:value-type=\"string\"><text:p>outer</text:p>" +
             Table("inner", Row(Cell("inner"))) + "</table:table-cell>") +
             Row(Cell("next")),
         {"1: \"outer\"", "2: \"next\""}},
        {"values",
         Row("<table:table-cell office:value-type=\"string\" office:string-value=\"formula\">"
             "<text:p>shown</text:p></table:table-cell>"
             "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"/>"
             "<table:table-cell office:value-type=\"date\" "
             "office:date-value=\"2024-01-05T18:00:00\"/>"
             "<table:table-cell office:value-type=\"time\" office:time-value=\"PT36H\"/>"
             "<table:table-cell office:value-type=\"currency\" office:currency=\"RUB\" "
             "office:value=\"-1.5\"/>"
             "<table:table-cell calcext:value-type=\"error\" office:value-type=\"string\" "
             "office:string-value=\"\"><text:p>Err:502</text:p></table:table-cell>"),
         {"1: \"formula\" B0 D45296.75 T1.5 C-1.5 E\"Err:502\""}},
        {"values_the_file_gets_wrong",
         Row("<table:table-cell office:value-type=\"float\" office:value=\"1,5\">"
             "<text:p>1,5</text:p></table:table-cell>"
             "<table:table-cell office:value-type=\"date\" office:date-value=\"вчера\">"
             "<text:p>вчера</text:p></table:table-cell>"
             "<table:table-cell><text:p>no type</text:p></table:table-cell>"
             "<table:table-cell office:value-type=\"string\"><text:p></text:p>"
             "</table:table-cell>" +
             Number("0.1")),
         {"1: \"1,5\" \"вчера\" \"no type\" _ N0.1"}},
        {"row_too_long",
         Row(Cell(std::string(600000, 'x')) + Cell(std::string(600000, 'y'))) + Row(Cell("ok")),
         {"1: too long", "2: \"ok\""}},
        {"row_below_the_last",
         Row("<table:table-cell/>", " table:number-rows-repeated=\"1048576\"") + Row(Cell("x")),
         {"error: sheet: the sheet has a row below row 1048576, the last a spreadsheet has"}},
        {"repeated_past_the_last",
         Row(Cell("a")) + Row(Cell("x"), " table:number-rows-repeated=\"1048576\""),
         {"1: \"a\"",
          "error: sheet: the sheet has a row below row 1048576, the last a spreadsheet has"}},
        {"cell_right_of_the_last",
         Row("<table:table-cell table:number-columns-repeated=\"16384\"/>" + Cell("x")),
         {"error: sheet: the sheet has a cell right of column 16384 (XFD)"}},
    };
    // MakeOds gets only content here, so these files have no settings.xml and no styles.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRows(MakeOds(Table("Лист1", c.content))), c.rows);
    }
}

// An unclosed table in content.xml gives the XML parser's message with the part and line. An
// archive holding only the mimetype entry reports content.xml missing. In both cases no row comes
// before the error line.
TEST(OdsReader, DamagedContent) {
    EXPECT_EQ(ReadRows(MakeOds("<table:table table:name=\"x\"><table:table-row>")),
              Rows{"error: sheet is damaged or not a spreadsheet (content.xml: line 1: mismatched "
                   "tag)"});
    EXPECT_EQ(ReadRows(MakeArchive(
                  {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}})),
              Rows{"error: sheet is damaged or not a spreadsheet (content.xml: missing)"});
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
