// SPDX-License-Identifier: MIT
#include "variants/random_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace zenovar::variants {
namespace {

// Seed 7 must always give these draws below 1000. Any change to UniformBelow would change every
// set made from a seed.
TEST(UniformBelow, PinnedSoThatASeedDrawsTheSameEverywhere) {
    std::mt19937_64 engine(7);
    std::vector<std::uint64_t> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(UniformBelow(engine, 1000));
    EXPECT_EQ(drawn, (std::vector<std::uint64_t>{15, 250, 878, 46, 421, 428, 609, 918}));
}

TEST(UniformBelow, EveryNumberBelowNAndNoneAbove) {
    std::mt19937_64 engine(1);
    // This covers n = 1, where only 0 is possible, an n just above 2^63, where about half the
    // engine's outputs would be rejected, and the largest n.
    for (const std::uint64_t n : {1ull, 2ull, 3ull, 7ull, 1000ull, (1ull << 63) + 1, ~0ull}) {
        for (int i = 0; i < 200; ++i) EXPECT_LT(UniformBelow(engine, n), n);
    }
    std::vector<int> seen(6);
    // 6000 draws over six values give about 1000 each, and 850 leaves room for chance.
    for (int i = 0; i < 6000; ++i) ++seen[UniformBelow(engine, 6)];
    for (const int count : seen) EXPECT_GT(count, 850);  // about 1000 each
}

TEST(UniformBelow, RejectsTheIncompleteLastRound) {
    // n = 3·2^62: a plain remainder would give the numbers below 2^62 half the time (from the
    // first quarter of the engine's outputs and from the last); each third is a third.
    std::mt19937_64 engine(3);
    // n = 3·2^62 leaves the engine's last quarter of outputs incomplete. Fair draws put about 1000
    // of 3000 below 2^62, hence the window of 850 to 1150.
    const std::uint64_t n = 3ull << 62;
    int low = 0;
    for (int i = 0; i < 3000; ++i) low += UniformBelow(engine, n) < (1ull << 62);
    EXPECT_GT(low, 850);
    EXPECT_LT(low, 1150);
}

// For each size, Next must give every index from 0 to n − 1 exactly once and then return empty.
// The drawn count must equal n.
TEST(ShuffledIndices, EachIndexOnceInAnOrderTheSeedFixes) {
    for (const std::uint64_t n : {1ull, 2ull, 10ull, 1491ull}) {
        std::mt19937_64 engine(11);
        ShuffledIndices order(n);
        std::vector<std::uint64_t> drawn;
        while (const auto index = order.Next(engine)) drawn.push_back(*index);
        EXPECT_EQ(order.drawn(), n);
        EXPECT_FALSE(order.Next(engine));
        std::vector<std::uint64_t> sorted = drawn;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::uint64_t> all(n);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all);
        if (n == 10) {
            EXPECT_EQ(drawn, (std::vector<std::uint64_t>{7, 5, 0, 3, 8, 2, 4, 9, 1, 6}));
        }
    }
}

TEST(ShuffledIndices, KeepsOnlyTheSwapsOfTheDrawsMade) {
    std::mt19937_64 engine(5);
    ShuffledIndices order(1'000'000'000'000ull);  // no table of that size
    std::vector<std::uint64_t> drawn;
    for (int i = 0; i < 1000; ++i) drawn.push_back(*order.Next(engine));
    std::sort(drawn.begin(), drawn.end());
    // After sorting, no two equal neighbours means no index was drawn twice.
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
}

}  // namespace
}  // namespace zenovar::variants
