// SPDX-License-Identifier: MIT
// Reading the sheet of an .xlsx: files Calc saved, and small ones made here for each trap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_maker.h"
#include "keys/spreadsheet/spreadsheet_reader.h"

namespace zenovar::keys::spreadsheet {
namespace {

using Rows = std::vector<std::string>;

// Each rendered row is its number and then its cells: N for a number, a quoted string, and further
// letters for other kinds.
TEST(XlsxReader, VariantsCalcSaved) {
    const Rows rows = ReadRows(ReadFile(FixturePath("variants.xlsx")));
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], "1: \"начальной скорости (м/с)\" \"угла броска (градусы)\"");
    EXPECT_EQ(rows[1], "2: N12.5 N30");
    EXPECT_EQ(rows[30], "31: N38.1 N20");
}

// The first rows of traps.xlsx hold nothing, so the first row given is 3, and rows keep their
// sheet numbers.
TEST(XlsxReader, TrapsCalcSaved) {
    SpreadsheetError error;
    auto reader = OpenSpreadsheetFile(FixturePath("traps.xlsx"), error);
    ASSERT_TRUE(reader);
    Rows rows;
    for (SheetRow row; reader->Next(row);) rows.push_back(Render(row));
    EXPECT_FALSE(reader->Error());
    // The name comes from the workbook's entry for the sheet that was chosen.
    EXPECT_EQ(reader->SheetName(), "Варианты");
    // As the .ods gives them, but for Calc's time written with 15 digits.
    const Rows expected = {
        "3: \"№\" \"Скорость, м/с\" \"Угол, °\" \"Заметки\"",
        "4: N1 N0.1 N30 N30",
        "5: N2 \"  12,5  два  пробела \" E\"#DIV/0!\" D45296 P0.15",
        "6: N3 \"20\" B1 T0.520833333333333 C99.5",
        "7: N4 N8.8E-10 \"45\" \"первая строка\nвторая\"",
    };
    EXPECT_EQ(rows, expected);
}

// A built workbook and what ReadRows should give for it: its rendered rows, or a single "error:
// ..." line when reading fails.
struct Case {
    const char* name;
    XlsxParts parts;
    Rows rows;
};

// Wraps rows in the sheetData element that MakeXlsx puts in a worksheet.
std::string SheetData(const std::string& rows) { return "<sheetData>" + rows + "</sheetData>"; }

