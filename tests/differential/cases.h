// SPDX-License-Identifier: MIT
#pragma once
// Generators of texts, values and solver inputs that reach every branch of reading, writing
// and the formulas. Each takes the random source it draws from, so a run is repeatable from
// its seed.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "reference_text.h"

namespace zenovar::cases {

using Rng = std::mt19937_64;

// The separator pairs the reader is checked with: the Russian and English settings first.
const std::vector<reference::Separators>& SeparatorPairs();

// A text for the reader, from one of several families (numbers with every shape of mantissa
// and exponent, 29-digit rounding, exponents at the clamps, halfway cases, the denormal and
// overflow edges, Inf/Nan spellings, blanks and tabs, random bytes). The decimal separator
// written is `sep.decimal` most of the time.
std::string ReadText(Rng& rng, reference::Separators sep);

// An extended value for the writer: random over the whole exponent range, denormals, special
// encodings, 16th digit 4 followed by nines, 21-digit ties, values around powers of ten.
reference::Bits WriteValue(Rng& rng);

// The value `steps` extended values further from zero (or nearer, for steps < 0), sign kept;
// infinities and NaNs stay as they are.
reference::Bits Step(reference::Bits x, int steps);

// Values whose text differs with the two readings of the 16th-digit-4 rule.
std::vector<reference::Bits> FourRuleAmbiguousValues(Rng& rng, int count);

// A value text as the entry filter lets it be typed: up to 12 digits, maybe one decimal comma.
std::string TypedText(Rng& rng);

// One solver input: list positions and two texts.
struct SolveInput {
    int p1, p2;
    std::string text1, text2;
};

// Typed values for a random pair (either order, positions -1..4 and a few others), with a
// share of inputs at the fault boundaries of the formulas (zero speeds, times and angles,
// sines of 1 and just over, angles around 90 and 180).
SolveInput SolverCase(Rng& rng);

// Anything at all: pasted texts (signs, points, blanks, Inf, Nan, huge and tiny exponents).
SolveInput PastedSolverCase(Rng& rng);

// Decimal digits of the positive rational q: `digits` significant digits, truncated, as
// "d.ddd...e<exp>".
std::string DecimalText(const mpq_class& q, int digits);

}  // namespace zenovar::cases
