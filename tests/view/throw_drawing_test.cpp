// SPDX-License-Identifier: MIT
#include "view/throw_drawing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "solver/solution_tables.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

constexpr TFormatSettings kComma{',', ' '};

struct Computed {
    std::array<Extended, 5> values{};
    std::optional<Fate> fate;
};

// The results of the compute command for two given quantities as its worked solution shows
// them (a vertical throw's range 0, not the program's tiny number), as the window and the page
// draw them, and its verdict.
Computed Compute(Quantity first, Quantity second, const char* text1, const char* text2) {
    Computed result;
    const SolvedProblem solved = SolveAndExplain(first, second, text1, text2, kComma);
    for (const SolveAction& action : solved.plan) {
        if (action.kind == SolveAction::Kind::Results)
            result.values = ShownResults(*solved.solution);
        if (action.kind == SolveAction::Kind::Verdict) result.fate = action.fate;
    }
    return result;
}

// ---- What is drawn, and how it is labelled ---------------------------------------------------

struct DrawnCase {
    const char* name;
    Quantity first;
    const char* text1;
    Quantity second;
    const char* text2;
    bool vertical;
    const char* height;
    const char* range;
    const char* angle;
    bool groundLevelNote;
};

void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.name; }

class Drawn : public testing::TestWithParam<DrawnCase> {};

// Every label the same way: three significant digits, powers of ten as "·10ⁿ", never "E".
TEST_P(Drawn, LabelsEveryNumberTheSameWay) {
    const DrawnCase& c = GetParam();
    const Computed t = Compute(c.first, c.second, c.text1, c.text2);
    ASSERT_TRUE(t.fate);
    const ThrowDrawing d = DescribeThrow(t.values, t.fate, kComma);
    ASSERT_TRUE(d.drawable);
    EXPECT_TRUE(d.reason.empty());
    EXPECT_EQ(d.vertical, c.vertical);
    EXPECT_EQ(d.heightLabel, c.height);
    EXPECT_EQ(d.rangeLabel, c.range);
    EXPECT_EQ(d.angleLabel, c.angle);
    EXPECT_TRUE(SameBits(d.range, t.values[3]));
    EXPECT_TRUE(SameBits(d.height, t.values[4]));
    const std::vector<std::string> note = {"Парабола — лишь формулы", "броска у поверхности Земли"};
    EXPECT_EQ(d.notes, c.groundLevelNote ? note : std::vector<std::string>());
    for (const std::string& label : {d.heightLabel, d.rangeLabel, d.angleLabel})
        EXPECT_EQ(label.find('E'), std::string::npos) << label;
}

constexpr Quantity kSpeed = Quantity::InitialSpeed;
constexpr Quantity kAngle = Quantity::ThrowAngle;
constexpr Quantity kTime = Quantity::FlightTime;
constexpr Quantity kRange = Quantity::FlightRange;

INSTANTIATE_TEST_SUITE_P(
    Throws, Drawn,
    testing::Values(DrawnCase{"typical", kSpeed, "20", kAngle, "30", false, "h = 5,10 м",
                              "S = 35,3 м", "α = 30°", false},
                    DrawnCase{"steep", kSpeed, "20", kAngle, "89,9", false, "h = 20,4 м",
                              "S = 0,142 м", "α = 89,9°", false},
                    DrawnCase{"escape", kSpeed, "20000", kAngle, "45", false, "h = 1,02·10⁷ м",
                              "S = 4,08·10⁷ м", "α = 45°", true},
                    DrawnCase{"Earth satellite", kSpeed, "7910", kAngle, "45", false,
                              "h = 1,60·10⁶ м", "S = 6,38·10⁶ м", "α = 45°", true},
                    DrawnCase{"a tiny angle over a long range", kAngle, "0,000000229183", kRange,
                              "1000000", false, "h = 0,00100 м", "S = 1·10⁶ м", "α = 2,29·10⁻⁷°",
                              true},
                    DrawnCase{"vertical: range 0", kSpeed, "9,8", kTime, "2", true, "h = 4,9 м",
                              "S = 0 м", "α = 90,0°", false},
                    // The solution's zero, not the program's 3,67·10⁻⁹ м.
                    DrawnCase{"vertical: rounding's range", kSpeed, "20", kAngle, "90", true,
                              "h = 20,4 м", "S = 0 м", "α = 90°", false}),
    [](const testing::TestParamInfo<DrawnCase>& info) {
        std::string name;
        for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
        return name;
    });

