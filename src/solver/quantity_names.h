// SPDX-License-Identifier: MIT
#pragma once
// The catalogue of the five quantities, in list order: every name, symbol and unit a quantity is
// shown with, in one place.
//
// clang-format off
//   key      list text                         school  unit  column header             name
//                                              symbol
//   v0       начальной скорости (м/с)          v₀      м/с   Начальная скорость, м/с   начальная скорость
//   angle    угла броска (градусы)             α       °     Угол броска, °            угол броска
//   time     времени полета (сек)              t       с     Время полёта, с           время полёта
//   range    дальности полета (м)              S       м     Дальность полёта, м       дальность полёта
//   height   максимальной высоты полета (м)    h       м     Максимальная высота, м    максимальная высота
// clang-format on
//
//   key:        the short name of the command line and the machine-readable outputs ("v0=20");
//   list text:  what the quantity lists show; each completes the caption "Значение" above its
//               list into a phrase, the value of that quantity (the program's own texts, byte for
//               byte, "е" for "ё" as the lists have it);
//   symbol:     how a worked solution writes the quantity, as school textbooks do;
//   unit:       written after a value with a blank, except "°", which follows the number at once
//               ("20 м/с", "30°"): WithUnit;
//   header:     the column header of an answer key in Russian;
//   name:       the quantity in words, for sentences ("время полёта и максимальная высота …").
//
//   Describe(Quantity::FlightRange).symbol == "S",  Key(Quantity::InitialSpeed) == "v0",
//   ListText(Quantity::MaxHeight) == "максимальной высоты полета (м)"

#include <array>
#include <string>
#include <string_view>

#include "solver/quantity.h"

namespace zenovar {

struct QuantityEntry {
    Quantity quantity;
    std::string_view key;
    std::string_view listText;
    std::string_view symbol;
    std::string_view unit;
    std::string_view header;
    std::string_view name;
};

// clang-format off
inline constexpr std::array<QuantityEntry, kQuantityCount> kQuantityCatalogue = {{
    {Quantity::InitialSpeed, "v0",     "начальной скорости (м/с)",       "v₀", "м/с",
     "Начальная скорость, м/с", "начальная скорость"},
    {Quantity::ThrowAngle,   "angle",  "угла броска (градусы)",          "α",  "°",
     "Угол броска, °",          "угол броска"},
    {Quantity::FlightTime,   "time",   "времени полета (сек)",           "t",  "с",
     "Время полёта, с",         "время полёта"},
    {Quantity::FlightRange,  "range",  "дальности полета (м)",           "S",  "м",
     "Дальность полёта, м",     "дальность полёта"},
    {Quantity::MaxHeight,    "height", "максимальной высоты полета (м)", "h",  "м",
     "Максимальная высота, м",  "максимальная высота"},
}};
// clang-format on

constexpr const QuantityEntry& Describe(Quantity quantity) {
    return kQuantityCatalogue[static_cast<int>(quantity)];
}

constexpr std::string_view ListText(Quantity quantity) { return Describe(quantity).listText; }
constexpr std::string_view Key(Quantity quantity) { return Describe(quantity).key; }
constexpr std::string_view Symbol(Quantity quantity) { return Describe(quantity).symbol; }
constexpr std::string_view Unit(Quantity quantity) { return Describe(quantity).unit; }
constexpr std::string_view ColumnHeader(Quantity quantity) { return Describe(quantity).header; }

// One column of the catalogue, in list order.
template <std::string_view QuantityEntry::*Field>
constexpr std::array<std::string_view, kQuantityCount> CatalogueColumn() {
    std::array<std::string_view, kQuantityCount> column{};
    for (int i = 0; i < kQuantityCount; ++i) column[i] = kQuantityCatalogue[i].*Field;
    return column;
}

inline constexpr std::array<std::string_view, kQuantityCount> kQuantityListTexts =
    CatalogueColumn<&QuantityEntry::listText>();
inline constexpr std::array<std::string_view, kQuantityCount> kQuantityKeys =
    CatalogueColumn<&QuantityEntry::key>();

// A number with its unit: "20 м/с", "30°", "2 с"; a number alone when the unit is empty.
inline std::string WithUnit(std::string_view number, std::string_view unit) {
    std::string text(number);
    if (unit.empty()) return text;
    if (unit != "°") text += ' ';
    text += unit;
    return text;
}

constexpr bool CatalogueInListOrder() {
    for (int i = 0; i < kQuantityCount; ++i) {
        if (static_cast<int>(kQuantityCatalogue[i].quantity) != i) return false;
    }
    return true;
}
static_assert(CatalogueInListOrder());

}  // namespace zenovar
