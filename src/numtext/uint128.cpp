// SPDX-License-Identifier: MIT
#include "numtext/uint128.h"

#include <cstring>

namespace zenovar {

namespace {

// The texts of 00 to 99 back to back: the two characters of k sit at index 2k and 2k + 1, so each
// division by 100 yields two output digits.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

// Writes right to left, ending just before `end`, and writes no terminator. The caller must leave
// room before `end` (a 64-bit value has at most 20 digits). Example: 1234 writes "34", then n = 12
// writes "12", and end - 4 is returned.
char* WriteUint64Backwards(std::uint64_t n, char* end) {
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    // After the loop n is below 100, so it has one or two digits left. For 0 the else branch
    // writes the single "0".
    if (n >= 10) {
        const auto pair = static_cast<std::size_t>(n) * 2;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    } else {
        *--end = static_cast<char>('0' + n);
    }
    return end;
}

std::size_t WriteUint128(Uint128 n, char* out) {
    constexpr std::uint64_t kTenToNineteen = 10000000000000000000ull;
    // One more byte than the 39 digits needed; the digits are built right-aligned in it and then
    // copied out.
    char buffer[kUint128Digits + 1];
    char* const end = buffer + sizeof buffer;
    char* begin = end;
    // 10^19 still fits 64 bits. Each chunk below the top one is padded to exactly 19 digits so
    // inner zeros are kept. Example: 2^64 gives low 8446744073709551616 and n = 1, so 20 digits.
    while (n > UINT64_MAX) {  // 19 digits at a time from the right, zeros included
        const auto low = static_cast<std::uint64_t>(n % kTenToNineteen);
        n /= kTenToNineteen;
        char* const chunkEnd = begin;
        begin -= 19;
        std::memset(begin, '0', 19);
        if (low != 0) WriteUint64Backwards(low, chunkEnd);
    }
    // The top part has no padding, so the text never starts with a zero.
    begin = WriteUint64Backwards(static_cast<std::uint64_t>(n), begin);
    const auto count = static_cast<std::size_t>(end - begin);
    std::memcpy(out, begin, count);
    return count;
}

mpz_class ToMpz(Uint128 value) {
    const std::uint64_t words[2] = {static_cast<std::uint64_t>(value),
                                    static_cast<std::uint64_t>(value >> 64)};
    mpz_class result;
    // Two words, least significant first (order -1), native byte order, no nail bits.
    mpz_import(result.get_mpz_t(), 2, -1, sizeof words[0], 0, 0, words);
    return result;
}

}  // namespace zenovar
