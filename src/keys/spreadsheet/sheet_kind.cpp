// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/sheet_kind.h"

#include <algorithm>
#include <cstdint>

namespace zenovar::keys::spreadsheet {

namespace {

using namespace std::string_view_literals;

// One row of the signature table: `bytes` must match at offset 0, `kind` is returned, and `format`
// is copied into KindFound::format. It is empty for kinds that need no further name.
struct Magic {
    std::string_view bytes;
    SheetKind kind;
    std::string_view format;
};

// Signatures at offset 0 that no text starts with.
constexpr Magic kMagics[] = {
    {"PK\x03\x04"sv, SheetKind::Zip, ""},
    {"PK\x05\x06"sv, SheetKind::Zip, ""},
    {"PK\x07\x08"sv, SheetKind::Zip, ""},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv, SheetKind::Ole, ""},
    {"%PDF-"sv, SheetKind::Pdf, ""},
    {"\x89PNG\r\n\x1A\n"sv, SheetKind::Image, "PNG"},
    {"\xFF\xD8\xFF"sv, SheetKind::Image, "JPEG"},
    {"GIF87a"sv, SheetKind::Image, "GIF"},
    {"GIF89a"sv, SheetKind::Image, "GIF"},
    {"II*\0"sv, SheetKind::Image, "TIFF"},
    {"MM\0*"sv, SheetKind::Image, "TIFF"},
    {"\x1F\x8B"sv, SheetKind::Archive, "gzip"},
    {"\xFD"
     "7zXZ\0"sv,
     SheetKind::Archive, "xz"},
    {"7z\xBC\xAF\x27\x1C"sv, SheetKind::Archive, "7-Zip"},
    {"Rar!\x1A\x07"sv, SheetKind::Archive, "RAR"},
    {"\x28\xB5\x2F\xFD"sv, SheetKind::Archive, "Zstandard"},
};

// Only letters in `text` are lowered before the comparison, and `prefix` is compared as it stands,
// so a prefix must be written in lowercase. "<HTML>" matches "<html", but a prefix "<HTML" could
// never match. Text shorter than the prefix gives false.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// NUL bytes at both even and odd offsets: not text in any encoding read (UTF-16 has its NULs
// on one side only: the high bytes of ASCII characters).
bool IsBinary(std::string_view start) {
    // Only an even count of bytes, at most the first 4096, is looked at, so every byte pair is
    // whole: 5 bytes give n = 4, and 10000 give 4096. "a\0b\0" has NULs at 1 and 3 only, so it is
    // not binary; "\0\0" sets both flags.
    const std::size_t n = std::min<std::size_t>(start.size() & ~std::size_t{1}, 4096);
    bool even = false, odd = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (start[i] == '\0') (i % 2 == 0 ? even : odd) = true;
    }
    return even && odd;
}

// An XML or HTML file, after a UTF-8 byte-order mark and blanks.
KindFound MarkupKind(std::string_view start) {
    // One UTF-8 byte-order mark is dropped, then spaces, tabs, CR and LF, so "\xEF\xBB\xBF
    // <table>" is Html.
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
    while (!start.empty() && (start.front() == ' ' || start.front() == '\t' ||
                              start.front() == '\r' || start.front() == '\n')) {
        start.remove_prefix(1);
    }
    if (StartsWithNoCase(start, "<html") || StartsWithNoCase(start, "<!doctype html") ||
        StartsWithNoCase(start, "<table")) {
        return {SheetKind::Html, {}};
    }
    // The XML prolog is matched case-sensitively, unlike the HTML openings. Anything else,
    // including an empty start, is Text and is left to the CSV reader.
    if (!start.starts_with("<?xml")) return {SheetKind::Text, {}};
    // Both namespace strings are searched for anywhere in the bytes given, so they are found only
    // within the start the caller passes. XML that names neither is plain Xml.
    if (start.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string_view::npos) {
        return {SheetKind::Xml, "Excel 2003"};
    }
    if (start.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos) {
        return {SheetKind::Xml, "fods"};
    }
    return {SheetKind::Xml, {}};
}

