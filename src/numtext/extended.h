// SPDX-License-Identifier: MIT
#pragma once
// The extended real: the 80-bit format of the x87 unit, 64-bit mantissa with an explicit leading
// bit, held as the program's own type on every processor, whatever `long double` is there.
//
// Stored as a sign bit, a 15-bit biased exponent e and a 64-bit mantissa m. A value with
// 0 < e < 0x7FFF and the top mantissa bit set is m × 2^(e - 16383 - 63); e = 0 holds zeros and
// denormals, m × 2^-16445. e = 0x7FFF with only the top mantissa bit set is an infinity, any
// other mantissa there a NaN. Examples (sign, exponent, mantissa):
//
// clang-format off
//   1.0                     false, 0x3FFF, 0x8000000000000000
//   -2.5                    true,  0x4000, 0xA000000000000000
//   -0.0                    true,  0,      0
//   the smallest denormal   false, 0,      1                    2^-16445, 3.64519953188247E-4951
//   the largest finite      false, 0x7FFE, 0xFFFFFFFFFFFFFFFF   1.18973149535723E4932
//   +infinity               false, 0x7FFF, 0x8000000000000000
//   DefaultNaN()            true,  0x7FFF, 0xC000000000000000
// clang-format on
//
// An Extended is a value only: it has no arithmetic and no comparisons of its own. Arithmetic,
// with the program's faults, is Real's (solver/real.h); text is numtext/float_text.h's. Values
// are made exactly:
//
// clang-format off
//   Extended()                        +0
//   Extended(-7)                      -7 (every int is exact)
//   Extended::FromDouble(0.1)         0.1000000000000000055511151231257827 (the double's value)
//   Extended::FromBits({false, 0x4002, 0x9CCCCCCCCCCCCCCD})   the extended value nearest to 9.8
// clang-format on
//
// Encodings no arithmetic makes (an exponent in range with the top mantissa bit clear, or all
// ones with only it clear) are kept as they are; IsNaN counts them as NaNs, as the x87 unit
// treats them as invalid operands. An exponent of 0 with the top bit set (a pseudo-denormal) is
// its mantissa × 2^-16445 like any denormal.

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace zenovar {

// std::bit_cast, or the compiler's own where the C++ library has none yet (emscripten's).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// The biased exponent of 1.0.
inline constexpr int kExponentBias = 16383;
// The exponent field of infinities and NaNs; also the mask of the 15 exponent bits in the top
// 16 bits of the stored value.
inline constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
// The sign bit in the top 16 bits of the stored value.
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr int kMantissaBits = 64;
// The explicit leading bit, set in every normal number and in infinities.
inline constexpr std::uint64_t kTopMantissaBit = std::uint64_t{1} << (kMantissaBits - 1);
// A denormal (exponent field 0) is its mantissa × 2^kDenormalPower; a value of exponent field
// e >= 1 is its mantissa × 2^(kDenormalPower + e - 1).
inline constexpr int kDenormalPower = 1 - kExponentBias - (kMantissaBits - 1);  // -16445

// The parts of an extended value, as stored. Equal when all three parts are: 0 and -0 differ,
// and a NaN equals itself.
struct ExtendedBits {
    bool negative = false;
    std::uint16_t exponent = 0;  // 15 bits, bias kExponentBias
    std::uint64_t mantissa = 0;  // explicit leading bit at bit 63
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

class Extended {
public:
    // +0.
    constexpr Extended() = default;

    // Exactly `value`: every int fits the 64-bit mantissa.
    constexpr Extended(int value) {  // NOLINT: implicit, so 0, 2 and 180 read naturally
        if (value == 0) return;
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative
                ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                : static_cast<std::uint64_t>(value);
        const int shift = std::countl_zero(magnitude);
        mantissa_ = magnitude << shift;
        signExponent_ = static_cast<std::uint16_t>((negative ? kSignBit : 0) |
                                                   (kExponentBias + kMantissaBits - 1 - shift));
    }

    // No silent conversion from another arithmetic type: a double is taken with FromDouble, and
    // an integer of another type is converted to int first.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int>) Extended(T)
    = delete;

    // The value with these stored parts (the exponent's 16th bit is ignored).
    static constexpr Extended FromBits(ExtendedBits bits) {
        Extended value;
        value.mantissa_ = bits.mantissa;
        value.signExponent_ = static_cast<std::uint16_t>((bits.negative ? kSignBit : 0) |
                                                         (bits.exponent & kExponentAllOnes));
        return value;
    }

    // Exactly the double's value: every double is an extended value. Infinities keep their sign;
    // a NaN keeps its sign and payload, made quiet (as the x87 unit loads it).
    static constexpr Extended FromDouble(double value) {
        const auto raw = BitCast<std::uint64_t>(value);
        const bool negative = (raw >> 63) != 0;
        const auto field = static_cast<int>((raw >> 52) & 0x7FF);
        const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52) - 1);
        ExtendedBits bits{negative, 0, 0};
        if (field == 0x7FF) {
            bits.exponent = kExponentAllOnes;
            bits.mantissa = kTopMantissaBit | (fraction << 11);
            if (fraction != 0) bits.mantissa |= kTopMantissaBit >> 1;
        } else if (field != 0) {
            bits.exponent = static_cast<std::uint16_t>(field - 1023 + kExponentBias);
            bits.mantissa = kTopMantissaBit | (fraction << 11);
        } else if (fraction != 0) {  // a double denormal: fraction × 2^-1074, normal here
            const int shift = std::countl_zero(fraction);
            bits.mantissa = fraction << shift;
            bits.exponent =
                static_cast<std::uint16_t>(-1074 - shift + kMantissaBits - 1 + kExponentBias);
        }
        return FromBits(bits);
    }

    constexpr ExtendedBits Bits() const {
        return {(signExponent_ & kSignBit) != 0,
                static_cast<std::uint16_t>(signExponent_ & kExponentAllOnes), mantissa_};
    }

private:
    // The layout of the x87 unit's ten bytes in memory on a little-endian machine.
    std::uint64_t mantissa_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr ExtendedBits Decompose(Extended value) { return value.Bits(); }
constexpr Extended Compose(ExtendedBits bits) { return Extended::FromBits(bits); }

// True when `a` and `b` are stored with the same 80 bits (unlike equality of values:
// SameBits(0, -0) is false, SameBits(DefaultNaN(), DefaultNaN()) true).
constexpr bool SameBits(Extended a, Extended b) { return Decompose(a) == Decompose(b); }

// The classes of a value, read from its bits.
constexpr bool IsInfinite(Extended x) {
    const ExtendedBits bits = Decompose(x);
    return bits.exponent == kExponentAllOnes && bits.mantissa == kTopMantissaBit;
}
// A NaN, or an encoding no arithmetic makes (see above).
constexpr bool IsNaN(Extended x) {
    const ExtendedBits bits = Decompose(x);
    if (bits.exponent == kExponentAllOnes) return bits.mantissa != kTopMantissaBit;
    return bits.exponent != 0 && (bits.mantissa & kTopMantissaBit) == 0;
}
constexpr bool IsFinite(Extended x) { return !IsNaN(x) && !IsInfinite(x); }
// +0 or -0.
constexpr bool IsZero(Extended x) {
    const ExtendedBits bits = Decompose(x);
    return bits.exponent == 0 && bits.mantissa == 0;
}
constexpr bool SignBit(Extended x) { return Decompose(x).negative; }

// The infinity with the given sign.
constexpr ExtendedBits InfinityBits(bool negative) {
    return {negative, kExponentAllOnes, kTopMantissaBit};
}

// The one NaN the reader produces, and the one an invalid operation gives: sign set, exponent all
// ones, the two top mantissa bits set.
constexpr Extended DefaultNaN() {
    return Compose({true, kExponentAllOnes, kTopMantissaBit | (kTopMantissaBit >> 1)});
}

// The double nearest to `x`, ties to even, as the x87 unit stores it with every exception masked:
// denormal doubles where the value is that small, ±0 below half the smallest one, ±infinity
// beyond the largest double. A NaN keeps its sign and the top 52 bits of its fraction (made
// quiet); the encodings no arithmetic makes give the negative quiet NaN. For drawing: the
// program computes and writes its values in the extended format.
//   ToDouble(Extended::FromBits({false, 0x3FFF, 0x8000000000000400})) == 1.0          (a tie)
//   ToDouble(Extended::FromBits({false, 0x3FFF, 0x8000000000000C00})) == 1 + 0x1p-51  (to even)
double ToDouble(Extended x);

}  // namespace zenovar

