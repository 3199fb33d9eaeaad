// SPDX-License-Identifier: MIT
#include "numtext/extended.h"

#include <cstring>

namespace zenovar {

namespace {

// The stored value occupies the first ten bytes of a long double (little-endian): eight bytes of
// mantissa, then two bytes of sign and exponent. The remaining bytes are padding.
constexpr std::size_t kMantissaBytes = 8;
constexpr std::size_t kStoredBytes = 10;

}  // namespace

ExtendedBits Decompose(Extended value) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &value, kStoredBytes);
    ExtendedBits bits;
    std::memcpy(&bits.mantissa, bytes, kMantissaBytes);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + kMantissaBytes, 2);
    bits.negative = (top & kSignBit) != 0;
    bits.exponent = static_cast<std::uint16_t>(top & kExponentAllOnes);
    return bits;
}

Extended Compose(ExtendedBits bits) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &bits.mantissa, kMantissaBytes);
    const unsigned sign = bits.negative ? kSignBit : 0u;
    const auto top = static_cast<std::uint16_t>((bits.exponent & kExponentAllOnes) | sign);
    std::memcpy(bytes + kMantissaBytes, &top, 2);
    Extended value;
    std::memcpy(&value, bytes, sizeof(Extended));
    return value;
}

bool SameBits(Extended a, Extended b) { return Decompose(a) == Decompose(b); }

Extended DefaultNaN() {
    return Compose({true, kExponentAllOnes, kTopMantissaBit | (kTopMantissaBit >> 1)});
}

}  // namespace zenovar
