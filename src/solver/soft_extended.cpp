// SPDX-License-Identifier: MIT
#include "solver/soft_extended.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace zenovar::soft {

namespace {

__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

constexpr std::uint64_t kQuietBit = kTopMantissaBit >> 1;
constexpr std::uint64_t kHalf = kTopMantissaBit;  // half a unit of the low 64 bits
constexpr ExtendedBits kDefaultNaN{true, kExponentAllOnes, kTopMantissaBit | kQuietBit};

constexpr ExtendedBits Infinity(bool negative) { return InfinityBits(negative); }
constexpr ExtendedBits Zero(bool negative) { return {negative, 0, 0}; }

enum class Kind : unsigned char { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Invalid };

// Zero, Finite (normal, denormal or pseudo-denormal), Infinity, the two NaNs, or Invalid: an
// unnormal, a pseudo-infinity or a pseudo-NaN, which the x87 unit does not take as operands.
constexpr Kind KindOf(ExtendedBits x) {
    if (x.exponent == 0) return x.mantissa == 0 ? Kind::Zero : Kind::Finite;
    if ((x.mantissa & kTopMantissaBit) == 0) return Kind::Invalid;
    if (x.exponent != kExponentAllOnes) return Kind::Finite;
    if (x.mantissa == kTopMantissaBit) return Kind::Infinity;
    return (x.mantissa & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
}

constexpr bool IsNaN(Kind k) { return k == Kind::QuietNaN || k == Kind::SignallingNaN; }

// A normal number: exponent 1..0x7FFE with the top mantissa bit set. The common case, taken
// without sorting the operands into kinds.
constexpr bool IsNormal(ExtendedBits x) {
    return static_cast<unsigned>(x.exponent) - 1u < kExponentAllOnes - 1u &&
           (x.mantissa & kTopMantissaBit) != 0;
}

// A finite non-zero value as significand × 2^(exponent - bias - 63), the significand's top bit
// set; the exponent of a denormal is below 1.
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

constexpr Unpacked Unpack(ExtendedBits x) {
    if (x.exponent != 0) return {x.negative, x.exponent, x.mantissa};
    // A denormal, or a pseudo-denormal, which has the scale of exponent 1.
    const int shift = std::countl_zero(x.mantissa);
    return {x.negative, 1 - shift, x.mantissa << shift};
}

constexpr int CountLeadingZeros(Wide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// x shifted right by `shift` (>= 1), with every bit shifted out folded into bit 0.
constexpr Wide ShiftRightSticky(Wide x, std::int32_t shift) {
    if (shift >= 128) return x != 0 ? 1 : 0;
    return (x >> shift) | ((x << (128 - shift)) != 0 ? 1 : 0);
}

// The value significand / 2^127 × 2^(exponent - bias), the significand's top bit (127) set and
// its bits below 64 the part to round away, rounded to the extended format.
constexpr ExtendedBits Round(bool negative, std::int32_t exponent, Wide significand) {
    if (exponent < 1) {
        // Below the smallest normal: onto the denormals' grid, rounded once there.
        significand = ShiftRightSticky(significand, 1 - exponent);
        exponent = 0;
    }
    auto mantissa = static_cast<std::uint64_t>(significand >> 64);
    const auto rest = static_cast<std::uint64_t>(significand);
    if (rest > kHalf || (rest == kHalf && (mantissa & 1) != 0)) {
        ++mantissa;
        if (mantissa == 0) {  // carried out of the top: the next binade
            mantissa = kTopMantissaBit;
            ++exponent;
        } else if (exponent == 0 && mantissa == kTopMantissaBit) {
            exponent = 1;  // a denormal rounded up to the smallest normal
        }
    }
    if (exponent >= kExponentAllOnes) return Infinity(negative);
    return {negative, static_cast<std::uint16_t>(exponent), mantissa};
}

// A finite value as the unit writes it: a pseudo-denormal becomes the normal of exponent 1.
constexpr ExtendedBits Canonical(ExtendedBits x) {
    if (x.exponent == 0 && (x.mantissa & kTopMantissaBit) != 0) x.exponent = 1;
    return x;
}

constexpr ExtendedBits Quieted(ExtendedBits x) {
    x.mantissa |= kQuietBit;
    return x;
}

// At least one operand is a NaN and neither is invalid. Of two NaNs the larger mantissa wins,
// which puts a quiet NaN (bit 62 set) before a signalling one; of equal ones, the positive one.
constexpr ExtendedBits PropagateNaN(ExtendedBits a, Kind ka, ExtendedBits b, Kind kb) {
    if (!IsNaN(kb)) return Quieted(a);
    if (!IsNaN(ka)) return Quieted(b);
    if (a.mantissa != b.mantissa) return Quieted(a.mantissa > b.mantissa ? a : b);
    return Quieted(a.negative ? b : a);
}

// Both finite and non-zero, b with the sign it is added with.
constexpr ExtendedBits AddFinite(Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
    }
    // Both significands at bit 126, leaving bit 127 for the carry and 63 bits below the smaller
    // one for exact cancellation; what the shift drops folds into bit 0.
    const Wide larger = Wide{a.significand} << 63;
    Wide smaller = Wide{b.significand} << 63;
    if (a.exponent != b.exponent) smaller = ShiftRightSticky(smaller, a.exponent - b.exponent);
    Wide sum;
    if (a.negative == b.negative) {
        sum = larger + smaller;
    } else {
        sum = larger - smaller;
        if (sum == 0) return Zero(false);
    }
    const int shift = CountLeadingZeros(sum);
    return Round(a.negative, a.exponent + 1 - shift, sum << shift);
}

ExtendedBits AddOrSubtract(ExtendedBits a, ExtendedBits b, bool subtract) {
    if (IsNormal(a) && IsNormal(b)) {
        b.negative = b.negative != subtract;
        return AddFinite(Unpack(a), Unpack(b));
    }
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Invalid || kb == Kind::Invalid) return kDefaultNaN;
    if (IsNaN(ka) || IsNaN(kb)) return PropagateNaN(a, ka, b, kb);
    b.negative = b.negative != subtract;
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity && a.negative != b.negative) return kDefaultNaN;
        return a;
    }
    if (kb == Kind::Infinity) return b;
    if (ka == Kind::Zero) return kb == Kind::Zero ? Zero(a.negative && b.negative) : Canonical(b);
    if (kb == Kind::Zero) return Canonical(a);
    return AddFinite(Unpack(a), Unpack(b));
}

