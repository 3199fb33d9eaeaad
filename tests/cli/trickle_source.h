// SPDX-License-Identifier: MIT
#pragma once
// A byte source that gives its text a few bytes at a time, so records straddle every block
// boundary of the reader.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "cli/io.h"

namespace zenovar::cli {

class TrickleSource : public ByteSource {
public:
    TrickleSource(std::string_view text, std::size_t step) : text_(text), step_(step) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, step_, text_.size()});
        std::memcpy(buffer, text_.data(), n);
        text_.remove_prefix(n);
        return n;
    }

private:
    std::string_view text_;
    std::size_t step_;
};

}  // namespace zenovar::cli
