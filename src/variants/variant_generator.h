// SPDX-License-Identifier: MIT
#pragma once
// The variants of a checked request (variants/variant_request.h): pairs of nice numbers from the
// two givens' grids, each solved by the program's own compute command, drawn in an order that
// only the seed decides (variants/random_draw.h), so the same request gives the same variants on
// every machine and with either arithmetic.
//
// A pair of nice numbers makes a variant when the compute with them (SchoolThrow):
//   - writes its results and says «Тело упадет  на Землю» (no message, no failure);
//   - gives positive, finite values for all five quantities;
//   - has a given angle below 90° and a found angle from 10° to 80°: not vertical, not flat,
//     and so t below 2v₀/g, h below v₀²/(2g) with a margin;
//   - from the speed and the range, has α₁ ≤ 35°: S ≤ sin 70°·v₀²/g ≈ 0,94·v₀²/g, the two
//     angles at least 20° apart.
// Of the variants so found, in the order drawn, one is kept when it shares neither its givens nor
// the set of its rounded answers (the three found quantities at the request's digits) with a
// variant kept before it, and, when the angle is given, 45° is kept once at most. Every pair of
// the two grids is drawn at most once; when they are all drawn before the count is reached, the
// request is refused (RequestRefused, TooFew), not filled up with repeats.
//
//   GenerateVariants(CheckRequest({given {v0, angle}, count 3, seed 7}))
//       -> three variants such as {v₀ 18, α 35}, {v₀ 27, α 60}, {v₀ 12, α 20}, each solved

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "solver/worked_solution.h"
#include "variants/variant_request.h"

namespace zenovar::variants {

struct Variant {
    int number = 0;                      // 1, 2, … in the order drawn
    std::array<std::size_t, 2> index{};  // the givens' places in the request's grids
    std::array<std::string, 2> given;    // the givens' texts with the decimal comma: "18", "2,4"
    WorkedSolution solution;             // the compute with them, worked
};

struct VariantSet {
    CheckedRequest request;
    std::vector<Variant> variants;
};

// Told now and then how many variants are found of how many asked; returns false to stop.
using VariantProgress = std::function<bool(int found, int asked)>;

// The variants of `request`, or none when `progress` stopped it. Throws RequestRefused (TooFew)
// when the grids hold fewer distinct variants than asked.
std::optional<VariantSet> GenerateVariants(const CheckedRequest& request,
                                           const VariantProgress& progress = {});

// The compute of one pair of givens' texts, worked, when it makes a variant (see above); none
// otherwise.
std::optional<WorkedSolution> SchoolThrow(const VariantRequest& request,
                                          const std::array<std::string, 2>& given);

// The texts of a variant's found quantities at the request's digits, which two variants of a
// set never share all of.
std::string RoundedAnswersKey(const WorkedSolution& solution, const VariantRequest& request);

}  // namespace zenovar::variants
