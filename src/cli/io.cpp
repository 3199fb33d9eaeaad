// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zenovar::cli {

// Once a read has failed, every later call returns 0 without touching the descriptor, so a caller
// that loops until 0 stops. A read interrupted by a signal (EINTR) is retried rather than taken
// for the end of the input.
std::size_t FdSource::Read(char* buffer, std::size_t size) {
    if (!error_.empty()) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        error_ = "cannot read " + name_ + ": " + std::strerror(errno);
        return 0;
    }
}

std::size_t StringSource::Read(char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, text_.size());
    std::memcpy(buffer, text_.data(), n);
    text_.remove_prefix(n);
    return n;
}

// After a write error, new bytes are dropped. Otherwise they collect until the buffer holds kBlock
// (64 KiB) or more, so small appends cost no system call.
void FdSink::Append(std::string_view bytes) {
    if (!error_.empty()) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kBlock) Flush();
}

bool FdSink::Flush() {
    std::size_t done = 0;
    // write(2) may take only part of the buffer, so `done` advances until all of it is written;
    // EINTR retries. Any other error ends the loop, and the buffer is cleared either way.
    while (error_.empty() && done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            error_ = "cannot write " + name_ + ": " + std::strerror(errno);
        }
    }
    buffer_.clear();
    return error_.empty();
}

}  // namespace zenovar::cli