// The limits of the extended format, as std::numeric_limits gives them for the x87 unit's
// long double: the same values on every processor.
namespace std {

template <>
struct numeric_limits<zenovar::Extended> {
private:
    using E = zenovar::Extended;
    static constexpr E Make(bool negative, std::uint16_t exponent, std::uint64_t mantissa) {
        return E::FromBits({negative, exponent, mantissa});
    }

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr float_denorm_style has_denorm = denorm_present;
    static constexpr bool has_denorm_loss = false;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = true;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr std::float_round_style round_style = std::round_to_nearest;

    static constexpr E min() noexcept { return Make(false, 1, zenovar::kTopMantissaBit); }
    static constexpr E max() noexcept { return Make(false, 0x7FFE, ~std::uint64_t{0}); }
    static constexpr E lowest() noexcept { return Make(true, 0x7FFE, ~std::uint64_t{0}); }
    static constexpr E epsilon() noexcept {  // 2^-63
        return Make(false, zenovar::kExponentBias - 63, zenovar::kTopMantissaBit);
    }
    static constexpr E round_error() noexcept {  // 0.5
        return Make(false, zenovar::kExponentBias - 1, zenovar::kTopMantissaBit);
    }
    static constexpr E infinity() noexcept {
        return Make(false, zenovar::kExponentAllOnes, zenovar::kTopMantissaBit);
    }
    static constexpr E quiet_NaN() noexcept {
        return Make(false, zenovar::kExponentAllOnes, 0xC000000000000000ull);
    }
    static constexpr E signaling_NaN() noexcept {
        return Make(false, zenovar::kExponentAllOnes, 0xA000000000000000ull);
    }
    static constexpr E denorm_min() noexcept { return Make(false, 0, 1); }
};

}  // namespace std
