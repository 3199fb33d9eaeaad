// SPDX-License-Identifier: MIT
// Reading and writing numbers: StrToFloat beside glibc's strtold, FloatToStr beside snprintf,
// on the same texts and values, in one run. The program's separators are those of a Russian
// locale (decimal comma, space between thousands); the C library runs in the C locale, so its
// texts carry a point where ours carry a comma.

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cases.h"
#include "numtext/float_text.h"
#include "numtext/format_settings.h"
#include "ratio_reporter.h"

namespace {

using zenovar::Extended;
using namespace zenovar::bench;

// Turns every comma into a point, so "29,3405815758623" becomes "29.3405815758623", which strtold
// can read in the C locale. The texts in kTexts carry no thousands separators, so only the decimal
// comma changes.
std::string WithPoint(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

// Registers one benchmark per case and function, each named "<function>/<case label>".
// RatioReporter relies on that shape: it matches "StrToFloat/<label>" with "strtold/<label>"
// through the shared label.
void Register() {
    for (const TextCase& c : kTexts) {
        // The text is copied into a std::string that the lambda captures by value, so each
        // benchmark owns its input.
        const std::string text = c.text;
        benchmark::RegisterBenchmark((std::string("StrToFloat/") + c.label).c_str(),
                                     [text](benchmark::State& state) {
                                         for (auto _ : state) {
                                             // DoNotOptimize keeps the result in use, so the
                                             // conversion is not dropped as dead code.
                                             benchmark::DoNotOptimize(zenovar::StrToFloat(text));
                                         }
                                     });
#if defined(__x86_64__) || defined(__i386__)
        // The C library's long double is the same format only on x86.
        const std::string point_text = WithPoint(text);
        benchmark::RegisterBenchmark((std::string("strtold/") + c.label).c_str(),
                                     [point_text](benchmark::State& state) {
                                         // The pointer is taken once, outside the timed loop, so
                                         // only strtold itself is measured.
                                         const char* p = point_text.c_str();
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(std::strtold(p, nullptr));
                                         }
                                     });
#endif
    }
    for (const ValueCase& c : kValues) {
        const Extended value = c.value;
        benchmark::RegisterBenchmark((std::string("FloatToStr/") + c.label).c_str(),
                                     [value](benchmark::State& state) {
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(zenovar::FloatToStr(value));
                                         }
                                     });
#if defined(__x86_64__) || defined(__i386__)
        // Copying the ten bytes gives the same number as an x86 long double; the padding bytes
        // stay zero from the initialisation.
        long double same = 0;
        std::memcpy(&same, &value, 10);
        benchmark::RegisterBenchmark(
            (std::string("snprintf_15Lg/") + c.label).c_str(), [same](benchmark::State& state) {
                // 64 bytes is enough for the longest "%.20Le" result. Sign, one digit, point, 20
                // digits and "e-4951" make 29 characters, plus the terminator.
                char buffer[64];
                for (auto _ : state) {
                    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", same));
                    benchmark::DoNotOptimize(buffer);
                }
            });
        benchmark::RegisterBenchmark(
            (std::string("snprintf_20Le/") + c.label).c_str(), [same](benchmark::State& state) {
                char buffer[64];
                for (auto _ : state) {
                    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.20Le", same));
                    benchmark::DoNotOptimize(buffer);
                }
            });
#endif
    }
}

}  // namespace

int main(int argc, char** argv) {
    // In the C locale, strtold reads a point and snprintf writes one, which matches the texts
    // WithPoint produces.
    std::setlocale(LC_ALL, "C");
    // Before any case runs, our separators are set to a decimal comma and a space between
    // thousands, so StrToFloat reads kTexts as written.
    zenovar::DefaultFormatSettings = {',', ' '};
    Register();
    benchmark::Initialize(&argc, argv);
    // Stops with 1 before any run if an argument was not consumed by the benchmark library.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // FloatToStr is listed twice, so every FloatToStr case gets one ratio against each snprintf
    // precision. Off x86 the library benchmarks do not exist, and Finalize skips any case without
    // a partner, so no ratios are printed there.
    zenovar::bench::RatioReporter reporter({
        {"StrToFloat", "strtold"},
        {"FloatToStr", "snprintf_15Lg"},
        {"FloatToStr", "snprintf_20Le"},
    });
    // The reporter prints the usual table as runs finish, keeps their times, and prints the ratios
    // at the end in Finalize.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
