// SPDX-License-Identifier: MIT
#pragma once
// What a teacher asks for: which two quantities are given, how many variants, g, the digits of
// the answers, the seed of the draw, and each given's range of nice numbers.
//
// clang-format off
//   quantity  default range   step   (a teacher's defaults)
//   v0        10 … 30 м/с     1
//   angle     15 … 75°        5      (45° in one variant at most)
//   time      1,0 … 4,0 с     0,1
//   range     10 … 80 м       1
//   height    2,0 … 20,0 м    0,5
// clang-format on
//
// CheckRequest makes the grids of the two ranges (variants/nice_grid.h) and checks the rest; it
// throws RequestRefused (variants/request_problem.h) for two equal quantities, flight time with
// maximum height, a count outside 1…500, digits outside 2…15 or a range that gives no nice
// number. Which pairs of nice numbers make a variant, and how sensible ranges of the two givens
// meet, is the generator's (variants/variant_generator.h).
//
//   CheckRequest({given {v0, angle}, count 30, seed 7}) -> grids 10…30 by 1 and 15…75 by 5,
//       title "Бросок под углом к горизонту: v₀ и α, 30 вариантов, зерно 7"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "solver/gravity.h"
#include "solver/quantity.h"
#include "variants/nice_grid.h"

namespace zenovar::variants {

inline constexpr int kMinVariants = 1;
inline constexpr int kMaxVariants = 500;

// The nine pairs of givens a variant can have, in the order a teacher would offer them (any of
// them may be given in either order).
inline constexpr std::array<std::array<Quantity, 2>, 9> kVariantPairs = {{
    {Quantity::InitialSpeed, Quantity::ThrowAngle},
    {Quantity::InitialSpeed, Quantity::FlightTime},
    {Quantity::InitialSpeed, Quantity::FlightRange},
    {Quantity::InitialSpeed, Quantity::MaxHeight},
    {Quantity::ThrowAngle, Quantity::FlightTime},
    {Quantity::ThrowAngle, Quantity::FlightRange},
    {Quantity::ThrowAngle, Quantity::MaxHeight},
    {Quantity::FlightTime, Quantity::FlightRange},
    {Quantity::FlightRange, Quantity::MaxHeight},
}};

// g's text in the problems: "9,8", "9,81", "10" (with the decimal comma).
std::string GravityText(const Gravity& g);

// A range as typed: "1,0", "4,0", "0,1".
struct RangeText {
    std::string from, to, step;
    friend bool operator==(const RangeText&, const RangeText&) = default;
};

RangeText DefaultRange(Quantity quantity);

struct VariantRequest {
    std::array<Quantity, 2> given{Quantity::InitialSpeed, Quantity::ThrowAngle};
    int count = 30;
    const Gravity* g = &kGravity98;  // the problems' g, which their answers are computed with
    int digits = 3;                  // significant digits of the answers
    std::uint64_t seed = 0;
    std::array<std::optional<RangeText>, 2> ranges;  // none: the default range
    std::string title;                               // empty: DefaultTitle
};

// A request found sound, with the grids of its two givens.
struct CheckedRequest {
    VariantRequest request;
    std::array<NiceGrid, 2> grids;
    std::string title;  // the request's, or the default
};

CheckedRequest CheckRequest(const VariantRequest& request);

// "Бросок под углом к горизонту: v₀ и α, 30 вариантов, зерно 123456".
std::string DefaultTitle(const VariantRequest& request);

// A seed for a request without one: 1 to 999 999, short enough to copy by hand.
std::uint64_t PickSeed();

// What a teacher needs to make the set again, in Russian: "Зерно 7; g = 9,8 м/с²; ответы с 3
// значащими цифрами. Тот же набор даёт команда:", which CommandLineOf follows.
std::string RequestDescription(const CheckedRequest& request);

// The command line that makes the same variants again (without --output):
// "zenovar-cli --variants=30 --given=v0,angle --seed=7", with --g, --digits and --range where
// they are not the defaults.
std::string CommandLineOf(const CheckedRequest& request);

}  // namespace zenovar::variants
