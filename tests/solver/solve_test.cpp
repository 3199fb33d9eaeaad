// SPDX-License-Identifier: MIT
#include "solver/solve.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numtext/format_settings.h"
#include "solver/quantity.h"
#include "solver/real.h"
#include "solver/verdict.h"

namespace zenovar {
namespace {

// These are the positions the window's lists use, and the local Solve turns them back into
// quantities through QuantityAt.
constexpr int kSpeed = static_cast<int>(Quantity::InitialSpeed);
constexpr int kAngle = static_cast<int>(Quantity::ThrowAngle);
constexpr int kTime = static_cast<int>(Quantity::FlightTime);
constexpr int kRange = static_cast<int>(Quantity::FlightRange);
constexpr int kHeight = static_cast<int>(Quantity::MaxHeight);

// The expected failure lines are in the form Describe writes them: "fail ", the failure class
// name, ": " and the message.
const std::string kDivByZero = "fail EDivByZero: Division by zero";
const std::string kInvalidOp = "fail EInvalidOp: Invalid floating point operation";
const std::string kOverflow = "fail EOverflow: Floating point overflow";

// The failing text is quoted just as given, blanks included.
std::string InvalidFloat(const std::string& text) {
    return "fail EConvertError: \"" + text + "\" is an invalid float";
}

// The plan as lines that read like what the window does.
std::vector<std::string> Describe(const std::vector<SolveAction>& plan) {
    // There is one line per action, kept in plan order.
    std::vector<std::string> lines;
    for (const SolveAction& action : plan) {
        switch (action.kind) {
            case SolveAction::Kind::Focus:
                lines.push_back("focus " + std::to_string(action.field));
                break;
            case SolveAction::Kind::Message:
                lines.push_back("message " + action.text);
                break;
            case SolveAction::Kind::Verdict:
                // A verdict is written as a message through FateText, so a plan's verdict compares
                // equal to the "message" line a case expects.
                lines.push_back("message " + std::string(FateText(action.fate)));
                break;
            case SolveAction::Kind::Results: {
                std::string line = "results";
                // The first result follows a space and the rest follow "; ", so the results {"10",
                // "45"} make the line "results 10; 45".
                const char* separator = " ";
                for (const std::string& text : action.results) {
                    line += separator + text;
                    separator = "; ";
                }
                lines.push_back(line);
                break;
            }
            case SolveAction::Kind::Fail:
                // The failure kind appears by its class name, which is what the kDivByZero,
                // kInvalidOp and kOverflow lines match.
                lines.push_back("fail " + std::string(FailureClassName(action.failure.kind)) +
                                ": " + action.failure.message);
                break;
        }
    }
    return lines;
}

using Lines = std::vector<std::string>;

// Numbers as on the users' systems: decimal comma, space as the thousands separator.
constexpr TFormatSettings kComma{',', ' '};

// The command as the window runs it, from list positions.
std::vector<SolveAction> Solve(int p1, int p2, std::string_view text1, std::string_view text2) {
    // Every test here parses and formats with kComma, so "5,50" is a number and "1.5" is not.
    return zenovar::Solve(QuantityAt(p1), QuantityAt(p2), text1, text2, kComma);
}

// This alias names the parameterized fixtures after the comma settings they all run with.
template <class Param>
using CommaSeparatorWith = testing::TestWithParam<Param>;

// Two given quantities with their texts, run in both list orders.
struct Given {
    // The name is the test name, and a and b are list positions, each paired with the text typed
    // for it.
    const char* name;
    int a;
    const char* textA;
    int b;
    const char* textB;
};

// This runs the pair with a in the first list and b in the second.
std::vector<SolveAction> InListOrder(const Given& g) { return Solve(g.a, g.b, g.textA, g.textB); }
// Both the positions and the texts are exchanged, so each text stays with its quantity; only the
// list order changes.
std::vector<SolveAction> Swapped(const Given& g) { return Solve(g.b, g.a, g.textB, g.textA); }

// ---- Results -------------------------------------------------------------------------------

struct ResultCase {
    Given given;
    const char* results;  // V0; A0; T; S; H
    // The verdict is one of the fate texts, such as kFallsBack.
    const char* verdict;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.given.name; }

class Results : public CommaSeparatorWith<ResultCase> {};

// The plan must be exactly the results line and then the verdict message, and it must be the same
// in either list order.
TEST_P(Results, AllFiveThenTheVerdictInEitherListOrder) {
    const ResultCase& c = GetParam();
    const Lines expected = {std::string("results ") + c.results,
                            std::string("message ") + c.verdict};
    EXPECT_EQ(Describe(InListOrder(c.given)), expected);
    EXPECT_EQ(Describe(Swapped(c.given)), expected);
}

// speed_angle fits g = 9,8: T = 2·10·sin45°/9,8 ≈ 1,443, S = 100/9,8 ≈ 10,204 and H = 100·0,5/19,6
// ≈ 2,551. The threshold cases show 7909,999 still falls back, while 7910, 11200 and 16650 each
// start the next verdict band. "5,50" and "30," come back as 5,5 and 30, and "Inf" and "nan" are
// written back as +Inf and Nan.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Results,
    testing::Values(
        ResultCase{{"speed_angle", kSpeed, "10", kAngle, "45"},
                   "10; 45; 1,44307506361362; 10,2040816326531; 2,55102040804873",
                   kFallsBack},
        // sin(2A) is not 0 with PI = 3.1415926535: a tiny positive range.
        ResultCase{{"speed_angle_vertical", kSpeed, "10", kAngle, "90"},
                   "10; 90; 2,04081632653061; 9,16257536220733E-10; 5,10204081632653",
                   kFallsBack},
        ResultCase{{"speed_angle_over_90", kSpeed, "10", kAngle, "120"},
                   "10; 120; 1,76739878329463; -8,8369939155569; 3,8265306125094",
                   kFallsBack},
        ResultCase{
            {"speed_angle_zero_speed", kSpeed, "0", kAngle, "30"}, "0; 30; 0; 0; 0", kFallsBack},
        ResultCase{
            {"speed_angle_zero_angle", kSpeed, "20", kAngle, "0"}, "20; 0; 0; 0; 0", kFallsBack},
        ResultCase{{"written_back_as_read", kSpeed, "5,50", kAngle, "30,"},
                   "5,5; 30; 0,561224489781371; 2,67319065959455; 0,385841836714691",
                   kFallsBack},
        ResultCase{{"speed_angle_huge", kSpeed, "1e2400", kAngle, "30"},
                   "1E2400; 30; 1,02040816323886E2399; 8,83699391601503E4798; "
                   "1,27551020401551E4798",
                   kLeavesSolarSystem},
        ResultCase{{"speed_time", kSpeed, "20", kTime, "2"},
                   "20; 29,3405815758623; 2; 34,868897315516; 4,9",
                   kFallsBack},
        // SI is exactly 1: a vertical throw, 90 degrees printed through PI.
        ResultCase{{"speed_time_vertical", kSpeed, "9,8", kTime, "2"},
                   "9,8; 90,0000000025724; 2; 0; 4,9",
                   kFallsBack},
        ResultCase{{"speed_range", kSpeed, "20", kRange, "30"},
                   "20; 23,6536080532072; 1,63757649016857; 30; 3,28502953241219",
                   kFallsBack},
        ResultCase{{"speed_height", kSpeed, "20", kHeight, "5"},
                   "20; 29,668085129655; 2,02030508910442; 35,10915922127; 5",
                   kFallsBack},
        ResultCase{{"time_angle", kTime, "2", kAngle, "30"},
                   "19,6000000005081; 30; 2; 33,9481958295233; 4,9",
                   kFallsBack},
        ResultCase{{"range_angle", kRange, "30", kAngle, "30"},
                   "18,4250361814941; 30; 1,88010573275679; 30; 4,33012701877254",
                   kFallsBack},
        // 90 degrees gives a tiny positive sin(2A) and a huge speed.
        ResultCase{{"range_angle_vertical", kRange, "30", kAngle, "90"},
                   "1809471,91801698; 90; 369279,98326877; 30; 167050439902,655",
                   kLeavesSolarSystem},
        ResultCase{{"range_angle_fast", kAngle, "45", kRange, "20000000"},
                   "14000; 45; 2020,30508905907; 20000000; 4999999,99977552",
                   kSunSatellite},
        ResultCase{{"height_angle", kHeight, "5", kAngle, "30"},
                   "19,7989898737365; 30; 2,02030508910442; 34,6410161525748; 5",
                   kFallsBack},
        ResultCase{{"time_range", kTime, "2", kRange, "30"},
                   "17,91758912354; 33,15792388562; 2; 30; 4,9",
                   kFallsBack},
        ResultCase{{"range_height", kRange, "30", kHeight, "5"},
                   "17,8465682975747; 33,6900675269427; 2,02030508910442; 30; 5",
                   kFallsBack},
        // Speeds at the verdict's thresholds: each belongs to the band above it.
        ResultCase{{"just_below_orbit", kSpeed, "7909,999", kAngle, "45"},
                   "7909,999; 45; 1141,47223101087; 6384498,38571439; 1596124,59635694",
                   kFallsBack},
        ResultCase{{"orbit", kSpeed, "7910", kAngle, "45"},
                   "7910; 45; 1141,47237531837; 6384500; 1596124,99992834",
                   kEarthSatellite},
        ResultCase{{"escape_earth", kSpeed, "11200", kAngle, "45"},
                   "11200; 45; 1616,24407124726; 12800000; 3199999,99985633",
                   kSunSatellite},
        ResultCase{{"escape_sun", kSpeed, "16650", kAngle, "45"},
                   "16650; 45; 2402,71998091668; 28288010,2040816; 7072002,5507029",
                   kLeavesSolarSystem},
        // Pasted texts that are not finite numbers.
        ResultCase{{"infinite_speed", kSpeed, "Inf", kAngle, "30"},
                   "+Inf; 30; +Inf; +Inf; +Inf",
                   kLeavesSolarSystem},
        ResultCase{
            {"nan_angle", kSpeed, "20", kAngle, "nan"}, "20; Nan; Nan; Nan; Nan", kFallsBack}),
    [](const testing::TestParamInfo<ResultCase>& info) {
        // Each instantiated test is named after its case, so the names must be unique and made
        // only of letters, digits and underscores, as Google Test requires.
        return std::string(info.param.given.name);
    });

// ---- NaN speed: the results are written, then the verdict's comparison fails ----------------

struct NaNSpeedCase {
    // The results line expected before the failure, in the order V0; A0; T; S; H.
    Given given;
    const char* results;
};

void PrintTo(const NaNSpeedCase& c, std::ostream* os) { *os << c.given.name; }

class NaNSpeed : public CommaSeparatorWith<NaNSpeedCase> {};

// A NaN speed still yields a written results line, but the verdict's comparison of the speed then
// fails with an invalid operation, so no verdict message follows.
TEST_P(NaNSpeed, ResultsThenInvalidOperation) {
    // The expected plan is the results line followed by the invalid-operation failure, and nothing
    // more.
    const Lines expected = {std::string("results ") + GetParam().results, kInvalidOp};
    EXPECT_EQ(Describe(InListOrder(GetParam().given)), expected);
    EXPECT_EQ(Describe(Swapped(GetParam().given)), expected);
}

INSTANTIATE_TEST_SUITE_P(Pasted, NaNSpeed,
                         testing::Values(NaNSpeedCase{{"given", kSpeed, "Nan", kAngle, "30"},
                                                      "Nan; 30; Nan; Nan; Nan"},
                                         NaNSpeedCase{{"computed", kTime, "NaN", kRange, "30"},
                                                      "Nan; Nan; Nan; 30; Nan"}),
                         [](const testing::TestParamInfo<NaNSpeedCase>& info) {
                             // As for Results, each case name becomes the test name.
                             return std::string(info.param.given.name);
                         });

// ---- Arithmetic faults: nothing is written, no verdict --------------------------------------

struct FaultCase {
    Given given;
    // The fault holds the whole expected failure line, such as kDivByZero.
    std::string fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.given.name; }

class Faults : public CommaSeparatorWith<FaultCase> {};

// A fault must be the only action: no focus, no results and no verdict, in either list order.
TEST_P(Faults, EndTheCommandWithNothingWritten) {
    EXPECT_EQ(Describe(InListOrder(GetParam().given)), Lines{GetParam().fault});
    EXPECT_EQ(Describe(Swapped(GetParam().given)), Lines{GetParam().fault});
}

// With g = 9,8, a speed of 10 stays up at most 2·10/9,8 ≈ 2,04 s, reaches at most 100/9,8 ≈ 10,2
// and rises at most 100/19,6 ≈ 5,1, so 3, 11 and 6 each fault as invalid operations. A zero
// divisor alone gives kDivByZero, while 0 over 0 gives kInvalidOp. 1e2500 squared is 1e5000, past
// the largest extended value near 1,19E4932, so it overflows, whereas 1e2400 squared fits.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Faults,
    testing::Values(
        FaultCase{{"speed_time_zero_speed", kSpeed, "0", kTime, "2"}, kDivByZero},
        FaultCase{{"speed_time_both_zero", kSpeed, "0", kTime, "0"}, kInvalidOp},
        FaultCase{{"speed_time_too_long", kSpeed, "10", kTime, "3"}, kInvalidOp},
        FaultCase{{"speed_range_zero_speed", kSpeed, "0", kRange, "30"}, kDivByZero},
        FaultCase{{"speed_range_both_zero", kSpeed, "0", kRange, "0"}, kInvalidOp},
        FaultCase{{"speed_range_too_far", kSpeed, "10", kRange, "11"}, kInvalidOp},
        FaultCase{{"speed_height_zero_speed", kSpeed, "0", kHeight, "5"}, kDivByZero},
        FaultCase{{"speed_height_both_zero", kSpeed, "0", kHeight, "0"}, kInvalidOp},
        FaultCase{{"speed_height_too_high", kSpeed, "10", kHeight, "6"}, kInvalidOp},
        FaultCase{{"time_angle_zero_angle", kTime, "2", kAngle, "0"}, kDivByZero},
        FaultCase{{"time_angle_both_zero", kTime, "0", kAngle, "0"}, kInvalidOp},
        FaultCase{{"range_angle_zero_angle", kRange, "30", kAngle, "0"}, kDivByZero},
        FaultCase{{"range_angle_both_zero", kRange, "0", kAngle, "0"}, kInvalidOp},
        FaultCase{{"range_angle_just_over_90", kRange, "30", kAngle, "90,0001"}, kInvalidOp},
        FaultCase{{"range_angle_180", kRange, "30", kAngle, "180"}, kInvalidOp},
        FaultCase{{"range_angle_300", kRange, "30", kAngle, "300"}, kInvalidOp},
        FaultCase{{"height_angle_zero_angle", kHeight, "5", kAngle, "0"}, kDivByZero},
        FaultCase{{"height_angle_both_zero", kHeight, "0", kAngle, "0"}, kInvalidOp},
        FaultCase{{"time_range_zero_time", kTime, "0", kRange, "30"}, kDivByZero},
        FaultCase{{"time_range_both_zero", kTime, "0", kRange, "0"}, kInvalidOp},
        FaultCase{{"time_range_zero_range", kTime, "2", kRange, "0"}, kDivByZero},
        FaultCase{{"range_height_zero_range", kRange, "0", kHeight, "5"}, kDivByZero},
        FaultCase{{"range_height_zero_height", kRange, "30", kHeight, "0"}, kInvalidOp},
        FaultCase{{"range_height_both_zero", kRange, "0", kHeight, "0"}, kInvalidOp},
        FaultCase{{"speed_angle_square_too_large", kSpeed, "1e2500", kAngle, "30"}, kOverflow},
        // Infinities fault where they meet zero, another infinity or a sine.
        FaultCase{{"infinite_speed_flat", kSpeed, "Inf", kAngle, "0"}, kInvalidOp},
        FaultCase{{"infinite_angle", kSpeed, "10", kAngle, "-INF"}, kInvalidOp},
        FaultCase{{"infinite_speed_with_time", kSpeed, "inf", kTime, "2"}, kInvalidOp},
        FaultCase{{"infinite_time_with_range", kTime, "Inf", kRange, "30"}, kInvalidOp},
        FaultCase{{"infinite_range_with_height", kRange, "Inf", kHeight, "5"}, kDivByZero}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        // Each read-order pair names its test.
        return std::string(info.param.given.name);
    });

