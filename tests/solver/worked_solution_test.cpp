// SPDX-License-Identifier: MIT
// The worked solution as data: one compute gives the very plan of the compute command and the
// record of its working values; what kind of solution each outcome of the command gives; the
// record of a computation that faults stops where it faulted.

#include "solver/worked_solution.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "numtext/float_text.h"
#include "solver/solve.h"

namespace zenovar {
namespace {

using Q = Quantity;
using W = WorkingValue;

constexpr TFormatSettings kComma{',', ' '};

bool SamePlans(const std::vector<SolveAction>& a, const std::vector<SolveAction>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].field != b[i].field || a[i].text != b[i].text ||
            a[i].results != b[i].results || a[i].fate != b[i].fate ||
            !(a[i].failure == b[i].failure)) {
            return false;
        }
        for (std::size_t k = 0; k < a[i].values.size(); ++k) {
            if (!SameBits(a[i].values[k], b[i].values[k])) return false;
        }
    }
    return true;
}

std::string Names(const std::vector<TracedValue>& values) {
    static const char* const kNames[] = {"V0", "A0", "A", "T", "S", "H", "SI", "SI2"};
    std::string names;
    for (const TracedValue& value : values) {
        names += (names.empty() ? "" : " ") + std::string(kNames[static_cast<int>(value.name)]);
    }
    return names;
}

// Whatever the lists and texts, the plan is the compute command's, with or without the
// solution, and a solution is given exactly when asked for.
TEST(SolveAndExplain, PlanIsTheCommandsWhateverIsTyped) {
    std::mt19937_64 random(20250118);
    const char* texts[] = {"20", "30", "2",  "5",   "0",  "-7,5", "1e3000",  "Inf", "Nan",
                           "",   " ",  "2x", "1.5", "45", "90",   "1e-4000", "100", "9,8"};
    std::uniform_int_distribution<int> text(0, std::size(texts) - 1);
    std::uniform_int_distribution<int> position(-1, 4);
    for (int i = 0; i < 5000; ++i) {
        const std::optional<Q> first = QuantityAt(position(random));
        const std::optional<Q> second = QuantityAt(position(random));
        const std::string text1 = texts[text(random)], text2 = texts[text(random)];
        SCOPED_TRACE(std::to_string(PositionOf(first)) + " \"" + text1 + "\", " +
                     std::to_string(PositionOf(second)) + " \"" + text2 + "\"");
        const std::vector<SolveAction> plan = Solve(first, second, text1, text2, kComma);
        const SolvedProblem explained = SolveAndExplain(first, second, text1, text2, kComma, true);
        const SolvedProblem plain = SolveAndExplain(first, second, text1, text2, kComma, false);
        ASSERT_TRUE(SamePlans(explained.plan, plan));
        ASSERT_TRUE(SamePlans(plain.plan, plan));
        ASSERT_TRUE(explained.solution.has_value());
        ASSERT_FALSE(plain.solution.has_value());
        const WorkedSolution& s = *explained.solution;
        EXPECT_EQ(s.lists[0], first);
        EXPECT_EQ(s.texts[1], text2);
        // Results exactly when Computed, and then the command's values.
        bool results = false;
        for (const SolveAction& action : plan) {
            if (action.kind != SolveAction::Kind::Results) continue;
            results = true;
            EXPECT_EQ(s.results, action.results);
            for (std::size_t k = 0; k < action.values.size(); ++k) {
                EXPECT_TRUE(SameBits(s.values[k], action.values[k]));
            }
        }
        EXPECT_EQ(s.kind == SolutionKind::Computed, results);
    }
}

