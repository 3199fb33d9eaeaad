// SPDX-License-Identifier: MIT
// The extended real's arithmetic three ways, in nanoseconds per operation: the x87 unit (x86
// only), the integer code the program uses where there is no such unit (solver/soft_extended.h)
// and GNU MPFR set up as for the elementary functions (mpfr_extended_arithmetic.h).
//
// Each case runs one operation over the same few operand pairs of the sizes the formulas meet
// (20, 30, 9.8, 19.6, 96.04, π/6, the sines and cosines of typical angles, 0.5), one after
// another without dependences between them; "Chain" runs one compute's worth of dependent
// operations (the range, height and time of flight of a throw and their checks, 35 operations).
// The counter per_op is the processor time of one operation.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "mpfr_extended_arithmetic.h"
#include "solver/soft_extended.h"

namespace {

using zenovar::ExtendedBits;

// clang-format off
constexpr std::array<ExtendedBits, 10> kValues = {{
    {false, 0x4003, 0xA000000000000000},  // 20
    {false, 0x4003, 0xF000000000000000},  // 30
    {false, 0x4002, 0x9CCCCCCCCCCCCCCD},  // 9.8
    {false, 0x4003, 0x9CCCCCCCCCCCCCCD},  // 19.6
    {false, 0x4005, 0xC0147AE147AE147B},  // 96.04
    {false, 0x3FFE, 0x860A91C15B26BF59},  // 3.1415926535 / 6
    {false, 0x3FFD, 0xFFFFFFFFE37FDDAF},  // its sine
    {false, 0x3FFE, 0xDDB3D742B1F0E6D3},  // the sine of 3.1415926535 / 3
    {false, 0x3FFE, 0xB504F3340B525812},  // the cosine of 3.1415926535 / 4
    {false, 0x3FFE, 0x8000000000000000},  // 0.5
}};
// clang-format on
constexpr std::size_t kPairs = kValues.size();

const ExtendedBits& Left(std::size_t i) { return kValues[i]; }
const ExtendedBits& Right(std::size_t i) { return kValues[(i + 3) % kPairs]; }

using Binary = ExtendedBits (*)(ExtendedBits, ExtendedBits);
using Unary = ExtendedBits (*)(ExtendedBits);

void PerOperation(benchmark::State& state, std::size_t operations) {
    state.counters["per_op"] = benchmark::Counter(
        static_cast<double>(operations),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunBinary(benchmark::State& state, Binary f) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            ExtendedBits a = Left(i);
            ExtendedBits b = Right(i);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            ExtendedBits r = f(a, b);
            benchmark::DoNotOptimize(r);
        }
    }
    PerOperation(state, kPairs);
}

void RunUnary(benchmark::State& state, Unary f) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            ExtendedBits a = Left(i);
            benchmark::DoNotOptimize(a);
            ExtendedBits r = f(a);
            benchmark::DoNotOptimize(r);
        }
    }
    PerOperation(state, kPairs);
}

void RunCompare(benchmark::State& state) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            ExtendedBits a = Left(i);
            ExtendedBits b = Right(i);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            bool less = zenovar::soft::Compare(a, b) < 0;
            benchmark::DoNotOptimize(less);
        }
    }
    PerOperation(state, kPairs);
}

// One compute's arithmetic, operations depending on each other as in the formulas: from v0 and
// the sine and cosine of the angle, the range v0² · 2 sin α cos α / g, the height
// v0² sin² α / 2g, the time 2 v0 sin α / g, the velocity components and their checks.
template <typename Ops>
typename Ops::Value Chain(typename Ops::Value v0, typename Ops::Value sine,
                          typename Ops::Value cosine, typename Ops::Value g) {
    using V = typename Ops::Value;
    const V two = Ops::Add(g, g);                  // 2g
    const V v0Squared = Ops::Multiply(v0, v0);     // v0²
    const V sinCos = Ops::Multiply(sine, cosine);  //
    const V range = Ops::Divide(Ops::Multiply(v0Squared, Ops::Add(sinCos, sinCos)), g);
    const V height = Ops::Divide(Ops::Multiply(v0Squared, Ops::Multiply(sine, sine)), two);
    const V vy = Ops::Multiply(v0, sine);
    const V vx = Ops::Multiply(v0, cosine);
    const V time = Ops::Divide(Ops::Add(vy, vy), g);
    const V rangeAgain = Ops::Multiply(vx, time);  // the range once more
    const V speed = Ops::SquareRoot(Ops::Add(Ops::Multiply(vx, vx), Ops::Multiply(vy, vy)));
    const V drop = Ops::Subtract(Ops::Multiply(vy, time),
                                 Ops::Divide(Ops::Multiply(g, Ops::Multiply(time, time)), two));
    const V heightAgain = Ops::Divide(Ops::Multiply(vy, vy), two);
    V result = Ops::Add(Ops::Subtract(range, rangeAgain), Ops::Subtract(height, heightAgain));
    result = Ops::Add(result, Ops::Subtract(speed, v0));
    result = Ops::Add(result, drop);
    result = Ops::Less(result, v0) ? Ops::Add(result, v0) : Ops::Subtract(result, v0);
    result = Ops::Less(height, range) ? Ops::Subtract(result, height) : Ops::Add(result, height);
    return result;
}

