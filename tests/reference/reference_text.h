// SPDX-License-Identifier: MIT
#pragma once
// A second, deliberately slow reader and writer of decimal number texts, used only to check the
// program's own. It works on exact rationals (GMP) and assembles the 80-bit extended value from
// its sign, exponent and mantissa itself; it shares no code with src/numtext. Values are its own
// Bits on every processor: nothing here depends on the compiler's floating types.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace zenovar::reference {

// The stored parts of an extended value.
struct Bits {
    bool negative = false;
    std::uint16_t exponent = 0;  // 15 bits, bias 16383
    std::uint64_t mantissa = 0;  // explicit leading bit at bit 63
    friend bool operator==(const Bits&, const Bits&) = default;
};

inline bool SameBits(Bits a, Bits b) { return a == b; }  // the 80 bits are equal
std::string Describe(Bits value);  // sign, exponent and mantissa in hex, for messages

inline constexpr int kExponentBias = 16383;
inline constexpr std::uint16_t kMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

Bits Infinity(bool negative);
Bits TheNaN();  // sign set, exponent all ones, the two top mantissa bits set

// The nearest extended value to the positive rational q (ties to even), sign clear:
// a denormal in the denormal range, zero below half the smallest denormal, infinity above the
// largest finite value after rounding.
Bits RoundToExtended(const mpq_class& q);

// The exact value of a finite extended value.
mpq_class ExactValue(Bits bits);

// The nearest extended value to q, of either sign (ties to even; a zero is +0).
Bits Nearest(const mpq_class& q);

// Exactly the value of a double (every double is an extended value); NaNs are not taken.
Bits FromDouble(double value);

struct Separators {
    char decimal = '.';
    char thousand = ',';
};

// The reader: the value, or nullopt when the text is not a number.
std::optional<Bits> ReadNumber(std::string_view text, Separators separators);

// The message of the conversion failure.
std::string InvalidFloatMessage(std::string_view text);

// Which digits the "16th digit 4" rule looks at when zeros end the digit string:
//   UnitsDropped (the program's reading): the exact expansion ends at its last non-zero digit,
//     so an integer's zero units are not digits of it; zeros left by the 21-digit rounding are
//     digits until the final dropping of trailing zeros;
//   AsTheyStand: an integer's expansion runs down to its units, zeros included;
//   TrailingZerosDropped: the rule looks at the string without any trailing zeros.
enum class FourRuleDigits { UnitsDropped, AsTheyStand, TrailingZerosDropped };

// The writer: 15 significant digits, `decimal` as separator.
std::string WriteNumber(Bits value, char decimal,
                        FourRuleDigits mode = FourRuleDigits::UnitsDropped);

}  // namespace zenovar::reference
