// SPDX-License-Identifier: MIT
#pragma once
// The worked solution's knowledge of each pair of given quantities, as tables: the values a
// solution shows, each pair's steps as a textbook writes them, what the explanations of a
// failure need of the pair, and the zeros the solution shows where the program's π leaves a tiny
// number. The school form (solver/school_form.h) reads them and so do the explanations
// (solver/failure_explanation.h), the answer keys and the drawing (ShownResults), and the tests
// that check every value shown against the reference.
//
// A step is the value it finds, its textbook formula and its substitution pattern in the
// notation of solver/formula_tree.h; the value's symbol and unit come from the catalogue of shown
// values. Slots name the values: v0 a t S h (the five quantities), g, 2a (the given angle
// doubled), sinA, sin2A, vx, v0y, a1 t1 h1 (the lower of two angles with its time and height)
// and a2 t2 h2 (the higher).
//
// clang-format off
//   pair     steps (what each finds, by its textbook formula)
//   v₀, α    S = v₀²·sin 2α / g;  h = v₀²·sin²α / (2g);  t = 2v₀·sin α / g
//   v₀, t    from t = 2v₀·sin α / g:  sin α = g·t / (2v₀);  α = arcsin(g·t / (2v₀));
//            S = v₀·cos α·t;  h = v₀²·sin²α / (2g)
//   v₀, S    from S = v₀²·sin 2α / g:  sin 2α = g·S / v₀²;  α₁ = ½·arcsin(g·S / v₀²);  h₁;  t₁;
//            or  α₂ = 90° − α₁;  h₂;  t₂   (one angle α, h, t where the two are one)
//   v₀, h    from h = v₀²·sin²α / (2g):  sin α = √(2g·h / v₀²);  α = arcsin √(2g·h / v₀²);
//            t = 2v₀·sin α / g;  S = v₀·cos α·t
//   α, t     from t = 2v₀·sin α / g:  v₀ = g·t / (2·sin α);  h;  S
//   α, S     from S = v₀²·sin 2α / g:  v₀ = √(g·S / sin 2α);  h;  t
//   α, h     from h = v₀²·sin²α / (2g):  v₀ = √(2g·h / sin²α);  t;  S
//   t, S     vₓ = S / t;  v₀y = g·t / 2;  v₀ = √(vₓ² + v₀y²);  α = arctg(v₀y / vₓ);  h = g·t² / 8
//   S, h     from h / S = tg α / 4:  α = arctg(4h / S);  v₀ = √(2g·h) / sin α;  t
// clang-format on
//
// Every formula is mathematically the one the program computes the value with, whatever the
// signs of the data (the program's S = ((V0·V0)·2·SI)·√(1 − SI·SI) / g is v₀·cos α·t, its
// √(H·19,6 / (sin A·sin A)) is √(2g·h / sin²α), not √(2g·h) / sin α, which differs in sign
// below the horizon), but for t, S with a negative time, where v₀ = √(vₓ² + v₀y²) is the
// speed's size and the program's v₀ has the time's sign; every value a step shows is the
// program's own working value; vₓ and v₀y, which the program does not compute, are computed
// from the given S and t as S / t and (g·t) / 2.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "numtext/extended.h"
#include "solver/quantity.h"
#include "solver/real.h"
#include "solver/school_notation.h"

