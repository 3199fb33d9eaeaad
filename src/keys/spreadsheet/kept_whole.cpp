// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/kept_whole.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "keys/spreadsheet/spreadsheet_limits.h"

namespace zenovar::keys::spreadsheet {

std::unique_ptr<SheetReader> OpenSpreadsheetStream(std::FILE* in, std::string_view start,
                                                   SpreadsheetError& error) {
    std::FILE* kept = std::tmpfile();  // gone from the disk as soon as it is closed
    if (kept == nullptr) {
        error = {SpreadsheetError::Kind::Io, {}, {}, std::strerror(errno)};
        return nullptr;
    }
    std::size_t total = start.size();
    bool written = std::fwrite(start.data(), 1, start.size(), kept) == start.size();
    char buffer[65536];
    // Stops at the end of the stream, a failed write or once the total has passed kMaxKeptBytes;
    // `start` counts toward the total.
    while (written && total <= kMaxKeptBytes) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0) break;
        total += n;
        written = std::fwrite(buffer, 1, n, kept) == n;
    }
    // errno is taken before fflush and fclose can change it.
    const int readError = std::ferror(in) ? errno : 0;
    if (std::fflush(kept) != 0) written = false;
    // Too long a stream is reported as TooLong even when a read or write also failed.
    if (!written || readError != 0 || total > kMaxKeptBytes) {
        error = total > kMaxKeptBytes
                    ? SpreadsheetError{SpreadsheetError::Kind::TooLong, {}, {}, {}}
                    : SpreadsheetError{SpreadsheetError::Kind::Io,
                                       {},
                                       {},
                                       std::strerror(readError != 0 ? readError : errno)};
        std::fclose(kept);
        return nullptr;
    }
    // The duplicate keeps the unnamed temporary file open after fclose; the descriptor is handed
    // to OpenSpreadsheetDescriptor.
    const int fd = ::dup(::fileno(kept));
    std::fclose(kept);
    if (fd < 0) {
        error = {SpreadsheetError::Kind::Io, {}, {}, std::strerror(errno)};
        return nullptr;
    }
    return OpenSpreadsheetDescriptor(fd, error);
}

}  // namespace zenovar::keys::spreadsheet
