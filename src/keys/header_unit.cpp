// SPDX-License-Identifier: MIT
#include "keys/header_unit.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "keys/header_names.h"
#include "keys/utf8.h"

namespace zenovar::keys {

namespace {

using Q = Quantity;

// What one word (or sign) of a unit stands for.
enum class Atom {
    // MeasureOf maps Metre through Millimetre, Second, Minute, Hour and Degree to the Measure of
    // the same name. Each Other atom maps to Measure::Other, so a header in such a unit is
    // refused, not read.
    Metre,
    Kilometre,
    Centimetre,
    Millimetre,
    OtherLength,  // дм, ft, mi, …: a length not read
    Second,
    Minute,
    Hour,
    OtherTime,  // мс, сутки, …
    Degree,
    OtherAngle,  // рад, ', ″
    OtherSpeed,  // узлы, mph, …
    // MeasureOfText drops a leading Per ("в градусах") and accepts one between a length and a time
    // ("м в с").
    Per,         // "в", "per" between two units; "в", "in" before one
};

// kAtoms is searched in order and the first match wins. "миллиметры" also begins with "мил*" of
// OtherLength, and it reads as Millimetre only because "миллиметр*" comes earlier.
struct AtomWord {
    std::string_view word;  // folded; '*' at the end: any ending
    Atom atom;
};

// clang-format off
constexpr AtomWord kAtoms[] = {
    {"м", Atom::Metre}, {"метр*", Atom::Metre}, {"m", Atom::Metre}, {"meter*", Atom::Metre},
    {"metre*", Atom::Metre},
    {"км", Atom::Kilometre}, {"километр*", Atom::Kilometre}, {"km", Atom::Kilometre},
    {"kilometer*", Atom::Kilometre}, {"kilometre*", Atom::Kilometre},
    {"см", Atom::Centimetre}, {"сантиметр*", Atom::Centimetre}, {"cm", Atom::Centimetre},
    {"centimet*", Atom::Centimetre},
    {"мм", Atom::Millimetre}, {"миллиметр*", Atom::Millimetre}, {"mm", Atom::Millimetre},
    {"millimet*", Atom::Millimetre},
    {"дм", Atom::OtherLength}, {"дециметр*", Atom::OtherLength}, {"dm", Atom::OtherLength},
    {"decimet*", Atom::OtherLength}, {"ft", Atom::OtherLength}, {"фут*", Atom::OtherLength},
    {"foot", Atom::OtherLength}, {"feet", Atom::OtherLength}, {"mi", Atom::OtherLength},
    {"mile*", Atom::OtherLength}, {"мил*", Atom::OtherLength}, {"yd", Atom::OtherLength},
    {"yard*", Atom::OtherLength}, {"ярд*", Atom::OtherLength}, {"дюйм*", Atom::OtherLength},
    {"inch*", Atom::OtherLength}, {"верст*", Atom::OtherLength}, {"сажен*", Atom::OtherLength},
    {"аршин*", Atom::OtherLength}, {"мкм", Atom::OtherLength}, {"нм", Atom::OtherLength},
    {"с", Atom::Second}, {"сек*", Atom::Second}, {"s", Atom::Second}, {"sec*", Atom::Second},
    {"second*", Atom::Second},
    {"мин", Atom::Minute}, {"минут*", Atom::Minute}, {"min", Atom::Minute},
    {"mins", Atom::Minute}, {"minute*", Atom::Minute},
    {"ч", Atom::Hour}, {"час*", Atom::Hour}, {"h", Atom::Hour}, {"hr", Atom::Hour},
    {"hrs", Atom::Hour}, {"hour*", Atom::Hour},
    {"мс", Atom::OtherTime}, {"ms", Atom::OtherTime}, {"миллисекунд*", Atom::OtherTime},
    {"millisec*", Atom::OtherTime}, {"сут*", Atom::OtherTime}, {"day*", Atom::OtherTime},
    {"дн*", Atom::OtherTime}, {"нед*", Atom::OtherTime},
    {"град*", Atom::Degree}, {"deg*", Atom::Degree}, {"degree*", Atom::Degree},
    {"рад", Atom::OtherAngle}, {"радиан*", Atom::OtherAngle}, {"rad", Atom::OtherAngle},
    {"radian*", Atom::OtherAngle},
    {"узел", Atom::OtherSpeed}, {"узл*", Atom::OtherSpeed}, {"knot*", Atom::OtherSpeed},
    {"mph", Atom::OtherSpeed}, {"kph", Atom::OtherSpeed}, {"kmh", Atom::OtherSpeed},
    {"в", Atom::Per}, {"per", Atom::Per}, {"in", Atom::Per},
};
// clang-format on

// A token of a unit's text: an atom, a '/', a power (a digit, ², ^, ⁻) or a word of no unit.
struct Token {
    enum class Kind { Atom, Slash, Power, Unknown };
    Kind kind;
    // Read only when kind is Atom; every check tests kind first, so the default Per never counts
    // as a unit.
    Atom atom = Atom::Per;
};

std::optional<Atom> AtomOf(std::string_view word) {
    for (const AtomWord& entry : kAtoms) {
        if (Matches(word, entry.word)) return entry.atom;
    }
    return std::nullopt;
}

// Covers ASCII digits, '^', ¹ ² ³ and U+2070..U+207B. Each of them makes one Power token, so
// "м/с²" gives four tokens and reads as Other, not as metres per second.
bool IsPowerSign(char32_t c) {
    return (c >= '0' && c <= '9') || c == '^' || c == 0x00B2 || c == 0x00B3 || c == 0x00B9 ||
           (c >= 0x2070 && c <= 0x207B);  // ⁰ ¹ ² ³ … ⁻
}

// The tokens of `text`; words that are a symbol of the column's quantity are left out ("S" in
// «Дальность (S), м» is the range, not seconds).
std::vector<Token> TokensOf(std::string_view text, const std::vector<std::string_view>& symbols) {
    // Words are built from Folded characters, so case, ё and subscripts compare as in SplitHeader.
    // A word matching a symbol of the column's quantity is dropped, so "h" in a height header is
    // not read as an hour.
    std::vector<Token> tokens;
    std::string word;
    const auto endWord = [&] {
        const bool symbol = std::any_of(symbols.begin(), symbols.end(),
                                        [&](std::string_view s) { return Matches(word, s); });
        // Empty words, from runs of separators, add no token.
        if (word.empty() || symbol) {
            word.clear();
            return;
        }
        const std::optional<Atom> atom = AtomOf(word);
        tokens.push_back(atom ? Token{Token::Kind::Atom, *atom} : Token{Token::Kind::Unknown});
        word.clear();
    };
    while (!text.empty()) {
        const DecodedCharacter decoded = DecodeUtf8(text);
        text.remove_prefix(decoded.length);
        const char32_t c = decoded.codePoint;
        if (c == '/') {
            endWord();
            tokens.push_back({Token::Kind::Slash});
        } else if (c == 0x00B0 || c == 0x00BA) {  // °, º
            endWord();
            tokens.push_back({Token::Kind::Atom, Atom::Degree});
        } else if (c == '\'' || c == '"' || c == 0x2032 || c == 0x2033) {  // ' " ′ ″
            endWord();
            tokens.push_back({Token::Kind::Atom, Atom::OtherAngle});
        } else if (IsPowerSign(c)) {
            endWord();
            tokens.push_back({Token::Kind::Power});
        } else if (const char32_t folded = Folded(c); folded == ' ') {
            endWord();
        } else if (folded != 0) {
            AppendUtf8(word, folded);
        }
    }
    endWord();
    return tokens;
}

// What a unit's text measures, in the program's terms.
enum class Measure {
    None,  // no unit in the text
    MetrePerSecond,
    KilometrePerSecond,
    Degree,
    Second,
    Minute,
    Hour,
    Metre,
    Kilometre,
    Centimetre,
    Millimetre,
    Other,  // a unit not read, or words that do not make one
};

bool IsLength(Atom a) {
    return a == Atom::Metre || a == Atom::Kilometre || a == Atom::Centimetre ||
           a == Atom::Millimetre || a == Atom::OtherLength;
}
bool IsTime(Atom a) {
    return a == Atom::Second || a == Atom::Minute || a == Atom::Hour || a == Atom::OtherTime;
}

Measure MeasureOf(Atom a) {
    switch (a) {
        case Atom::Metre:
            return Measure::Metre;
        case Atom::Kilometre:
            return Measure::Kilometre;
        case Atom::Centimetre:
            return Measure::Centimetre;
        case Atom::Millimetre:
            return Measure::Millimetre;
        case Atom::Second:
            return Measure::Second;
        case Atom::Minute:
            return Measure::Minute;
        case Atom::Hour:
            return Measure::Hour;
        case Atom::Degree:
            return Measure::Degree;
        default:
            return Measure::Other;
    }
}

// The measure of a unit's text: [в|in] unit, or length (/|в|per) time.
Measure MeasureOfText(std::string_view text, const std::vector<std::string_view>& symbols) {
    // Checks run in this order: no unit at all, then any unknown word, then the shape of the
    // remaining tokens.
    std::vector<Token> tokens = TokensOf(text, symbols);
    const bool anyUnit = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == Token::Kind::Atom && t.atom != Atom::Per;
    });
    // Without a unit atom the place is not a unit. A bracketed "α" in an angle column is dropped
    // as a symbol and leaves no tokens.
    if (!anyUnit) return Measure::None;
    // Words that make no unit: a remark, not a unit («(с горизонтом)»).
    if (std::any_of(tokens.begin(), tokens.end(),
                    [](const Token& t) { return t.kind == Token::Kind::Unknown; })) {
        return Measure::None;
    }
    // A leading "в" or "in" is dropped: "в градусах" leaves Degree alone.
    if (!tokens.empty() && tokens.front().kind == Token::Kind::Atom &&
        tokens.front().atom == Atom::Per) {
        tokens.erase(tokens.begin());
    }
    const auto isUnit = [](const Token& t) {
        return t.kind == Token::Kind::Atom && t.atom != Atom::Per;
    };
    if (tokens.size() == 1 && isUnit(tokens[0])) return MeasureOf(tokens[0].atom);
    // The text must be exactly three tokens: a unit, a slash or Per, and a unit. Only metres or
    // kilometres per second are read, so "м/с" and "м в с" give MetrePerSecond, while "км/ч" and
    // "см/с" fall through to Other.
    const bool quotient = tokens.size() == 3 && isUnit(tokens[0]) && isUnit(tokens[2]) &&
                          (tokens[1].kind == Token::Kind::Slash ||
                           (tokens[1].kind == Token::Kind::Atom && tokens[1].atom == Atom::Per));
    if (quotient && IsLength(tokens[0].atom) && IsTime(tokens[2].atom) &&
        tokens[2].atom == Atom::Second) {
        if (tokens[0].atom == Atom::Metre) return Measure::MetrePerSecond;
        if (tokens[0].atom == Atom::Kilometre) return Measure::KilometrePerSecond;
    }
    // Everything else, such as two units side by side or a unit with a power, is a unit not read.
    return Measure::Other;
}