// Two sheets, each with only A1 holding its own number, so the row shows which sheet was read.
TEST(XlsxReader, WhichSheet) {
    const std::vector<std::string> two = {SheetData("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
                                                    "<t>1</t></is></c></row>"),
                                          SheetData("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
                                                    "<t>2</t></is></c></row>")};
    // Replaces the workbook's sheet list, here with the first entry hidden.
    const std::string hiddenFirst =
        "<sheet name=\"a\" sheetId=\"1\" state=\"hidden\" r:id=\"rId1\"/>"
        "<sheet name=\"b\" sheetId=\"2\" r:id=\"rId2\"/>";
    // The third field is the active sheet. An index past the last sheet falls back to the first,
    // and hidden or veryHidden entries are skipped. An entry whose r:id leads to no worksheet
    // counts as no visible sheet at all.
    const Case cases[] = {
        {"first", {two, "", 0}, {"1: \"1\""}},
        {"active", {two, "", 1}, {"1: \"2\""}},
        {"active_beyond", {two, "", 7}, {"1: \"1\""}},
        {"hidden_first", {two, hiddenFirst, 0}, {"1: \"2\""}},
        {"very_hidden",
         {two,
          "<sheet name=\"a\" sheetId=\"1\" state=\"veryHidden\" r:id=\"rId1\"/>"
          "<sheet name=\"b\" sheetId=\"2\" r:id=\"rId2\"/>",
          0},
         {"1: \"2\""}},
        {"none_visible",
         {two,
          "<sheet name=\"a\" sheetId=\"1\" state=\"hidden\" r:id=\"rId1\"/>"
          "<sheet name=\"b\" sheetId=\"2\" state=\"hidden\" r:id=\"rId2\"/>",
          0},
         {"error: sheet has no visible sheet"}},
        {"sheet_not_a_worksheet",
         {two, "<sheet name=\"c\" sheetId=\"1\" r:id=\"rIdS\"/>", 0},
         {"error: sheet has no visible sheet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRows(MakeXlsx(c.parts)), c.rows);
    }
}

// Style 1 is a date format, 2 a custom number format with text, and 3, 4 and 5 are built-in ids
// for a percent, a time and a currency. s="99" is past the last xf and reads as a plain number. A
// format with text such as "м/с" still gives N.
TEST(XlsxReader, Cells) {
    const std::string styles =
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0.0\\ &quot;м/с&quot;\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
        "<xf numFmtId=\"10\"/><xf numFmtId=\"21\"/><xf numFmtId=\"7\"/></cellXfs>";
    // String 1 joins its runs, keeps the leading space that xml:space preserves and leaves out the
    // phonetic rPh text. String 2 shows _x000D__x000A_ decoded to "\r\n".
    const std::string strings =
        "<si><t>Скорость, м/с</t></si>"
        "<si><r><rPr><b/></rPr><t>Угол</t></r><r><t xml:space=\"preserve\">, °</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>ふりがな</t></rPh></si>"
        "<si><t>a_x000D__x000A_b</t></si>";
    // A cell with an empty cached value or no value at the end of a row gives nothing, while a gap
    // before a later cell shows as "_". For the 1904 dates, 43834 plus the 1462 days between the
    // two systems gives 45296. The t="d" value at noon gives 45296.5, and "1,5" is not a number,
    // so it stays a string. Cells and rows without r follow the one before, so a row after row 5
    // is 6. A merge keeps only the value of its top-left cell. A row over the length bound is
    // shown as "too long" and reading goes on.
    const Case cases[] = {
        {"shared_strings_and_runs",
         {{SheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                     "<c r=\"C1\" t=\"s\"><v>2</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"1: \"Скорость, м/с\" \"Угол, °\" \"a\r\nb\""}},
        {"inline_and_formula_strings",
         {{SheetData("<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line"
                     "</t></r></is></c><c r=\"C2\" t=\"str\"><f>\"2\"&amp;\"0\"</f><v>20</v></c>"
                     "<c r=\"D2\" t=\"str\"><f>\"\"</f><v></v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"2: _ \"inline\" \"20\""}},
        {"numbers_by_their_formats",
         {{SheetData("<row r=\"1\"><c r=\"A1\"><v>0.1</v></c><c r=\"B1\" s=\"1\"><v>45296</v></c>"
                     "<c r=\"C1\" s=\"2\"><v>12.5</v></c><c r=\"D1\" s=\"3\"><v>0.15</v></c>"
                     "<c r=\"E1\" s=\"4\"><v>0.5</v></c><c r=\"F1\" s=\"5\"><v>99.5</v></c>"
                     "<c r=\"G1\" s=\"99\"><v>1</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"1: N0.1 D45296 N12.5 P0.15 T0.5 C99.5 N1"}},
        {"dates_of_1904",
         {{SheetData("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43834</v></c></row>")},
          "",
          0,
          strings,
          styles,
          "<workbookPr date1904=\"1\"/>"},
         {"1: D45296"}},
        {"other_types",
         {{SheetData(
              "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"e\">"
              "<f>1/0</f><v>#DIV/0!</v></c><c r=\"C1\" t=\"d\"><v>2024-01-05T12:00:00</v>"
              "</c><c r=\"D1\"><f>A1*2</f></c><c r=\"E1\"><v>1,5</v></c><c r=\"F1\" s=\"1\"/>"
              "</row>")},
          "",
          0,
          strings,
          styles},
         {"1: B1 E\"#DIV/0!\" D45296.5 _ \"1,5\""}},
        {"no_references",
         {{SheetData("<row><c><v>1</v></c><c><v>2</v></c></row><row><c r=\"C2\"><v>3</v></c>"
                     "<c><v>4</v></c></row><row r=\"5\"/><row><c><v>6</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"1: N1 N2", "2: _ _ N3 N4", "6: N6"}},
        {"merged",
         {{SheetData("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"C1\">"
                     "<v>3</v></c></row><row r=\"2\"><c r=\"A2\"><v>4</v></c><c r=\"B2\"><v>5</v>"
                     "</c><c r=\"C2\"><v>6</v></c></row>") +
           "<mergeCells count=\"1\"><mergeCell ref=\"B1:C2\"/></mergeCells>"},
          "",
          0,
          strings,
          styles},
         {"1: N1 N2", "2: N4"}},
        {"empty_rows_and_cells",
         {{SheetData("<row r=\"1\"/><row r=\"2\"><c r=\"A2\" s=\"1\"/></row><row r=\"3\">"
                     "<c r=\"B3\" t=\"s\"><v>0</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"3: _ \"Скорость, м/с\""}},
        {"row_below_the_last",
         {{SheetData("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"error: sheet: the sheet has a row below row 1048576, the last a spreadsheet has"}},
        {"cell_right_of_the_last",
         {{SheetData("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")}, "", 0, strings, styles},
         {"error: sheet: the sheet has a cell right of column 16384 (XFD)"}},
        {"shared_string_not_there",
         {{SheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"error: sheet is damaged or not a spreadsheet (xl/worksheets/sheet1.xml: a shared "
          "string 3 that is not there)"}},
        {"row_too_long",
         {{SheetData("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                     std::string(1100000, 'x') +
                     "</t></is></c></row><row r=\"2\"><c r=\"A2\">"
                     "<v>2</v></c></row>")},
          "",
          0,
          strings,
          styles},
         {"1: too long", "2: N2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRows(MakeXlsx(c.parts)), c.rows);
    }
}

// Another prefix (or none) for the same namespaces, and parts named in another letter case.
TEST(XlsxReader, PrefixesAndPartNames) {
    // The prefixes used below differ from the usual ones, but elements and attributes match by
    // these namespace URIs.
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relationships =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string package = "http://schemas.openxmlformats.org/package/2006/relationships";
    // The package rels target /Book/Main.xml, stored as book/main.xml, and the sheet target
    // ../Sheets/./One.xml, relative to book/. Both resolve, after "." and ".." are taken out, to
    // parts found without regard to letter case.
    const std::string bytes = MakeArchive({
        {"_rels/.rels", "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"a\" Type=\"" +
                            relationships +
                            "/officeDocument\" Target=\"/Book/Main.xml\"/></Relationships>"},
        {"[Content_Types].xml",
         "<Types><Override ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "</Types>"},
        {"book/main.xml", "<x:workbook xmlns:x=\"" + main + "\" xmlns:rel=\"" + relationships +
                              "\"><x:sheets><x:sheet name=\"s\" rel:id=\"one\"/></x:sheets>"
                              "</x:workbook>"},
        {"book/_rels/main.xml.rels",
         "<p:Relationships xmlns:p=\"" + package + "\"><p:Relationship Id=\"one\" Type=\"" +
             relationships + "/worksheet\" Target=\"../Sheets/./One.xml\"/></p:Relationships>"},
        {"sheets/one.xml", "<x:worksheet xmlns:x=\"" + main +
                               "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\">"
                               "<x:is><x:t>x</x:t></x:is></x:c></x:row></x:sheetData>"
                               "</x:worksheet>"},
    });
    // One sheet, found through all of this, with its single cell.
    EXPECT_EQ(ReadRows(bytes), Rows{"1: \"x\""});
}

TEST(XlsxReader, DamagedParts) {
    // A workbook part with no relationships part is reported as damaged, naming the part that is
    // missing.
    EXPECT_EQ(ReadRows(MakeArchive({{"xl/workbook.xml", "<workbook/>"}})),
              Rows{"error: sheet is damaged or not a spreadsheet (xl/_rels/workbook.xml.rels: "
                   "missing)"});
    XlsxParts parts{{SheetData("<row><c><v>1</v></c></row>")}};
    // The unclosed si and t make the shared strings fail to parse. The error names that part and
    // the parser's line and message.
    parts.sharedStrings = "<si><t>open";
    EXPECT_EQ(ReadRows(MakeXlsx(parts)),
              Rows{"error: sheet is damaged or not a spreadsheet (xl/sharedStrings.xml: line 1: "
                   "mismatched tag)"});
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