// ---- Read order: which text a bad-text failure names ----------------------------------------

struct ReadOrder {
    const char* name;
    // The quantity whose text the command reads first.
    int first;
    int second;
};

void PrintTo(const ReadOrder& c, std::ostream* os) { *os << c.name; }

class Reading : public CommaSeparatorWith<ReadOrder> {};

// A point is not the decimal separator here, so "1.5" and "2.5" are not numbers.
TEST_P(Reading, TheFirstReadBadTextNamesTheFailure) {
    // Every pair is run in both list orders.
    const ReadOrder& pair = GetParam();
    for (const bool swapped : {false, true}) {
        // With both texts bad, only the first one read is reported, so the expected failure names
        // "1.5".
        const Given bothBad = {"", pair.first, "1.5", pair.second, "2.5"};
        const Given secondBad = {"", pair.first, "1", pair.second, "2.5"};
        const Given firstBad = {"", pair.first, "1.5", pair.second, "2"};
        // Both helpers share one signature, so either can be picked as the runner.
        const auto run = swapped ? Swapped : InListOrder;
        // Each failure is labelled with the list order it came from.
        SCOPED_TRACE(swapped ? "lists swapped" : "lists in read order");
        EXPECT_EQ(Describe(run(bothBad)), Lines{InvalidFloat("1.5")});
        EXPECT_EQ(Describe(run(secondBad)), Lines{InvalidFloat("2.5")});
        // The swapped run still names "1.5", so the reading order follows the quantities and not
        // the list positions.
        EXPECT_EQ(Describe(run(firstBad)), Lines{InvalidFloat("1.5")});
    }
}