// Little-endian: the byte at `at` is low and the next is high, so 0x57, 0x00 give 0x0057. The
// caller keeps at + 1 inside `bytes`.
std::uint16_t Le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The name of the directory entry at `entry` (128 bytes), when it is one: a name of `length`
// bytes with its terminating NUL, in UTF-16LE, and a storage (1), stream (2) or root (5) type.
bool EntryNamed(std::string_view entry, std::u16string_view name) {
    // The length counts bytes including the terminating NUL, so "Book" (4 characters) needs (4 +
    // 1) * 2 = 10. For the names passed here, every offset read lies inside the 128-byte entry.
    const std::size_t length = Le16(entry, 64);
    const auto type = static_cast<unsigned char>(entry[66]);
    if (length != (name.size() + 1) * 2 || (type != 1 && type != 2 && type != 5)) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Each character is compared as one UTF-16 code unit, so the match is exact and
        // case-sensitive.
        if (Le16(entry, 2 * i) != name[i]) return false;
    }
    return Le16(entry, 2 * name.size()) == 0;
}

}  // namespace

KindFound SniffSheetKind(std::string_view start) {
    // The UTF-32 little-endian mark begins with the UTF-16 one, so it must be tested first.
    // Otherwise FF FE 00 00 would come out as Utf16Le.
    if (start.starts_with("\xFF\xFE\0\0"sv) || start.starts_with("\0\0\xFE\xFF"sv)) {
        return {SheetKind::Utf32, {}};
    }
    if (start.starts_with("\xFF\xFE")) return {SheetKind::Utf16Le, {}};
    if (start.starts_with("\xFE\xFF")) return {SheetKind::Utf16Be, {}};
    // The table is tried in order and the first match wins. It comes before IsBinary because these
    // files hold NUL bytes and would otherwise be named only Binary.
    for (const Magic& magic : kMagics) {
        if (start.starts_with(magic.bytes)) return {magic.kind, std::string(magic.format)};
    }
    // Signatures with room for other bytes: BMP ("BM", size, four zero bytes), WebP, bzip2.
    if (start.size() >= 10 && start.starts_with("BM") && start.substr(6, 4) == "\0\0\0\0"sv) {
        return {SheetKind::Image, "BMP"};
    }
    // The size test keeps substr(8, 4) inside the bytes, so it compares four whole bytes.
    if (start.size() >= 12 && start.starts_with("RIFF") && start.substr(8, 4) == "WEBP") {
        return {SheetKind::Image, "WebP"};
    }
    // The size test covers the byte at index 3 and the six bytes at 4 to 9. The byte at index 3
    // must be a digit from 1 to 9.
    if (start.size() >= 10 && start.starts_with("BZh") && start[3] >= '1' && start[3] <= '9' &&
        start.substr(4, 6) == "1AY&SY") {
        return {SheetKind::Archive, "bzip2"};
    }
    // NUL layout is judged only after every signature has failed. Only text that is not binary
    // reaches the markup test, which returns Text when nothing matches.
    if (IsBinary(start)) return {SheetKind::Binary, {}};
    return MarkupKind(start);
}

// Every 128-byte slot from offset 512 to the end is tried as a directory entry, without following
// any sector chain. Slots that are not entries fail EntryNamed's length and type test. A tail
// shorter than 128 bytes is skipped, so a file under 640 bytes has no slot and is OtherOle.
SheetKind OleKindOf(std::string_view file) {
    // Directory entries stand in sectors after the 512-byte header, 128 bytes each.
    constexpr std::size_t kHeader = 512, kEntry = 128;
    bool workbook = false, encrypted = false, word = false, powerPoint = false;
    for (std::size_t at = kHeader; at + kEntry <= file.size(); at += kEntry) {
        const std::string_view entry = file.substr(at, kEntry);
        // Once set, a flag stays set, and `||` then skips the name test for it.
        encrypted = encrypted || EntryNamed(entry, u"EncryptedPackage");
        workbook = workbook || EntryNamed(entry, u"Workbook") || EntryNamed(entry, u"Book");
        word = word || EntryNamed(entry, u"WordDocument");
        powerPoint = powerPoint || EntryNamed(entry, u"PowerPoint Document");
    }
    // An EncryptedPackage makes the file Protected whatever else is present. After that, a
    // workbook outranks Word, and Word outranks PowerPoint.
    if (encrypted) return SheetKind::Protected;
    if (workbook) return SheetKind::Xls;
    if (word) return SheetKind::Doc;
    if (powerPoint) return SheetKind::Ppt;
    return SheetKind::OtherOle;
}