struct SoftOps {
    using Value = ExtendedBits;
    static Value Add(Value a, Value b) { return zenovar::soft::Add(a, b); }
    static Value Subtract(Value a, Value b) { return zenovar::soft::Subtract(a, b); }
    static Value Multiply(Value a, Value b) { return zenovar::soft::Multiply(a, b); }
    static Value Divide(Value a, Value b) { return zenovar::soft::Divide(a, b); }
    static Value SquareRoot(Value a) { return zenovar::soft::SquareRoot(a); }
    static bool Less(Value a, Value b) { return zenovar::soft::Compare(a, b) < 0; }
};

struct MpfrOps : SoftOps {
    static Value Add(Value a, Value b) { return zenovar::bench::MpfrAdd(a, b); }
    static Value Subtract(Value a, Value b) { return zenovar::bench::MpfrSubtract(a, b); }
    static Value Multiply(Value a, Value b) { return zenovar::bench::MpfrMultiply(a, b); }
    static Value Divide(Value a, Value b) { return zenovar::bench::MpfrDivide(a, b); }
    static Value SquareRoot(Value a) { return zenovar::bench::MpfrSquareRoot(a); }
};

// The operations in one Chain, counted once by running it.
struct CountingOps : SoftOps {
    static inline std::size_t count = 0;
    static Value Add(Value a, Value b) { return ++count, SoftOps::Add(a, b); }
    static Value Subtract(Value a, Value b) { return ++count, SoftOps::Subtract(a, b); }
    static Value Multiply(Value a, Value b) { return ++count, SoftOps::Multiply(a, b); }
    static Value Divide(Value a, Value b) { return ++count, SoftOps::Divide(a, b); }
    static Value SquareRoot(Value a) { return ++count, SoftOps::SquareRoot(a); }
    static bool Less(Value a, Value b) { return ++count, SoftOps::Less(a, b); }
};

std::size_t ChainOperations() {
    CountingOps::count = 0;
    Chain<CountingOps>(kValues[0], kValues[6], kValues[8], kValues[2]);
    return CountingOps::count;
}

template <typename Ops, typename Convert>
void RunChain(benchmark::State& state, Convert convert) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < 4; ++i) {
            auto v0 = convert(kValues[i % 2]);
            auto sine = convert(kValues[6 + i % 3]);
            auto cosine = convert(kValues[8 - i % 3]);
            auto g = convert(kValues[2]);
            benchmark::DoNotOptimize(v0);
            benchmark::DoNotOptimize(sine);
            auto r = Chain<Ops>(v0, sine, cosine, g);
            benchmark::DoNotOptimize(r);
        }
    }
    PerOperation(state, 4 * ChainOperations());
}

#if defined(__x86_64__) || defined(__i386__)

// Extended stores the ten bytes as the x87 unit does, padded to the same size.
long double Load(ExtendedBits x) { return std::bit_cast<long double>(zenovar::Compose(x)); }

struct X87Ops {
    using Value = long double;
    static Value Add(Value a, Value b) { return a + b; }
    static Value Subtract(Value a, Value b) { return a - b; }
    static Value Multiply(Value a, Value b) { return a * b; }
    static Value Divide(Value a, Value b) { return a / b; }
    static Value SquareRoot(Value a) { return __builtin_sqrtl(a); }
    static bool Less(Value a, Value b) { return a < b; }
};

template <typename F>
void RunX87Binary(benchmark::State& state, F f) {
    std::array<long double, kPairs> left{};
    std::array<long double, kPairs> right{};
    for (std::size_t i = 0; i < kPairs; ++i) {
        left[i] = Load(Left(i));
        right[i] = Load(Right(i));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            long double a = left[i];
            long double b = right[i];
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            auto r = f(a, b);
            benchmark::DoNotOptimize(r);
        }
    }
    PerOperation(state, kPairs);
}

