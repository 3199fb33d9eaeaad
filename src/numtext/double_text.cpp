// SPDX-License-Identifier: MIT
#include "numtext/double_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace zenovar {

namespace portable {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// printf's text of one number; the locale's decimal mark, if any is printed, made a point.
std::string Printed(const char* format, int precision, double value) {
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    const std::string_view mark = std::localeconv()->decimal_point;
    if (!mark.empty() && mark != ".") {
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), ".");
        }
    }
    return text;
}

// Whether digits·10^scale, read back by strtod, is `value`. The text has no decimal mark, so
// the locale does not matter.
bool ReadsBackAs(std::uint64_t digits, int scale, double value) {
    const std::string text = std::to_string(digits) + "e" + std::to_string(scale);
    return std::strtod(text.c_str(), nullptr) == value;
}

std::uint64_t PowerOfTen(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The shortest decimal of a finite, non-zero, positive value: `digits` (no trailing zeros) and
// the decimal exponent of its first digit.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

Shortest ShortestOf(double value) {
    for (int count = 1; count <= 17; ++count) {
        // "%.*e" rounds to `count` digits correctly: the nearest candidate.
        const std::string text = Printed("%.*e", count - 1, value);
        std::uint64_t digits = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] != 'e'; ++i) {
            if (IsDigit(text[i])) digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        const int exponent = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
        std::optional<std::pair<std::uint64_t, int>> found;
        if (ReadsBackAs(digits, exponent - count + 1, value)) {
            found = {digits, exponent};
        } else {
            // Next to a power of two the doubles below are twice as dense as above, so the
            // nearest candidate may miss while its neighbour on the other side reads back.
            const std::uint64_t low = PowerOfTen(count - 1), high = PowerOfTen(count);
            const std::pair<std::uint64_t, int> neighbours[] = {
                digits + 1 == high ? std::pair{low, exponent + 1} : std::pair{digits + 1, exponent},
                digits - 1 < low ? std::pair{high - 1, exponent - 1}
                                 : std::pair{digits - 1, exponent},
            };
            for (const auto& [d, e] : neighbours) {
                if (ReadsBackAs(d, e - count + 1, value)) {
                    found = {d, e};
                    break;
                }
            }
        }
        if (found) {
            std::string text = std::to_string(found->first);
            while (text.size() > 1 && text.back() == '0') text.pop_back();
            return {text, found->second};
        }
    }
    return {Printed("%.*e", 16, value), 0};  // not reached: 17 digits always read back
}

}  // namespace

std::string ShortestDoubleText(double value) {
    if (!std::isfinite(value)) return {};
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const auto [digits, exponent] = ShortestOf(std::fabs(value));
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const std::string power = std::to_string(std::abs(exponent));
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;

    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number: written exactly, as printf writes it, not as the shortest digits
        // followed by zeros.
        fixed = Printed("%.*f", 0, std::fabs(value));
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // The length decides; a tie goes to the plain digits. (A whole number's exact digits are as
    // many as the shortest digits with their zeros.)
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string FixedDoubleText(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    return Printed("%.*f", decimals, value);
}

std::optional<DoubleRead> ReadDouble(std::string_view text, DoubleForm form) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    // The digits before and after the point, read by strtod as digits·10^scale, without a
    // decimal mark the locale would have to agree on.
    std::string digits;
    long long scale = 0;
    bool nonZero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        digits.push_back(text[i]);
        nonZero = nonZero || text[i] != '0';
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            digits.push_back(text[j]);
            nonZero = nonZero || text[j] != '0';
            --scale;
        }
        if (!digits.empty()) i = j;
    }
    if (digits.empty()) return std::nullopt;
    if (form == DoubleForm::General && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool down = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        long long exponent = 0;
        const std::size_t first = j;
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            // Far beyond any double's range either way; kept from overflowing.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
        }
        if (j > first) {
            scale += down ? -exponent : exponent;
            i = j;
        }
    }
    const std::string number = (negative ? "-" : "") + digits + "e" + std::to_string(scale);
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value) || (value == 0 && nonZero)) return std::nullopt;
    return DoubleRead{value, i};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::string ShortestDoubleText(double value) {
    if (!std::isfinite(value)) return {};
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string FixedDoubleText(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end)
                             : portable::FixedDoubleText(value, decimals);
}

std::optional<DoubleRead> ReadDouble(std::string_view text, DoubleForm form) {
    double value = 0;
    const auto [end, ec] = std::from_chars(
        text.data(), text.data() + text.size(), value,
        form == DoubleForm::Fixed ? std::chars_format::fixed : std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return DoubleRead{value, static_cast<std::size_t>(end - text.data())};
}

#else

std::string ShortestDoubleText(double value) { return portable::ShortestDoubleText(value); }

std::string FixedDoubleText(double value, int decimals) {
    return portable::FixedDoubleText(value, decimals);
}

std::optional<DoubleRead> ReadDouble(std::string_view text, DoubleForm form) {
    return portable::ReadDouble(text, form);
}

#endif

}  // namespace zenovar
