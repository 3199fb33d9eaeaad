// SPDX-License-Identifier: MIT
#include "support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace zenovar::differential {

namespace {

// Returns fallback when the variable is unset or empty. Otherwise it returns strtol's base-10
// reading, which is 0 for text without leading digits.
long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return fallback;
    return std::strtol(v, nullptr, 10);
}

}  // namespace

const RunSize& Size() {
    // Built once, on the first call, as a function-local static, and printed once so the log holds
    // the seed and all counts.
    static const RunSize size = [] {
        RunSize s;
        const char* seed = std::getenv("ZENOVAR_DIFF_SEED");
        s.seed = (seed != nullptr && *seed != '\0') ? std::strtoull(seed, nullptr, 10) : 20261215u;
        // A nonzero ZENOVAR_DIFF_LONG takes precedence over scale and share.
        if (EnvLong("ZENOVAR_DIFF_LONG", 0) != 0) {
            s.texts = 1000000;
            s.values = 1000000;
            s.solves = 100000;
            s.operations = 1000000;
        } else {
            // Both factors are at least 1. For example, SCALE 2 and SHARE 4 give 4000 × 2 / 4 =
            // 2000 solver cases.
            const long k = std::max(1L, EnvLong("ZENOVAR_DIFF_SCALE", 1));
            const long share = std::max(1L, EnvLong("ZENOVAR_DIFF_SHARE", 1));
            s.texts = 20000 * k / share;
            s.values = 20000 * k / share;
            s.solves = 4000 * k / share;
            s.operations = 50000 * k / share;
        }
        std::printf(
            "differential run: seed %llu, %ld texts, %ld values, %ld solver cases, %ld "
            "operations\n",
            static_cast<unsigned long long>(s.seed), s.texts, s.values, s.solves, s.operations);
        return s;
    }();
    return size;
}

std::uint64_t SeedFor(const char* test) {
    // std::hash values are only guaranteed to stay the same within one program execution. A test
    // seed therefore repeats for the same run seed only under the same build.
    return Size().seed ^ (std::hash<std::string_view>{}(test)*0x9E3779B97F4A7C15ull);
}

std::string Show(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        // Quotes and backslashes are escaped as well as unprintable bytes, so the quoted text is
        // unambiguous; a tab shows as \x09.
        if (c < 32 || c >= 127 || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void Differences::Add(long caseIndex, const std::string& what) {
    ++count_;
    // Every difference is counted, but only the first 12 keep their text.
    if (first_.size() < 12) first_.push_back("case " + std::to_string(caseIndex) + ": " + what);
}

// Both seeds are printed so a failing run can be repeated.
std::string Differences::Report() const {
    std::string r = std::to_string(count_) + " difference(s); run seed " +
                    std::to_string(Size().seed) + " (set ZENOVAR_DIFF_SEED to repeat), test seed " +
                    std::to_string(seed_) + "\n";
    for (const auto& f : first_) r += "  " + f + "\n";
    return r;
}

}  // namespace zenovar::differential