// The measures a column of `quantity` reads: the program's, then those converted.
struct Reading {
    // kReadings gives, for each measure a quantity may read, how its numbers reach the program's
    // unit and the symbol it is written with. Entries with Same are already in the program's unit.
    Measure measure;
    UnitScale scale;
    std::string_view symbol;
};

// clang-format off
constexpr Reading kReadings[] = {
    {Measure::MetrePerSecond, UnitScale::Same, "м/с"},
    {Measure::KilometrePerSecond, UnitScale::Times1000, "км/с"},
    {Measure::Degree, UnitScale::Same, "°"},
    {Measure::Second, UnitScale::Same, "с"},
    {Measure::Minute, UnitScale::Times60, "мин"},
    {Measure::Hour, UnitScale::Times3600, "ч"},
    {Measure::Metre, UnitScale::Same, "м"},
    {Measure::Kilometre, UnitScale::Times1000, "км"},
    {Measure::Centimetre, UnitScale::Per100, "см"},
    {Measure::Millimetre, UnitScale::Per1000, "мм"},
};
// clang-format on

bool Reads(Quantity quantity, Measure measure) {
    // Which measures a column of the quantity accepts. Every measure that returns true has an
    // entry in kReadings, so UnitOfHeader finds a scale for each one.
    switch (quantity) {
        case Q::InitialSpeed:
            return measure == Measure::MetrePerSecond || measure == Measure::KilometrePerSecond;
        case Q::ThrowAngle:
            return measure == Measure::Degree;
        case Q::FlightTime:
            return measure == Measure::Second || measure == Measure::Minute ||
                   measure == Measure::Hour;
        case Q::FlightRange:
        case Q::MaxHeight:
            return measure == Measure::Metre || measure == Measure::Kilometre ||
                   measure == Measure::Centimetre || measure == Measure::Millimetre;
    }
    // Reached only for a value outside the enum's named ones.
    return false;
}

