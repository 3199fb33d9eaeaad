// Reading and writing numbers: StrToFloat beside glibc's strtold, FloatToStr beside snprintf,
// on the same texts and values, in one run. The program's separators are those of a Russian
// locale (decimal comma, space between thousands); the C library runs in the C locale, so its
// texts carry a point where ours carry a comma.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numtext/float_text.h"
#include "numtext/format_settings.h"
#include "ratio_reporter.h"

namespace {

using zenovar::Extended;

struct TextCase {
    const char* label;
    const char* text;  // with a decimal comma
};

const TextCase kTexts[] = {
    {"typical:20", "20"},
    {"typical:29,3405815758623", "29,3405815758623"},
    {"typical:0,000015", "0,000015"},
    {"typical:1,5E20", "1,5E20"},
    {"typical:2,5", "2,5"},
    {"long:30_digit_integer", "123456789012345678901234567890"},
    {"long:31_digit_fraction", "0,1234567890123456789012345678901"},
    {"long:1,2345678901234567890123456789E4000", "1,2345678901234567890123456789E4000"},
    {"long:9,87654321098765432109876543E-4000", "9,87654321098765432109876543E-4000"},
    {"long:3,6e-4951", "3,6e-4951"},
    {"long:1e-4940", "1e-4940"},
};

struct ValueCase {
    const char* label;
    Extended value;
};

const ValueCase kValues[] = {
    {"typical:20", 20.0L},
    {"typical:29.3405815758623", 29.3405815758623L},
    {"typical:34.868897315516", 34.868897315516L},
    {"typical:4.9", 4.9L},
    {"typical:19.6000000005081", 19.6000000005081L},
    {"typical:9.16257536220733E-10", 9.16257536220733E-10L},
    {"typical:1/3", 1.0L / 3},
    {"large:2.5E20", 2.5E20L},
    {"large:1E300", 1E300L},
    {"large:max", LDBL_MAX},
    {"tiny:1E-300", 1E-300L},
    {"tiny:min_normal", LDBL_MIN},
    {"denormal:1E-4940", 1E-4940L},
    {"denormal:min", LDBL_TRUE_MIN},
};

std::string WithPoint(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

void Register() {
    for (const TextCase& c : kTexts) {
        const std::string text = c.text;
        benchmark::RegisterBenchmark((std::string("StrToFloat/") + c.label).c_str(),
                                     [text](benchmark::State& state) {
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(zenovar::StrToFloat(text));
                                         }
                                     });
        const std::string point_text = WithPoint(text);
        benchmark::RegisterBenchmark((std::string("strtold/") + c.label).c_str(),
                                     [point_text](benchmark::State& state) {
                                         const char* p = point_text.c_str();
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(std::strtold(p, nullptr));
                                         }
                                     });
    }
    for (const ValueCase& c : kValues) {
        const Extended value = c.value;
        benchmark::RegisterBenchmark((std::string("FloatToStr/") + c.label).c_str(),
                                     [value](benchmark::State& state) {
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(zenovar::FloatToStr(value));
                                         }
                                     });
        benchmark::RegisterBenchmark((std::string("snprintf_15Lg/") + c.label).c_str(),
                                     [value](benchmark::State& state) {
                                         char buffer[64];
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(
                                                 std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
                                             benchmark::DoNotOptimize(buffer);
                                         }
                                     });
        benchmark::RegisterBenchmark((std::string("snprintf_20Le/") + c.label).c_str(),
                                     [value](benchmark::State& state) {
                                         char buffer[64];
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(
                                                 std::snprintf(buffer, sizeof buffer, "%.20Le", value));
                                             benchmark::DoNotOptimize(buffer);
                                         }
                                     });
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    zenovar::DefaultFormatSettings = {',', ' '};
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zenovar::bench::RatioReporter reporter({
        {"StrToFloat", "strtold"},
        {"FloatToStr", "snprintf_15Lg"},
        {"FloatToStr", "snprintf_20Le"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
