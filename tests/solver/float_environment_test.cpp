// SPDX-License-Identifier: MIT
// The core's entry points compute in their own floating-point environment and give the caller's
// back: a program that embeds the core with the x87 precision at 53 bits, the invalid operation
// unmasked or rounding downwards gets the same results and failures, and keeps its own state;
// one that enters with an x87 flag pending under an unmasked trap does not die of it, nor of a
// flag the computation raised.

#include "solver/float_environment.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "numtext/extended_build.h"
#include "numtext/float_text.h"
#include "solver/formulas.h"
#include "solver/school_form.h"
#include "solver/solve.h"
#include "solver/verdict.h"
#include "solver/worked_solution.h"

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
         FormulaTrace trace;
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
    // The worked solution computes the second angle of a range, and its school form the doubled
    // angle and the bounds of impossible data.
    {"solve_and_explain",
     [] {
         return SchoolForm(
             *SolveAndExplain(Quantity::InitialSpeed, Quantity::FlightRange, "20", "30", kComma)
                  .solution,
             15);
     }},
    {"school_form_bound",
     [] {
         return SchoolForm(
             Explain(Quantity::InitialSpeed, Quantity::FlightRange, "20", "100", kComma), 15);
     }},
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

// A caller that left the x87 invalid-operation flag raised and then unmasked its trap: the flag
// is pending, and the next x87 instruction that checks for one traps. Nothing of the caller may
// run such an instruction before the core takes over.
void RaiseTheInvalidFlagThenUnmaskIt() {
    volatile long double zero = 0;
    volatile long double invalid = zero / zero;  // masked here: only the flag is raised
    (void)invalid;
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    control &= ~std::uint16_t{1};  // IM: the invalid operation traps
    asm volatile("fldcw %0" : : "m"(control));
}

// The invalid-operation trap unmasked, every flag clear.
void UnmaskTheInvalidTrap() {
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    control &= ~std::uint16_t{1};
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
}

// An x87 instruction of the caller's own after the core has returned: it traps when the core
// left a flag behind that the caller's control word unmasks.
long double CallersOwnArithmetic() {
    volatile long double one = 1;
    return one + one;
}

// Each case runs in a child process (a death test), where a trap kills only the child: the child
// exits with 0 when the core gave its usual answer and the caller's own arithmetic went on, and
// a SIGFPE fails the test.
using FloatEnvironmentDeathTest = testing::Test;

TEST_F(FloatEnvironmentDeathTest, TheProgramsOwnIsSetOverAPendingFlag) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RaiseTheInvalidFlagThenUnmaskIt();
            UseProgramFloatEnvironment();
            std::_Exit(CallersOwnArithmetic() == 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

#if ZENOVAR_X87
TEST_F(FloatEnvironmentDeathTest, EntryPointsComputeOverAPendingFlag) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string plain = kWork[0].run();
    EXPECT_EXIT(
        {
            RaiseTheInvalidFlagThenUnmaskIt();
            const std::string text = kWork[0].run();
            std::_Exit(text == plain ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FloatEnvironmentDeathTest, EntryPointsLeaveNoFlagForTheCallersTrap) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 0 / 0 inside: the invalid-operation flag is raised under the core's masks.
    const std::string plain = kWork[1].run();
    EXPECT_EXIT(
        {
            UnmaskTheInvalidTrap();
            const std::string text = kWork[1].run();
            std::_Exit(text == plain && CallersOwnArithmetic() == 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace zenovar
#endif
