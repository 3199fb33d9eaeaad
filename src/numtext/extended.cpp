// SPDX-License-Identifier: MIT
#include "numtext/extended.h"

namespace zenovar {

namespace {

constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kDoubleExponentAllOnes = 0x7FF;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << (kDoubleFractionBits - 1);
constexpr std::uint64_t kDoubleSign = std::uint64_t{1} << 63;
// The double's ulp below its smallest normal value: 2^-1074.
constexpr int kDoubleDenormalPower = 1 - kDoubleBias - kDoubleFractionBits;

}  // namespace

double ToDouble(Extended x) {
    const ExtendedBits bits = Decompose(x);
    const std::uint64_t sign = bits.negative ? kDoubleSign : 0;
    if (IsNaN(x)) {
        if (bits.exponent != kExponentAllOnes || (bits.mantissa & kTopMantissaBit) == 0) {
            // Not a NaN the arithmetic makes: the invalid operation's negative quiet NaN.
            return BitCast<double>(kDoubleSign | (kDoubleExponentAllOnes << 52) | kDoubleQuietBit);
        }
        const std::uint64_t fraction = (bits.mantissa >> 11) & ((kDoubleQuietBit << 1) - 1);
        return BitCast<double>(sign | (kDoubleExponentAllOnes << 52) | fraction | kDoubleQuietBit);
    }
    if (IsInfinite(x)) return BitCast<double>(sign | (kDoubleExponentAllOnes << 52));
    if (bits.mantissa == 0) return BitCast<double>(sign);

    // The value is m × 2^power with the top bit of m set.
    int power = (bits.exponent == 0 ? 1 : bits.exponent) + kDenormalPower - 1;
    std::uint64_t m = bits.mantissa;
    const int normalize = std::countl_zero(m);
    m <<= normalize;
    power -= normalize;
    const int top = power + kMantissaBits - 1;  // the exponent of the leading bit

    // Bits of m dropped to leave 53 (a normal double) or fewer (a denormal).
    const int dropped = top >= 1 - kDoubleBias ? kMantissaBits - 1 - kDoubleFractionBits
                                               : kDoubleDenormalPower - power;
    if (dropped > kMantissaBits) return BitCast<double>(sign);  // below half the least
    std::uint64_t kept = dropped == kMantissaBits ? 0 : m >> dropped;
    const std::uint64_t rest =
        dropped == kMantissaBits ? m : m & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;

    if (top < 1 - kDoubleBias) {
        // A denormal double, or the smallest normal one when the rounding carried into bit 52:
        // either way the fraction field is `kept` with an exponent field of 0 or 1.
        return BitCast<double>(sign | kept);
    }
    int field = top + kDoubleBias;
    if (kept >> (kDoubleFractionBits + 1) != 0) {  // rounded up to 2^53
        kept >>= 1;
        ++field;
    }
    if (field >= static_cast<int>(kDoubleExponentAllOnes)) {
        return BitCast<double>(sign | (kDoubleExponentAllOnes << 52));
    }
    return BitCast<double>(sign | (static_cast<std::uint64_t>(field) << 52) |
                           (kept & (kDoubleQuietBit * 2 - 1)));
}

}  // namespace zenovar
