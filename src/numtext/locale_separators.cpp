// SPDX-License-Identifier: MIT
#include "numtext/locale_separators.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace zenovar {

namespace {

// The locale symbol is read into room for three characters.
constexpr std::size_t kMaxSymbolUnits = 3;

bool IsSpaceCharacter(char16_t c) {
    switch (c) {
        case u'\u0020':
        case u'\u00A0':
        case u'\u2002':
        case u'\u2003':
        case u'\u2009':
        case u'\u202F':
            return true;
        default:
            return false;
    }
}

char ToSeparator(char16_t c, char fallback) {
    if (c <= 0x7F) return static_cast<char>(c);
    switch (c) {
        case u'\u00A0':
        case u'\u2002':
        case u'\u2003':
        case u'\u2009':
        case u'\u202F':
            return ' ';
        case u'\u00B7':
            return '.';
        case u'\u066B':
            return ',';
        case u'\u02D9':
        case u'\u066C':
        case u'\u2396':
            return '\'';
        case u'\u2014':
            return '-';
        default:
            return fallback;
    }
}

// UTF-8 to UTF-16 code units; nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string units;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        char32_t code = 0;
        std::size_t length = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1Fu;
            length = 2;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0Fu;
            length = 3;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07u;
            length = 4;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return units;
}

// The name of the codeset the locale's numeric symbols are written in. glibc keeps it for each
// category (a locale loaded for LC_NUMERIC alone has the C locale's LC_CTYPE, whose CODESET is
// ASCII); elsewhere CODESET is the best there is.
#ifdef __GLIBC__
constexpr nl_item kNumericCodeset = _NL_NUMERIC_CODESET;
#else
constexpr nl_item kNumericCodeset = CODESET;
#endif

bool IsUtf8(const char* codeset) {
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

// `bytes` in `codeset` as UTF-8, with iconv; nullopt when the codeset is unknown or the bytes
// are not valid in it.
std::optional<std::string> ToUtf8(std::string_view bytes, const char* codeset) {
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // A character of any codeset takes at most four bytes in UTF-8; a shift sequence takes none.
    std::string out(4 * bytes.size() + 4, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; the input is not written
    std::size_t inLeft = bytes.size();
    char* outNext = out.data();
    std::size_t outLeft = out.size();
    constexpr auto kFailed = static_cast<std::size_t>(-1);
    bool converted = iconv(converter, &in, &inLeft, &outNext, &outLeft) != kFailed;
    // Then back to the initial shift state, which a stateful codeset may write bytes for.
    converted = converted && iconv(converter, nullptr, nullptr, &outNext, &outLeft) != kFailed;
    iconv_close(converter);
    if (!converted) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// A symbol's bytes in `codeset` (nullptr or empty: unknown, taken as UTF-8) as UTF-16 code
// units; nullopt when they cannot be decoded. Bytes below 0x80 need no conversion: the portable
// characters have the same single-byte codes in every locale, so only a symbol with other bytes
// (such as the no-break space 0xA0 of ISO-8859-5) opens a converter.
std::optional<std::u16string> Decode(std::string_view bytes, const char* codeset) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const bool utf8 = codeset == nullptr || *codeset == '\0' || IsUtf8(codeset);
    if (ascii || utf8) return DecodeUtf8(bytes);
    const std::optional<std::string> converted = ToUtf8(bytes, codeset);
    if (!converted) return std::nullopt;
    return DecodeUtf8(*converted);
}

// The process environment's numeric locale (LC_ALL, LC_NUMERIC, LANG), or "C" when it cannot be
// loaded. Owned; the process's own locale is left as it is.
class NumericLocale {
public:
    NumericLocale() : locale_(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        if (locale_ == static_cast<locale_t>(0))
            locale_ = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    }
    ~NumericLocale() {
        if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
    }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    std::optional<std::u16string> Symbol(nl_item item) const {
        if (locale_ == static_cast<locale_t>(0)) return std::nullopt;
        const char* bytes = nl_langinfo_l(item, locale_);
        if (bytes == nullptr) return std::nullopt;
        return Decode(bytes, nl_langinfo_l(kNumericCodeset, locale_));
    }

private:
    locale_t locale_;
};

char SeparatorFrom(const std::optional<std::u16string>& symbol, char fallback) {
    if (!symbol) return ChooseSeparator(std::nullopt, fallback);
    return ChooseSeparator(std::u16string_view(*symbol), fallback);
}

}  // namespace

char ChooseSeparator(std::optional<std::u16string_view> symbol, char fallback) {
    if (!symbol || symbol->empty() || symbol->size() > kMaxSymbolUnits) return fallback;
    const std::u16string_view units = *symbol;
    // One character gives itself; two or three give the first that is not a space, or the last
    // one when all before it are spaces.
    char16_t chosen = units.back();
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        if (!IsSpaceCharacter(units[i])) {
            chosen = units[i];
            break;
        }
    }
    return ToSeparator(chosen, fallback);
}

void ReadLocaleSeparators(TFormatSettings& settings) {
    const NumericLocale locale;
    settings.DecimalSeparator = SeparatorFrom(locale.Symbol(RADIXCHAR), kDefaultDecimalSeparator);
    settings.ThousandSeparator = SeparatorFrom(locale.Symbol(THOUSEP), kDefaultThousandSeparator);
}

void ReadLocaleSeparators() { ReadLocaleSeparators(DefaultFormatSettings); }

}  // namespace zenovar