TEST(DescribeThrow, WritesTheSettingsSeparator) {
    const Computed t = Compute(kSpeed, kAngle, "20", "30");
    const ThrowDrawing d = DescribeThrow(t.values, t.fate, TFormatSettings{'.', ','});
    EXPECT_EQ(d.heightLabel, "h = 5.10 м");
    EXPECT_EQ(d.rangeLabel, "S = 35.3 м");
}

TEST(DescribeThrow, NoVerdictNoNote) {
    const Computed t = Compute(kSpeed, kAngle, "20000", "45");
    EXPECT_TRUE(DescribeThrow(t.values, std::nullopt, kComma).notes.empty());
    EXPECT_TRUE(DescribeThrow(t.values, Fate::FallsBack, kComma).notes.empty());
    EXPECT_EQ(DescribeThrow(t.values, Fate::EarthSatellite, kComma).notes.size(), 2u);
}

// ---- What cannot be drawn, and why ---------------------------------------------------------

struct ReasonCase {
    const char* name;
    std::array<Extended, 5> values;
    const char* why;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class NothingToDraw : public testing::TestWithParam<ReasonCase> {};

TEST_P(NothingToDraw, SaysWhyInTwoLines) {
    const ReasonCase& c = GetParam();
    const ThrowDrawing d = DescribeThrow(c.values, Fate::LeavesSolarSystem, kComma);
    EXPECT_FALSE(d.drawable);
    EXPECT_EQ(d.reason, std::vector<std::string>({"Нечего рисовать:", c.why}));
    EXPECT_TRUE(d.notes.empty());
}

std::array<Extended, 5> Values(Quantity first, const char* text1, Quantity second,
                               const char* text2) {
    return Compute(first, second, text1, text2).values;
}

const Extended kInf = std::numeric_limits<Extended>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Results, NothingToDraw,
    testing::Values(
        ReasonCase{"speed_not_a_number", Values(kSpeed, "Nan", kAngle, "30"), "V0 = Nan"},
        ReasonCase{"infinite_range",
                   {Nearest("1e3000"), 30, Nearest("2e3000"), kInf, Nearest("1e3000")},
                   "S = +Inf"},
        ReasonCase{"angle_0_no_flight", Values(kSpeed, "20", kAngle, "0"), "t = 0 с"},
        ReasonCase{"negative_time",
                   {-20, 30, Nearest("-2.04"), Nearest("-35.3"), Nearest("5.1")},
                   "t = −2,04 с"},
        ReasonCase{"zero_height", {20, 30, 2, 35, 0}, "h = 0 м"},
        ReasonCase{"thrown_backwards", Values(kSpeed, "20", kAngle, "120"), "S = −35,3 м"},
        // The solution's zeros: t = S = h = 0 (the program leaves S = −7,33·10⁻⁹ м).
        ReasonCase{"angle_180", Values(kSpeed, "20", kAngle, "180"), "t = 0 с"}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

// ---- Scale and enlargement -----------------------------------------------------------------

ThrowDrawing Drawing(const char* range, const char* height, bool vertical = false) {
    ThrowDrawing d;
    d.drawable = true;
    d.range = Nearest(range);
    d.height = Nearest(height);
    d.vertical = vertical;
    return d;
}

TEST(ScaleThrow, OneScaleFillsTheRoomWhereTheArcIsLargeEnough) {
    const ThrowScale s = ScaleThrow(Drawing("35.35", "5.102"), 150, 100, 20, 8);
    EXPECT_EQ(s.enlarged, EnlargedAxis::None);
    EXPECT_TRUE(SameBits(s.xScale, s.yScale));
    EXPECT_NEAR(ToDouble(s.xScale), 150 / 35.35, 1e-12);
    EXPECT_NEAR(s.width, 150, 1e-9);
    EXPECT_NEAR(s.height, 5.102 * 150 / 35.35, 1e-9);
    EXPECT_TRUE(s.note.empty());
    // Limited by the height this time.
    const ThrowScale tall = ScaleThrow(Drawing("10", "20"), 150, 100, 20, 8);
    EXPECT_NEAR(tall.height, 100, 1e-9);
    EXPECT_NEAR(tall.width, 50, 1e-9);
}

struct EnlargedCase {
    const char* name;
    const char* range;
    const char* height;
    EnlargedAxis axis;
    int digit;
    int power;
    const char* note;
};

void PrintTo(const EnlargedCase& c, std::ostream* os) { *os << c.name; }

class Enlarged : public testing::TestWithParam<EnlargedCase> {};

// The smallest round factor that gives the axis its least size: at least that, under 2,5 times.
TEST_P(Enlarged, ByTheSmallestRoundFactor) {
    const EnlargedCase& c = GetParam();
    const double least = c.axis == EnlargedAxis::Range ? 20 : 8;
    const ThrowScale s = ScaleThrow(Drawing(c.range, c.height), 100, 100, 20, 8);
    EXPECT_EQ(s.enlarged, c.axis);
    EXPECT_EQ(s.digit, c.digit);
    EXPECT_EQ(s.power, c.power);
    EXPECT_EQ(s.note, c.note);
    const double side = c.axis == EnlargedAxis::Range ? s.width : s.height;
    EXPECT_GE(side, least);
    EXPECT_LT(side, 2.5 * least);
    const double other = c.axis == EnlargedAxis::Range ? s.height : s.width;
    EXPECT_NEAR(other, 100, 1e-9);  // the other axis keeps the one scale
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Enlarged,
    testing::Values(
        // 1° at 20 m/s: S = 13,9 m, h = 0,0621 m; one scale 7,2 px/m leaves the arc 0,45 high.
        EnlargedCase{"flat", "13.95", "0.06213", EnlargedAxis::Height, 2, 1,
                     "Высота увеличена в 20 раз"},
        EnlargedCase{"flat beyond a million", "1e6", "0.001", EnlargedAxis::Height, 1, 8,
                     "Высота увеличена в 1·10⁸ раз"},
        // 89,9°: S = 0,142 m, h = 20,4 m; one scale leaves the range 0,7 wide, too short for the
        // arrow's heads.
        EnlargedCase{"steep", "0.1425", "20.41", EnlargedAxis::Range, 5, 1,
                     "Дальность увеличена в 50 раз"},
        EnlargedCase{"steep, twice", "3", "20", EnlargedAxis::Range, 2, 0,
                     "Дальность увеличена в 2 раза"}),
    [](const testing::TestParamInfo<EnlargedCase>& info) {
        std::string name;
        for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
        return name;
    });

TEST(ScaleThrow, VerticalThrowTakesTheHeightsScale) {
    const ThrowScale s = ScaleThrow(Drawing("9.16e-10", "20.41", true), 100, 120, 20, 8);
    EXPECT_EQ(s.enlarged, EnlargedAxis::None);
    EXPECT_TRUE(SameBits(s.xScale, s.yScale));
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 120);
    EXPECT_NEAR(ToDouble(s.yScale), 120 / 20.41, 1e-12);
}

TEST(EnlargedNote, NamesTheFactor) {
    EXPECT_EQ(EnlargedNote(EnlargedAxis::Height, 2, 0), "Высота увеличена в 2 раза");
    EXPECT_EQ(EnlargedNote(EnlargedAxis::Range, 5, 0), "Дальность увеличена в 5 раз");
    EXPECT_EQ(EnlargedNote(EnlargedAxis::Height, 2, 1), "Высота увеличена в 20 раз");
    EXPECT_EQ(EnlargedNote(EnlargedAxis::Height, 1, 6), "Высота увеличена в 1000000 раз");
    EXPECT_EQ(EnlargedNote(EnlargedAxis::Height, 1, 7), "Высота увеличена в 1·10⁷ раз");
    EXPECT_EQ(EnlargedNote(EnlargedAxis::Range, 5, 12), "Дальность увеличена в 5·10¹² раз");
}

}  // namespace
}  // namespace zenovar
