// SPDX-License-Identifier: MIT
#pragma once
// Building and printing extended values by their stored bits in tests.

#include <cstdint>
#include <ostream>

#include "numtext/extended.h"

namespace zenovar {

// Google Test finds this printer by argument lookup and uses it in failure messages. The closing
// std::dec puts the stream back to decimal so that later output is not printed in hex.
inline void PrintTo(const ExtendedBits& bits, std::ostream* os) {
    *os << (bits.negative ? "-" : "+") << " exponent 0x" << std::hex << bits.exponent
        << " mantissa 0x" << bits.mantissa << std::dec;
}

namespace testing_bits {

inline ExtendedBits Bits(Extended value) { return Decompose(value); }
inline ExtendedBits Bits(bool negative, std::uint16_t exponent, std::uint64_t mantissa) {
    return {negative, exponent, mantissa};
}
// The explicit top mantissa bit is part of the pattern. With the same exponent and a zero mantissa
// the encoding is the pseudo-infinity, which the class test expects IsNaN to report.
inline ExtendedBits Infinity(bool negative = false) {
    return {negative, kExponentAllOnes, kTopMantissaBit};
}
inline ExtendedBits Zero(bool negative = false) { return {negative, 0, 0}; }
// This is the pattern DefaultNaN decomposes to, as its own test checks.
inline ExtendedBits NaNBits() { return {true, kExponentAllOnes, 0xC000000000000000ull}; }
// Exponent one below all ones, with all 64 mantissa bits set.
inline ExtendedBits Largest() { return {false, kExponentAllOnes - 1, ~std::uint64_t{0}}; }
inline ExtendedBits SmallestDenormal() { return {false, 0, 1}; }

}  // namespace testing_bits

}  // namespace zenovar
