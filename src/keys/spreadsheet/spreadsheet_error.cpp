// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/spreadsheet_error.h"

#include "keys/spreadsheet/spreadsheet_limits.h"

namespace zenovar::keys::spreadsheet {

namespace {

// Advice shared by every kind whose file must be saved again in a format that is read; it is
// appended after the kind's words.
constexpr std::string_view kSaveAsWorkbookEnglish =
    "save it as .xlsx, .ods or CSV UTF-8 (in Excel: File > Save As, «Excel Workbook (*.xlsx)»; "
    "in LibreOffice Calc: File > Save As, «ODF Spreadsheet (.ods)»)";
constexpr std::string_view kSaveAsWorkbookRussian =
    "сохраните таблицу как .xlsx, .ods или CSV UTF-8 (Excel: Файл → Сохранить как, «Книга Excel "
    "(*.xlsx)»; LibreOffice Calc: Файл → Сохранить как, «Электронная таблица ODF (.ods)»)";

// Whole MiB, rounded down: 3 MiB plus 500 KiB gives "3".
std::string Mib(std::uint64_t bytes) { return std::to_string(bytes >> 20); }

// A bound in MiB, or in bytes when under one.
std::string Size(std::uint64_t bytes, bool russian) {
    // One MiB or more is shown in MiB, rounded down, so 1048576 gives "1 MiB". Anything less is
    // shown in bytes, so 4096 gives "4096 bytes".
    if (bytes >= (1 << 20)) return Mib(bytes) + (russian ? " МиБ" : " MiB");
    return std::to_string(bytes) + (russian ? " байт" : " bytes");
}

// A limit of 0 means the error carries no bound of its own, and the default `bound` is shown
// instead.
std::uint64_t LimitOr(const SpreadsheetError& error, std::uint64_t bound) {
    return error.limit != 0 ? error.limit : bound;
}

// The message takes one of three forms. Formats that are not read get the save-as advice. A
// protected workbook gets steps to remove the password. Every other kind is named as not a sheet.
std::string NotReadText(const KindFound& found, const std::string& name, bool russian) {
    const std::string kind = SheetKindWords(found, russian);
    switch (found.kind) {
        case SheetKind::Xls:
        case SheetKind::Xlsb:
        case SheetKind::Ole:
        case SheetKind::OtherOle:
        case SheetKind::Xml:
        case SheetKind::Html:
        case SheetKind::Utf32:
            return russian ? name + " — " + kind +
                                 ", такие файлы не читаются: " + std::string(kSaveAsWorkbookRussian)
                           : name + " is " + kind +
                                 ", which is not read: " + std::string(kSaveAsWorkbookEnglish);
        case SheetKind::Protected:
            return russian
                       ? name + " — " + kind +
                             ", такие файлы не читаются: откройте её и сохраните копию без пароля "
                             "(Excel: Файл → Сведения → Защита книги → Зашифровать с "
                             "использованием пароля, стерев пароль; LibreOffice Calc: Файл → "
                             "Сохранить как, сняв флажок «Сохранить с паролем»)"
                       : name + " is " + kind +
                             ", which is not read: open it and save a copy without the password "
                             "(in Excel: File > Info > Protect Workbook > Encrypt with Password, "
                             "with the password cleared; in LibreOffice Calc: File > Save As, "
                             "with «Save with password» unticked)";
        default:
            return russian ? name + " — " + kind +
                                 ", а не таблица: сохраните таблицу как .ods, .xlsx или CSV UTF-8"
                           : name + " is " + kind +
                                 ", not a sheet: save the sheet as .ods, .xlsx or CSV UTF-8";
    }
}

// `detail` must equal one of the English item words exactly. "formats" becomes "holds more than
// kMaxFormats formats". The MiB bound is kMaxSharedStringBytes shifted down by 20, so it is
// rounded down to whole MiB.
std::string ItemsText(const SpreadsheetError& error, bool russian) {
    struct Item {
        std::string_view english, russian;
        std::uint64_t limit;
    };
    const Item items[] = {
        {"strings", "строк текста", kMaxSharedStrings},
        {"MiB of strings", "МиБ строк текста", kMaxSharedStringBytes >> 20},
        {"formats", "форматов", kMaxFormats},
        {"merged ranges", "объединённых диапазонов", kMaxMergedRanges},
    };
    for (const Item& item : items) {
        if (error.detail == item.english) {
            return russian ? "в " + error.part + " больше " + std::to_string(item.limit) + " " +
                                 std::string(item.russian)
                           : error.part + " holds more than " + std::to_string(item.limit) + " " +
                                 std::string(item.english);
        }
    }
    // A `detail` that matches no item gives a message without a number.
    return russian ? "в " + error.part + " слишком много элементов"
                   : error.part + " holds too many items";
}

}  // namespace

// The result is one line that starts with the file's name, except where a Russian sentence opens
// with «в». None gives an empty string.
std::string SpreadsheetErrorText(const SpreadsheetError& error, std::string_view sheetName,
                                 bool russian) {
    const std::string name(sheetName);
    using Kind = SpreadsheetError::Kind;
    switch (error.kind) {
        case Kind::None:
            return {};
        case Kind::NotRead:
            return NotReadText(error.found, name, russian);
        case Kind::Damaged: {
            // `detail` alone when no part is named, otherwise "part: detail".
            const std::string where =
                error.part.empty() ? error.detail : error.part + ": " + error.detail;
            return russian ? name + " повреждён или это не таблица (" + where + ")"
                           : name + " is damaged or not a spreadsheet (" + where + ")";
        }
        case Kind::TooManyEntries:
            return russian
                       ? "в " + name + " больше " + std::to_string(LimitOr(error, kMaxEntries)) +
                             " файлов внутри, а в таблице их несколько десятков"
                       : name + " holds more than " + std::to_string(LimitOr(error, kMaxEntries)) +
                             " files inside, where a spreadsheet has a few dozen";
        case Kind::TooLarge:
            // The element case is tested first, so it wins even when `part` is empty. Its bound is
            // always kMaxParserMemory, whatever `limit` holds.
            if (error.detail == "element") {
                return russian ? name + ": в " + error.part + " элемент XML больше " +
                                     Mib(kMaxParserMemory) + " МиБ"
                               : name + ": " + error.part + " has an XML element larger than " +
                                     Mib(kMaxParserMemory) + " MiB";
            }
            // An empty `part` means the whole archive's inflated total passed its bound.
            if (error.part.empty()) {
                const std::string limit = Size(LimitOr(error, kMaxInflatedBytes), russian);
                return russian
                           ? name + " после распаковки больше " + limit + ", больше любой таблицы"
                           : name + " inflates to more than " + limit + ", more than any sheet";
            }
            {
                const std::string limit = Size(LimitOr(error, kMaxPartBytes), russian);
                return russian ? name + ": " + error.part + " после распаковки больше " + limit +
                                     ", больше любой таблицы"
                               : name + ": " + error.part + " inflates to more than " + limit +
                                     ", more than any sheet";
            }
        case Kind::TooDeep:
            return russian ? name + ": в " + error.part + " элементы XML вложены глубже " +
                                 std::to_string(kMaxXmlDepth) + " уровней"
                           : name + ": " + error.part + " nests XML elements more than " +
                                 std::to_string(kMaxXmlDepth) + " levels deep";
        case Kind::TooManyItems:
            // The file's name is put before the sentence in both languages, so the Russian form
            // reads "name: в part больше …".
            return name + ": " + ItemsText(error, russian);
        case Kind::TooManyRows:
            return russian ? name + ": в таблице есть строка ниже " + std::to_string(kMaxRows) +
                                 "-й, последней, что бывает в таблице"
                           : name + ": the sheet has a row below row " + std::to_string(kMaxRows) +
                                 ", the last a spreadsheet has";
        case Kind::TooManyColumns:
            return russian ? name + ": в таблице есть ячейка правее столбца " +
                                 std::to_string(kMaxColumns) + " (XFD)"
                           : name + ": the sheet has a cell right of column " +
                                 std::to_string(kMaxColumns) + " (XFD)";
        case Kind::NoSheet:
            return russian ? "в " + name + " нет видимого листа" : name + " has no visible sheet";
        case Kind::TooLong:
            return russian ? name + ": файл таблицы читается целиком, до " + Mib(kMaxKeptBytes) +
                                 " МиБ, а этот длиннее"
                           : name + ": a spreadsheet file is read whole, up to " +
                                 Mib(kMaxKeptBytes) + " MiB, and this one is longer";
        case Kind::Io:
            return russian ? name + " не прочитать: " + error.detail
                           : name + " cannot be read: " + error.detail;
    }
    // Reached only for a value outside the enumerators, and gives an empty string.
    return {};
}

}  // namespace zenovar::keys::spreadsheet
