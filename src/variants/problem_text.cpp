// SPDX-License-Identifier: MIT
#include "variants/problem_text.h"

#include "solver/school_notation.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {

namespace {

// A no-break space, so that g and its unit "м/с²" in the closing sentence stay on one line, as
// WithUnitNbsp keeps each given with its unit.
constexpr std::string_view kNbsp = "\u00A0";

}  // namespace

// Each wording names only its two givens, so of the five strings built below only those two reach
// the text; a quantity that is not given still gets given[1] with its own unit and goes unused.
std::string ProblemText(const std::array<Quantity, 2>& quantities,
                        const std::array<std::string, 2>& given, std::string_view g) {
    // The given of quantity q with its unit: "18 м/с", "35°".
    const auto value = [&](Quantity q) {
        // Picks the given by quantity, not by position, so the order of the pair does not matter:
        // with quantities {ThrowAngle, InitialSpeed} and given {"35", "18"}, value(InitialSpeed)
        // finds no match at [0] and gives "18 м/с", and value(ThrowAngle) gives "35°" with no
        // space.
        return WithUnitNbsp(quantities[0] == q ? given[0] : given[1], q);
    };
    const std::string v0 = value(Quantity::InitialSpeed);
    const std::string angle = value(Quantity::ThrowAngle);
    const std::string t = value(Quantity::FlightTime);
    const std::string range = value(Quantity::FlightRange);
    const std::string h = value(Quantity::MaxHeight);

    std::string text;
    // Both orders of a pair reach the same case through PairOf. No case words time with height,
    // the pair that RequestProblem's Pair kind refuses; a GivenPair with no case leaves `text`
    // empty, and only the closing sentence is returned.
    switch (PairOf(quantities[0], quantities[1])) {
        case GivenPair::SpeedAngle:
            text = "Тело бросили с поверхности Земли под углом " + angle +
                   " к горизонту со скоростью " + v0 +
                   ". Найдите время полёта, дальность полёта и наибольшую высоту подъёма.";
            break;
        case GivenPair::SpeedTime:
            text = "Тело, брошенное с поверхности Земли под углом к горизонту со скоростью " + v0 +
                   ", упало на Землю через " + t +
                   ". Найдите угол, под которым бросили тело, дальность полёта и наибольшую "
                   "высоту подъёма.";
            break;
        // With speed and range the angle has two values, so this wording asks for an angle rather
        // than stating one, and AnswersOf carries both of them.
        case GivenPair::SpeedRange:
            text =
                "Под каким углом к горизонту надо бросить тело с поверхности Земли со "
                "скоростью " +
                v0 + ", чтобы оно упало на расстоянии " + range +
                " от места броска? Найдите также время полёта и наибольшую высоту подъёма.";
            break;
        case GivenPair::SpeedHeight:
            text = "Тело бросили с поверхности Земли под углом к горизонту со скоростью " + v0 +
                   ", и оно поднялось на наибольшую высоту " + h +
                   ". Найдите угол броска, время полёта и дальность полёта.";
            break;
        case GivenPair::TimeAngle:
            text = "Тело, брошенное с поверхности Земли под углом " + angle +
                   " к горизонту, упало на Землю через " + t +
                   ". Найдите начальную скорость тела, дальность полёта и наибольшую высоту "
                   "подъёма.";
            break;
        case GivenPair::RangeAngle:
            text = "Тело, брошенное с поверхности Земли под углом " + angle +
                   " к горизонту, упало на расстоянии " + range +
                   " от места броска. Найдите начальную скорость тела, время полёта и наибольшую "
                   "высоту подъёма.";
            break;
        case GivenPair::HeightAngle:
            text = "Тело бросили с поверхности Земли под углом " + angle +
                   " к горизонту, и оно поднялось на наибольшую высоту " + h +
                   ". Найдите начальную скорость тела, время полёта и дальность полёта.";
            break;
        case GivenPair::TimeRange:
            text = "Тело, брошенное с поверхности Земли под углом к горизонту, упало через " + t +
                   " на расстоянии " + range +
                   " от места броска. Найдите начальную скорость тела, угол броска и наибольшую "
                   "высоту подъёма.";
            break;
        case GivenPair::RangeHeight:
            text =
                "Тело, брошенное с поверхности Земли под углом к горизонту, поднялось на "
                "наибольшую высоту " +
                h + " и упало на расстоянии " + range +
                " от места броска. Найдите начальную скорость тела, угол броска и время "
                "полёта.";
            break;
    }
    // The leading space follows the wording's final full stop or question mark; g goes in as the
    // caller's text, so "9,8" gives "g = 9,8 м/с²." unchanged.
    return text + " Сопротивление воздуха не учитывайте, g = " + std::string(g) +
           std::string(kNbsp) + "м/с².";
}

std::string NumberedProblemText(int number, const std::array<Quantity, 2>& quantities,
                                const std::array<std::string, 2>& given, std::string_view g) {
    // The number is written as given, with no range check: 7 gives "Вариант 7. Тело бросили…".
    return "Вариант " + std::to_string(number) + ". " + ProblemText(quantities, given, g);
}

// Each case returns a string literal, which has static storage, so the view outlives the call;
// QuizField keeps these views as its names.
std::string_view AnswerName(Quantity quantity) {
    switch (quantity) {
        case Quantity::InitialSpeed:
            return "Начальная скорость";
        case Quantity::ThrowAngle:
            return "Угол броска";
        case Quantity::FlightTime:
            return "Время полёта";
        case Quantity::FlightRange:
            return "Дальность полёта";
        case Quantity::MaxHeight:
            return "Наибольшая высота подъёма";
    }
    // Reached only for a value outside the five enumerators; the caller then gets an empty name.
    return {};
}

}  // namespace zenovar::variants