std::string SheetKindWords(const KindFound& found, bool russian) {
    // Both strings are built before `pick` chooses one.
    const auto pick = [russian](std::string_view english, std::string_view inRussian) {
        return std::string(russian ? inRussian : english);
    };
    switch (found.kind) {
        case SheetKind::Text:
            return pick("a text file", "текстовый файл");
        case SheetKind::Utf16Le:
        case SheetKind::Utf16Be:
            return pick("UTF-16 text", "текст в кодировке UTF-16");
        case SheetKind::Utf32:
            return pick("UTF-32 text", "текст в кодировке UTF-32");
        case SheetKind::Ods:
            return pick("an OpenDocument spreadsheet (.ods)", "таблица OpenDocument (.ods)");
        case SheetKind::Xlsx:
            return pick("an Excel workbook (.xlsx)", "книга Excel (.xlsx)");
        case SheetKind::Xlsb:
            return pick("an Excel binary workbook (.xlsb)", "двоичная книга Excel (.xlsb)");
        case SheetKind::OtherOdf:
            if (found.format == "text") {
                return pick("an OpenDocument text document (.odt)",
                            "текстовый документ OpenDocument (.odt)");
            }
            if (found.format == "presentation") {
                return pick("an OpenDocument presentation (.odp)",
                            "презентация OpenDocument (.odp)");
            }
            if (found.format == "graphics") {
                return pick("an OpenDocument drawing (.odg)", "рисунок OpenDocument (.odg)");
            }
            return pick("an OpenDocument file that is not a spreadsheet",
                        "файл OpenDocument, но не таблица");
        case SheetKind::Docx:
            return pick("a Word document (.docx)", "документ Word (.docx)");
        case SheetKind::Pptx:
            return pick("a PowerPoint presentation (.pptx)", "презентация PowerPoint (.pptx)");
        case SheetKind::Zip:
        case SheetKind::OtherZip:
            return pick("a ZIP archive", "архив ZIP");
        case SheetKind::Xls:
            return pick("an Excel 97–2003 workbook (.xls)", "книга Excel 97–2003 (.xls)");
        case SheetKind::Protected:
            return pick("a workbook protected by a password", "книга, защищённая паролем");
        case SheetKind::Doc:
            return pick("a Word 97–2003 document (.doc)", "документ Word 97–2003 (.doc)");
        case SheetKind::Ppt:
            return pick("a PowerPoint 97–2003 presentation (.ppt)",
                        "презентация PowerPoint 97–2003 (.ppt)");
        case SheetKind::Ole:
        case SheetKind::OtherOle:
            return pick("a Microsoft Office 97–2003 file", "файл Microsoft Office 97–2003");
        case SheetKind::Pdf:
            return pick("a PDF document", "документ PDF");
        case SheetKind::Image:
            // The format is put in parentheses in English but follows the noun plainly in Russian:
            // "an image (PNG)", «изображение PNG».
            return pick("an image (" + found.format + ")", "изображение " + found.format);
        case SheetKind::Archive:
            return pick("an archive (" + found.format + ")", "архив " + found.format);
        case SheetKind::Xml:
            if (found.format == "Excel 2003") {
                return pick("an Excel 2003 XML spreadsheet", "таблица Excel 2003 в формате XML");
            }
            if (found.format == "fods") {
                return pick("a flat OpenDocument spreadsheet (.fods)",
                            "таблица OpenDocument в одном XML-файле (.fods)");
            }
            return pick("an XML file", "файл XML");
        case SheetKind::Html:
            return pick("a web page (HTML)", "веб-страница (HTML)");
        case SheetKind::Binary:
            return pick("a binary file of an unknown kind, not text",
                        "двоичный файл неизвестного вида, а не текст");
    }
    // Reached only for a value outside the enumerators, and gives an empty string.
    return {};
}

}  // namespace zenovar::keys::spreadsheet
