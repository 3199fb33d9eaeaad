// SPDX-License-Identifier: MIT
#pragma once
// A console reporter that, after the usual table, prints the ratio of each of our benchmarks to
// the library function it is measured against, from the same run.
//
// Benchmarks are named "<function>/<case>". Each comparison names our function and the library
// function it stands beside; a ratio below 1 means ours is faster. With --benchmark_repetitions
// the medians are compared, otherwise the single runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zenovar::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Comparison {
        std::string ours;
        std::string theirs;
    };

    explicit RatioReporter(std::vector<Comparison> comparisons)
        : comparisons_(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") median_[name] = run.GetAdjustedCPUTime();
                if (run.aggregate_name == "cv")
                    spread_[name] = run.cpu_accumulated_time;  // a fraction
            } else {
                single_[name] = run.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto& times = median_.empty() ? single_ : median_;
        for (const Comparison& c : comparisons_) {
            bool header = false;
            for (const auto& [name, ours_time] : times) {
                const std::string prefix = c.ours + "/";
                if (name.compare(0, prefix.size(), prefix) != 0) continue;
                const std::string label = name.substr(prefix.size());
                const auto theirs = times.find(c.theirs + "/" + label);
                if (theirs == times.end() || theirs->second <= 0) continue;
                if (!header) {
                    std::printf("\n%s / %s (cpu time ratio%s; below 1: %s is faster)\n",
                                c.ours.c_str(), c.theirs.c_str(),
                                median_.empty() ? "" : " of medians", c.ours.c_str());
                    header = true;
                }
                std::printf("  %-44s %9.1f ns / %9.1f ns = %6.2f", label.c_str(), ours_time,
                            theirs->second, ours_time / theirs->second);
                const auto cv_ours = spread_.find(name);
                const auto cv_theirs = spread_.find(theirs->first);
                if (cv_ours != spread_.end() && cv_theirs != spread_.end()) {
                    std::printf("   (cv %.1f%% / %.1f%%)", 100 * cv_ours->second,
                                100 * cv_theirs->second);
                }
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }

private:
    std::vector<Comparison> comparisons_;
    std::map<std::string, double> single_;
    std::map<std::string, double> median_;
    std::map<std::string, double> spread_;
};

}  // namespace zenovar::bench
