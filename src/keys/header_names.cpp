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
constexpr std::string_view kUnitWords[] = {
    "м", "с", "сек*", "мин", "минут*", "ч", "час*", "км", "см", "мм", "метр*", "километр*", "сантиметр*",
    "миллиметр*", "град*", "рад", "радиан*",
    "m", "s", "sec*", "min", "minute*", "hour*", "deg*", "km", "cm", "mm", "rad", "radian*",
    "meter*", "metre*", "kilomet*", "second*", "degree*"};
// clang-format on

bool AnyMatches(std::string_view word, const std::vector<std::string_view>& entries) {
    // Used by QuantityOfHeader to test a word against one list of a HeaderWords entry.
    return std::any_of(entries.begin(), entries.end(),
                       [&](std::string_view entry) { return Matches(word, entry); });
}

}  // namespace

// A trailing '*' makes the entry a prefix: "скорост*" matches "скорость" and "скорости" but not
// "скоро". Without it the word must be equal to the entry.
bool Matches(std::string_view word, std::string_view entry) {
    if (entry.ends_with('*')) return word.starts_with(entry.substr(0, entry.size() - 1));
    return word == entry;
}

// Only the end of a header is trimmed with this, so "с", which is both a unit here and a companion
// of the angle, still counts as a companion inside "угол с горизонтом".
bool IsUnitWord(std::string_view word) {
    return std::any_of(std::begin(kUnitWords), std::end(kUnitWords),
                       [&](std::string_view entry) { return Matches(word, entry); });
}

// Folds by code point ranges. Capital Latin, Cyrillic А..Я and Greek Α..Ω (skipping 0x03A2) move
// to small letters. Ё lies outside А..Я, so it is mapped together with ё directly. Underscore, the
// combining acute and grave and the soft hyphen return 0 and vanish inside a word. Any other
// character, other letters included, returns ' ' and splits words.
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

const std::array<HeaderWords, 5>& HeaderWordTable() { return kTable; }

// One pass over the UTF-8 characters with a nesting counter. Only the outermost brackets are
// recorded, their text running from after the opening bracket to before the matching closing one,
// and nothing inside brackets becomes a word. After the first comma outside brackets the raw bytes
// go to afterComma instead. spans are byte offsets into header, not into the folded words.
HeaderText SplitHeader(std::string_view header) {
    HeaderText split;
    std::string word;
    std::size_t wordBegin = 0;
    int brackets = 0;
    std::size_t bracketBegin = 0;
    bool afterComma = false;
    const auto endWord = [&](std::size_t at) {
        if (!word.empty()) {
            split.words.push_back(std::move(word));
            split.spans.emplace_back(wordBegin, at);
        }
        word.clear();
    };
    for (std::size_t at = 0; at < header.size();) {
        const DecodedCharacter decoded = DecodeUtf8(header.substr(at));
        const std::size_t next = at + decoded.length;
        const char32_t c = decoded.codePoint;
        if (c == '(' || c == '[' || c == '{') {
            if (brackets++ == 0) bracketBegin = next;
            if (!afterComma) endWord(at);
        } else if (c == ')' || c == ']' || c == '}') {
            // A closing bracket with none open only ends the current word.
            if (brackets > 0 && --brackets == 0) {
                split.bracketed.push_back(header.substr(bracketBegin, at - bracketBegin));
            }
            if (!afterComma) endWord(at);
        } else if (brackets > 0) {
            // inside brackets
        } else if (afterComma) {
            split.afterComma.append(header.substr(at, decoded.length));
        } else if (c == ',') {
            endWord(at);
            afterComma = true;
            split.afterComma.clear();
        } else if (const char32_t folded = Folded(c); folded == ' ') {
            endWord(at);
        } else if (folded != 0) {
            if (word.empty()) wordBegin = at;
            AppendUtf8(word, folded);
        }
        at = next;
    }
    // After a comma the last word was already ended at the comma.
    if (!afterComma) endWord(header.size());
    // An unclosed bracket keeps the rest of the header as its text.
    if (brackets > 0) split.bracketed.push_back(header.substr(bracketBegin));
    // Units at the end, and "в" or "in" before them ("угол в градусах").
    split.unitsFrom = split.words.size();
    // Working from the end, drops each unit word and a "в" or "in" right before it, but never the
    // first word. For "угол в градусах", градусах matches "град*" and unitsFrom goes from 3 to 2;
    // words[1] is "в", so it goes to 1, and the loop stops with only "угол" kept.
    while (split.unitsFrom > 1 && IsUnitWord(split.words[split.unitsFrom - 1])) {
        --split.unitsFrom;
        if (split.unitsFrom > 1 &&
            (split.words[split.unitsFrom - 1] == "в" || split.words[split.unitsFrom - 1] == "in")) {
            --split.unitsFrom;
        }
    }
    return split;
}

std::vector<std::string> WordsOfHeader(std::string_view header) {
    HeaderText split = SplitHeader(header);
    split.words.resize(split.unitsFrom);
    return std::move(split.words);
}

// The first pass requires each word to be either a symbol or main word, all such words naming one
// quantity, or else a companion of any quantity. The second pass requires each word to be in the
// named quantity's own lists, so a companion of another quantity fails. "угловая скорость" names
// the angle and then the speed, giving none. "Время сдачи" fails at "сдачи". An empty header names
// nothing.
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
    // kTable is indexed by the quantity's enum value, so its entries must stay in the enum's
    // order.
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
        // Tests the code point against the Cyrillic block U+0400..U+04FF.
        if (decoded.codePoint >= 0x0400 && decoded.codePoint <= 0x04FF) return true;
    }
    return false;
}

}  // namespace zenovar::keys
