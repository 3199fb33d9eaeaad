// SPDX-License-Identifier: MIT
// The core's entry points compute in their own floating-point environment and give the caller's
// back: a program that embeds the core with the x87 precision at 53 bits, the invalid operation
// unmasked or rounding downwards gets the same results and failures, and keeps its own state.

#include "solver/float_environment.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <functional>

#include "numtext/float_text.h"
#include "solver/formulas.h"
#include "solver/solve.h"
#include "solver/verdict.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>

#include "support/spoiled_float_environment.h"

namespace zenovar {
namespace {

const TFormatSettings kComma{',', ' '};

struct Control {
    std::uint16_t x87 = 0;
    unsigned mxcsr = 0;
    friend bool operator==(const Control&, const Control&) = default;
};

Control Current() {
    Control c;
    asm volatile("fnstcw %0" : "=m"(c.x87));
    c.mxcsr = _mm_getcsr() & ~0x3Fu;  // without the exception flags
    return c;
}

// Runs `work` in the environment `spoil` names and returns its text; `after` gets the control
// words the work left. The test's own environment is back afterwards.
std::string Spoilt(const char* spoil, const std::function<std::string()>& work, Control& before,
                   Control& after) {
    std::fenv_t own;
    std::fegetenv(&own);
    EXPECT_TRUE(test::SpoilFloatEnvironment(spoil));
    before = Current();
    std::string text = work();
    after = Current();
    asm volatile("fnclex");
    std::fesetenv(&own);
    return text;
}

std::string Plan(const std::vector<SolveAction>& plan) {
    std::string text;
    for (const SolveAction& a : plan) {
        for (const std::string& r : a.results) text += r + ";";
        text += a.text + a.failure.message + "|";
    }
    return text;
}

std::string Range(const Trajectory& t) { return FloatToStr(t.S.value(), kComma); }

const struct Work {
    const char* name;
    std::function<std::string()> run;
} kWork[] = {
    {"solve",
     [] { return Plan(Solve(Quantity::InitialSpeed, Quantity::ThrowAngle, "10", "90", kComma)); }},
    {"solve_invalid",
     [] { return Plan(Solve(Quantity::InitialSpeed, Quantity::FlightRange, "0", "0", kComma)); }},
    {"solve_traced",
     [] {
         FormulaTrace trace(kComma);
         return Plan(Solve(Quantity::FlightTime, Quantity::FlightRange, "2", "30", kComma, trace));
     }},
    {"formulas", [] { return Range(FromSpeedAndAngle(10, 90)); }},
    {"formulas_invalid",
     [] {
         try {
             return Range(FromSpeedAndRange(0, 0));
         } catch (const EInvalidOp& e) {
             return e.Message();
         }
     }},
    {"verdict", [] { return VelocityVerdict(7910).front(); }},
};

TEST(FloatEnvironment, EntryPointsGiveTheirResultsAndPutTheCallersStateBack) {
    for (const Work& w : kWork) {
        const std::string plain = w.run();
        for (const char* spoil : {"precision53", "trap-invalid", "round-down"}) {
            SCOPED_TRACE(std::string(w.name) + " " + spoil);
            Control before, after;
            EXPECT_EQ(Spoilt(spoil, w.run, before, after), plain);
            EXPECT_EQ(after, before);
        }
    }
    // With 53 bits the range would be 9,16256983056359E-10.
    EXPECT_NE(kWork[0].run().find(";9,16257536220733E-10;"), std::string::npos);
    EXPECT_NE(kWork[1].run().find("Invalid floating point operation"), std::string::npos);
}

TEST(FloatEnvironment, TheProgramsOwnIsSetForGood) {
    std::fenv_t own;
    std::fegetenv(&own);
    test::SpoilFloatEnvironment("trap-invalid");
    UseProgramFloatEnvironment();
    const Control set = Current();
    asm volatile("fnclex");
    std::fesetenv(&own);
    EXPECT_EQ(set, (Control{0x037F, 0x1F80}));
}

}  // namespace
}  // namespace zenovar
#endif
