// SPDX-License-Identifier: MIT
#include "variants/variant_request.h"

#include <random>

#include "keys/utf8.h"
#include "solver/quantity_names.h"
#include "variants/request_problem.h"

namespace zenovar::variants {

namespace {

using Kind = RequestProblem::Kind;

// Throws a RequestRefused carrying the kind and an optional number, and never returns.
[[noreturn]] void Refuse(Kind kind, long number = 0) {
    RequestProblem problem;
    problem.kind = kind;
    problem.number = number;
    throw RequestRefused(std::move(problem));
}

// "1 вариант", "2 варианта", "5 вариантов", "21 вариант".
std::string Variants(int n) {
    // These are Russian plural forms. Last two digits 11–14 always take «вариантов». Otherwise a
    // last digit of 1 takes «вариант» and 2–4 take «варианта». For example, 112 gives «вариантов»
    // and 104 gives «варианта».
    const int lastTwo = n % 100;
    const int last = n % 10;
    const char* word = "вариантов";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) word = "вариант";
        if (last >= 2 && last <= 4) word = "варианта";
    }
    return std::to_string(n) + " " + word;
}

constexpr std::size_t kMaxTitleCharacters = 200;

// One line of text that XML can hold: UTF-8 without control characters or U+FFFE, U+FFFF.
bool IsTitle(std::string_view title) {
    // The whole text is checked as UTF-8 first, so that DecodeUtf8 then steps through whole
    // characters.
    if (!keys::IsUtf8(title)) return false;
    std::size_t characters = 0;
    while (!title.empty()) {
        const keys::DecodedCharacter c = keys::DecodeUtf8(title);
        // Control characters, DEL, U+FFFE and U+FFFF are refused. So is a 201st character, counted
        // in code points rather than bytes. An empty title passes.
        if (c.codePoint < 0x20 || c.codePoint == 0x7F || c.codePoint == 0xFFFE ||
            c.codePoint == 0xFFFF || ++characters > kMaxTitleCharacters) {
            return false;
        }
        title.remove_prefix(c.length);
    }
    return true;
}

}  // namespace

// Uses the decimal comma.
std::string GravityText(const Gravity& g) { return zenovar::GravityText(g, ','); }

RangeText DefaultRange(Quantity quantity) {
    // The range texts are written with the decimal comma. The final return is reached only for a
    // value outside the enumeration.
    switch (quantity) {
        case Quantity::InitialSpeed:
            return {"10", "30", "1"};
        case Quantity::ThrowAngle:
            return {"15", "75", "5"};
        case Quantity::FlightTime:
            return {"1,0", "4,0", "0,1"};
        case Quantity::FlightRange:
            return {"10", "80", "1"};
        case Quantity::MaxHeight:
            return {"2,0", "20,0", "0,5"};
    }
    return {};
}

CheckedRequest CheckRequest(const VariantRequest& request) {
    const auto [a, b] = request.given;
    // The checks run in order, and the first one that fails decides the kind of refusal.
    if (a == b) Refuse(Kind::SameQuantity);
    const auto isTimeOrHeight = [](Quantity q) {
        return q == Quantity::FlightTime || q == Quantity::MaxHeight;
    };
    if (isTimeOrHeight(a) && isTimeOrHeight(b)) Refuse(Kind::Pair);
    if (request.count < kMinVariants || request.count > kMaxVariants) {
        Refuse(Kind::Count, request.count);
    }
    // The refused digits value travels with the problem.
    if (request.digits < 2 || request.digits > 15) Refuse(Kind::Digits, request.digits);
    if (!IsTitle(request.title)) Refuse(Kind::Title);

    CheckedRequest checked;
    checked.request = request;
    for (std::size_t i = 0; i < 2; ++i) {
        // A given without a typed range takes its quantity's default range.
        const RangeText range = request.ranges[i].value_or(DefaultRange(request.given[i]));
        checked.grids[i] = MakeNiceGrid(request.given[i], range.from, range.to, range.step);
    }
    // checked.title holds the default, while the request keeps its own title as it was typed,
    // empty or not.
    checked.title = request.title.empty() ? DefaultTitle(request) : request.title;
    return checked;
}

std::string DefaultTitle(const VariantRequest& request) {
    return "Бросок под углом к горизонту: " + std::string(Symbol(request.given[0])) + " и " +
           std::string(Symbol(request.given[1])) + ", " + Variants(request.count) + ", зерно " +
           std::to_string(request.seed);
}

std::uint64_t PickSeed() {
    std::random_device device;
    // Two draws are combined into one 64-bit number. The modulo and the +1 then give a seed from 1
    // to 999 999, never 0.
    const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
    return 1 + bits % 999'999;
}

std::string RequestDescription(const CheckedRequest& checked) {
    const VariantRequest& request = checked.request;
    const int d = request.digits;
    // The singular form is for a count ending in 1 other than 11. CheckRequest limits the digits
    // to 2…15, and 11 is the only value there ending in 1, so the plural form is the one used.
    const char* digitsWord = (d % 10 == 1 && d != 11) ? " значащей цифрой" : " значащими цифрами";
    return "Зерно " + std::to_string(request.seed) + "; g = " + GravityText(*request.g) +
           "\u00A0м/с²; ответы с " + std::to_string(d) + digitsWord +
           ". Тот же набор даёт команда:";
}

std::string CommandLineOf(const CheckedRequest& checked) {
    const VariantRequest& request = checked.request;
    std::string line = "zenovar-cli --variants=" + std::to_string(request.count) +
                       " --given=" + std::string(Key(request.given[0])) + "," +
                       std::string(Key(request.given[1])) +
                       " --seed=" + std::to_string(request.seed);
    // g is compared by address with kGravity98, so --g appears only when the request points at
    // another gravity.
    if (request.g != &kGravity98) line += " --g=" + GravityText(*request.g);
    // 3 is VariantRequest's default digits.
    if (request.digits != 3) line += " --digits=" + std::to_string(request.digits);
    for (std::size_t i = 0; i < 2; ++i) {
        const NiceGrid& grid = checked.grids[i];
        const RangeText shown{grid.from(), grid.to(), grid.step()};
        // --range appears only when a range was typed and its grid differs from the default
        // range's grid. A typed range that gives the default grid is left out, and the text
        // written is the grid's own from, to and step.
        if (request.ranges[i] && MakeNiceGrid(request.given[i], DefaultRange(request.given[i]).from,
                                              DefaultRange(request.given[i]).to,
                                              DefaultRange(request.given[i]).step) != grid) {
            line += " --range=" + std::string(Key(request.given[i])) + ":" + shown.from + ":" +
                    shown.to + ":" + shown.step;
        }
    }
    return line;
}

}  // namespace zenovar::variants
