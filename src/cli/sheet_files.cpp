// SPDX-License-Identifier: MIT
#include "cli/sheet_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zenovar::cli {

// Serves the held prefix first and never mixes it with `rest_` in one call. A read that ends the
// prefix returns short, and only the next call reaches `rest_`. For example, a 10-byte prefix read
// 4 at a time gives 4, 4, 2, then reads of `rest_`.
std::size_t PrefixedSource::Read(char* buffer, std::size_t size) {
    if (taken_ < start_.size()) {
        const std::size_t n = std::min(size, start_.size() - taken_);
        std::memcpy(buffer, start_.data() + taken_, n);
        taken_ += n;
        return n;
    }
    return rest_.Read(buffer, size);
}

// Refills `ready_` only when all of it has been handed out, decoding up to 64 KiB of `in_` at a
// time. A block that decodes to no bytes makes the loop read again, so 0 is returned only once the
// end is reached and drained. A read of zero bytes finishes the decoder, which may still emit
// bytes.
std::size_t Utf16Source::Read(char* buffer, std::size_t size) {
    std::vector<char> block(64 * 1024);
    while (taken_ == ready_.size() && !ended_) {
        ready_.clear();
        taken_ = 0;
        const std::size_t got = in_.Read(block.data(), block.size());
        if (got == 0) {
            decoder_.Finish(ready_);
            ended_ = true;
        } else {
            decoder_.Push(std::string_view(block.data(), got), ready_);
        }
    }
    const std::size_t n = std::min(size, ready_.size() - taken_);
    std::memcpy(buffer, ready_.data() + taken_, n);
    taken_ += n;
    return n;
}

namespace {

// Where the last character of `utf8` starts when it is cut short, else utf8.size().
std::size_t CutCharacterStart(std::string_view utf8) {
    // Looks back at most three bytes, since a cut character has at most three of its bytes
    // present. The first byte that is not a continuation gives the length from its lead bits. For
    // example, "a\xE2\x82": back 1 is a continuation, back 2 finds 0xE2 with length 3 > 2, so 1 is
    // returned.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, utf8.size()); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? utf8.size() - back : utf8.size();
    }
    return utf8.size();
}

}  // namespace

// Only whole characters are encoded, and a cut tail waits in `carry_` for the next append. The
// first call asks the encoder for the byte-order mark, and `marked_` stops later calls from asking
// again.
void Utf16Sink::Append(std::string_view bytes) {
    carry_.append(bytes);
    const std::size_t whole = CutCharacterStart(carry_);
    out_.Append(keys::spreadsheet::Utf16Encode(std::string_view(carry_).substr(0, whole), little_,
                                               !marked_));
    marked_ = true;
    carry_.erase(0, whole);
}

// A tail still held, whose character never completed, is encoded as it is before `out_` is
// flushed; the result is `out_`'s.
bool Utf16Sink::Flush() {
    if (!carry_.empty()) {
        out_.Append(keys::spreadsheet::Utf16Encode(carry_, little_, !marked_));
        marked_ = true;
        carry_.clear();
    }
    return out_.Flush();
}

}  // namespace zenovar::cli
