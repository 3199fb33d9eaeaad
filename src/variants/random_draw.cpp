// SPDX-License-Identifier: MIT
#include "variants/random_draw.h"

namespace zenovar::variants {

std::uint64_t UniformBelow(std::mt19937_64& engine, std::uint64_t n) {
    // 2^64 mod n: the outputs below it are the incomplete last round of 0…n−1.
    const std::uint64_t skip = (0 - n) % n;
    std::uint64_t x = engine();
    while (x < skip) x = engine();
    return x % n;
}

std::uint64_t ShuffledIndices::At(std::uint64_t position) const {
    const auto found = moved_.find(position);
    return found == moved_.end() ? position : found->second;
}

std::optional<std::uint64_t> ShuffledIndices::Next(std::mt19937_64& engine) {
    if (drawn_ == n_) return std::nullopt;
    const std::uint64_t chosen = drawn_ + UniformBelow(engine, n_ - drawn_);
    const std::uint64_t index = At(chosen);
    // Position `drawn_` is never looked at again: what stood there moves to `chosen`.
    moved_[chosen] = At(drawn_);
    moved_.erase(drawn_);
    ++drawn_;
    return index;
}

}  // namespace zenovar::variants
