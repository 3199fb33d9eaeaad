// SPDX-License-Identifier: MIT
#include "numtext/significant_digits.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "numtext/float_text.h"

namespace zenovar {

namespace {

// The program's text of the value, read back into sign, digits and exponent. FloatToStr with a
// decimal point writes "-ddd.ddd", "0.000ddd" or "d.dddE-x" and never anything else for a
// finite non-zero value.
SignificantNumber ProgramDigits(Extended value) {
    const std::string text = FloatToStr(value, TFormatSettings{'.', ','});
    SignificantNumber number;
    if (text == "0") return number;
    if (text == "Nan") {
        number.kind = SignificantNumber::Kind::NaN;
        return number;
    }
    if (text == "+Inf" || text == "-Inf") {
        number.kind = SignificantNumber::Kind::Infinite;
        number.negative = text[0] == '-';
        return number;
    }
    number.kind = SignificantNumber::Kind::Finite;
    std::string_view rest = text;
    if (rest.front() == '-') {
        number.negative = true;
        rest.remove_prefix(1);
    }
    int exponentPart = 0;
    if (const std::size_t e = rest.find('E'); e != std::string_view::npos) {
        const std::string_view power = rest.substr(e + 1);
        const bool negative = power.front() == '-';
        for (char c : power.substr(negative ? 1 : 0)) exponentPart = exponentPart * 10 + (c - '0');
        if (negative) exponentPart = -exponentPart;
        rest = rest.substr(0, e);
    }
    // Digits before the point count up the exponent; leading zeros count it down.
    int integerDigits = 0;
    bool beforePoint = true;
    int leadingZeros = 0;
    for (char c : rest) {
        if (c == '.') {
            beforePoint = false;
            continue;
        }
        if (number.digits.empty() && c == '0') {
            if (!beforePoint) ++leadingZeros;
            continue;
        }
        if (beforePoint) ++integerDigits;
        number.digits += c;
    }
    number.exponent = (integerDigits > 0 ? integerDigits - 1 : -1 - leadingZeros) + exponentPart;
    // Zeros of the integer part ("100") hold places; they are not significant digits.
    while (number.digits.back() == '0') number.digits.pop_back();
    return number;
}

// Rounds the digit string to `keep` digits, half away from zero; a carry out of the first digit
// gives "1" and zeros and raises the exponent.
void RoundDigits(SignificantNumber& number, std::size_t keep) {
    if (number.digits.size() <= keep) return;
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    number.rounded = true;
    if (!up) return;
    for (std::size_t i = keep; i-- > 0;) {
        if (number.digits[i] != '9') {
            ++number.digits[i];
            return;
        }
        number.digits[i] = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    number.digits.pop_back();
    ++number.exponent;
}

std::string NonFinite(const SignificantNumber& number) {
    switch (number.kind) {
        case SignificantNumber::Kind::Zero:
            return "0";
        case SignificantNumber::Kind::Infinite:
            return number.negative ? "-Inf" : "+Inf";
        case SignificantNumber::Kind::NaN:
        case SignificantNumber::Kind::Finite:
            break;
    }
    return "Nan";
}

// The digits laid out around the separator with the first digit at decimal exponent x.
std::string Positional(std::string_view digits, int x, char separator) {
    std::string text;
    if (x < 0) {
        text = "0";
        text += separator;
        text.append(static_cast<std::size_t>(-x - 1), '0');
        text += digits;
        return text;
    }
    const std::size_t integer = static_cast<std::size_t>(x) + 1;
    text = digits.substr(0, integer);
    if (text.size() < integer) text.append(integer - text.size(), '0');
    if (digits.size() > integer) {
        text += separator;
        text += digits.substr(integer);
    }
    return text;
}

// "d" or "d,ddd": the mantissa of a power-of-ten or exponent form.
std::string Mantissa(std::string_view digits, char separator) {
    std::string text(digits.substr(0, 1));
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    return text;
}

}  // namespace

SignificantNumber RoundSignificant(Extended value, int digits) {
    SignificantNumber number = ProgramDigits(value);
    if (number.kind != SignificantNumber::Kind::Finite) return number;
    const int keep = std::clamp(digits, kMinSignificantDigits, kMaxSignificantDigits);
    RoundDigits(number, static_cast<std::size_t>(keep));
    return number;
}

std::string Superscript(int exponent) {
    static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    const std::string decimal =
        std::to_string(exponent < 0 ? -static_cast<long>(exponent) : static_cast<long>(exponent));
    for (char c : decimal) text += kDigits[c - '0'];
    return text;
}

std::string PeopleText(const SignificantNumber& number, const TFormatSettings& settings,
                       int digits) {
    if (number.kind != SignificantNumber::Kind::Finite) return NonFinite(number);
    const int x = number.exponent;
    const int shown = static_cast<int>(number.digits.size());
    // A million or more whose zeros before the separator are not all significant digits is
    // written with its power of ten as well when rounding left it as it was, so that one run's
    // values are written alike (5·10⁶ beside 1,25·10⁶).
    const bool power = x >= 15 || x <= -6 || (number.rounded && (x >= shown || x <= -4)) ||
                       (x >= kPowerFromExponent &&
                        x >= std::clamp(digits, kMinSignificantDigits, kMaxSignificantDigits));
    std::string text = number.negative ? "−" : "";
    if (power) {
        text += Mantissa(number.digits, settings.DecimalSeparator);
        text += "·10";
        text += Superscript(x);
    } else {
        text += Positional(number.digits, x, settings.DecimalSeparator);
    }
    return text;
}

std::string SheetText(const SignificantNumber& number, const TFormatSettings& settings) {
    if (number.kind != SignificantNumber::Kind::Finite) return NonFinite(number);
    std::string_view digits = number.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
    const int x = number.exponent;
    std::string text = number.negative ? "-" : "";
    if (x >= 15 || x <= -6) {
        text += Mantissa(digits, settings.DecimalSeparator);
        text += 'E';
        text += std::to_string(x);
    } else {
        text += Positional(digits, x, settings.DecimalSeparator);
    }
    return text;
}

std::string PeopleText(Extended value, int digits, const TFormatSettings& settings) {
    return PeopleText(RoundSignificant(value, digits), settings, digits);
}

std::string SheetText(Extended value, int digits, const TFormatSettings& settings) {
    return SheetText(RoundSignificant(value, digits), settings);
}

}  // namespace zenovar
