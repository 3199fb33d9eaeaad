// SPDX-License-Identifier: MIT
#include "solver/solution_tables.h"

#include <algorithm>
#include <vector>

#include "numtext/significant_digits.h"
#include "solver/worked_solution.h"

namespace zenovar {

namespace {

using K = StepRow::Kind;
using S = Shown;

// clang-format off
constexpr std::array<ShownEntry, kShownCount> kShown = {{
    {S::InitialSpeed,     "v0",    "v_0",    "м/с"},
    {S::ThrowAngle,       "a",     "α",      "°"},
    {S::FlightTime,       "t",     "t",      "с"},
    {S::FlightRange,      "S",     "S",      "м"},
    {S::MaxHeight,        "h",     "h",      "м"},
    {S::SineOfAngle,      "sinA",  "sin α",  ""},
    {S::SineOfTwiceAngle, "sin2A", "sin 2α", ""},
    {S::HorizontalSpeed,  "vx",    "v_x",    "м/с"},
    {S::VerticalSpeed,    "v0y",   "v_{0y}", "м/с"},
    {S::FirstAngle,       "a1",    "α_#",    "°"},
    {S::FirstTime,        "t1",    "t_#",    "с"},
    {S::FirstHeight,      "h1",    "h_#",    "м"},
    {S::SecondAngle,      "a2",    "α_2",    "°"},
    {S::SecondTime,       "t2",    "t_2",    "с"},
    {S::SecondHeight,     "h2",    "h_2",    "м"},
}};

// The base pair's three formulas, which other pairs use for what they find last.
constexpr StepRow kRange{K::Step, S::FlightRange, "v_0^2·sin 2α / g", "[v0]^2 · sin [2a] / [g]"};
// The v₀, α, the α, t and the α, S tables use this row. Its pattern squares sin [a] rather than a
// sine found earlier.
constexpr StepRow kHeight{K::Step, S::MaxHeight, "v_0^2·sin^2α / (2g)",
                          "[v0]^2 · sin^2 [a] / (2 · [g])"};
// The v₀, α, the α, S, the α, h and the S, h tables use this row.
constexpr StepRow kTime{K::Step, S::FlightTime, "2v_0·sin α / g", "2 · [v0] · sin [a] / [g]"};
// S = v₀·cos α·t, where the angle was found from its sine.
constexpr StepRow kRangeFromTime{K::Step, S::FlightRange, "v_0·cos α·t", "[v0] · cos [a] · [t]"};

// The v₀, α pair solves nothing, so its whole table is the three base formulas in the order S, h,
// t.
constexpr StepRow kSpeedAngle[] = {kRange, kHeight, kTime};

// Line rows carry InitialSpeed in found only to fill the field, and StepFinding skips them. The h
// step squares the found [sinA] rather than taking the sine of [a].
constexpr StepRow kSpeedTime[] = {
    {K::Line, S::InitialSpeed, "Из $t = 2v_0·sin α / g$:", ""},
    {K::Step, S::SineOfAngle, "g·t / (2v_0)", "[g] · [t] / (2 · [v0])"},
    {K::Step, S::ThrowAngle, "arcsin(g·t / (2v_0))", "arcsin [sinA]"},
    kRangeFromTime,
    {K::Step, S::MaxHeight, "v_0^2·sin^2α / (2g)", "[v0]^2 · [sinA]^2 / (2 · [g])"},
};

// The rows after the first TwoAnglesLine name α₁, t₁ and h₁, using the symbol α_# whose # is the
// angle's index. The TwoAngles and TwoAnglesLine rows are shown only where the range has two
// angles, so a single angle reads as one α, h, t.
constexpr StepRow kSpeedRange[] = {
    {K::Line, S::InitialSpeed, "Из $S = v_0^2·sin 2α / g$:", ""},
    {K::Step, S::SineOfTwiceAngle, "g·S / v_0^2", "[g] · [S] / [v0]^2"},
    {K::TwoAnglesLine, S::InitialSpeed, "Эту дальность дают два угла: $α_1$ и $α_2 = 90° − α_1$.", ""},
    {K::Step, S::FirstAngle, "½·arcsin(g·S / v_0^2)", "½ · arcsin [sin2A]"},
    {K::Step, S::FirstHeight, "v_0^2·sin^2α_# / (2g)", "[v0]^2 · sin^2 [a1] / (2 · [g])"},
    {K::Step, S::FirstTime, "2v_0·sin α_# / g", "2 · [v0] · sin [a1] / [g]"},
    {K::TwoAnglesLine, S::InitialSpeed, "или", ""},
    {K::TwoAngles, S::SecondAngle, "90° − α_1", "90° − [a1]"},
    {K::TwoAngles, S::SecondHeight, "v_0^2·sin^2α_2 / (2g)", "[v0]^2 · sin^2 [a2] / (2 · [g])"},
    {K::TwoAngles, S::SecondTime, "2v_0·sin α_2 / g", "2 · [v0] · sin [a2] / [g]"},
};

// Both t and S come from the found sine: t's pattern uses [sinA], and S reuses the v₀·cos α·t row.
constexpr StepRow kSpeedHeight[] = {
    {K::Line, S::InitialSpeed, "Из $h = v_0^2·sin^2α / (2g)$:", ""},
    {K::Step, S::SineOfAngle, "√(2g·h / v_0^2)", "√(2 · [g] · [h] / [v0]^2)"},
    {K::Step, S::ThrowAngle, "arcsin √(2g·h / v_0^2)", "arcsin [sinA]"},
    {K::Step, S::FlightTime, "2v_0·sin α / g", "2 · [v0] · [sinA] / [g]"},
    kRangeFromTime,
};

// v₀ is found first from the given time and angle, and h and S then follow by the base formulas.
constexpr StepRow kTimeAngle[] = {
    {K::Line, S::InitialSpeed, "Из $t = 2v_0·sin α / g$:", ""},
    {K::Step, S::InitialSpeed, "g·t / (2·sin α)", "[g] · [t] / (2 · sin [a])"},
    kHeight,
    kRange,
};

constexpr StepRow kRangeAngle[] = {
    {K::Line, S::InitialSpeed, "Из $S = v_0^2·sin 2α / g$:", ""},
    {K::Step, S::InitialSpeed, "√(g·S / sin 2α)", "√([g] · [S] / sin [2a])"},
    kHeight,
    kTime,
};

constexpr StepRow kHeightAngle[] = {
    {K::Line, S::InitialSpeed, "Из $h = v_0^2·sin^2α / (2g)$:", ""},
    {K::Step, S::InitialSpeed, "√(2g·h / sin^2α)", "√(2 · [g] · [h] / sin^2 [a])"},
    kTime,
    kRange,
};

// This is the only table that uses vx and v0y. Both come from the given S and t, and h comes from
// t alone.
constexpr StepRow kTimeRange[] = {
    {K::Line, S::InitialSpeed,
     "Горизонтальная составляющая скорости не меняется, а вертикальная за половину времени "
     "полёта, $t / 2$, уменьшается до нуля:", ""},
    {K::Step, S::HorizontalSpeed, "S / t", "[S] / [t]"},
    {K::Step, S::VerticalSpeed, "g·t / 2", "[g] · [t] / 2"},
    {K::Step, S::InitialSpeed, "√(v_x^2 + v_{0y}^2)", "√([vx]^2 + [v0y]^2)"},
    {K::Step, S::ThrowAngle, "arctg(v_{0y} / v_x)", "arctg([v0y] / [vx])"},
    {K::Line, S::InitialSpeed, "Тело поднимается половину времени полёта, поэтому "
     "$h = g·(t / 2)^2 / 2$:", ""},
    {K::Step, S::MaxHeight, "g·t^2 / 8", "[g] · [t]^2 / 8"},
};

// The angle comes from the ratio h / S = tg α / 4, which needs no speed. v₀ is then found through
// sin α, and t by the base formula.
constexpr StepRow kRangeHeight[] = {
    {K::Line, S::InitialSpeed,
     "Из $h = v_0^2·sin^2α / (2g)$ и $S = v_0^2·sin 2α / g$: $h / S = tg α / 4$, поэтому", ""},
    {K::Step, S::ThrowAngle, "arctg(4h / S)", "arctg(4 · [h] / [S])"},
    {K::Step, S::InitialSpeed, "√(2g·h) / sin α", "√(2 · [g] · [h]) / sin [a]"},
    kTime,
};
// clang-format on

Real TimeBound(Real v0, Real g) { return v0 * 2 / g; }
// The largest range at speed v0, where S = v0²·sin 2α / g peaks at sin 2α = 1. For v0 = 20 and g =
// 9,8 it is 400 / 9,8 ≈ 40,8.
Real RangeBound(Real v0, Real g) { return v0 * v0 / g; }
// The largest height, reached at sin α = 1: for v0 = 20 and g = 9,8 it is 400 / 19,6 ≈ 20,4.
Real HeightBound(Real v0, Real g) { return v0 * v0 / (g * 2); }

// Built once, on the first call. Only the three pairs of the speed with t, S or h carry a
// SineBound, since only there does the first step find a sine that bounds the given quantity at
// the given speed. The v₀, α entry has no law and no divisor because it solves nothing.
const std::array<PairTable, 9>& Tables() {
    static const std::array<PairTable, 9> tables = {{
        {GivenPair::SpeedAngle, kSpeedAngle, "", "", std::nullopt},
        {GivenPair::SpeedTime, kSpeedTime, "t = 2v_0·sin α / g", "2v_0",
         SineBound{S::SineOfAngle, Quantity::FlightTime, "время полёта", "2v_0 / g", TimeBound,
                   "бросок вертикально вверх"}},
        {GivenPair::SpeedRange, kSpeedRange, "S = v_0^2·sin 2α / g", "v_0^2",
         SineBound{S::SineOfTwiceAngle, Quantity::FlightRange, "дальность", "v_0^2 / g", RangeBound,
                   "при α = 45°"}},
        {GivenPair::SpeedHeight, kSpeedHeight, "h = v_0^2·sin^2α / (2g)", "v_0^2",
         SineBound{S::SineOfAngle, Quantity::MaxHeight, "высота", "v_0^2 / (2g)", HeightBound,
                   "бросок вертикально вверх"}},
        {GivenPair::TimeAngle, kTimeAngle, "t = 2v_0·sin α / g", "sin α", std::nullopt},
        {GivenPair::RangeAngle, kRangeAngle, "S = v_0^2·sin 2α / g", "sin 2α", std::nullopt},
        {GivenPair::HeightAngle, kHeightAngle, "h = v_0^2·sin^2α / (2g)", "sin^2α", std::nullopt},
        {GivenPair::TimeRange, kTimeRange, "", "t", std::nullopt},
        {GivenPair::RangeHeight, kRangeHeight, "", "S", std::nullopt},
    }};
    return tables;
}

// clang-format off
struct ZeroRow {
    // The quantities a pair shows as zeros, in list order: one set for odd quarter turns of the
    // given angle and one for half turns.
    GivenPair pair;
    std::array<bool, kQuantityCount> quarterTurns;  // V0, α, t, S, h
    std::array<bool, kQuantityCount> halfTurns;
};
// Only these three pairs have rows, so for any other pair ZerosShown marks nothing. An empty {}
// leaves every flag false, so the α, t and α, h pairs show no zeros at half turns.
constexpr ZeroRow kZeros[] = {
    {GivenPair::SpeedAngle,  {false, false, false, true, false}, {false, false, true, true, true}},
    {GivenPair::TimeAngle,   {false, false, false, true, false}, {}},
    {GivenPair::HeightAngle, {false, false, false, true, false}, {}},
};
// clang-format on

}  // namespace

// Indexes kShown by the enum's value, so kShown must list its entries in the order of Shown.
const ShownEntry& Describe(Shown shown) { return kShown[static_cast<std::size_t>(shown)]; }

// The cast relies on the first five Shown values sharing Quantity's numbering. The values for a
// range's two angles map to their quantity, and the sines and speed components map to none.
std::optional<Quantity> QuantityOf(Shown shown) {
    switch (shown) {
        case S::InitialSpeed:
        case S::ThrowAngle:
        case S::FlightTime:
        case S::FlightRange:
        case S::MaxHeight:
            return static_cast<Quantity>(shown);
        case S::FirstAngle:
        case S::SecondAngle:
            return Quantity::ThrowAngle;
        case S::FirstTime:
        case S::SecondTime:
            return Quantity::FlightTime;
        case S::FirstHeight:
        case S::SecondHeight:
            return Quantity::MaxHeight;
        case S::SineOfAngle:
        case S::SineOfTwiceAngle:
        case S::HorizontalSpeed:
        case S::VerticalSpeed:
            break;
    }
    return std::nullopt;
}

// The pair must be one of the nine in Tables(), because the iterator find_if returns is
// dereferenced as found.
const PairTable& TableOf(GivenPair pair) {
    const auto& tables = Tables();
    return *std::find_if(tables.begin(), tables.end(),
                         [pair](const PairTable& table) { return table.pair == pair; });
}

// Only Step and TwoAngles rows find a value. Line rows carry a placeholder InitialSpeed, so
// without the kind test a search for InitialSpeed in the α, t table would stop at its opening line
// instead of the step after it.
const StepRow* StepFinding(const PairTable& table, Shown shown) {
    const auto it = std::find_if(table.rows.begin(), table.rows.end(), [shown](const StepRow& r) {
        return (r.kind == K::Step || r.kind == K::TwoAngles) && r.found == shown;
    });
    return it == table.rows.end() ? nullptr : &*it;
}

// Rounds to the most significant digits the program writes, then reads the digits as an integer
// when none falls after the point; the exponent is the place of the first digit. With digits "18"
// and exponent 2 the loop builds 1, 18, then 180, padding with zero. Digits "45" with exponent 0
// fail exponent ≥ length − 1 and give no whole number. An exponent above 15 is refused, so at most
// 16 digits reach the long long.
std::optional<long long> WholeDegrees(Extended angle) {
    const SignificantNumber number = RoundSignificant(angle, kMaxSignificantDigits);
    if (number.kind == SignificantNumber::Kind::Zero) return 0;
    if (number.kind != SignificantNumber::Kind::Finite) return std::nullopt;
    const int length = static_cast<int>(number.digits.size());
    if (number.exponent < length - 1 || number.exponent > 15) return std::nullopt;
    long long whole = 0;
    for (int i = 0; i <= number.exponent; ++i) {
        whole = whole * 10 + (i < length ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    return number.negative ? -whole : whole;
}

// Acts only when the angle is one of the given quantities and a whole multiple of 90 degrees. The
// remainder modulo 180 then picks the row: −90 leaves −90, an odd quarter turn, while 180 and −360
// leave 0, half turns. A flag is set only where the row lists the quantity and its value is finite
// and non-zero.
std::array<bool, kQuantityCount> ZerosShown(Quantity first, Quantity second,
                                            const std::array<Extended, kQuantityCount>& values) {
    std::array<bool, kQuantityCount> zeros{};
    if (first != Quantity::ThrowAngle && second != Quantity::ThrowAngle) return zeros;
    const std::optional<long long> degrees =
        WholeDegrees(values[static_cast<std::size_t>(Quantity::ThrowAngle)]);
    if (!degrees || *degrees % 90 != 0) return zeros;
    const GivenPair pair = PairOf(first, second);
    // Each pair appears in kZeros at most once, so the flags are written at most once.
    for (const ZeroRow& row : kZeros) {
        if (row.pair != pair) continue;
        const auto& which = *degrees % 180 == 0 ? row.halfTurns : row.quarterTurns;
        for (std::size_t q = 0; q < zeros.size(); ++q) {
            const ValueKind kind = KindOf(values[q]);
            zeros[q] = which[q] && (kind == ValueKind::Positive || kind == ValueKind::Negative);
        }
    }
    return zeros;
}

std::array<bool, kQuantityCount> ZerosShown(const WorkedSolution& solution) {
    // A solution that was not computed shows no zeros.
    if (solution.kind != SolutionKind::Computed) return {};
    return ZerosShown(solution.given[0].quantity, solution.given[1].quantity, solution.values);
}

// Copies the values and writes 0 in each flagged place. For v₀ 9,8 and α 90, the range
// 8,79973737786392E-10 becomes 0.
std::array<Extended, kQuantityCount> ShownResults(
    Quantity first, Quantity second, const std::array<Extended, kQuantityCount>& values) {
    std::array<Extended, kQuantityCount> shown = values;
    const std::array<bool, kQuantityCount> zeros = ZerosShown(first, second, values);
    for (std::size_t q = 0; q < shown.size(); ++q) {
        if (zeros[q]) shown[q] = 0;
    }
    return shown;
}

std::array<Extended, kQuantityCount> ShownResults(const WorkedSolution& solution) {
    // A solution that was not computed has its values returned unchanged.
    if (solution.kind != SolutionKind::Computed) return solution.values;
    return ShownResults(solution.given[0].quantity, solution.given[1].quantity, solution.values);
}

std::array<Extended, kQuantityCount> AnswerValues(
    Quantity first, Quantity second, const std::array<Extended, kQuantityCount>& values,
    int digits) {
    // At kMaxSignificantDigits or more the raw values are kept, so the key matches the result
    // fields' texts. Below that, the shown zeros replace the tiny results.
    if (digits >= kMaxSignificantDigits) return values;
    return ShownResults(first, second, values);
}

std::array<Extended, kQuantityCount> AnswerValues(const WorkedSolution& solution, int digits) {
    // As in ShownResults, a solution that was not computed has its values returned unchanged,
    // whatever the digits.
    if (solution.kind != SolutionKind::Computed) return solution.values;
    return AnswerValues(solution.given[0].quantity, solution.given[1].quantity, solution.values,
                        digits);
}

}  // namespace zenovar