void RegisterX87() {
    benchmark::RegisterBenchmark("Add/x87",
                                 [](benchmark::State& s) { RunX87Binary(s, X87Ops::Add); });
    benchmark::RegisterBenchmark("Subtract/x87",
                                 [](benchmark::State& s) { RunX87Binary(s, X87Ops::Subtract); });
    benchmark::RegisterBenchmark("Multiply/x87",
                                 [](benchmark::State& s) { RunX87Binary(s, X87Ops::Multiply); });
    benchmark::RegisterBenchmark("Divide/x87",
                                 [](benchmark::State& s) { RunX87Binary(s, X87Ops::Divide); });
    benchmark::RegisterBenchmark("SquareRoot/x87", [](benchmark::State& s) {
        RunX87Binary(s, [](long double a, long double) { return X87Ops::SquareRoot(a); });
    });
    benchmark::RegisterBenchmark("Compare/x87",
                                 [](benchmark::State& s) { RunX87Binary(s, X87Ops::Less); });
    benchmark::RegisterBenchmark("Chain/x87",
                                 [](benchmark::State& s) { RunChain<X87Ops>(s, Load); });
}

// Computes as the program does: 64-bit precision, round to nearest, every exception masked.
void SetX87ControlWord() {
    const std::uint16_t control = 0x037F;
    asm volatile("fldcw %0" : : "m"(control));
}

#else

void RegisterX87() {}
void SetX87ControlWord() {}

#endif

// The MPFR way must compute the same bits, or its timing means nothing: the benchmark's
// operands and a sample of random finite ones, normal and denormal.
bool MpfrAgrees() {
    std::mt19937_64 random(20240611);
    const auto finite = [&random]() -> ExtendedBits {
        const std::uint64_t bits = random();
        if ((bits & 7) == 0) return {(bits & 8) != 0, 0, random() >> (bits >> 58)};
        return {(bits & 8) != 0, static_cast<std::uint16_t>(1 + random() % 0x7FFE),
                random() | 0x8000000000000000};
    };
    for (int i = 0; i < 200000; ++i) {
        const ExtendedBits a = i < static_cast<int>(kPairs) ? Left(i) : finite();
        const ExtendedBits b = i < static_cast<int>(kPairs) ? Right(i) : finite();
        const bool same = zenovar::bench::MpfrAdd(a, b) == zenovar::soft::Add(a, b) &&
                          zenovar::bench::MpfrSubtract(a, b) == zenovar::soft::Subtract(a, b) &&
                          zenovar::bench::MpfrMultiply(a, b) == zenovar::soft::Multiply(a, b) &&
                          zenovar::bench::MpfrDivide(a, b) == zenovar::soft::Divide(a, b) &&
                          zenovar::bench::MpfrSquareRoot(a) == zenovar::soft::SquareRoot(a);
        if (!same) {
            std::fprintf(stderr,
                         "soft_extended_bench: MPFR and the integer code differ on case %d\n", i);
            return false;
        }
    }
    return true;
}

// The five operations and the chain of an arithmetic on the stored bits, named
// "<operation>/<name>".
template <typename Ops>
void RegisterOnBits(const std::string& name) {
    const auto named = [&name](const char* operation) {
        return std::string(operation) + "/" + name;
    };
    benchmark::RegisterBenchmark(named("Add").c_str(),
                                 [](benchmark::State& s) { RunBinary(s, Ops::Add); });
    benchmark::RegisterBenchmark(named("Subtract").c_str(),
                                 [](benchmark::State& s) { RunBinary(s, Ops::Subtract); });
    benchmark::RegisterBenchmark(named("Multiply").c_str(),
                                 [](benchmark::State& s) { RunBinary(s, Ops::Multiply); });
    benchmark::RegisterBenchmark(named("Divide").c_str(),
                                 [](benchmark::State& s) { RunBinary(s, Ops::Divide); });
    benchmark::RegisterBenchmark(named("SquareRoot").c_str(),
                                 [](benchmark::State& s) { RunUnary(s, Ops::SquareRoot); });
    benchmark::RegisterBenchmark(named("Chain").c_str(), [](benchmark::State& s) {
        RunChain<Ops>(s, [](ExtendedBits x) { return x; });
    });
}

}  // namespace

int main(int argc, char** argv) {
    SetX87ControlWord();
    if (!MpfrAgrees()) return 1;
    RegisterX87();
    RegisterOnBits<SoftOps>("soft");
    benchmark::RegisterBenchmark("Compare/soft", [](benchmark::State& s) { RunCompare(s); });
    RegisterOnBits<MpfrOps>("mpfr");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