// The nine pairs cover every two distinct quantities except time with height, which cannot be
// computed.
INSTANTIATE_TEST_SUITE_P(Pairs, Reading,
                         testing::Values(ReadOrder{"speed_then_angle", kSpeed, kAngle},
                                         ReadOrder{"speed_then_time", kSpeed, kTime},
                                         ReadOrder{"speed_then_range", kSpeed, kRange},
                                         ReadOrder{"speed_then_height", kSpeed, kHeight},
                                         ReadOrder{"time_then_angle", kTime, kAngle},
                                         ReadOrder{"range_then_angle", kRange, kAngle},
                                         ReadOrder{"height_then_angle", kHeight, kAngle},
                                         ReadOrder{"time_then_range", kTime, kRange},
                                         ReadOrder{"range_then_height", kRange, kHeight}),
                         [](const testing::TestParamInfo<ReadOrder>& info) {
                             // Each pair's name becomes its test name.
                             return std::string(info.param.name);
                         });

// ---- The command's checks before any reading ------------------------------------------------

class SolveChecks : public testing::Test {};

// The empty-field check comes before everything else: before the selection check, since -1
// positions still take the focus; before reading, since "1.5" is not reported; and before the
// same-quantity check. The first field is checked before the second.
TEST_F(SolveChecks, EmptyFieldTakesTheFocusAndAsksForData) {
    const Lines first = {"focus 1", "message Введите данные"};
    const Lines second = {"focus 2", "message Введите данные"};
    // Only the empty first field is reported; the "10" in the second field does not change the
    // outcome.
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, "", "10")), first);
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, "", "")), first);
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, "", "1.5")), first);  // the bad text is not read
    EXPECT_EQ(Describe(Solve(kSpeed, kSpeed, "", "10")), first);
    EXPECT_EQ(Describe(Solve(-1, -1, "", "")), first);
    // With the first field filled, an empty second field takes the focus as field 2.
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, "10", "")), second);
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, "1.5", "")), second);
    EXPECT_EQ(Describe(Solve(-1, kAngle, "x", "")), second);
}

