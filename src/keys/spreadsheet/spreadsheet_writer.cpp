// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/spreadsheet_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "keys/spreadsheet/format_writers.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/utf8.h"

namespace zenovar::keys::spreadsheet {

namespace {

WriteResult Failed(std::string detail) {
    return {WriteResult::Status::Failed, std::move(detail), 0};
}

// The mode a file created now gets: 0666 less the process's umask.
mode_t NewFileMode() {
    // umask can only be read by setting it, so it is set to 0 and put back at once; with a umask
    // of 022 the mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string XmlSafeText(std::string_view text) {
    // Most text is safe as it is: UTF-8 without control characters (but tab and line feed).
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
    });
    // The text must also be valid UTF-8 without U+FFFE or U+FFFF, which XML does not allow; text
    // that passes every check is copied unchanged.
    if (plain && IsUtf8(text) && text.find("\xEF\xBF\xBE") == std::string_view::npos &&
        text.find("\xEF\xBF\xBF") == std::string_view::npos) {
        return std::string(text);
    }
    std::string safe;
    safe.reserve(text.size());
    // Otherwise each character is decoded and written again: a carriage return becomes a line
    // feed, and other control characters and U+FFFE/U+FFFF become the replacement character.
    while (!text.empty()) {
        const DecodedCharacter decoded = DecodeUtf8(text);
        char32_t c = decoded.codePoint;
        if (c == '\r') {
            c = '\n';
            // When an LF follows the CR, the CR is dropped here and the LF by the remove_prefix
            // below, so "a\r\nb" becomes "a\nb" with one line end.
            if (text.size() > 1 && text[1] == '\n') text.remove_prefix(1);
        } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF) {
            c = kReplacementCharacter;
        }
        AppendUtf8(safe, c);
        text.remove_prefix(decoded.length);
    }
    return safe;
}

double ColumnWidthFor(std::string_view text) {
    // The width is the count of code points plus 2, held between 8 and 60: "x" gives 8, a
    // 9-character header gives 11, and a 100-character text gives 60.
    std::size_t characters = 0;
    while (!text.empty()) {
        text.remove_prefix(DecodeUtf8(text).length);
        ++characters;
    }
    return std::clamp(static_cast<double>(characters) + 2, 8.0, 60.0);
}

WriteResult WriteSpreadsheet(const std::string& path, SheetKind kind, RowSource& rows,
                             const WriteOptions& options) {
    // The temporary file sits next to `path`, so the final rename stays within one file system:
    // "out/key.ods" gives "out/.key.ods.XXXXXX", and "key.ods" gives ".key.ods.XXXXXX".
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = (slash == std::string::npos ? "" : folder) + "." + name + ".XXXXXX";
    // mkstemp creates the file under a unique name; its descriptor is closed, and the writers are
    // given the name.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Failed(std::strerror(errno));
    ::close(fd);

    WriteResult result = kind == SheetKind::Xlsx ? WriteXlsxFile(temporary, folder, rows, options)
                                                 : WriteOdsFile(temporary, rows, options);
    // When the rows report that they are not whole, the file goes unused even though it was
    // written without error.
    if (result.status == WriteResult::Status::Written && !rows.Whole()) {
        result.status = WriteResult::Status::Abandoned;
    }
    if (result.status == WriteResult::Status::Written) {
        // mkstemp creates the file for its owner only, so it is given the mode a newly created
        // file would get before it replaces `path`.
        if (::chmod(temporary.c_str(), NewFileMode()) != 0 ||
            std::rename(temporary.c_str(), path.c_str()) != 0) {
            result = Failed(std::strerror(errno));
        }
    }
    // Every outcome but Written removes the temporary file, and `path` is left untouched because
    // the rename never happened.
    if (result.status != WriteResult::Status::Written) ::unlink(temporary.c_str());
    return result;
}

std::string WriteErrorText(const WriteResult& result, std::string_view keyName, bool russian) {
    const std::string name(keyName);
    // Written has no message; every other status names the key, and too many rows or columns also
    // names the limit from spreadsheet_limits.h.
    switch (result.status) {
        case WriteResult::Status::Written:
            return {};
        case WriteResult::Status::TooManyRows:
            return russian
                       ? name + " не записан: в ключе больше " + std::to_string(kMaxRows) +
                             " строк, а в таблице их не больше; запишите ключ в CSV"
                       : name + " not written: the key has more than " + std::to_string(kMaxRows) +
                             " rows, more than a spreadsheet holds; write it as CSV";
        case WriteResult::Status::TooManyColumns:
            return russian ? name + " не записан: в строке ключа больше " +
                                 std::to_string(kMaxColumns) +
                                 " столбцов, а в таблице их не больше; запишите ключ в CSV"
                           : name + " not written: a row of the key has more than " +
                                 std::to_string(kMaxColumns) +
                                 " columns, more than a spreadsheet holds; write it as CSV";
        case WriteResult::Status::Abandoned:
            return russian ? name + " не записан" : name + " not written";
        case WriteResult::Status::Failed:
            return russian ? name + " не записан: " + result.detail
                           : name + " not written: " + result.detail;
    }
    return {};
}

}  // namespace zenovar::keys::spreadsheet
