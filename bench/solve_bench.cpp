// SPDX-License-Identifier: MIT
// The compute command without a window: Solve for every pair of list positions with typical
// value texts, reading both texts, computing, writing the five result texts and the verdict.
// Beside it, the compute as the window runs it, once with the worked solution recorded
// (SolveAndExplain, Click/…), and with the solution's text written as well (SchoolForm at three
// significant digits, Solution/…), what a click costs while the solution window is open.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cases.h"
#include "numtext/format_settings.h"
#include "solver/school_form.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace {

using namespace zenovar::bench;

void SolvePair(benchmark::State& state, const PairCase& c) {
    for (auto _ : state) {
        auto plan = zenovar::Solve(zenovar::QuantityAt(c.p1), zenovar::QuantityAt(c.p2), c.text1,
                                   c.text2, zenovar::DefaultFormatSettings);
        benchmark::DoNotOptimize(plan.data());
        benchmark::ClobberMemory();
    }
}

void ClickPair(benchmark::State& state, const PairCase& c) {
    for (auto _ : state) {
        auto solved =
            zenovar::SolveAndExplain(zenovar::QuantityAt(c.p1), zenovar::QuantityAt(c.p2), c.text1,
                                     c.text2, zenovar::DefaultFormatSettings, true);
        benchmark::DoNotOptimize(solved.plan.data());
        benchmark::ClobberMemory();
    }
}

void SolutionPair(benchmark::State& state, const PairCase& c) {
    for (auto _ : state) {
        auto solved =
            zenovar::SolveAndExplain(zenovar::QuantityAt(c.p1), zenovar::QuantityAt(c.p2), c.text1,
                                     c.text2, zenovar::DefaultFormatSettings, true);
        auto text = zenovar::SchoolForm(*solved.solution);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}

// A plan that throws or computes nothing where a result is expected would measure the wrong thing.
bool CheckPlans() {
    for (const PairCase& c : kPairs) {
        const auto plan = zenovar::Solve(zenovar::QuantityAt(c.p1), zenovar::QuantityAt(c.p2),
                                         c.text1, c.text2, zenovar::DefaultFormatSettings);
        const std::string label = c.label;
        const bool computed = !plan.empty() && plan[0].kind == zenovar::SolveAction::Kind::Results;
        if (label.rfind("nothing:", 0) == 0) continue;  // whatever the solver does there is timed
        const bool expect_results = label.find(':') == std::string::npos && label != "bad_text";
        if (computed != expect_results) {
            std::fprintf(stderr, "solve_bench: unexpected plan for %s\n", c.label);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zenovar::DefaultFormatSettings = {',', ' '};
    if (!CheckPlans()) return 1;
    for (const PairCase& c : kPairs) {
        benchmark::RegisterBenchmark((std::string("Solve/") + c.label).c_str(), SolvePair, c);
    }
    for (const PairCase& c : kPairs) {
        benchmark::RegisterBenchmark((std::string("Click/") + c.label).c_str(), ClickPair, c);
    }
    for (const PairCase& c : kPairs) {
        benchmark::RegisterBenchmark((std::string("Solution/") + c.label).c_str(), SolutionPair, c);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
