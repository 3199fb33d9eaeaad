// SPDX-License-Identifier: MIT
#include "archive_maker.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/spreadsheet_reader.h"

namespace zenovar::keys::spreadsheet {

// Writes the archive through a real file, since zip_open works on a path. The file goes in a fresh
// temporary folder, then the bytes are read back and the folder removed. zip_source_buffer is
// given 0 for freeing, so libzip only borrows each part's bytes, and `parts` must stay alive until
// zip_close. That is where libzip reads the sources and writes the file. Every libzip failure
// shown here throws std::runtime_error.
std::string MakeArchive(const std::vector<ArchivePart>& parts) {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "/made.zip";
    int code = 0;
    // ZIP_CREATE with ZIP_TRUNCATE starts an empty archive at the path even if a file is already
    // there.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("zip_open failed");
    for (const ArchivePart& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        // Entries are added in the order of `parts`, which MakeOds relies on to put the stored
        // mimetype entry first. Names are flagged as UTF-8 so non-ASCII names keep their encoding.
        const zip_int64_t index =
            zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("zip_file_add failed");
        // The method is set per entry after adding, through the index zip_file_add returned:
        // stored parts keep their bytes uncompressed and every other part is deflated.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // Nothing reaches the disk before zip_close, so the failure of any buffered part's writing
    // shows up here.
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    // The file is read before the folder is removed, because the returned bytes are the function's
    // only result.
    std::string bytes = ReadFile(path);
    RemoveTree(folder);
    return bytes;
}

// Builds an ODF spreadsheet package of two or three entries: the mimetype, content.xml wrapping
// `styles` and `content` in a fixed document skeleton, and settings.xml only when an active table
// is named.
std::string MakeOds(std::string_view content, std::string_view styles,
                    std::string_view activeTable) {
    // The root declares every namespace prefix the tests' fragments use, so `content` and `styles`
    // can be pasted in without declarations of their own.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content"
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
        " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\""
        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.2\">";
    // mimetype comes first and is stored (the `true` flag), the layout ODF packages use;
    // content.xml is deflated.
    std::vector<ArchivePart> parts = {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
        {"content.xml", head + "<office:automatic-styles>" + std::string(styles) +
                            "</office:automatic-styles><office:body><office:spreadsheet>" +
                            std::string(content) +
                            "</office:spreadsheet></office:body></office:document-content>"},
    };
    // An empty `activeTable` leaves settings.xml out entirely, a file with no saved view.
    // Otherwise the name goes verbatim into the ActiveTable config item, so it must already be
    // XML-safe.
    if (!activeTable.empty()) {
        parts.push_back(
            {"settings.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-settings"
             " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
             " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\">"
             "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
             "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>"
             "<config:config-item config:name=\"ActiveTable\" config:type=\"string\">" +
                 std::string(activeTable) +
                 "</config:config-item></config:config-item-map-entry>"
                 "</config:config-item-map-indexed></config:config-item-set></office:settings>"
                 "</office:document-settings>"});
    }
    return MakeArchive(parts);
}

// Assembles a small SpreadsheetML package. Each sheet's XML becomes xl/worksheets/sheetN.xml with
// N counting from 1 and gets relationship rIdN in the workbook's rels. The shared strings and
// styles parts get the fixed ids rIdS and rIdT. For two sheets and an empty sheetList, the
// workbook lists Лист1 and Лист2 with sheetId 1 and 2, pointing to rId1 and rId2.
std::string MakeXlsx(const XlsxParts& parts) {
    constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    constexpr std::string_view kRelationship =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // sheetList starts as the caller's own <sheet> elements; only when that is empty are elements
    // generated below, so a caller's list must use the rId numbers this loop assigns.
    std::string sheetList = parts.sheetList, relationships;
    std::vector<ArchivePart> files;
    for (std::size_t i = 0; i < parts.sheets.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        if (parts.sheetList.empty()) {
            sheetList += "<sheet name=\"Лист" + number + "\" sheetId=\"" + number +
                         "\" r:id=\"rId" + number + "\"/>";
        }
        // Every sheet gets its relationship and its file whether or not the caller supplied
        // sheetList.
        relationships += "<Relationship Id=\"rId" + number + "\" Type=\"" +
                         std::string(kRelationship) + "/worksheet\" Target=\"worksheets/sheet" +
                         number + ".xml\"/>";
        // Each fragment is wrapped in a <worksheet> root declaring the main and r: namespaces, so
        // sheet fragments may use r: attributes.
        files.push_back({"xl/worksheets/sheet" + number + ".xml",
                         declaration + "<worksheet xmlns=\"" + std::string(kMain) +
                             "\" xmlns:r=\"" + std::string(kRelationship) + "\">" +
                             parts.sheets[i] + "</worksheet>"});
    }
    // The styles target is an absolute part name while the worksheet and shared strings targets
    // are relative to xl/, so both forms of Target reach the reader.
    relationships += "<Relationship Id=\"rIdS\" Type=\"" + std::string(kRelationship) +
                     "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                     "<Relationship Id=\"rIdT\" Type=\"" +
                     std::string(kRelationship) + "/styles\" Target=\"/xl/styles.xml\"/>";
    // The package parts go in front of the worksheets, so the archive holds [Content_Types].xml,
    // _rels/.rels, the workbook, its rels, shared strings and styles, then sheet1.xml onward. The
    // content types part overrides only the workbook's type. activeTab is written as given, with
    // no check against the number of sheets.
    files.insert(
        files.begin(),
        {{"[Content_Types].xml",
          declaration +
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
         {"_rels/.rels",
          declaration +
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
              "relationships\"><Relationship Id=\"rId1\" Type=\"" +
              std::string(kRelationship) +
              "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/workbook.xml",
          declaration + "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" +
              std::string(kRelationship) + "\">" + parts.workbookProperties +
              "<bookViews><workbookView activeTab=\"" + std::to_string(parts.activeTab) +
              "\"/></bookViews><sheets>" + sheetList + "</sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          declaration +
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
              "relationships\">" +
              relationships + "</Relationships>"},
         {"xl/sharedStrings.xml", declaration + "<sst xmlns=\"" + std::string(kMain) + "\">" +
                                      parts.sharedStrings + "</sst>"},
         {"xl/styles.xml", declaration + "<styleSheet xmlns=\"" + std::string(kMain) + "\">" +
                               parts.styles + "</styleSheet>"}});
    return MakeArchive(files);
}

// Starts with the row's own number, not its position among the rows returned, so skipped rows show
// as gaps. A row flagged too long renders only the marker, whatever its cells hold. Each kind
// except Empty, Text and Error prints a letter and the shortest decimal of cell.number with '.' as
// mark: a Date of 45296 gives " D45296", a true Boolean " B1". Text and Error print cell.text in
// quotes without escaping.
std::string Render(const SheetRow& row) {
    std::string line = std::to_string(row.number) + ":";
    if (row.tooLong) return line + " too long";
    for (const Cell& cell : row.cells) {
        const std::string number = ShortestDecimal(cell.number, '.');
        switch (cell.kind) {
            // An empty cell prints _ so its column position stays visible between its neighbours.
            case CellKind::Empty:
                line += " _";
                break;
            case CellKind::Text:
                line += " \"" + cell.text + "\"";
                break;
            case CellKind::Number:
                line += " N" + number;
                break;
            case CellKind::Date:
                line += " D" + number;
                break;
            case CellKind::Time:
                line += " T" + number;
                break;
            case CellKind::Percentage:
                line += " P" + number;
                break;
            case CellKind::Currency:
                line += " C" + number;
                break;
            case CellKind::Boolean:
                line += " B" + number;
                break;
            case CellKind::Error:
                line += " E\"" + cell.text + "\"";
                break;
        }
    }
    return line;
}

// Reads rows until Next returns false, then takes the reader's error, which tells a sheet that
// ended from one that failed partway. Rows read before a failure are kept ahead of the error line.
// When opening fails the reader is null, and the open call's error is the only line. A read
// without error adds no error line.
std::vector<std::string> ReadRows(const std::string& bytes) {
    std::vector<std::string> rows;
    SpreadsheetError error;
    auto reader = OpenSpreadsheetBytes(bytes, error);
    if (reader) {
        SheetRow row;
        while (reader->Next(row)) rows.push_back(Render(row));
        error = reader->Error();
    }
    // "sheet" is the name the message starts with, giving lines such as "error: sheet has no
    // visible sheet".
    if (error) rows.push_back("error: " + SpreadsheetErrorText(error, "sheet", false));
    return rows;
}

// Copies the whole file through its stream buffer in binary mode, so no bytes are translated. A
// file that can't be opened gives an empty string rather than an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// ZENOVAR_SPREADSHEET_FILES is a compile-time macro naming the fixtures folder; the name is joined
// to it with one slash and not checked.
std::string FixturePath(std::string_view name) {
    return std::string(ZENOVAR_SPREADSHEET_FILES) + "/" + std::string(name);
}

// mkdtemp replaces the six X's in place and creates the folder with owner-only access, so the
// edited pattern is itself the new folder's path. TMPDIR is used when set, otherwise /tmp.
std::string MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/zenovar-sheet-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// remove_all deletes the folder with everything in it. A path that no longer exists is not an
// error; other failures throw std::filesystem::filesystem_error.
void RemoveTree(const std::string& folder) { std::filesystem::remove_all(folder); }

}  // namespace zenovar::keys::spreadsheet
