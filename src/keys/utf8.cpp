// SPDX-License-Identifier: MIT
#include "keys/utf8.h"

namespace zenovar::keys {

// Reads the lead byte to choose the length and the allowed range of the second byte; any later
// byte must be 0x80..0xBF. On failure it returns minus the index of the first byte that is missing
// or out of range, which is the count of bytes before it. A lead of 0x80..0xC1 or 0xF5..0xFF gives
// -1, and "\xE2\x80x" gives -2.
int Utf8Sequence(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    int length = 0;
    // Narrowing the second byte's range rules out overlong forms: after 0xE0, a second byte below
    // 0xA0 would encode a code point below U+0800.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        // Input that ends inside a sequence counts as ill-formed, covering only the bytes that are
        // present.
        if (static_cast<std::size_t>(i) >= bytes.size()) return -i;
        const unsigned char b = byte(static_cast<std::size_t>(i));
        const bool fits = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!fits) return -i;
    }
    return length;
}

// On an ill-formed subsequence the result is U+FFFD with that subsequence's length, at least 1, so
// a loop over the text always advances. For "\xD0\xB0", (0x10 << 6) | 0x30 gives U+0430.
DecodedCharacter DecodeUtf8(std::string_view bytes) {
    const int length = Utf8Sequence(bytes);
    if (length < 0) return {kReplacementCharacter, static_cast<std::size_t>(-length)};
    const auto byte = [&](int i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
    };
    switch (length) {
        case 1:
            return {byte(0), 1};
        case 2:
            return {((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F), 2};
        case 3:
            return {((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F), 3};
        default:
            return {((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                        (byte(3) & 0x3F),
                    4};
    }
}

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // ASCII bytes are stepped over without calling Utf8Sequence.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8Sequence(bytes.substr(i));
        if (length < 0) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The byte count follows from the range of `c`. For example, U+00B0 becomes 0xC0 | 2 and 0x80 |
// 0x30, that is 0xC2 0xB0.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace zenovar::keys
