// SPDX-License-Identifier: MIT
#include "extended_operands.h"

#include <algorithm>

namespace zenovar::soft_test {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kTop = kTopMantissaBit;
constexpr std::uint64_t kQuiet = kTop >> 1;
constexpr std::uint16_t kLargestExponent = kExponentAllOnes - 1;

// The inverse of an odd x modulo 2^64 (Newton's iteration doubles the correct low bits).
std::uint64_t InverseOdd(std::uint64_t x) {
    std::uint64_t inverse = x;  // right in the low 3 bits
    for (int i = 0; i < 5; ++i) inverse *= 2 - x * inverse;
    return inverse;
}

// The inverse of an odd x modulo 2^128.
Wide InverseOdd(Wide x) {
    Wide inverse = x;
    for (int i = 0; i < 6; ++i) inverse *= 2 - x * inverse;
    return inverse;
}

}  // namespace

std::uint16_t ExtendedOperands::Clamp(std::int64_t exponent) const {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(exponent, 1, kLargestExponent));
}

std::uint64_t ExtendedOperands::Mantissa() {
    switch (Below(6)) {
        case 0:
        case 1:
            return Bits() | kTop;
        case 2: {  // a few bits past the top one
            std::uint64_t m = kTop;
            for (std::uint32_t k = Below(4); k > 0; --k) m |= std::uint64_t{1} << Below(63);
            return m;
        }
        case 3: {  // an odd number of `width` bits at the top: products and sums of these tie
            const std::uint32_t width = 1 + Below(64);
            const std::uint64_t x =
                (Bits() >> (64 - width)) | 1 | (std::uint64_t{1} << (width - 1));
            return x << (64 - width);
        }
        case 4:
            return kTop | Below(256);
        default:
            return ~std::uint64_t{0} - Below(256);
    }
}

std::uint16_t ExtendedOperands::Exponent() {
    switch (Below(4)) {
        case 0:
            return static_cast<std::uint16_t>(1 + Below(kLargestExponent));
        case 1:
            return static_cast<std::uint16_t>(kExponentBias - 70 + Below(141));
        case 2:
            return static_cast<std::uint16_t>(1 + Below(140));
        default:
            return static_cast<std::uint16_t>(kLargestExponent - Below(140));
    }
}

ExtendedBits ExtendedOperands::Normal() { return {Coin(), Exponent(), Mantissa()}; }

ExtendedBits ExtendedOperands::Denormal() {
    const std::uint64_t m = Mantissa() >> (1 + Below(63));
    return {Coin(), 0, m != 0 ? m : 1};
}

ExtendedBits ExtendedOperands::NaN(bool quiet) {
    std::uint64_t payload = 0;
    switch (Below(4)) {
        case 0:
            payload = 0;
            break;
        case 1:
            payload = 1 + Below(3);
            break;
        case 2:
            payload = kQuiet - 1 - Below(2);
            break;
        default:
            payload = Bits() & (kQuiet - 1);
    }
    if (!quiet && payload == 0) payload = 1;
    return {Coin(), kExponentAllOnes, kTop | (quiet ? kQuiet : 0) | payload};
}

ExtendedBits ExtendedOperands::Any() {
    const std::uint32_t r = Below(100);
    if (r < 50) return Normal();
    if (r < 58) return Denormal();
    if (r < 61) return {Coin(), 0, Mantissa()};  // pseudo-denormal
    if (r < 66) return {Coin(), 0, 0};
    if (r < 70) return InfinityBits(Coin());
    if (r < 75) return NaN(true);
    if (r < 80) return NaN(false);
    if (r < 85) return {Coin(), Exponent(), (Coin() ? Bits() : Mantissa()) & ~kTop};  // unnormal
    if (r < 88) return {Coin(), kExponentAllOnes, Coin() ? 0 : Bits() & ~kTop};  // pseudo-inf/NaN
    return {Coin(), static_cast<std::uint16_t>(Bits() & kExponentAllOnes), Bits()};
}

