// SPDX-License-Identifier: MIT
#include "keys/key_error.h"

#include "keys/header_unit.h"
#include "keys/utf8.h"
#include "solver/quantity_names.h"

namespace zenovar::keys {

namespace {

// The cut counts decoded characters, not bytes.
constexpr std::size_t kShownHeaderCharacters = 40;
// Headers past this count are not shown but counted: 15 headers show 12, then " and 3 more".
constexpr std::size_t kShownHeaders = 12;

// `header` on one line: control characters as \xNN, cut to kShownHeaderCharacters characters.
std::string Shown(std::string_view header) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t characters = 0;
    while (!header.empty()) {
        // The check comes before a character is taken. A header of exactly 40 characters is shown
        // whole with no ellipsis; a 41st character adds "…" instead.
        if (characters == kShownHeaderCharacters) return shown + "…";
        const DecodedCharacter decoded = DecodeUtf8(header);
        // Control characters and DEL are shown by code point: a tab (0x09) becomes \x09 and DEL
        // becomes \x7F. This keeps the message on one line.
        if (decoded.codePoint < 0x20 || decoded.codePoint == 0x7F) {
            shown += "\\x";
            shown.push_back(kHex[decoded.codePoint >> 4]);
            shown.push_back(kHex[decoded.codePoint & 0xF]);
        } else {
            AppendUtf8(shown, decoded.codePoint);
        }
        header.remove_prefix(decoded.length);
        ++characters;
    }
    return shown;
}

// Indexed by the Quantity's underlying value, so the array's order has to match the order of the
// enum's values.
std::string_view SymbolOf(Quantity quantity) {
    constexpr std::string_view kSymbols[] = {"v₀", "α", "t", "S", "h"};
    return kSymbols[static_cast<int>(quantity)];
}

// The headers, each in quotes with its quantity in brackets when `withQuantity`.
std::string HeaderList(const std::vector<const KeyError::Column*>& columns, bool withQuantity,
                       KeyLanguage language) {
    const bool russian = language == KeyLanguage::Russian;
    std::string list;
    for (std::size_t i = 0; i < columns.size() && i < kShownHeaders; ++i) {
        if (i > 0) list += ", ";
        list += russian ? "«" : "'";
        list += Shown(columns[i]->header);
        list += russian ? "»" : "'";
        // A header with no quantity gets no brackets even when withQuantity is set.
        if (withQuantity && columns[i]->quantity) {
            list += " (";
            // Russian text names the quantity by its symbol (α), English by its Key.
            list += russian ? SymbolOf(*columns[i]->quantity) : Key(*columns[i]->quantity);
            list += ")";
        }
    }
    if (columns.size() > kShownHeaders) {
        const std::size_t more = columns.size() - kShownHeaders;
        list +=
            russian ? " и ещё " + std::to_string(more) : " and " + std::to_string(more) + " more";
    }
    return list;
}

constexpr std::string_view kSaveAsUtf8English =
    "save the sheet as CSV UTF-8 (in LibreOffice Calc: File > Save As, Text CSV, character set "
    "Unicode (UTF-8); in Excel: CSV UTF-8)";
constexpr std::string_view kSaveAsUtf8Russian =
    "сохраните таблицу как CSV UTF-8 (LibreOffice Calc: Файл → Сохранить как, «Текст CSV», "
    "кодировка «Юникод (UTF-8)»; Excel: «CSV UTF-8»)";

// Splits the headers into those that name a quantity and the rest, keeping their order, then
// builds a single sentence from the counts.
std::string ColumnsText(const KeyError& error, KeyLanguage language) {
    const bool russian = language == KeyLanguage::Russian;
    std::vector<const KeyError::Column*> named, others;
    for (const KeyError::Column& column : error.columns) {
        (column.quantity ? named : others).push_back(&column);
    }
    std::string text = russian ? "в первой строке должны быть ровно два столбца с величинами"
                               : "the first row must name exactly two quantities' columns";
    // With no named column, every header is listed plainly.
    if (named.empty()) {
        text += russian ? ", а среди её заголовков таких нет" : "; none of its headers does";
        if (!others.empty()) text += ": " + HeaderList(others, false, language);
    } else {
        text += russian ? ", а их " : "; it names ";
        text += std::to_string(named.size()) + ": " + HeaderList(named, true, language);
    }
    // With two or more named columns, neither the hint on how headers are recognised nor the
    // Windows-1251 advice is added.
    if (named.size() < 2) {
        // With one named column the other headers are listed here. With none, they were already
        // listed above.
        if (named.size() == 1 && !others.empty()) {
            text += russian ? "; другие заголовки: " : "; its other headers: ";
            text += HeaderList(others, false, language);
        }
        text += russian ? ". Столбец узнаётся по заголовку вроде v0, «Начальная скорость, м/с», "
                          "α, «Угол броска, °», t, «Время полёта, с», S, «Дальность полёта, м», "
                          "h, «Высота, м»"
                        : ". A column is found by a header such as v0, «Начальная скорость, "
                          "м/с», α, «Угол броска, °», t, «Время полёта, с», S, «Дальность "
                          "полёта, м», h, «Высота, м»";
        if (error.readAs1251) {
            text += russian ? ". Таблица прочитана в кодировке Windows-1251; если заголовки "
                              "выглядят искажёнными, " +
                                  std::string(kSaveAsUtf8Russian)
                            : ". The sheet was read as Windows-1251; if the headers look wrong, " +
                                  std::string(kSaveAsUtf8English);
        }
    }
    return text;
}

// What a quantity is called in a message about its unit.
std::string_view QuantityWords(Quantity quantity, bool russian) {
    switch (quantity) {
        case Quantity::InitialSpeed:
            return russian ? "скорость" : "a speed";
        case Quantity::ThrowAngle:
            return russian ? "угол" : "an angle";
        case Quantity::FlightTime:
            return russian ? "время" : "a time";
        case Quantity::FlightRange:
            return russian ? "дальность" : "a range";
        case Quantity::MaxHeight:
            return russian ? "высота" : "a height";
    }
    return "";
}

// Only the first entry of error.columns is read. With no entries, the header shows empty and the
// quantity falls back to InitialSpeed, so the message names the speed's units.
std::string UnitText(const KeyError& error, KeyLanguage language) {
    const bool russian = language == KeyLanguage::Russian;
    const std::string header =
        error.columns.empty() ? std::string() : Shown(error.columns[0].header);
    const Quantity quantity = error.columns.empty()
                                  ? Quantity::InitialSpeed
                                  : error.columns[0].quantity.value_or(Quantity::InitialSpeed);
    // error.column counts from 0, so index 1 is shown as column 2.
    const std::string column = std::to_string(error.column + 1);
    const std::string units(UnitsReadFor(quantity));
    if (russian) {
        return "в столбце " + column + " «" + header + "» числа даны в «" + Shown(error.unit) +
               "», а такая единица не читается: " + std::string(QuantityWords(quantity, true)) +
               " читается в " + units;
    }
    return "column " + column + " '" + header + "' gives its numbers in '" + Shown(error.unit) +
           "', a unit that is not read: " + std::string(QuantityWords(quantity, false)) +
           " is read in " + units;
}

}  // namespace