constexpr ExtendedBits MultiplyFinite(Unpacked a, Unpacked b) {
    Wide product = Wide{a.significand} * b.significand;  // 2^126 <= product < 2^128
    std::int32_t exponent = a.exponent + b.exponent - kExponentBias + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return Round(a.negative != b.negative, exponent, product);
}

constexpr ExtendedBits DivideFinite(Unpacked a, Unpacked b) {
    // A 64-bit quotient with its top bit set, then what the remainder says of the rest.
    std::int32_t exponent = a.exponent - b.exponent + kExponentBias;
    Wide dividend;
    if (a.significand >= b.significand) {
        dividend = Wide{a.significand} << 63;
    } else {
        dividend = Wide{a.significand} << 64;
        --exponent;
    }
    const auto quotient = static_cast<std::uint64_t>(dividend / b.significand);
    const std::uint64_t remainder = static_cast<std::uint64_t>(dividend) - quotient * b.significand;
    std::uint64_t rest = 0;
    if (remainder != 0) {
        const std::uint64_t gap = b.significand - remainder;  // remainder <=> divisor / 2
        rest = (remainder >= gap ? kHalf : 0) | (remainder != gap ? 1 : 0);
    }
    return Round(a.negative != b.negative, exponent, (Wide{quotient} << 64) | rest);
}

// The integer square root of x, 2^62 <= x < 2^64, rounded down (2^31 <= root < 2^32).
constexpr std::uint64_t SquareRootOf64(std::uint64_t x) {
    // sqrt(u) for u = x / 2^64 in [1/4, 1) is within 0.021 of 0.354 + 2u/3; three Newton steps
    // take that to a few units in the last place, never below the root.
    std::uint64_t root = 0x5AAAAAABu + ((x >> 32) * 2) / 3;
    for (int i = 0; i < 3; ++i) root = (root + x / root) >> 1;
    while (Wide{root} * root > x) --root;
    while (Wide{root + 1} * (root + 1) <= x) ++root;
    return root;
}