// b near a: its exponent a few steps or about one mantissa width away, its mantissa a's, a's
// give or take a little, or new; NaNs stay NaNs, so payloads meet their neighbours.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::Related(ExtendedBits a) {
    std::int64_t distance = 0;
    switch (Below(4)) {
        case 0:
            distance = Below(4);
            break;
        case 1:
            distance = 60 + Below(8);
            break;
        case 2:
            distance = Below(140);
            break;
        default:
            distance = 126 + Below(4);
    }
    if (Coin()) distance = -distance;
    std::uint64_t m = a.mantissa;
    switch (Below(3)) {
        case 0:
            break;
        case 1:
            m += Below(9) - 4;
            break;
        default:
            m = Mantissa();
    }
    ExtendedBits b{Coin(), 0, m | (a.exponent == 0 ? 0 : kTop)};
    if (a.exponent == kExponentAllOnes) {
        b.exponent = kExponentAllOnes;
    } else if (a.exponent == 0 || Below(8) == 0) {
        b.exponent = 0;
        b.mantissa = m >> Below(64);
    } else {
        b.exponent = Clamp(a.exponent + distance);
    }
    return Coin() ? std::pair{a, b} : std::pair{b, a};
}

// Two values that nearly cancel (or nearly add to twice either), down to the last bits.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::NearlyOpposite() {
    const ExtendedBits a = Below(4) == 0 ? Denormal() : Normal();
    ExtendedBits b = a;
    b.negative = Coin();
    b.mantissa += Below(9) - 4;
    if (a.exponent != 0) {
        b.mantissa |= kTop;
        if (Below(4) == 0) b.exponent = Clamp(a.exponent + (Coin() ? 1 : -1));
    } else {
        b.mantissa &= ~kTop;
    }
    return {a, b};
}

// Results among the denormals or at the edge of overflow.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::Extreme(Operation operation) {
    // Mantissas that round hard where the denormals' last place cuts through them: all ones
    // (a tie that carries into the smallest normal), two bits (a tie with a sticky bit far
    // below), a power of two (the other mantissa shifted exactly), or any.
    const auto twoBits = [this] { return kTop | (std::uint64_t{1} << Below(63)); };
    ExtendedBits a{Coin(), 1, 0};
    switch (Below(4)) {
        case 0:
            a.mantissa = ~std::uint64_t{0} - Below(3);
            break;
        case 1:
            a.mantissa = twoBits();
            break;
        default:
            a.mantissa = Mantissa();
    }
    ExtendedBits b{Coin(), 1, 0};
    switch (Below(3)) {
        case 0:
            b.mantissa = kTop;
            break;
        case 1:
            b.mantissa = twoBits();
            break;
        default:
            b.mantissa = Mantissa();
    }
    const bool low = Coin();
    // The result's exponent field, give or take one: among the denormals, often right at the
    // smallest normal, or at the largest finite values.
    std::int64_t target = kLargestExponent - 2 + static_cast<std::int64_t>(Below(5));
    if (low) target = Coin() ? -70 + static_cast<std::int64_t>(Below(74)) : -2 + Below(5);
    switch (operation) {
        case Operation::Multiply:
            a.exponent =
                Clamp(low ? 1 + Below(kExponentBias) : kExponentBias + Below(kExponentBias));
            b.exponent = Clamp(target + kExponentBias - 1 - a.exponent);
            break;
        case Operation::Divide:
            a.exponent =
                Clamp(low ? 1 + Below(kExponentBias) : kExponentBias + Below(kExponentBias));
            b.exponent = Clamp(a.exponent + kExponentBias - target);
            break;
        default:
            a.exponent = Clamp(low ? 1 + Below(70) : kLargestExponent - Below(3));
            b.exponent = Clamp(low ? 1 + Below(70) : kLargestExponent - Below(3));
            if (!low) b.negative = a.negative;
    }
    if (low && Below(4) == 0) {
        b.exponent = 0;  // a denormal or pseudo-denormal operand
        b.mantissa >>= Below(64);
    }
    return Coin() ? std::pair{a, b} : std::pair{b, a};
}

