// SPDX-License-Identifier: MIT
#pragma once
// The unit a quantity column's header gives its numbers in, and how they are made the program's
// (m/s, degrees, s, m) before they are read.
//
// A unit stands in brackets, after the header's first comma, or as its last words: «Дальность
// (км)», «Скорость, км/с», «t с», «Угол в градусах», «времени полета (сек)». Brackets or a
// text after the comma that hold no unit word («(по горизонтали)», «(max)») are not units.
// A unit is read from its words in any letter case ("…" any ending):
//
// clang-format off
//   quantity        the program's unit                        converted exactly              refused (named)
//   v0              м/с, m/s, м/сек, метров в секунду          км/с, km/s (× 1000)             км/ч, km/h, м/мин, узлы, mph, …
//   angle           °, град…, deg…, degree…                    —                              рад, rad, радиан…, мин ('), ″
//   time            с, сек…, секунд…, s, sec…, second…         мин, минут…, min, minute…      мс, ms, сутки, days, …
//                                                              (× 60); ч, час…, h, hr, hour…
//                                                              (× 3600)
//   range, height   м, метр…, m, meter…, metre…                км, километр…, km (× 1000);    дм, dm, ft, фут…, миль…,
//                                                              см, cm (÷ 100); мм, mm (÷ 1000)  mi, mile…, ярд…, дюйм…, …
//
//   UnitOfHeader("Дальность полёта, км", FlightRange)  -> converted, ×1000, symbol "км"
//   UnitOfHeader("Время (мин)", FlightTime)            -> converted, ×60, symbol "мин"
//   UnitOfHeader("Скорость, м/с", InitialSpeed)        -> the program's
//   UnitOfHeader("Дальность (по горизонтали)", FlightRange)  -> none: the program's
//   UnitOfHeader("Скорость, км/ч", InitialSpeed)       -> refused, "км/ч"
//   UnitOfHeader("Угол, рад", ThrowAngle)              -> refused, "рад"
//   UnitOfHeader("Угол, мин", ThrowAngle)              -> refused, "мин" (arcminutes)
//   UnitOfHeader("Дальность S", FlightRange)           -> none: "S" is the range's symbol
// clang-format on
// A header with two different units («Скорость (км/с), м/с») is refused too.
//
// The conversion is made on the number's decimal text, exactly, before the program reads it
// (ScaledNumberText), so a number in км is read as its metres would be: "1,2" km -> "1200",
// "2,5" min -> "150", "5" cm -> "0,05", "1,5E3" km -> "1500E3". A text that is not a plain
// decimal ("Inf", "2x") is left as it is, for the compute to take or refuse.

#include <string>
#include <string_view>

#include "solver/quantity.h"

namespace zenovar::keys {

// What a unit does to a number: the program's unit takes it as it is.
enum class UnitScale { Same, Times1000, Per100, Per1000, Times60, Times3600 };

struct HeaderUnit {
    enum class Kind { Own, Converted, Refused };
    Kind kind = Kind::Own;  // Own: the program's unit, or no unit at all
    UnitScale scale = UnitScale::Same;
    std::string symbol;  // Converted: as the worked solution writes it: "км", "мин", "км/с"
    std::string written;  // Converted, Refused: as the header has it: "km", "км/ч"
};

// The unit of `header` (UTF-8), a column of `quantity`.
HeaderUnit UnitOfHeader(std::string_view header, Quantity quantity);

// `text` (a number read with the decimal separator `decimal`) in the program's unit: true and
// `out` set, or false when `text` is not a plain decimal (then it is left as it is).
//   ScaledNumberText("1,2", ',', Times1000) == "1200"     ("0,5", ',', Times3600) == "1800"
//   ScaledNumberText(" -5 ", ',', Per100) == "-0,05"      ("1.5e3", '.', Times60) == "90e3"
bool ScaledNumberText(std::string_view text, char decimal, UnitScale scale, std::string& out);

// The units a column of `quantity` is read in, for messages: "м/с, км/с".
std::string_view UnitsReadFor(Quantity quantity);

}  // namespace zenovar::keys