// Only the empty string counts as empty; a space or a tab is read and fails as a float, quoted as
// it stands.
TEST_F(SolveChecks, BlanksAreNotEmptyButNotANumber) {
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, " ", "10")), Lines{InvalidFloat(" ")});
    EXPECT_EQ(Describe(Solve(kSpeed, kAngle, "10", "\t")), Lines{InvalidFloat("\t")});
}

// q runs over every list position, and the same quantity twice gives only the cannot-compute
// message, before any text is read.
TEST_F(SolveChecks, SameQuantityTwiceCannotBeComputed) {
    for (int q = 0; q < kQuantityCount; ++q) {
        // Nothing is read, so texts that are not numbers do not matter.
        EXPECT_EQ(Describe(Solve(q, q, "1.5", "x")), Lines{"message Невозможно вычислить"}) << q;
    }
}

// This pair gives the cannot-compute message in both orders without reading either text.
TEST_F(SolveChecks, TimeWithHeightCannotBeComputed) {
    EXPECT_EQ(Describe(Solve(kTime, kHeight, "2", "5")), Lines{"message Невозможно вычислить"});
    EXPECT_EQ(Describe(Solve(kHeight, kTime, "x", "y")), Lines{"message Невозможно вычислить"});
}

// Positions outside the lists, such as -1, -2, 5 or 100, produce no actions at all, not even a
// parse failure for bad texts; the fields here are filled, so the empty-field check does not come
// first.
TEST_F(SolveChecks, ListWithoutSelectionDoesNothing) {
    const std::pair<int, int> positions[] = {{-1, kAngle}, {kSpeed, -1}, {-1, -1},   {5, kAngle},
                                             {kAngle, 5},  {-2, kRange}, {100, 100}, {-1, kSpeed}};
    for (const auto& [p1, p2] : positions) {
        EXPECT_EQ(Describe(Solve(p1, p2, "10", "45")), Lines{}) << p1 << ", " << p2;
        EXPECT_EQ(Describe(Solve(p1, p2, "1.5", "x")), Lines{}) << p1 << ", " << p2;
    }
}

}  // namespace
}  // namespace zenovar
