// SPDX-License-Identifier: MIT
#include "view/error_box_text.h"

namespace zenovar {

namespace {

constexpr std::string_view kChoices =
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
constexpr std::u16string_view kChoices16 =
    u"\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
constexpr std::string_view kEllipsis = "…";
constexpr std::u16string_view kEllipsis16 = u"…";

// The end of the character that starts at `at`, which is before `end`.
std::size_t CharacterEnd(std::u16string_view text, std::size_t at, std::size_t end) {
    const auto high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    return high(text[at]) && at + 1 < end && low(text[at + 1]) ? at + 2 : at + 1;
}

std::size_t CharacterEnd(std::string_view text, std::size_t at, std::size_t end) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 1;
    if (at + length > end) return at + 1;
    for (std::size_t i = at + 1; i < at + length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return at + 1;
    }
    return at + length;
}

template <class Char>
std::basic_string<Char> Shown(std::basic_string_view<Char> message,
                              std::basic_string_view<Char> ellipsis) {
    const std::size_t open = message.find(Char('"'));
    const std::size_t close = message.rfind(Char('"'));
    if (open == message.npos || close <= open) return std::basic_string<Char>(message);
    // Walk the quoted text a character at a time, up to the first one that is not shown whole.
    std::size_t end = open + 1;
    std::size_t kept = 0;  // the end of the first kLongestShownQuote - 1 characters
    for (std::size_t characters = 0; end < close; ++characters) {
        if (characters == kLongestShownQuote - 1) kept = end;
        if (characters == kLongestShownQuote) {
            std::basic_string<Char> shown(message.substr(0, kept));
            return shown.append(ellipsis).append(message.substr(close));
        }
        end = CharacterEnd(message, end, close);
    }
    return std::basic_string<Char>(message);
}

template <class Char>
std::basic_string<Char> BoxText(std::basic_string_view<Char> message,
                                std::basic_string_view<Char> choices) {
    std::basic_string<Char> text(message);
    if (text.empty() || text.back() != Char('.')) text += Char('.');
    return text.append(choices);
}

}  // namespace

std::string ErrorBoxText(std::string_view message) { return BoxText(message, kChoices); }
std::u16string ErrorBoxText(std::u16string_view message) { return BoxText(message, kChoices16); }

std::string ShownMessage(std::string_view message) { return Shown(message, kEllipsis); }
std::u16string ShownMessage(std::u16string_view message) { return Shown(message, kEllipsis16); }

}  // namespace zenovar
