// SPDX-License-Identifier: MIT
#pragma once
// A variant's problem in Russian, worded as a problem book words it: one wording for each pair
// of givens, the numbers as drawn with the decimal comma, a no-break space (U+00A0) before each
// unit (none before "°"), and the same closing sentence with the request's g.
//
// clang-format off
//   v₀, α   Тело бросили с поверхности Земли под углом 35° к горизонту со скоростью 18 м/с.
//           Найдите время полёта, дальность полёта и наибольшую высоту подъёма.
//   v₀, t   Тело, брошенное с поверхности Земли под углом к горизонту со скоростью 18 м/с, упало
//           на Землю через 2,4 с. Найдите угол, под которым бросили тело, дальность полёта и
//           наибольшую высоту подъёма.
//   v₀, S   Под каким углом к горизонту надо бросить тело с поверхности Земли со скоростью
//           18 м/с, чтобы оно упало на расстоянии 25 м от места броска? Найдите также время
//           полёта и наибольшую высоту подъёма.
//   v₀, h   Тело бросили с поверхности Земли под углом к горизонту со скоростью 18 м/с, и оно
//           поднялось на наибольшую высоту 5,5 м. Найдите угол броска, время полёта и дальность
//           полёта.
//   α, t    Тело, брошенное с поверхности Земли под углом 35° к горизонту, упало на Землю через
//           2,4 с. Найдите начальную скорость тела, дальность полёта и наибольшую высоту подъёма.
//   α, S    Тело, брошенное с поверхности Земли под углом 35° к горизонту, упало на расстоянии
//           25 м от места броска. Найдите начальную скорость тела, время полёта и наибольшую
//           высоту подъёма.
//   α, h    Тело бросили с поверхности Земли под углом 35° к горизонту, и оно поднялось на
//           наибольшую высоту 5,5 м. Найдите начальную скорость тела, время полёта и дальность
//           полёта.
//   t, S    Тело, брошенное с поверхности Земли под углом к горизонту, упало через 2,4 с на
//           расстоянии 25 м от места броска. Найдите начальную скорость тела, угол броска и
//           наибольшую высоту подъёма.
//   S, h    Тело, брошенное с поверхности Земли под углом к горизонту, поднялось на наибольшую
//           высоту 5,5 м и упало на расстоянии 25 м от места броска. Найдите начальную скорость
//           тела, угол броска и время полёта.
//   every   … Сопротивление воздуха не учитывайте, g = 9,8 м/с².
// clang-format on
//
// ProblemText(v₀, α, {"18", "35"}, "9,8") is the first line with the closing sentence; the
// wording is the same whichever given comes first.

#include <array>
#include <string>
#include <string_view>

#include "solver/quantity.h"

namespace zenovar::variants {

// The problem of a variant with givens `given[i]` of quantity `quantities[i]`.
std::string ProblemText(const std::array<Quantity, 2>& quantities,
                        const std::array<std::string, 2>& given, std::string_view g);

// "Вариант 7." and the problem, as a card and a quiz show it.
std::string NumberedProblemText(int number, const std::array<Quantity, 2>& quantities,
                                const std::array<std::string, 2>& given, std::string_view g);

// The quantity in words as the answer fields name it: "Время полёта", "Угол броска".
std::string_view AnswerName(Quantity quantity);

}  // namespace zenovar::variants