struct KindCase {
    const char* name;
    std::optional<Q> first;
    const char* text1;
    std::optional<Q> second;
    const char* text2;
    SolutionKind kind;
    int field;            // EmptyField, NotANumber
    const char* message;  // the message or the failure's message
    const char* traced;   // the working values recorded, in order
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class Kinds : public testing::TestWithParam<KindCase> {};

TEST_P(Kinds, OfEachOutcome) {
    const KindCase& c = GetParam();
    const WorkedSolution s = Explain(c.first, c.second, c.text1, c.text2, kComma);
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.field, c.field);
    const std::string message = s.failure ? s.failure->message : s.message;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Names(s.steps), c.traced);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Kinds,
    testing::Values(
        KindCase{"computed", Q::InitialSpeed, "20", Q::ThrowAngle, "30", SolutionKind::Computed, 0, "", "A S H T"},
        KindCase{"computed_swapped", Q::ThrowAngle, "30", Q::InitialSpeed, "20", SolutionKind::Computed, 0, "", "A S H T"},
        KindCase{"speed_time", Q::InitialSpeed, "20", Q::FlightTime, "2", SolutionKind::Computed, 0, "", "SI A A0 S H"},
        KindCase{"speed_range", Q::FlightRange, "30", Q::InitialSpeed, "20", SolutionKind::Computed, 0, "", "SI2 A H T A0"},
        KindCase{"speed_height", Q::InitialSpeed, "20", Q::MaxHeight, "5", SolutionKind::Computed, 0, "", "SI S T A A0"},
        KindCase{"time_angle", Q::FlightTime, "2", Q::ThrowAngle, "30", SolutionKind::Computed, 0, "", "A V0 H S"},
        KindCase{"range_angle", Q::FlightRange, "30", Q::ThrowAngle, "30", SolutionKind::Computed, 0, "", "A V0 H T"},
        KindCase{"height_angle", Q::MaxHeight, "5", Q::ThrowAngle, "30", SolutionKind::Computed, 0, "", "A V0 T S"},
        KindCase{"time_range", Q::FlightRange, "30", Q::FlightTime, "2", SolutionKind::Computed, 0, "", "H V0 A A0"},
        KindCase{"range_height", Q::FlightRange, "30", Q::MaxHeight, "5", SolutionKind::Computed, 0, "", "A A0 V0 T"},
        // The results are written, then the verdict fails on a speed that is not a number.
        KindCase{"nan_speed", Q::InitialSpeed, "Nan", Q::ThrowAngle, "30", SolutionKind::Computed, 0, "Invalid floating point operation", "A S H T"},
        KindCase{"first_empty", Q::InitialSpeed, "", Q::ThrowAngle, "3x", SolutionKind::EmptyField, 1, "Введите данные", ""},
        KindCase{"second_empty", std::nullopt, "20", Q::ThrowAngle, "", SolutionKind::EmptyField, 2, "Введите данные", ""},
        KindCase{"no_selection", Q::InitialSpeed, "20", std::nullopt, "30", SolutionKind::NoSelection, 0, "", ""},
        KindCase{"same_quantity", Q::MaxHeight, "2", Q::MaxHeight, "5", SolutionKind::SameQuantity, 0, "Невозможно вычислить", ""},
        KindCase{"time_with_height", Q::MaxHeight, "5", Q::FlightTime, "2", SolutionKind::TimeAndHeight, 0, "Невозможно вычислить", ""},
        KindCase{"not_a_number", Q::InitialSpeed, "20", Q::ThrowAngle, "3x", SolutionKind::NotANumber, 2, "\"3x\" is an invalid float", ""},
        // The speed is read first, whichever list names it; with both bad it names the failure.
        KindCase{"read_first", Q::ThrowAngle, "3x", Q::InitialSpeed, "2y", SolutionKind::NotANumber, 2, "\"2y\" is an invalid float", ""},
        KindCase{"read_second", Q::ThrowAngle, "3x", Q::InitialSpeed, "20", SolutionKind::NotANumber, 1, "\"3x\" is an invalid float", ""},
        // A fault keeps what was computed before it.
        KindCase{"sine_over_one", Q::InitialSpeed, "20", Q::FlightRange, "100", SolutionKind::ArithmeticFault, 0, "Invalid floating point operation", "SI2"},
        KindCase{"height_over_the_bound", Q::InitialSpeed, "20", Q::MaxHeight, "25", SolutionKind::ArithmeticFault, 0, "Invalid floating point operation", "SI"},
        KindCase{"division_by_zero", Q::InitialSpeed, "0", Q::FlightTime, "2", SolutionKind::ArithmeticFault, 0, "Division by zero", ""},
        KindCase{"range_zero", Q::FlightTime, "2", Q::FlightRange, "0", SolutionKind::ArithmeticFault, 0, "Division by zero", "H V0"},
        KindCase{"overflow", Q::InitialSpeed, "1e2500", Q::ThrowAngle, "30", SolutionKind::ArithmeticFault, 0, "Floating point overflow", "A"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
// clang-format on

// The given quantities in list order, as read, also when the formulas fault.
TEST(Given, InListOrderAsRead) {
    const WorkedSolution computed = Explain(Q::ThrowAngle, Q::InitialSpeed, "30", "5,50", kComma);
    EXPECT_EQ(computed.given[0].quantity, Q::ThrowAngle);
    EXPECT_EQ(computed.given[1].quantity, Q::InitialSpeed);
    EXPECT_TRUE(SameBits(computed.given[1].value, computed.values[0]));
    const WorkedSolution fault = Explain(Q::FlightRange, Q::InitialSpeed, "100", "20", kComma);
    ASSERT_EQ(fault.kind, SolutionKind::ArithmeticFault);
    EXPECT_EQ(fault.given[0].quantity, Q::FlightRange);
    EXPECT_EQ(FloatToStr(fault.given[0].value, kComma), "100");
    EXPECT_EQ(FloatToStr(fault.given[1].value, kComma), "20");
}

// The second angle is computed only for the initial speed with the range.
TEST(SecondAngle, OnlyForSpeedAndRange) {
    EXPECT_TRUE(Explain(Q::FlightRange, Q::InitialSpeed, "30", "20", kComma).secondAngle);
    EXPECT_EQ(Names(Explain(Q::InitialSpeed, Q::FlightRange, "20", "30", kComma).secondSteps),
              "A S H T");
    EXPECT_FALSE(Explain(Q::InitialSpeed, Q::ThrowAngle, "20", "30", kComma).secondAngle);
    EXPECT_FALSE(Explain(Q::FlightRange, Q::ThrowAngle, "30", "30", kComma).secondAngle);
    EXPECT_FALSE(Explain(Q::InitialSpeed, Q::FlightRange, "20", "100", kComma).secondAngle);
}

}  // namespace
}  // namespace zenovar
