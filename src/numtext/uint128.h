// SPDX-License-Identifier: MIT
#pragma once
// Unsigned 128-bit integers for the exact short cuts of the number reader and writer: the type,
// the powers of ten and five that fit it, its bit length, its decimal digits, and the way into
// GMP for the cases that do not fit.
//
//   BitLength(0) == 0, BitLength(1) == 1, BitLength(Uint128{1} << 100) == 101
//   kPowersOfTen[38] == 10^38 (the largest that fits), kPowersOfFive[55] == 5^55
//   WriteUint128(Uint128{1} << 64, out) writes "18446744073709551616" and returns 20

#include <gmpxx.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zenovar {

__extension__ typedef unsigned __int128 Uint128;  // GCC's 128-bit integer

// Powers of ten and five that fit 128 bits: 10^0 … 10^38 and 5^0 … 5^55.
inline constexpr int kMaxPowerOfTen = 38;
inline constexpr int kMaxPowerOfFive = 55;

inline constexpr std::array<Uint128, kMaxPowerOfTen + 1> kPowersOfTen = [] {
    std::array<Uint128, kMaxPowerOfTen + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

inline constexpr std::array<Uint128, kMaxPowerOfFive + 1> kPowersOfFive = [] {
    std::array<Uint128, kMaxPowerOfFive + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();

// The number of bits of n without its leading zeros; 0 for 0.
inline int BitLength(Uint128 n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// The most decimal digits a 128-bit integer has (2^128 - 1 has 39).
inline constexpr std::size_t kUint128Digits = 39;

// Writes the decimal digits of n just before `end` and returns where they start; "0" for 0.
char* WriteUint64Backwards(std::uint64_t n, char* end);

// The decimal digits of n into `out` (room for kUint128Digits); returns their number. "0" for 0.
std::size_t WriteUint128(Uint128 n, char* out);

mpz_class ToMpz(Uint128 value);

}  // namespace zenovar