// Strips spaces, tabs and dots at both ends, so "мин." is written back as "мин".
std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '.'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The texts of `header` where a unit may stand: in brackets and after the first comma (each
// part between further commas), and its last words.
std::vector<std::string> UnitPlaces(std::string_view header) {
    // Places come in this order: bracketed texts, then the parts of afterComma split at commas,
    // then the trailing unit words SplitHeader found, taken from the header's original bytes
    // through their spans. An empty afterComma still adds one empty place, which reads as None.
    const HeaderText split = SplitHeader(header);
    std::vector<std::string> places;
    const auto addParts = [&](std::string_view text) {
        while (true) {
            const std::size_t comma = text.find(',');
            places.emplace_back(text.substr(0, comma));
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
    };
    for (const std::string_view bracketed : split.bracketed) addParts(bracketed);
    addParts(split.afterComma);
    // "Угол броска в градусах (α), °" gives "α", " °" and "в градусах": unitsFrom 2 points at "в",
    // and the text runs to the end of "градусах".
    if (split.unitsFrom < split.words.size()) {
        const std::size_t begin = split.spans[split.unitsFrom].first;
        places.emplace_back(header.substr(begin, split.spans.back().second - begin));
    }
    return places;
}

}  // namespace

// Reads every place and keeps one measure, skipping places without a unit. A second place with
// another measure, or a second unreadable one, refuses the header and joins both written texts
// with ", ". So "Время (мин), с" is Refused with written "мин, с". The same measure twice, as in
// "(м), м", is accepted.
HeaderUnit UnitOfHeader(std::string_view header, Quantity quantity) {
    HeaderUnit unit;
    std::optional<Measure> found;
    // Indexed by the quantity's enum value, as kTable is.
    const std::vector<std::string_view>& symbols =
        HeaderWordTable()[static_cast<std::size_t>(quantity)].symbols;
    for (const std::string& place : UnitPlaces(header)) {
        const Measure measure = MeasureOfText(place, symbols);
        if (measure == Measure::None) continue;
        const std::string written = Trimmed(place);
        if (found && (*found != measure || measure == Measure::Other)) {
            unit.kind = HeaderUnit::Kind::Refused;
            unit.written += ", " + written;
            return unit;
        }
        found = measure;
        unit.written = written;
        // A unit the quantity does not read refuses the header, but later places are still
        // checked, so a conflicting one also gets its text appended.
        if (!Reads(quantity, measure)) unit.kind = HeaderUnit::Kind::Refused;
    }
    // When no unit is found, a default HeaderUnit is returned, the same as for a unit already in
    // the program's own measure below.
    if (!found || unit.kind == HeaderUnit::Kind::Refused) return unit;
    for (const Reading& reading : kReadings) {
        if (reading.measure != *found) continue;
        if (reading.scale == UnitScale::Same) return HeaderUnit{};
        // "Время полёта, мин" finds Minute, so the header is Converted with Times60 and symbol
        // "мин". Each measure has one entry in kReadings, so these fields are set once.
        unit.kind = HeaderUnit::Kind::Converted;
        unit.scale = reading.scale;
        unit.symbol = reading.symbol;
    }
    return unit;
}

// The units Reads accepts for each quantity, written as the kReadings symbols of those measures.
std::string_view UnitsReadFor(Quantity quantity) {
    switch (quantity) {
        case Q::InitialSpeed:
            return "м/с, км/с";
        case Q::ThrowAngle:
            return "°";
        case Q::FlightTime:
            return "с, мин, ч";
        case Q::FlightRange:
        case Q::MaxHeight:
            return "м, км, см, мм";
    }
    return "";
}

// Rewrites the number by working on its digits as a string, with no floating point. It returns
// false and leaves out untouched when the text has no digits or a malformed tail. The sign and any
// exponent are kept as written; the scale applies to the mantissa only.
bool ScaledNumberText(std::string_view text, char decimal, UnitScale scale, std::string& out) {
    // [blanks] [sign] digits [decimal digits] [e|E [sign] digits] [blanks], a digit before the
    // exponent.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::size_t at = 0;
    std::string sign;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++];
    std::string digits;  // the mantissa's digits
    long fraction = 0;   // of them, after the decimal separator
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            if (point) ++fraction;
        } else if (c == decimal && !point) {
            point = true;
        } else {
            break;
        }
    }
    std::string_view exponent = text.substr(at);
    if (digits.empty()) return false;
    if (!exponent.empty()) {
        if (exponent[0] != 'e' && exponent[0] != 'E') return false;
        std::size_t e = 1;
        if (e < exponent.size() && (exponent[e] == '+' || exponent[e] == '-')) ++e;
        if (exponent.find_first_not_of("0123456789", e) != std::string_view::npos) return false;
    }

    // The mantissa times a whole factor, and the decimal point moved.
    int factor = 1;
    // Powers of ten only move the point through fraction, which may go negative. "1,5" with
    // Times1000 has digits "15" and fraction 1-3 = -2.
    switch (scale) {
        case UnitScale::Same:
            break;
        case UnitScale::Times1000:
            fraction -= 3;
            break;
        case UnitScale::Per100:
            fraction += 2;
            break;
        case UnitScale::Per1000:
            fraction += 3;
            break;
        case UnitScale::Times60:
            factor = 60;
            break;
        case UnitScale::Times3600:
            factor = 3600;
            break;
    }
    // Multiplies the digit string by hand from the right. "15" times 60: 5*60 = 300 gives digit 0
    // and carry 30; 1*60+30 = 90 gives digit 0 and carry 9; the result is "900" with fraction 1,
    // which becomes "90" for 1,5 min.
    if (factor != 1) {
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const int product = (*it - '0') * factor + carry;
            *it = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        while (carry > 0) {
            digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
            carry /= 10;
        }
    }
    // A negative fraction becomes trailing zeros: "15" with -2 gives "1500".
    if (fraction < 0) {
        digits.append(static_cast<std::size_t>(-fraction), '0');
        fraction = 0;
    }
    // Leading zeros make room for at least one whole digit: "25" with Per100 has fraction 2 and
    // becomes "025", read as 0,25.
    if (static_cast<std::size_t>(fraction) >= digits.size()) {
        digits.insert(0, static_cast<std::size_t>(fraction) - digits.size() + 1, '0');
    }
    // Zeros that say nothing: leading ones of the whole part, trailing ones of the fraction.
    while (fraction > 0 && digits.back() == '0') {
        digits.pop_back();
        --fraction;
    }
    std::size_t whole = digits.size() - static_cast<std::size_t>(fraction);
    std::size_t lead = 0;
    while (lead + 1 < whole && digits[lead] == '0') ++lead;
    out = sign;
    out.append(digits, lead, whole - lead);
    if (fraction > 0) {
        out.push_back(decimal);
        out.append(digits, whole, std::string::npos);
    }
    // The exponent is appended unchanged because only the mantissa was scaled: "2e3" with
    // Times1000 gives "2000e3".
    out.append(exponent);
    return true;
}

}  // namespace zenovar::keys