// Each kind gives one line that starts with the sheet's name. None gives an empty string.
std::string KeyErrorText(const KeyError& error, std::string_view sheetName, KeyLanguage language) {
    const bool russian = language == KeyLanguage::Russian;
    const std::string name(sheetName);
    switch (error.kind) {
        case KeyError::Kind::None:
            return {};
        case KeyError::Kind::Empty:
            return russian ? name +
                                 ": файл пуст, а в его первой строке должны быть заголовки "
                                 "двух столбцов с величинами"
                           : name +
                                 " is empty: its first row must name the two quantities' "
                                 "columns";
        case KeyError::Kind::FirstRowTooLong:
            // RussianPlural picks the noun from the number: 1048576 ends in 76 and 6, so it takes
            // "байт".
            return russian
                       ? name + ": первая строка длиннее " + std::to_string(error.maxRowBytes) +
                             " " +
                             std::string(RussianPlural(error.maxRowBytes, "байта", "байт", "байт"))
                       : name + ": the first row is longer than " +
                             std::to_string(error.maxRowBytes) + " bytes";
        case KeyError::Kind::Encoding:
            // The Russian text only tells UTF-16 apart from any other encoding. The English text
            // shows error.encoding as given.
            if (russian) {
                return name + ": таблица " +
                       (error.encoding == "UTF-16" ? std::string("в кодировке UTF-16")
                                                   : std::string("в неизвестной кодировке")) +
                       ", её не прочитать: " + std::string(kSaveAsUtf8Russian);
            }
            return name + ": the sheet is in " + error.encoding +
                   ", which is not read: " + std::string(kSaveAsUtf8English);
        case KeyError::Kind::Columns:
            return name + ": " + ColumnsText(error, language);
        case KeyError::Kind::Unit:
            return name + ": " + UnitText(error, language);
    }
    // Reached only for a Kind value outside its enumerators, since every case above returns.
    return {};
}

}  // namespace zenovar::keys