// a ± b with b about half a unit of a: a tie, a tie and a sticky bit far below, or a hair
// under the tie; at times with results among the denormals.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::SumNearTie() {
    ExtendedBits a{Coin(), static_cast<std::uint16_t>(kExponentBias - 70 + Below(141)), Mantissa()};
    if (Below(4) == 0) a.exponent = static_cast<std::uint16_t>(1 + Below(70));
    std::uint64_t m = 0;
    switch (Below(5)) {
        case 0:
            m = kTop;
            break;
        case 1:
            m = kTop | 1;
            break;
        case 2:
            m = ~std::uint64_t{0};
            break;
        case 3:
            m = kTop | (std::uint64_t{1} << Below(63));
            break;
        default:
            m = Mantissa();
    }
    ExtendedBits b{Coin(), 0, m};
    const std::int64_t exponent = a.exponent - 62 - static_cast<std::int64_t>(Below(6));
    if (exponent >= 1) {
        b.exponent = static_cast<std::uint16_t>(exponent);
    } else {
        b.mantissa = exponent > -63 ? m >> (1 - exponent) : 1;  // a denormal
    }
    return Coin() ? std::pair{a, b} : std::pair{b, a};
}

// a × b with the bits below the 64 kept exactly half a unit, or a unit or two either side of
// that, or a unit or two from exact: a odd, b solving a·b = target mod 2^64.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::ProductNearTie() {
    const std::uint64_t a = Bits() | 1 | kTop;
    const std::uint64_t target = (Coin() ? kTop : kTop >> 1) + Below(7) - 3;
    const std::uint64_t b = (target * InverseOdd(a)) | kTop;
    const std::uint16_t ea = static_cast<std::uint16_t>(kExponentBias - 40 + Below(81));
    const std::uint16_t eb = static_cast<std::uint16_t>(kExponentBias - 40 + Below(81));
    return {{Coin(), ea, a}, {Coin(), eb, b}};
}

// a × b landing `shift` (1..4) places below the smallest normal, its bits below the denormals'
// last place exactly half a unit, half a unit and a little, or a hair under half: the product's
// low shift + 64 bits solved for, a odd and b from a's inverse modulo 2^(shift + 64).
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::DenormalProductNearTie() {
    for (int attempt = 0; attempt < 256; ++attempt) {
        const int shift = 1 + static_cast<int>(Below(4));
        const std::uint64_t a = Bits() | 1 | kTop;
        const Wide half = Wide{1} << (shift + 63);
        const Wide target = Coin() ? half + Below(3) : half - 1;
        const Wide mask = (Wide{1} << (shift + 64)) - 1;
        const Wide b = (target * InverseOdd(Wide{a})) & mask;
        if ((b >> 64) != 0 || (b >> 63) == 0) continue;
        if (((Wide{a} * b) >> 127) == 0) continue;  // the product must fill all 128 bits
        // The product's exponent field, a.exponent + b.exponent - bias + 1, is 1 - shift.
        const auto ea =
            static_cast<std::uint16_t>(kExponentBias / 2 + Below(kExponentBias / 2 - 8));
        const auto eb = static_cast<std::uint16_t>(kExponentBias - shift - ea);
        return {{Coin(), ea, a}, {Coin(), eb, static_cast<std::uint64_t>(b)}};
    }
    return Extreme(Operation::Multiply);
}

// a / b with the remainder next to half the divisor: a · 2^k = b · q + r for r = b/2 ± 2.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::QuotientNearTie() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::uint64_t b = Bits() | 1 | kTop;
        const int k = Coin() ? 64 : 63;
        const std::uint64_t r = (b >> 1) + Below(5) - 2;
        std::uint64_t q = (0 - r) * InverseOdd(b);
        if (k == 63) q = (q & ~kTop) | kTop;  // a >= b: the quotient has 64 bits at this shift
        const Wide n = Wide{b} * q + r;
        const Wide a = n >> k;
        if ((a >> 64) != 0 || (a >> 63) == 0) continue;
        std::uint16_t ea = static_cast<std::uint16_t>(kExponentBias - 40 + Below(81));
        std::uint16_t eb = static_cast<std::uint16_t>(kExponentBias - 40 + Below(81));
        if (Below(4) == 0) {  // near the denormals
            ea = static_cast<std::uint16_t>(1 + Below(60));
            eb = static_cast<std::uint16_t>(kExponentBias + Below(80));
        }
        return {{Coin(), ea, static_cast<std::uint64_t>(a)}, {Coin(), eb, b}};
    }
    return Related(Normal());
}

