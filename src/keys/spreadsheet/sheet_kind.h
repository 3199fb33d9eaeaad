// SPDX-License-Identifier: MIT
#pragma once
// What kind of file a sheet is, told from its bytes and never from its name: the spreadsheet
// formats read (.ods, .xlsx), text (CSV, or UTF-16 text with a byte-order mark as Excel's
// «Текст Юникод» saves it), and the files a teacher may pick by mistake, each named so that the
// message can say what it is and what to save it as.
//
// clang-format off
//   first bytes                               kind            words
//   EF BB BF, or text                         Text            (read as CSV)
//   FF FE, FE FF (not FF FE 00 00)            Utf16Le/Be      UTF-16 text (read as CSV)
//   FF FE 00 00, 00 00 FE FF                  Utf32           UTF-32 text
//   "PK\3\4", "PK\5\6", "PK\7\8"              Zip             → ZipKindOf: Ods, Xlsx, Xlsb, OtherOdf,
//                                                               Docx, Pptx, OtherZip
//   D0 CF 11 E0 A1 B1 1A E1                   Ole             → OleKindOf: Xls, Protected, Doc, Ppt,
//                                                               OtherOle
//   "%PDF-"                                   Pdf             a PDF document
//   PNG, JPEG, GIF, BMP, TIFF, WebP           Image           an image (PNG), …
//   gzip, bzip2, xz, 7-Zip, RAR, zstd         Archive         an archive (gzip), …
//   "<?xml", "<html", "<!DOCTYPE html"        Xml, Html       an XML file, a web page
//   NUL bytes, not laid out as UTF-16         Binary          not text
// clang-format on
// A ZIP archive is never text, and UTF-16 without a byte-order mark (NUL bytes every other
// byte) stays Text: the CSV reader names it.

#include <string>
#include <string_view>

namespace zenovar::keys::spreadsheet {

enum class SheetKind {
    Text,
    Utf16Le,
    Utf16Be,
    Utf32,
    Zip,       // to be told by ZipKindOf
    Ods,       // OpenDocument spreadsheet (and its template)
    Xlsx,      // Office Open XML workbook (also .xlsm, .xltx)
    Xlsb,      // Excel's binary workbook
    OtherOdf,  // another OpenDocument file (.odt, .odp, …)
    Docx,
    Pptx,
    OtherZip,
    Ole,  // to be told by OleKindOf
    Xls,
    Protected,  // a workbook protected by a password
    Doc,
    Ppt,
    OtherOle,
    Pdf,
    Image,
    Archive,
    Xml,
    Html,
    Binary,
};

struct KindFound {
    SheetKind kind = SheetKind::Text;
    std::string format;  // for Image and Archive: "PNG", "gzip"; for OtherOdf its mimetype's end
};

// The kind told by the first bytes of a file (at least 512 where the file has them).
KindFound SniffSheetKind(std::string_view start);

// An OLE compound file (Ole) told by the names of the streams in its directory: "Workbook" or
// "Book" is Xls, "EncryptedPackage" is Protected (Office's password protection wraps the .xlsx in
// one), "WordDocument" Doc, "PowerPoint Document" Ppt. `file` is all of it, or as much as is at
// hand (a directory beyond it is not seen: OtherOle).
SheetKind OleKindOf(std::string_view file);

// The kind in words, with an article in English: "an Excel 97–2003 workbook (.xls)",
// «книга Excel 97–2003 (.xls)».
std::string SheetKindWords(const KindFound& found, bool russian);

}  // namespace zenovar::keys::spreadsheet
