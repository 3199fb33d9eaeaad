// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/spreadsheet_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "keys/spreadsheet/ods_reader.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/spreadsheet/xlsx_reader.h"

namespace zenovar::keys::spreadsheet {

namespace {

// Every OpenDocument mimetype starts with this prefix; for a kind other than a spreadsheet,
// ZipKindOf reports the word that follows it.
constexpr std::string_view kOdfMimetype = "application/vnd.oasis.opendocument.";
constexpr std::string_view kSpreadsheetMimetype = "application/vnd.oasis.opendocument.spreadsheet";

// A reader that keeps the bytes its archive reads.
class KeepingReader : public SheetReader {
public:
    KeepingReader(std::unique_ptr<std::string> bytes, std::unique_ptr<SheetReader> reader)
        : bytes_(std::move(bytes)), reader_(std::move(reader)) {
        sheetName_ = reader_->SheetName();  // known on opening for an .xlsx
    }

    // Forwards to the wrapped reader, then copies its error and sheet name, because Error() and
    // SheetName() read this object's own fields, not the wrapped reader's.
    bool Next(SheetRow& row) override {
        const bool more = reader_->Next(row);
        error_ = reader_->Error();
        sheetName_ = reader_->SheetName();
        return more;
    }

private:
    // Declared before reader_, so it is destroyed after it: the wrapped reader never outlives the
    // bytes it was opened on.
    std::unique_ptr<std::string> bytes_;
    std::unique_ptr<SheetReader> reader_;
};

// The kind told by the file's bytes; an OLE file is told by as much of it as is read.
KindFound KindOfStart(std::string_view start, std::string_view whole) {
    KindFound found = SniffSheetKind(start);
    if (found.kind == SheetKind::Ole) found.kind = OleKindOf(whole);
    return found;
}

std::unique_ptr<SheetReader> OpenArchive(std::unique_ptr<ZipArchive> archive,
                                         SpreadsheetError& error) {
    // With no archive there is nothing to tell: null goes back, and `error` stays as opening the
    // archive left it.
    if (!archive) return nullptr;
    const KindFound found = ZipKindOf(*archive, error);
    if (error) return nullptr;
    // Protected, Xlsb, Docx, OtherOdf and the other kinds are refused as NotRead with the kind
    // found, so the message can name it.
    if (found.kind != SheetKind::Ods && found.kind != SheetKind::Xlsx) {
        error = {SpreadsheetError::Kind::NotRead, found, {}, {}};
        return nullptr;
    }
    return OpenSpreadsheet(std::move(archive), found.kind, error);
}

// The first `limit` bytes of the open file `fd` (all of it when shorter).
bool ReadStart(int fd, std::size_t limit, std::string& out, SpreadsheetError& error) {
    out.clear();
    char buffer[65536];
    while (out.size() < limit) {
        // pread at the offset read so far leaves the descriptor's file position where it was, and
        // never asks for more than the limit allows. With a limit of 4096 and a 100-byte file, one
        // read gets 100 bytes, then 0 ends the loop with true.
        const ssize_t got = ::pread(fd, buffer, std::min(sizeof buffer, limit - out.size()),
                                    static_cast<off_t>(out.size()));
        // A read broken by a signal is tried again; any other failure is an Io error carrying the
        // system's text.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = {SpreadsheetError::Kind::Io, {}, {}, std::strerror(errno)};
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

KindFound ZipKindOf(ZipArchive& archive, SpreadsheetError& error) {
    std::string text;
    if (archive.Find("mimetype")) {
        // 128 bytes are enough to compare with both mimetype prefixes.
        if (!archive.ReadStart("mimetype", 128, text, error)) return {};
        if (text.starts_with(kSpreadsheetMimetype)) {
            // A password encrypts content.xml: the manifest says how.
            std::string manifest;
            // A missing manifest leaves `manifest` empty, so the file counts as a plain Ods; only
            // a manifest that is there but cannot be read fails.
            if (archive.Find("META-INF/manifest.xml") &&
                !archive.ReadStart("META-INF/manifest.xml", 1 << 20, manifest, error)) {
                return {};
            }
            if (manifest.find("encryption-data") != std::string::npos) {
                return {SheetKind::Protected, {}};
            }
            return {SheetKind::Ods, {}};
        }
        if (text.starts_with(kOdfMimetype)) {
            // The kind is the text up to a dash, line end or blank: "…opendocument.text" gives
            // "text", and "…opendocument.presentation-template" gives "presentation".
            const std::string rest = text.substr(kOdfMimetype.size());
            return {SheetKind::OtherOdf, rest.substr(0, rest.find_first_of("-\r\n "))};
        }
    }
    if (archive.Find("xl/workbook.xml", true)) return {SheetKind::Xlsx, {}};
    if (archive.Find("xl/workbook.bin", true)) return {SheetKind::Xlsb, {}};
    if (archive.Find("word/document.xml", true)) return {SheetKind::Docx, {}};
    if (archive.Find("ppt/presentation.xml", true)) return {SheetKind::Pptx, {}};
    // The content types part is searched by substring for a workbook content type: a main sheet, a
    // macro-enabled one or a template.
    if (archive.Find("[Content_Types].xml", true)) {
        // A workbook elsewhere than in xl/: the package says where.
        if (!archive.ReadStart("[Content_Types].xml", 1 << 20, text, error, true)) return {};
        if (text.find(".sheet.main+xml") != std::string::npos ||
            text.find(".sheet.macroEnabled.main+xml") != std::string::npos ||
            text.find(".template.main+xml") != std::string::npos) {
            return {SheetKind::Xlsx, {}};
        }
    }
    return {SheetKind::OtherZip, {}};
}

std::unique_ptr<SheetReader> OpenSpreadsheet(std::unique_ptr<ZipArchive> archive, SheetKind kind,
                                             SpreadsheetError& error) {
    // Every kind other than Ods goes to the .xlsx reader; OpenArchive lets only Ods and Xlsx reach
    // this call.
    return kind == SheetKind::Ods ? OpenOds(std::move(archive), error)
                                  : OpenXlsx(std::move(archive), error);
}

std::unique_ptr<SheetReader> OpenSpreadsheetFile(const std::string& path, SpreadsheetError& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = {SpreadsheetError::Kind::Io, {}, {}, std::strerror(errno)};
        return nullptr;
    }
    return OpenSpreadsheetDescriptor(fd, error);
}

std::unique_ptr<SheetReader> OpenSpreadsheetDescriptor(int fd, SpreadsheetError& error) {
    std::string start;
    KindFound found;
    // When this first read fails, `found` stays default and the Io error set by ReadStart stands.
    if (ReadStart(fd, 4096, start, error)) {
        found = SniffSheetKind(start);
        // The directory of an OLE file may be anywhere in it: read it whole (within bounds).
        if (found.kind == SheetKind::Ole && ReadStart(fd, kMaxKeptBytes, start, error)) {
            found.kind = OleKindOf(start);
        }
    }
    // Only a ZIP goes on; every other kind, text included, is NotRead with the kind sniffed.
    if (!error && found.kind != SheetKind::Zip) {
        error = {SpreadsheetError::Kind::NotRead, found, {}, {}};
    }
    // On refusal the descriptor is closed here; otherwise it is handed to
    // ZipArchive::OpenDescriptor and not closed in this function.
    if (error) {
        ::close(fd);
        return nullptr;
    }
    return OpenArchive(ZipArchive::OpenDescriptor(fd, error), error);
}

std::unique_ptr<SheetReader> OpenSpreadsheetBytes(std::string bytes, SpreadsheetError& error) {
    auto kept = std::make_unique<std::string>(std::move(bytes));
    // The same sniffing as for a file, done on the bytes in memory: the first 4096 serve as the
    // start, and all of them serve an OLE directory.
    const KindFound found = KindOfStart(std::string_view(*kept).substr(0, 4096), *kept);
    if (found.kind != SheetKind::Zip) {
        error = {SpreadsheetError::Kind::NotRead, found, {}, {}};
        return nullptr;
    }
    std::unique_ptr<SheetReader> reader = OpenArchive(ZipArchive::OpenBytes(*kept, error), error);
    if (!reader) return nullptr;
    // The reader is wrapped so that the string it was opened on lives as long as the reader does.
    return std::make_unique<KeepingReader>(std::move(kept), std::move(reader));
}

}  // namespace zenovar::keys::spreadsheet
