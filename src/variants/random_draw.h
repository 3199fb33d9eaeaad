// SPDX-License-Identifier: MIT
#pragma once
// Draws that give the same numbers from the same seed on every machine: std::mt19937_64, whose
// sequence the C++ standard fixes, mapped onto whole numbers by this program's own code (the
// standard library's distributions differ from one library to the next).
//
//   std::mt19937_64 engine(7);
//   UniformBelow(engine, 6)        a whole number 0…5, each equally likely
//   ShuffledIndices order(1491);   0…1490, each once, in an order the engine decides:
//   while (auto i = order.Next(engine)) …
//
// UniformBelow rejects the few outputs of the engine above the largest multiple of n that fits
// in 64 bits, so that every number below n is equally likely, and takes the remainder.
// ShuffledIndices is a Fisher–Yates shuffle done lazily: the k-th draw swaps position k with a
// position from k on and keeps only the positions swapped, so it costs memory for the draws made,
// not for n.

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>

namespace zenovar::variants {

// 0 ≤ result < n, for n ≥ 1.
std::uint64_t UniformBelow(std::mt19937_64& engine, std::uint64_t n);

class ShuffledIndices {
public:
    explicit ShuffledIndices(std::uint64_t n) : n_(n) {}

    // The next index not drawn yet, or none when all n are.
    std::optional<std::uint64_t> Next(std::mt19937_64& engine);
    std::uint64_t drawn() const { return drawn_; }
    std::uint64_t size() const { return n_; }

private:
    std::uint64_t At(std::uint64_t position) const;

    std::uint64_t n_;
    std::uint64_t drawn_ = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> moved_;  // position → index, when swapped
};

}  // namespace zenovar::variants
