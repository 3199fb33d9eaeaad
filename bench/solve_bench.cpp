// The compute command without a window: Solve for every pair of list positions with typical
// value texts, reading both texts, computing, writing the five result texts and the verdict.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "numtext/format_settings.h"
#include "solver/solve.h"

namespace {

struct PairCase {
    const char* label;
    int p1;
    int p2;
    const char* text1;
    const char* text2;
};

// Positions: 0 initial speed, 1 throw angle, 2 flight time, 3 flight range, 4 maximum height.
const PairCase kPairs[] = {
    {"speed_angle", 0, 1, "20", "45"},
    {"angle_speed", 1, 0, "45", "20"},
    {"speed_time", 0, 2, "20", "2"},
    {"speed_range", 0, 3, "20", "34,868897315516"},
    {"speed_height", 0, 4, "20", "4,9"},
    {"time_angle", 2, 1, "2", "29,3405815758623"},
    {"range_angle", 3, 1, "30", "30"},
    {"height_angle", 4, 1, "5", "60"},
    {"time_range", 2, 3, "2,5", "30"},
    {"impossible:time_height", 2, 4, "2", "5"},
    {"nothing:range_height", 3, 4, "30", "5"},
    {"bad_text", 0, 1, "20", "4,5,"},
};

void SolvePair(benchmark::State& state, const PairCase& c) {
    for (auto _ : state) {
        auto plan = zenovar::Solve(c.p1, c.p2, c.text1, c.text2);
        benchmark::DoNotOptimize(plan.data());
        benchmark::ClobberMemory();
    }
}

// A plan that throws or computes nothing where a result is expected would measure the wrong thing.
bool CheckPlans() {
    for (const PairCase& c : kPairs) {
        const auto plan = zenovar::Solve(c.p1, c.p2, c.text1, c.text2);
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
