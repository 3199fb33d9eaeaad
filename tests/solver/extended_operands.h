// SPDX-License-Identifier: MIT
#pragma once
// Operands for testing extended arithmetic bit for bit: every kind of 80-bit pattern, and pairs
// made to land where rounding is hard (ties and their neighbours, sticky bits, cancellation,
// results among the denormals, at the edge of overflow), for each operation.
//
// The kinds of single operands, drawn with fixed weights: normal numbers (mantissas random,
// sparse, next to 2^63 or 2^64; exponents anywhere, near 1.0, near either end of the range),
// denormals, pseudo-denormals, zeros and infinities of both signs, quiet and signalling NaNs
// (payloads from a small set, so two NaNs often share one), unnormals, pseudo-infinities,
// pseudo-NaNs, and 80 random bits.

#include <cstdint>
#include <random>
#include <utility>

#include "numtext/extended.h"

namespace zenovar::soft_test {

enum class Operation { Add, Subtract, Multiply, Divide, SquareRoot, Compare };

class ExtendedOperands {
public:
    explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

    // One operand of any kind.
    ExtendedBits Any();
    // Two operands for `operation` (not SquareRoot): independent, related, or built to round
    // at a boundary.
    std::pair<ExtendedBits, ExtendedBits> Pair(Operation operation);
    // One operand for the square root, often one whose root is next to a rounding boundary.
    ExtendedBits Radicand();

private:
    std::uint64_t Bits() { return random_(); }
    // A uniform integer in [0, n).
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Bits() % n); }
    bool Coin() { return (Bits() & 1) != 0; }

    std::uint64_t Mantissa();  // top bit set
    std::uint16_t Exponent();  // 1..0x7FFE
    ExtendedBits Normal();
    ExtendedBits Denormal();
    ExtendedBits NaN(bool quiet);
    std::uint16_t Clamp(std::int64_t exponent) const;

    std::pair<ExtendedBits, ExtendedBits> Related(ExtendedBits a);
    std::pair<ExtendedBits, ExtendedBits> NearlyOpposite();
    std::pair<ExtendedBits, ExtendedBits> Extreme(Operation operation);
    std::pair<ExtendedBits, ExtendedBits> SumNearTie();
    std::pair<ExtendedBits, ExtendedBits> ProductNearTie();
    std::pair<ExtendedBits, ExtendedBits> DenormalProductNearTie();
    std::pair<ExtendedBits, ExtendedBits> QuotientNearTie();
    std::pair<ExtendedBits, ExtendedBits> SameValue();

    std::mt19937_64 random_;
};

}  // namespace zenovar::soft_test
