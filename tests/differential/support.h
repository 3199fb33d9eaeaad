// SPDX-License-Identifier: MIT
#pragma once
// Run size, seed and the collecting of differences for the differential tests.
//
// Environment:
//   ZENOVAR_DIFF_SEED=<n>   the seed (default: a fixed one, so a normal run is repeatable)
//   ZENOVAR_DIFF_LONG=1     the long run: a million texts and values, 100000 solver cases
//   ZENOVAR_DIFF_SCALE=<k>  multiplies the normal counts by k
//   ZENOVAR_DIFF_SHARE=<n>  divides them by n: the sanitized build's run, where the reference's
//                           exact arithmetic is many times slower (the optimised build runs them
//                           whole)

#include <cstdint>
#include <string>
#include <vector>

namespace zenovar::differential {

struct RunSize {
    std::uint64_t seed;
    long texts;       // reader cases
    long values;      // writer cases
    long solves;      // solver cases
    long operations;  // single arithmetic operations
};

const RunSize& Size();

// The seed for one test: the run's seed mixed with the test's name, so tests do not share
// their random streams.
std::uint64_t SeedFor(const char* test);

// A text with its unprintable bytes as \xNN, quoted.
std::string Show(const std::string& text);

// Collects differences; the test fails with the first few and their count.
class Differences {
public:
    explicit Differences(std::uint64_t seed) : seed_(seed) {}
    void Add(long caseIndex, const std::string& what);
    long Count() const { return count_; }
    std::string Report() const;

private:
    std::uint64_t seed_;
    long count_ = 0;
    std::vector<std::string> first_;
};

}  // namespace zenovar::differential