// Equal values in other encodings, and their nearest neighbours.
std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::SameValue() {
    switch (Below(5)) {
        case 0: {
            const std::uint64_t m = Mantissa();
            return {{Coin(), 0, m}, {Coin(), 1, m + Below(3) - 1}};  // pseudo-denormal, normal
        }
        case 1: {
            const ExtendedBits a = Any();
            return {a, a};
        }
        case 2:
            return {{Coin(), 0, 0}, {Coin(), 0, 0}};
        case 3: {
            ExtendedBits a = Denormal();
            ExtendedBits b = a;
            b.mantissa = (b.mantissa + Below(3) - 1) & ~kTop;
            return {a, b};
        }
        default:
            return NearlyOpposite();
    }
}

std::pair<ExtendedBits, ExtendedBits> ExtendedOperands::Pair(Operation operation) {
    const std::uint32_t r = Below(100);
    if (r < 30) return {Any(), Any()};
    if (r < 50) return Related(Coin() ? Normal() : Any());
    if (r < 62) return NearlyOpposite();
    if (r < 80) return Extreme(operation);
    if (r < 95) {
        switch (operation) {
            case Operation::Multiply:
                return Coin() ? ProductNearTie() : DenormalProductNearTie();
            case Operation::Divide:
                return QuotientNearTie();
            case Operation::Compare:
                return SameValue();
            default:
                return SumNearTie();
        }
    }
    return {Normal(), Normal()};
}

ExtendedBits ExtendedOperands::Radicand() {
    const std::uint32_t r = Below(100);
    if (r < 20) {
        ExtendedBits x = Normal();
        x.negative = Below(8) == 0;
        return x;
    }
    if (r < 35) return Any();
    if (r < 45) {
        ExtendedBits x = Coin() ? Denormal() : ExtendedBits{false, 0, Mantissa()};
        x.negative = Below(8) == 0;
        return x;
    }
    // The exponent's parity decides whether the mantissa is scaled by 2^63 or 2^64 under the
    // root; the cases below are built for one parity and meet the other now and then.
    const bool oddPower = Coin();
    auto exponent =
        static_cast<std::uint16_t>(kExponentBias - 40 + 2 * Below(40) + (oddPower ? 1 : 0));
    if (Below(4) == 0) exponent = Exponent();
    std::uint64_t m = 0;
    bool wantOdd = oddPower;
    if (r < 60) {  // 1 + tiny and 2 - tiny: roots a hair from a midpoint or from exact
        m = Coin() ? kTop + Below(1024) : ~std::uint64_t{0} - Below(1024);
    } else if (r < 80) {
        // t^2 + d, scaled by 2^64 under the root (odd power): the root is t·2^32 + d·2^31/t,
        // half a unit and a little more for d = 1 and t near 2^32.
        const std::uint64_t least = 0xB504F334;  // 2^31.5, rounded up
        const std::uint64_t t = least + Bits() % ((std::uint64_t{1} << 32) - least);
        m = t * t + Below(7) - 3;
        wantOdd = true;
    } else {
        // 2t^2 + d, scaled by 2^63 (even power): the root is t·2^32 + d·2^30/t.
        const std::uint64_t most = 0xB504F333;  // 2^31.5, rounded down
        const std::uint64_t t =
            (std::uint64_t{1} << 31) + Bits() % (most - (std::uint64_t{1} << 31));
        m = 2 * t * t + Below(7) - 3;
        wantOdd = false;
    }
    if ((((exponent - kExponentBias) & 1) != 0) != wantOdd && Below(8) != 0) {
        exponent =
            static_cast<std::uint16_t>(exponent < kLargestExponent ? exponent + 1 : exponent - 1);
    }
    return {false, exponent, m | kTop};
}

}  // namespace zenovar::soft_test
