// SPDX-License-Identifier: MIT
// Telling a sheet's kind from its bytes, and the words a refusal names it with.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "archive_maker.h"
#include "keys/spreadsheet/sheet_kind.h"
#include "keys/spreadsheet/spreadsheet_error.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/zip_archive.h"

namespace zenovar::keys::spreadsheet {
namespace {

using namespace std::string_literals;

// Each case gives only the first bytes of a file, the kind expected, and the format words. The
// format is empty wherever the kind alone names the file. Several cases test the edges: a blank
// line before the doctype still gives Html, "BMI;Рост" only starts like a bitmap and stays Text,
// and empty input counts as Text.
TEST(SheetKind, FromTheFirstBytes) {
    const struct {
        const char* name;
        std::string start;
        SheetKind kind;
        const char* format;
    } cases[] = {
        {"csv", "№;Скорость, м/с;Угол\r\n1;12,5;30\r\n", SheetKind::Text, ""},
        {"csv_with_mark", "\xEF\xBB\xBFv0;angle\n", SheetKind::Text, ""},
        {"utf16_le",
         "\xFF\xFEv\0"
         "0\0;\0"s,
         SheetKind::Utf16Le, ""},
        {"utf16_be",
         "\xFE\xFF\0v\0"
         "0"s,
         SheetKind::Utf16Be, ""},
        {"utf16_without_mark",
         "v\0"
         "0\0;\0a\0\n\0"s,
         SheetKind::Text, ""},  // the CSV reader names it
        {"utf32_le", "\xFF\xFE\0\0v\0\0\0"s, SheetKind::Utf32, ""},
        {"utf32_be", "\0\0\xFE\xFF\0\0\0v"s, SheetKind::Utf32, ""},
        {"zip", "PK\x03\x04\x14\0\0\0"s, SheetKind::Zip, ""},
        {"empty_zip", "PK\x05\x06\0\0\0\0"s, SheetKind::Zip, ""},
        {"ole", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0"s, SheetKind::Ole, ""},
        {"pdf", "%PDF-1.7\n%\xE2\xE3", SheetKind::Pdf, ""},
        {"png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, SheetKind::Image, "PNG"},
        {"jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, SheetKind::Image, "JPEG"},
        {"gif", "GIF89a\x01\0", SheetKind::Image, "GIF"},
        {"bmp", "BM\x36\x10\0\0\0\0\0\0\x36\0"s, SheetKind::Image, "BMP"},
        {"bmp_like_header", "BMI;Рост\n", SheetKind::Text, ""},
        {"webp", "RIFF\x24\0\0\0WEBPVP8 "s, SheetKind::Image, "WebP"},
        {"tiff", "II*\0\x08\0\0\0"s, SheetKind::Image, "TIFF"},
        {"gzip", "\x1F\x8B\x08\0"s, SheetKind::Archive, "gzip"},
        {"bzip2", "BZh91AY&SY", SheetKind::Archive, "bzip2"},
        {"xz",
         "\xFD"
         "7zXZ\0\0"s,
         SheetKind::Archive, "xz"},
        {"7z", "7z\xBC\xAF\x27\x1C\0\x04"s, SheetKind::Archive, "7-Zip"},
        {"rar", "Rar!\x1A\x07\x01\0"s, SheetKind::Archive, "RAR"},
        {"html", "\xEF\xBB\xBF\r\n<!DOCTYPE html><html>", SheetKind::Html, ""},
        {"html_table", "<TABLE border=1><tr>", SheetKind::Html, ""},
        {"xml", "<?xml version=\"1.0\"?><root/>", SheetKind::Xml, ""},
        {"excel_2003_xml",
         "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">",
         SheetKind::Xml, "Excel 2003"},
        {"flat_ods",
         "<?xml version=\"1.0\"?><office:document "
         "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">",
         SheetKind::Xml, "fods"},
        {"binary", "\x01\x02\0\0\x05\x06\x07\0"s, SheetKind::Binary, ""},
        {"empty", "", SheetKind::Text, ""},
    };
    // SCOPED_TRACE adds the case name to any failure below it, because the same two checks run for
    // every row of the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the leading bytes are passed in, so every kind here must be decided from the start
        // of a file without opening it.
        const KindFound found = SniffSheetKind(c.start);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.format, c.format);
    }
}

// OleKindOf looks inside an OLE compound file. The fixture named protected.xlsx is read here as an
// OLE file, and its streams mark it as Protected.
TEST(SheetKind, OleFilesByTheirStreams) {
    EXPECT_EQ(OleKindOf(ReadFile(FixturePath("variants.xls"))), SheetKind::Xls);
    EXPECT_EQ(OleKindOf(ReadFile(FixturePath("protected.xlsx"))), SheetKind::Protected);
    // The stream names only count in a directory entry: as text in a stream they do not.
    std::string lookalike = ReadFile(FixturePath("variants.xls")).substr(0, 512);
    // Pads the kept header with 128 filler bytes. The copied stream names now appear only as
    // bytes, not as entries in the file's directory, so the result must fall back to OtherOle.
    lookalike += std::string(128, 'x');
    EXPECT_EQ(OleKindOf(lookalike), SheetKind::OtherOle);
    // A file holding only the signature is too short to hold any directory. It is still judged as
    // OtherOle rather than being refused with an error.
    EXPECT_EQ(OleKindOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"), SheetKind::OtherOle);  // cut short
}

// Each case builds a ZIP archive in memory from named parts. Only the parts inside the archive
// decide the finer kind.
TEST(SheetKind, ZipArchivesByWhatTheyHold) {
    const struct {
        const char* name;
        std::vector<ArchivePart> parts;
        SheetKind kind;
        const char* format;
    } cases[] = {
        {"ods",
         {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}},
         SheetKind::Ods,
         ""},
        {"ods_template",
         {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet-template", true}},
         SheetKind::Ods,
         ""},
        {"protected_ods",
         {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
          {"META-INF/manifest.xml", "<manifest:file-entry><manifest:encryption-data/>"}},
         SheetKind::Protected,
         ""},
        {"odt",
         {{"mimetype", "application/vnd.oasis.opendocument.text", true}},
         SheetKind::OtherOdf,
         "text"},
        {"odp",
         {{"mimetype", "application/vnd.oasis.opendocument.presentation", true}},
         SheetKind::OtherOdf,
         "presentation"},
        {"xlsx", {{"xl/workbook.xml", "<workbook/>"}}, SheetKind::Xlsx, ""},
        {"xlsx_any_case", {{"XL/Workbook.XML", "<workbook/>"}}, SheetKind::Xlsx, ""},
        {"xlsx_elsewhere",
         {{"[Content_Types].xml",
           "<Override ContentType=\"application/"
           "vnd.ms-excel.sheet.macroEnabled.main+xml\" PartName=\"/book/b.xml\"/>"}},
         SheetKind::Xlsx,
         ""},
        {"xlsb", {{"xl/workbook.bin", "x"}}, SheetKind::Xlsb, ""},
        {"docx", {{"word/document.xml", "<w:document/>"}}, SheetKind::Docx, ""},
        {"pptx", {{"ppt/presentation.xml", "<p:presentation/>"}}, SheetKind::Pptx, ""},
        {"other", {{"photo.jpg", "\xFF\xD8\xFF"}}, SheetKind::OtherZip, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = MakeArchive(c.parts);
        // Sniffing the bytes alone gives plain Zip for every case. The finer kind comes only from
        // ZipKindOf once the archive is opened.
        EXPECT_EQ(SniffSheetKind(bytes).kind, SheetKind::Zip);
        SpreadsheetError error;
        auto archive = ZipArchive::OpenBytes(bytes, error);
        // If opening fails, the error text is printed under the placeholder name "x" so that the
        // failure can be read.
        ASSERT_TRUE(archive) << SpreadsheetErrorText(error, "x", false);
        // The cases cover several rules: a spreadsheet template's mimetype still gives Ods, and
        // encryption-data in the manifest gives Protected. Other OpenDocument mimetypes carry
        // their last word as the format, and workbook paths match in any letter case. An xlsx with
        // no xl/ folder is still found through the main-part override in [Content_Types].xml.
        const KindFound found = ZipKindOf(*archive, error);
        // ZipKindOf must leave the error clear for every case, including an archive it cannot
        // place (OtherZip).
        EXPECT_FALSE(error);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.format, c.format);
    }
}

// Every kind a file may be has words of its own in both languages.
TEST(SheetKind, EveryKindHasItsWords) {
    // The list has 22 entries. OtherOdf and Xml appear twice each with different format words, so
    // those words must change the text produced as well.
    const KindFound kinds[] = {
        {SheetKind::Utf16Le, ""},  {SheetKind::Utf32, ""},    {SheetKind::Ods, ""},
        {SheetKind::Xlsx, ""},     {SheetKind::Xlsb, ""},     {SheetKind::OtherOdf, "text"},
        {SheetKind::OtherOdf, ""}, {SheetKind::Docx, ""},     {SheetKind::Pptx, ""},
        {SheetKind::OtherZip, ""}, {SheetKind::Xls, ""},      {SheetKind::Protected, ""},
        {SheetKind::Doc, ""},      {SheetKind::Ppt, ""},      {SheetKind::OtherOle, ""},
        {SheetKind::Pdf, ""},      {SheetKind::Image, "PNG"}, {SheetKind::Archive, "gzip"},
        {SheetKind::Xml, ""},      {SheetKind::Xml, "fods"},  {SheetKind::Html, ""},
        {SheetKind::Binary, ""},
    };
    // Sets drop duplicates, so a size equal to the number of entries means no two entries share
    // the same words.
    std::set<std::string> english, russian;
    for (const KindFound& kind : kinds) {
        english.insert(SheetKindWords(kind, false));
        russian.insert(SheetKindWords(kind, true));
    }
    EXPECT_EQ(english.size(), std::size(kinds));
    EXPECT_EQ(russian.size(), std::size(kinds));
    // Only the English set is checked for an empty string.
    EXPECT_FALSE(english.contains(""));
}

// Opening a file tells its kind first: what is not an .ods or .xlsx is refused with its name, and
// a ZIP archive is never called UTF-16.
TEST(SheetKind, FilesNotReadAreNamed) {
    // Each case is written under its own name in a temporary folder, so that the file path can be
    // opened as well as the raw bytes.
    const std::string folder = MakeTempFolder();
    const struct {
        const char* name;
        std::string bytes;
        const char* english;
        const char* russian;
    } cases[] = {
        {"9А.xls", ReadFile(FixturePath("variants.xls")),
         "9А.xls is an Excel 97–2003 workbook (.xls), which is not read: save it as .xlsx, .ods "
         "or CSV UTF-8",
         "9А.xls — книга Excel 97–2003 (.xls), такие файлы не читаются: сохраните таблицу как "
         ".xlsx, .ods или CSV UTF-8"},
        {"9А.xlsx", ReadFile(FixturePath("protected.xlsx")),
         "9А.xlsx is a workbook protected by a password, which is not read: open it and save a "
         "copy without the password",
         "9А.xlsx — книга, защищённая паролем, такие файлы не читаются: откройте её и сохраните "
         "копию без пароля"},
        {"9А.ods", ReadFile(FixturePath("protected.ods")),
         "9А.ods is a workbook protected by a password", "9А.ods — книга, защищённая паролем"},
        {"ключ.pdf", "%PDF-1.4\n",
         "ключ.pdf is a PDF document, not a sheet: save the sheet as "
         ".ods, .xlsx or CSV UTF-8",
         "ключ.pdf — документ PDF, а не таблица"},
        {"a.docx", MakeArchive({{"word/document.xml", "<w:document/>"}}),
         "a.docx is a Word document (.docx), not a sheet", "a.docx — документ Word (.docx)"},
        {"b.zip", MakeArchive({{"b.csv", "v0;angle"}}), "b.zip is a ZIP archive, not a sheet",
         "b.zip — архив ZIP, а не таблица"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        {
            // The file is opened in binary mode so the fixture bytes reach disk unchanged.
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
            std::fclose(file);
        }
        // Both ways of opening must refuse the file in the same way. Opening from bytes has no
        // file name to go by, so the refusal must come from the bytes alone.
        for (const bool fromBytes : {false, true}) {
            SpreadsheetError error;
            const auto reader =
                fromBytes ? OpenSpreadsheetBytes(c.bytes, error) : OpenSpreadsheetFile(path, error);
            EXPECT_FALSE(reader);
            EXPECT_EQ(error.kind, SpreadsheetError::Kind::NotRead);
            const std::string english = SpreadsheetErrorText(error, c.name, false);
            // A find result of 0 means the expected text is a prefix of the message. Anything may
            // follow it, such as the advice to save in another format.
            EXPECT_EQ(english.find(c.english), 0u) << english;
            // A ZIP or OLE file that starts with bytes like a UTF-16 mark must never be described
            // as UTF-16 anywhere in the message.
            EXPECT_EQ(english.find("UTF-16"), std::string::npos);
            const std::string russian = SpreadsheetErrorText(error, c.name, true);
            EXPECT_EQ(russian.find(c.russian), 0u) << russian;
        }
    }
    // Removes the folder and the six files written into it.
    RemoveTree(folder);
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
