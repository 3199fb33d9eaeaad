// SPDX-License-Identifier: MIT
#include "ui/short_number_text.h"

#include <algorithm>
#include <cstddef>

namespace zenovar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

// Each part of the pattern [sign] digits [separator digits] [E [sign] digits] is checked in turn,
// and any text that breaks it comes back unchanged. The integer and fraction digits are joined in
// `digits`, and `point` counts the integer digits among them.
std::string ShortNumberText(std::string_view text, char decimalSeparator) {
    // [sign] digits [separator digits] [E [sign] digits]
    std::size_t at = 0;
    const bool signed_ = !text.empty() && (text[0] == '-' || text[0] == '+');
    if (signed_) ++at;
    const std::size_t integerStart = at;
    at = SkipDigits(text, at);
    // There are no integer digits, as in "Nan", ",5" or a bare "-".
    if (at == integerStart) return std::string(text);
    std::string digits(text.substr(integerStart, at - integerStart));
    std::ptrdiff_t point = std::ptrdiff_t(digits.size());
    if (at < text.size() && text[at] == decimalSeparator) {
        const std::size_t fractionStart = at + 1;
        at = SkipDigits(text, fractionStart);
        // A separator with no digits after it ("12,") is not this number form.
        if (at == fractionStart) return std::string(text);
        digits += text.substr(fractionStart, at - fractionStart);
    }
    std::string_view exponent;
    long exponentValue = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        exponent = text.substr(at);
        std::size_t e = at + 1;
        const bool negative = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        const std::size_t exponentDigits = e;
        e = SkipDigits(text, e);
        // Allowing at most six exponent digits keeps `exponentValue` at 999999 or less, so the
        // loop below cannot overflow a long.
        if (e == exponentDigits || e - exponentDigits > 6) return std::string(text);
        for (std::size_t i = exponentDigits; i < e; ++i)
            exponentValue = exponentValue * 10 + (text[i] - '0');
        if (negative) exponentValue = -exponentValue;
        at = e;
    }
    // Anything left over, such as the space in "12 345", means the text is not one number.
    if (at != text.size()) return std::string(text);

    const std::size_t firstSignificant = digits.find_first_not_of('0');
    // A zero of any length ("0,000") has no significant digit to count from, so it is written as
    // given.
    if (firstSignificant == std::string::npos) return std::string(text);
    // The cut never falls inside the integer part. "0,0000142512507603042": point 1, first
    // significant digit at 5, keep 9, giving "0,00001425". "40816326,5306122": keep max(8, 4) = 8,
    // and the dropped '5' rounds it to "40816327".
    const std::size_t keep =
        std::max(std::size_t(point), firstSignificant + kShortSignificantDigits);
    bool carriedOut = false;
    if (keep < digits.size()) {
        // Half up is decided on the first dropped digit alone.
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp) {
            std::ptrdiff_t i = std::ptrdiff_t(digits.size()) - 1;
            for (; i >= 0 && digits[std::size_t(i)] == '9'; --i) digits[std::size_t(i)] = '0';
            if (i >= 0) {
                ++digits[std::size_t(i)];
            } else {
                // Every kept digit was 9, so the number gains a leading 1 and one more integer
                // digit. "99,996" keeps "9999" and becomes "100".
                digits.insert(digits.begin(), '1');
                ++point;
                carriedOut = true;
            }
        }
    }
    // "9,99996E-5": the digits become "10000" with point 2. Moving the point back and raising the
    // exponent gives "1" and "E-4".
    const bool exponentGrows = carriedOut && !exponent.empty();
    if (exponentGrows) {
        // 9,99996E5 rounds to 10E5: written 1E6, one digit before the separator as before.
        --point;
        ++exponentValue;
    }

    std::string integer = digits.substr(0, std::size_t(point));
    std::string fraction = digits.substr(std::size_t(point));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    std::string shortText;
    if (signed_) shortText += text[0];
    shortText += integer;
    if (!fraction.empty()) {
        shortText += decimalSeparator;
        shortText += fraction;
    }
    if (exponentGrows) {
        // The E keeps its written case. std::to_string writes a sign only for a negative value, so
        // "E+5" raised becomes "E6".
        shortText += exponent[0];
        shortText += std::to_string(exponentValue);
    } else {
        // An unchanged exponent is copied as written, with its sign and leading zeros.
        shortText += exponent;
    }
    return shortText;
}

}  // namespace zenovar
