// SPDX-License-Identifier: MIT
#include "keys/key_language.h"

#include "solver/quantity_names.h"

namespace zenovar::keys {

// The Russian names are built once, on the first call. Any other language gets
// MachineColumnNames().
const ResultColumnNames& ResultColumnNamesIn(KeyLanguage language) {
    // Five quantity headers come first, then the verdict, message and solution columns, in that
    // order.
    static const ResultColumnNames russian = {ColumnHeader(Quantity::InitialSpeed),
                                              ColumnHeader(Quantity::ThrowAngle),
                                              ColumnHeader(Quantity::FlightTime),
                                              ColumnHeader(Quantity::FlightRange),
                                              ColumnHeader(Quantity::MaxHeight),
                                              "Вывод",
                                              "Сообщение",
                                              "Решение"};
    return language == KeyLanguage::Russian ? russian : MachineColumnNames();
}

std::string_view RussianPlural(std::size_t count, std::string_view one, std::string_view few,
                               std::string_view many) {
    // Endings 11 to 14 take "many" before the last digit is looked at: 11 and 112 give many, 21
    // gives one, 22 gives few, 25 gives many.
    const std::size_t lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

std::string RowTooLongText(std::size_t maxBytes, KeyLanguage language) {
    if (language == KeyLanguage::Russian) {
        return "Строка длиннее " + std::to_string(maxBytes) + " " +
               std::string(RussianPlural(maxBytes, "байта", "байт", "байт"));
    }
    // The English text always says "bytes", with no singular form.
    return "the row is longer than " + std::to_string(maxBytes) + " bytes";
}

std::string UnclosedQuoteText(KeyLanguage language) {
    if (language == KeyLanguage::Russian) return "Кавычки поля не закрыты до конца файла";
    return "a quoted field is not closed before the end of the input";
}

// The Russian noun follows RussianPlural: 3 gives "поля", 5 gives "полей", 21 gives "поле". The
// English text only tells 1 apart from any other count.
std::string FieldCountText(std::size_t fields, std::size_t headerFields, KeyLanguage language) {
    if (language == KeyLanguage::Russian) {
        return "В строке " + std::to_string(fields) + " " +
               std::string(RussianPlural(fields, "поле", "поля", "полей")) + ", а в заголовке " +
               std::to_string(headerFields);
    }
    return "the row has " + std::to_string(fields) + (fields == 1 ? " field" : " fields") +
           " where the header has " + std::to_string(headerFields);
}

// The number is quoted exactly as read, with no escaping.
std::string BothMarksText(std::string_view number, KeyLanguage language) {
    if (language == KeyLanguage::Russian) {
        return "В числе \"" + std::string(number) + "\" и запятая, и точка";
    }
    return "\"" + std::string(number) + "\" has both a decimal comma and a decimal point";
}

}  // namespace zenovar::keys
