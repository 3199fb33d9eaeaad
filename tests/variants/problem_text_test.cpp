// SPDX-License-Identifier: MIT
#include "variants/problem_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenovar::variants {
namespace {

using Q = Quantity;

// The wording as a test writes it: "_" stands for the no-break space.
std::string Nbsp(std::string text) {
    // Only the byte '_' is replaced, by the two UTF-8 bytes of U+00A0. Cyrillic letters pass
    // unchanged because their bytes are all 0x80 or above.
    std::string out;
    for (const char c : text) {
        if (c == '_') {
            out += "\u00A0";
        } else {
            out += c;
        }
    }
    return out;
}

// One expected wording for a pair of givens. The texts are the givens as typed, with a decimal
// comma.
struct WordingCase {
    std::array<Quantity, 2> given;
    std::array<std::string, 2> texts;
    std::string expected;  // before the closing sentence
};

TEST(ProblemText, OneWordingPerPairWithUnitsAfterANoBreakSpace) {
    // Each case uses the same physical values: speed 18 м/с, angle 35°, time 2,4 с, range 25 м,
    // height 5,5 м. Only the pair and therefore the sentence shape changes.
    const std::vector<WordingCase> cases = {
        {{Q::InitialSpeed, Q::ThrowAngle},
         {"18", "35"},
         "Тело бросили с поверхности Земли под углом 35° к горизонту со скоростью 18_м/с. Найдите "
         "время полёта, дальность полёта и наибольшую высоту подъёма."},
        {{Q::FlightTime, Q::InitialSpeed},
         {"2,4", "18"},
         "Тело, брошенное с поверхности Земли под углом к горизонту со скоростью 18_м/с, упало на "
         "Землю через 2,4_с. Найдите угол, под которым бросили тело, дальность полёта и наибольшую "
         "высоту подъёма."},
        {{Q::InitialSpeed, Q::FlightRange},
         {"18", "25"},
         "Под каким углом к горизонту надо бросить тело с поверхности Земли со скоростью 18_м/с, "
         "чтобы оно упало на расстоянии 25_м от места броска? Найдите также время полёта и "
         "наибольшую высоту подъёма."},
        {{Q::InitialSpeed, Q::MaxHeight},
         {"18", "5,5"},
         "Тело бросили с поверхности Земли под углом к горизонту со скоростью 18_м/с, и оно "
         "поднялось на наибольшую высоту 5,5_м. Найдите угол броска, время полёта и дальность "
         "полёта."},
        {{Q::ThrowAngle, Q::FlightTime},
         {"35", "2,4"},
         "Тело, брошенное с поверхности Земли под углом 35° к горизонту, упало на Землю через "
         "2,4_с. Найдите начальную скорость тела, дальность полёта и наибольшую высоту подъёма."},
        {{Q::FlightRange, Q::ThrowAngle},
         {"25", "35"},
         "Тело, брошенное с поверхности Земли под углом 35° к горизонту, упало на расстоянии 25_м "
         "от места броска. Найдите начальную скорость тела, время полёта и наибольшую высоту "
         "подъёма."},
        {{Q::ThrowAngle, Q::MaxHeight},
         {"35", "5,5"},
         "Тело бросили с поверхности Земли под углом 35° к горизонту, и оно поднялось на "
         "наибольшую высоту 5,5_м. Найдите начальную скорость тела, время полёта и дальность "
         "полёта."},
        {{Q::FlightTime, Q::FlightRange},
         {"2,4", "25"},
         "Тело, брошенное с поверхности Земли под углом к горизонту, упало через 2,4_с на "
         "расстоянии 25_м от места броска. Найдите начальную скорость тела, угол броска и "
         "наибольшую высоту подъёма."},
        {{Q::MaxHeight, Q::FlightRange},
         {"5,5", "25"},
         "Тело, брошенное с поверхности Земли под углом к горизонту, поднялось на наибольшую "
         "высоту 5,5_м и упало на расстоянии 25_м от места броска. Найдите начальную скорость "
         "тела, угол броска и время полёта."},
    };
    for (const WordingCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // The closing sentence follows after one blank. The g passed as text ("9,8") is written as
        // given, with a no-break space before its unit.
        EXPECT_EQ(ProblemText(c.given, c.texts, "9,8"),
                  Nbsp(c.expected + " Сопротивление воздуха не учитывайте, g = 9,8_м/с²."));
        // The other order of the givens words it the same.
        EXPECT_EQ(ProblemText({c.given[1], c.given[0]}, {c.texts[1], c.texts[0]}, "9,8"),
                  ProblemText(c.given, c.texts, "9,8"));
    }
}

TEST(ProblemText, NumberedForCardsAndQuizzesWithTheRequestsG) {
    // The numbered form prefixes "Вариант 7. " and takes g from the argument, here "10", in the
    // closing sentence.
    EXPECT_EQ(NumberedProblemText(7, {Q::InitialSpeed, Q::ThrowAngle}, {"18", "35"}, "10"),
              Nbsp("Вариант 7. Тело бросили с поверхности Земли под углом 35° к горизонту со "
                   "скоростью 18_м/с. Найдите время полёта, дальность полёта и наибольшую высоту "
                   "подъёма. Сопротивление воздуха не учитывайте, g = 10_м/с²."));
}

}  // namespace
}  // namespace zenovar::variants