// The mantissa nearest to the square root of x, 2^126 <= x < 2^128.
constexpr std::uint64_t RoundedSquareRoot(Wide x) {
    // The root of the top half, then one step for the low half (Zimmermann's square root
    // step): root = s · 2^32 + q with q = (remainder · 2^32 + next 32 bits) / 2s, which is
    // never below the root and at most one above it.
    const auto high = static_cast<std::uint64_t>(x >> 64);
    const auto low = static_cast<std::uint64_t>(x);
    const std::uint64_t s = SquareRootOf64(high);
    const std::uint64_t remainder = high - s * s;  // <= 2s < 2^33
    const std::uint64_t q = ((remainder << 31) | (low >> 33)) / s;
    Wide root = (Wide{s} << 32) + q;
    constexpr Wide kLargest = ~std::uint64_t{0};
    if (root > kLargest) root = kLargest;  // the root of x < 2^128 fits 64 bits
    while (root * root > x) --root;
    const Wide rest = x - root * root;
    // The exact root lies between root and root + 1 and is never halfway: it rounds up when
    // (root + 1/2)^2 = root^2 + root + 1/4 is below x.
    return static_cast<std::uint64_t>(root) + (rest > root ? 1 : 0);
}

// Finite, positive and non-zero.
constexpr ExtendedBits SquareRootFinite(Unpacked a) {
    // a = significand / 2^63 × 2^power: with an even power the root is sqrt(significand · 2^63)
    // / 2^63 × 2^(power / 2), with an odd one sqrt(significand · 2^64) / 2^63 × 2^((power-1)/2).
    // The root of a positive extended value is always normal.
    const std::int32_t power = a.exponent - kExponentBias;
    const Wide radicand = Wide{a.significand} << (63 + (power & 1));
    const std::uint64_t mantissa = RoundedSquareRoot(radicand);
    return {false, static_cast<std::uint16_t>((power >> 1) + kExponentBias), mantissa};
}

}  // namespace

ExtendedBits Add(ExtendedBits a, ExtendedBits b) { return AddOrSubtract(a, b, false); }

ExtendedBits Subtract(ExtendedBits a, ExtendedBits b) { return AddOrSubtract(a, b, true); }

ExtendedBits Multiply(ExtendedBits a, ExtendedBits b) {
    if (IsNormal(a) && IsNormal(b)) return MultiplyFinite(Unpack(a), Unpack(b));
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Invalid || kb == Kind::Invalid) return kDefaultNaN;
    if (IsNaN(ka) || IsNaN(kb)) return PropagateNaN(a, ka, b, kb);
    const bool negative = a.negative != b.negative;
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero) return kDefaultNaN;
        return Infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Zero) return Zero(negative);
    return MultiplyFinite(Unpack(a), Unpack(b));
}

ExtendedBits Divide(ExtendedBits a, ExtendedBits b) {
    if (IsNormal(a) && IsNormal(b)) return DivideFinite(Unpack(a), Unpack(b));
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Invalid || kb == Kind::Invalid) return kDefaultNaN;
    if (IsNaN(ka) || IsNaN(kb)) return PropagateNaN(a, ka, b, kb);
    const bool negative = a.negative != b.negative;
    if (ka == Kind::Infinity) return kb == Kind::Infinity ? kDefaultNaN : Infinity(negative);
    if (kb == Kind::Infinity) return Zero(negative);
    if (kb == Kind::Zero) return ka == Kind::Zero ? kDefaultNaN : Infinity(negative);
    if (ka == Kind::Zero) return Zero(negative);
    return DivideFinite(Unpack(a), Unpack(b));
}

ExtendedBits SquareRoot(ExtendedBits a) {
    if (IsNormal(a) && !a.negative) return SquareRootFinite(Unpack(a));
    switch (KindOf(a)) {
        case Kind::Invalid:
            return kDefaultNaN;
        case Kind::QuietNaN:
            return a;
        case Kind::SignallingNaN:
            return Quieted(a);
        case Kind::Zero:
            return a;
        case Kind::Infinity:
            return a.negative ? kDefaultNaN : a;
        case Kind::Finite:
            break;
    }
    return a.negative ? kDefaultNaN : SquareRootFinite(Unpack(a));
}

std::partial_ordering Compare(ExtendedBits a, ExtendedBits b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Invalid || kb == Kind::Invalid || IsNaN(ka) || IsNaN(kb)) {
        return std::partial_ordering::unordered;
    }
    // The magnitude as one number, exponent above mantissa: exponent 0 has the scale of
    // exponent 1, so denormals, pseudo-denormals and the smallest normals line up; both zeros
    // are 0.
    const auto signedMagnitude = [](ExtendedBits x, Kind k) -> SignedWide {
        if (k == Kind::Zero) return 0;
        const Wide exponent = x.exponent == 0 ? 1 : x.exponent;
        const auto magnitude = static_cast<SignedWide>((exponent << 64) | x.mantissa);
        return x.negative ? -magnitude : magnitude;
    };
    return signedMagnitude(a, ka) <=> signedMagnitude(b, kb);
}

}  // namespace zenovar::soft
