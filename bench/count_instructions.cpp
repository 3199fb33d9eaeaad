// SPDX-License-Identifier: MIT
// Runs one benchmark case a given number of times, for counting instructions under callgrind:
//
//   count_instructions read|write|solve <case label> <times>
//
// bench/callgrind.sh runs every case with 0 and with N repetitions; the difference divided by N
// is the instruction count of one call, free of start-up and of the timer noise of a busy machine.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cases.h"
#include "numtext/float_text.h"
#include "numtext/format_settings.h"
#include "solver/solve.h"

using namespace zenovar::bench;

namespace {

// Keeps the compiler from dropping the calls.
volatile std::size_t sink = 0;

int Usage() {
    std::fprintf(stderr, "usage: count_instructions read|write|solve <case label> <times>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    const std::string kind = argv[1];
    const std::string label = argv[2];
    const long times = std::atol(argv[3]);
    zenovar::DefaultFormatSettings = {',', ' '};

    if (kind == "read") {
        for (const TextCase& c : kTexts) {
            if (label != c.label) continue;
            for (long i = 0; i < times; ++i)
                sink =
                    sink + static_cast<std::size_t>(!zenovar::IsZero(zenovar::StrToFloat(c.text)));
            return 0;
        }
    } else if (kind == "write") {
        for (const ValueCase& c : kValues) {
            if (label != c.label) continue;
            for (long i = 0; i < times; ++i) sink = sink + zenovar::FloatToStr(c.value).size();
            return 0;
        }
    } else if (kind == "solve") {
        for (const PairCase& c : kPairs) {
            if (label != c.label) continue;
            for (long i = 0; i < times; ++i)
                sink = sink + zenovar::Solve(zenovar::QuantityAt(c.p1), zenovar::QuantityAt(c.p2),
                                             c.text1, c.text2, zenovar::DefaultFormatSettings)
                                  .size();
            return 0;
        }
    } else {
        return Usage();
    }
    std::fprintf(stderr, "count_instructions: no %s case \"%s\"\n", kind.c_str(), label.c_str());
    return 2;
}
