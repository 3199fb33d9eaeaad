// SPDX-License-Identifier: MIT
#include "variants/nice_grid.h"

#include <algorithm>

#include "variants/request_problem.h"

namespace zenovar::variants {

namespace {

using Kind = RequestProblem::Kind;

// Numbers are read as millionths, so six decimals is the most that stays exact.
constexpr int kMaxDecimals = 6;
constexpr std::int64_t kMicro = 1'000'000;      // millionths in a unit
// The whole part stays below 10⁹, so whole · kMicro stays below 10¹⁵, well inside int64.
constexpr std::int64_t kLimit = 1'000'000'000;  // bounds below 10⁹
// With kNiceDigits = 3, a number of at most 999 units of the step's last digit has at most three
// significant digits.
constexpr std::int64_t kMaxUnits = 999;         // three digits

std::int64_t Power10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Always throws, which lets callers use it as the end of a branch.
[[noreturn]] void Refuse(Quantity quantity, Kind kind, std::string_view text = {}) {
    RequestProblem problem;
    problem.kind = kind;
    problem.quantity = quantity;
    problem.text = std::string(text);
    throw RequestRefused(std::move(problem));
}

// "2,5" or "2.5" in millionths.
std::int64_t ReadMillionths(Quantity quantity, std::string_view text) {
    // The whole part and the fraction are kept apart, and the fraction is then scaled up to six
    // decimals. "2,5" gives whole 2, fraction 5, decimals 1, so 2·10⁶ + 5·10⁵ = 2500000. ",5"
    // gives 500000 and "2," gives 2000000. A sign, space or exponent, a second separator, or no
    // digit at all is refused as NotANumber.
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int decimals = 0;
    bool separator = false;
    bool digits = false;
    for (const char c : text) {
        if (c == ',' || c == '.') {
            if (separator) Refuse(quantity, Kind::NotANumber, text);
            separator = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (separator) {
                if (++decimals > kMaxDecimals) Refuse(quantity, Kind::TooManyDecimals, text);
                fraction = fraction * 10 + (c - '0');
            } else {
                whole = whole * 10 + (c - '0');
                // Checked after every digit, so `whole` is refused before it could overflow.
                if (whole >= kLimit) Refuse(quantity, Kind::TooLarge, text);
            }
        } else {
            Refuse(quantity, Kind::NotANumber, text);
        }
    }
    if (!digits) Refuse(quantity, Kind::NotANumber, text);
    return whole * kMicro + fraction * Power10(kMaxDecimals - decimals);
}

// Millionths as the shortest decimal text with the comma: 2500000 → "2,5".
std::string ShortText(std::int64_t millionths) {
    // With exponent −6 the text always has a comma, so stripping zeros stops there at worst:
    // 2000000 → "2,000000" → "2," → "2", and 0 → "0".
    std::string text = DecimalText(millionths, -kMaxDecimals, ',');
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

}  // namespace

// Zeros are padded in front so at least one digit precedes the separator: (5, −2) → "5" → "005" →
// "0,05".
std::string DecimalText(std::int64_t units, int exponent, char decimalSeparator) {
    std::string digits = std::to_string(units);
    if (exponent >= 0) return digits + std::string(static_cast<std::size_t>(exponent), '0');
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, decimalSeparator);
    return digits;
}

std::string NiceGrid::Text(std::size_t i, char decimalSeparator) const {
    return DecimalText(Units(i), exponent_, decimalSeparator);
}

// A value that is not a multiple of the step, or lies outside the multiples, gives size(). For
// 15…75 step 5 (stepUnits 5, firstMultiple 3), 20 units → 4 − 3 = 1.
std::size_t NiceGrid::IndexOf(std::int64_t units) const {
    if (units % stepUnits_ != 0) return size();
    const std::int64_t multiple = units / stepUnits_ - firstMultiple_;
    if (multiple < 0 || multiple >= count_) return size();
    return static_cast<std::size_t>(multiple);
}

NiceGrid MakeNiceGrid(Quantity quantity, std::string_view from, std::string_view to,
                      std::string_view step) {
    // All three texts are read before any range check, so a refusal names the bounds and step in
    // their shortened form.
    const std::int64_t low = ReadMillionths(quantity, from);
    const std::int64_t high = ReadMillionths(quantity, to);
    const std::int64_t stride = ReadMillionths(quantity, step);

    NiceGrid grid;
    grid.from_ = ShortText(low);
    grid.to_ = ShortText(high);
    grid.step_ = ShortText(stride);
    const auto refuse = [&](Kind kind) {
        RequestProblem problem;
        problem.kind = kind;
        problem.quantity = quantity;
        problem.from = grid.from_;
        problem.to = grid.to_;
        problem.step = grid.step_;
        throw RequestRefused(std::move(problem));
    };
    // A zero step is refused before the loop below, which divides by 10 while the remainder is
    // zero and would never end on 0.
    if (stride == 0) refuse(Kind::ZeroStep);
    if (high < low) refuse(Kind::Reversed);

    // The step's last non-zero digit is the grid's unit.
    int exponent = -kMaxDecimals;
    std::int64_t stepUnits = stride;
    // Strips trailing zeros from the step: 0,5 = 500000 → 5 with exponent −1, and 10 = 10000000 →
    // 1 with exponent 1.
    while (stepUnits % 10 == 0) {
        stepUnits /= 10;
        ++exponent;
    }
    grid.exponent_ = exponent;
    grid.stepUnits_ = stepUnits;
    // The positive multiples of the step from low to high.
    const std::int64_t first = std::max<std::int64_t>(1, (low + stride - 1) / stride);
    const std::int64_t last = high / stride;
    if (last < first) refuse(Kind::Empty);
    // last · stepUnits is the largest number in the step's units. For 10…1000 step 1 it is 1000 >
    // 999, so the grid is refused. For 100…900 step 10 it is 90 · 1 = 90, so the grid is kept.
    if (last * stepUnits > kMaxUnits) refuse(Kind::TooFine);
    grid.firstMultiple_ = first;
    grid.count_ = last - first + 1;
    return grid;
}

}  // namespace zenovar::variants
