// SPDX-License-Identifier: MIT
#include "keys/header_names.h"

#include <algorithm>

#include "keys/utf8.h"

namespace zenovar::keys {

namespace {

// clang-format off
const std::array<HeaderWords, 5> kTable = {{
    {Quantity::InitialSpeed,
     {"v0", "vo", "v", "υ0"},
     {"скорост*", "speed*", "velocit*"},
     {"начальн*", "нач", "бросан*", "броск*", "вылет*", "запуск*", "тел*", "модул*", "initial",
      "launch", "start*", "throw*"}},
    {Quantity::ThrowAngle,
     {"α", "α0", "alpha", "альфа"},
     {"угол", "угл*", "angle*"},
     {"броск*", "бросан*", "вылет*", "запуск*", "наклон*", "к", "с", "горизонт*", "launch",
      "throw*", "elevation", "of"}},
    {Quantity::FlightTime,
     {"t"},
     {"врем*", "time*", "duration"},
     {"полет*", "движен*", "тел*", "в", "полн*", "общ*", "flight", "of", "total"}},
    {Quantity::FlightRange,
     {"s", "l", "smax", "lmax"},
     {"дальност*", "расстоян*", "range", "distance"},
     {"полет*", "броск*", "бросан*", "тел*", "горизонт*", "по", "макс*", "max*", "flight",
      "horizontal", "of", "throw*"}},
    {Quantity::MaxHeight,
     {"h", "hmax", "ymax"},
     {"высот*", "height"},
     {"макс*", "наибольш*", "наивысш*", "max*", "подъем*", "полет*", "тел*", "of", "flight"}},
}};

// Words of units, dropped at the end of a header.
const std::array<std::string_view, 19> kUnitWords = {
    "м", "с", "сек*", "мин", "ч", "км", "метр*", "град*", "рад", "радиан*",
    "m", "s", "sec*", "deg*", "km", "rad", "meter*", "metre*", "second*"};
// clang-format on

bool Matches(std::string_view word, std::string_view entry) {
    if (entry.ends_with('*')) return word.starts_with(entry.substr(0, entry.size() - 1));
    return word == entry;
}

bool AnyMatches(std::string_view word, const std::vector<std::string_view>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](std::string_view entry) { return Matches(word, entry); });
}

bool IsUnitWord(std::string_view word) {
    return std::any_of(kUnitWords.begin(), kUnitWords.end(),
                       [&](std::string_view entry) { return Matches(word, entry); });
}

// The character as a header's words have it: small letters, ё as е, subscript digits as digits;
// 0 for a character that is dropped, ' ' for one that separates words.
char32_t Folded(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    if (c >= 0x0410 && c <= 0x042F) c += 0x20;                       // А..Я
    if (c == 0x0401 || c == 0x0451 || c == 0x0435) return 0x0435;    // Ё, ё -> е
    if (c >= 0x0430 && c <= 0x044F) return c;                        // а..я
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 0x20;  // Α..Ω
    if (c >= 0x03B1 && c <= 0x03C9) return c;                        // α..ω
    if (c >= 0x2080 && c <= 0x2089) return '0' + (c - 0x2080);       // ₀..₉
    if (c == '_' || c == 0x0301 || c == 0x0300 || c == 0x00AD) return 0;
    return ' ';
}

}  // namespace

const std::array<HeaderWords, 5>& HeaderWordTable() { return kTable; }

std::vector<std::string> WordsOfHeader(std::string_view header) {
    std::vector<std::string> words;
    std::string word;
    int brackets = 0;
    const auto endWord = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    while (!header.empty()) {
        const DecodedCharacter decoded = DecodeUtf8(header);
        header.remove_prefix(decoded.length);
        const char32_t c = decoded.codePoint;
        if (c == '(' || c == '[' || c == '{') {
            ++brackets;
            endWord();
            continue;
        }
        if (c == ')' || c == ']' || c == '}') {
            if (brackets > 0) --brackets;
            endWord();
            continue;
        }
        if (brackets > 0) continue;
        if (c == ',') break;
        const char32_t folded = Folded(c);
        if (folded == 0) continue;
        if (folded == ' ') {
            endWord();
        } else {
            AppendUtf8(word, folded);
        }
    }
    endWord();
    // Units at the end, and "в" or "in" before them ("угол в градусах").
    while (words.size() > 1 && IsUnitWord(words.back())) {
        words.pop_back();
        if (words.size() > 1 && (words.back() == "в" || words.back() == "in")) words.pop_back();
    }
    return words;
}

std::optional<Quantity> QuantityOfHeader(std::string_view header) {
    const std::vector<std::string> words = WordsOfHeader(header);
    std::optional<Quantity> named;
    for (const std::string& word : words) {
        bool known = false;
        for (const HeaderWords& entry : kTable) {
            if (AnyMatches(word, entry.symbols) || AnyMatches(word, entry.mainWords)) {
                if (named && *named != entry.quantity) return std::nullopt;  // two quantities
                named = entry.quantity;
                known = true;
            }
        }
        if (!known) {
            // Not a symbol or main word: it must go with one, of the quantity named.
            bool companion = false;
            for (const HeaderWords& entry : kTable) {
                if (AnyMatches(word, entry.companions)) companion = true;
            }
            if (!companion) return std::nullopt;
        }
    }
    if (!named) return std::nullopt;
    const HeaderWords& entry = kTable[static_cast<int>(*named)];
    for (const std::string& word : words) {
        if (!AnyMatches(word, entry.symbols) && !AnyMatches(word, entry.mainWords) &&
            !AnyMatches(word, entry.companions)) {
            return std::nullopt;
        }
    }
    return named;
}

bool HasCyrillicLetter(std::string_view text) {
    while (!text.empty()) {
        const DecodedCharacter decoded = DecodeUtf8(text);
        text.remove_prefix(decoded.length);
        if (decoded.codePoint >= 0x0400 && decoded.codePoint <= 0x04FF) return true;
    }
    return false;
}

}  // namespace zenovar::keys