namespace zenovar {

struct WorkedSolution;

// The values a worked solution shows, the five quantities first in list order.
enum class Shown {
    InitialSpeed,
    ThrowAngle,
    FlightTime,
    FlightRange,
    MaxHeight,
    SineOfAngle,       // sin α (the program's SI)
    SineOfTwiceAngle,  // sin 2α (SI2)
    HorizontalSpeed,   // vₓ = S / t
    VerticalSpeed,     // v₀y = g·t / 2, the initial vertical speed
    FirstAngle,        // α₁, t₁, h₁: the program's angle of a range and its time and height
    FirstTime,
    FirstHeight,
    SecondAngle,  // α₂ = 90° − α₁, t₂, h₂: the other angle of the same range
    SecondTime,
    SecondHeight,
};

inline constexpr std::size_t kShownCount = 15;

struct ShownEntry {
    Shown shown;
    std::string_view slot;    // its name in substitution patterns
    std::string_view symbol;  // in the notation; "#" is the index of one of two angles ("α_#")
    std::string_view unit;
};

const ShownEntry& Describe(Shown shown);
constexpr Shown ShownOf(Quantity q) { return static_cast<Shown>(q); }
// The quantity a shown value is a value of (α₁ and α₂ of the angle, …), if any.
std::optional<Quantity> QuantityOf(Shown shown);

struct StepRow {
    enum class Kind {
        Step,          // `found` = `formula` = `substitution` ≈ its value
        Line,          // the words and formulas of `formula`
        TwoAngles,     // a step shown only where a range has two angles
        TwoAnglesLine  // a line shown only where a range has two angles
    };
    Kind kind = Kind::Step;
    Shown found = Shown::InitialSpeed;
    std::string_view formula;
    std::string_view substitution;
};

// A sine the first step finds and the bound of the given quantity it sets at the given speed.
struct SineBound {
    Shown sine;                // sin α or sin 2α
    Quantity bounded;          // the quantity given beside the speed
    std::string_view name;     // of that quantity in words: "дальность"
    std::string_view formula;  // its bound, in the notation: "v_0^2 / g"
    Real (*bound)(Real v0, Real g);
    std::string_view where;  // when the bound is reached: "при α = 45°"
};

struct PairTable {
    GivenPair pair;
    std::span<const StepRow> rows;
    // The law the first step solves ("S = v_0^2·sin 2α / g"), empty for t, S and S, h.
    std::string_view law;
    // What the first step divides by where a given speed or angle is zero: "2v_0", "sin α".
    std::string_view divisor;
    std::optional<SineBound> bound;
};

const PairTable& TableOf(GivenPair pair);

// The step of `table` that finds `shown` (the first one), or nullptr.
const StepRow* StepFinding(const PairTable& table, Shown shown);

// ---- Zeros ------------------------------------------------------------------------------------
//
// With the angle given as a whole number of quarter turns the exact formulas give zeros that the
// program's π of 11 digits turns into tiny numbers: the solution shows those as 0, with one line
// that says why. Which, pair by pair:
//
// clang-format off
//   pair     at 90°, 270°, … (odd quarter turns)      at 0°, 180°, … (half turns)
//   v₀, α    S                                         t, S, h
//   α, t     S                                         —  (no throw: the compute fails or v₀ is huge)
//   α, h     S                                         —
// clang-format on
//
// Only a value the program computed as a finite number other than 0 becomes a shown zero.

// Whether each quantity (in list order) is such a zero in a computed solution.
std::array<bool, kQuantityCount> ZerosShown(const WorkedSolution& solution);
// The same from what a compute that wrote results gives: the two given quantities (in list
// order) and the five values the result fields were written from (SolveAction::values), so that
// a caller who has no worked solution asks no more than the compute.
std::array<bool, kQuantityCount> ZerosShown(Quantity first, Quantity second,
                                            const std::array<Extended, kQuantityCount>& values);

// The five results as the solution shows them to a pupil, with its zeros: the values the result
// fields hold, except those zeros. Only for a computed solution.
std::array<Extended, kQuantityCount> ShownResults(const WorkedSolution& solution);
std::array<Extended, kQuantityCount> ShownResults(
    Quantity first, Quantity second, const std::array<Extended, kQuantityCount>& values);

// The five results an answer rounded to `digits` significant digits gives (an answer key's
// numbers, a variant's answers): below 15 digits what the solution shows, its zeros included
// (ShownResults), so that a rounded key says what the school form says; at 15, which writes the
// result fields' texts, the result fields' own values, so that such a key compares with the
// window.
//
// clang-format off
//   given               digits   values                                    rounded (SheetText)
//   v₀ 9,8, α 90        3        9,8  90  2                    0      4,9  9,8;90;2;0;4,9
//   v₀ 9,8, α 90        15       9,8  90  2   8,79973737786392E-10   4,9  the result fields' texts
//   v₀ 20, α 180        3        20  180  0   0   0                         20;180;0;0;0
//   v₀ 20, α 30         3        the result fields' values                  20;30;2,04;35,3;5,1
// clang-format on
std::array<Extended, kQuantityCount> AnswerValues(
    Quantity first, Quantity second, const std::array<Extended, kQuantityCount>& values,
    int digits);
std::array<Extended, kQuantityCount> AnswerValues(const WorkedSolution& solution, int digits);

// The given angle as a whole number of degrees, when the program's text of it is one ("90",
// "-180").
std::optional<long long> WholeDegrees(Extended angle);

}  // namespace zenovar
