#include "extended.h"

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
    bits.negative = (top & 0x8000u) != 0;
    bits.exponent = static_cast<std::uint16_t>(top & 0x7FFFu);
    return bits;
}

Extended Compose(ExtendedBits bits) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &bits.mantissa, kMantissaBytes);
    const auto top = static_cast<std::uint16_t>((bits.exponent & 0x7FFFu) | (bits.negative ? 0x8000u : 0u));
    std::memcpy(bytes + kMantissaBytes, &top, 2);
    Extended value;
    std::memcpy(&value, bytes, sizeof(Extended));
    return value;
}

Extended DefaultNaN() {
    return Compose({true, 0x7FFF, 0xC000000000000000ull});
}

}  // namespace zenovar
