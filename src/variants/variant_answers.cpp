// SPDX-License-Identifier: MIT
#include "variants/variant_answers.h"

#include <algorithm>
#include <optional>

#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/quantity_names.h"

namespace zenovar::variants {

namespace {

// kComma serves PeopleNumber and AnswerLine, kPoint serves MoodleNumber.
constexpr TFormatSettings kComma{',', ' '};
constexpr TFormatSettings kPoint{'.', ' '};
constexpr std::string_view kNbsp = "\u00A0";

// Searches from the end so that, if a working value appears in several steps, its last value is
// the one taken; nullopt when the name never appears, and AnswersOf then adds no second value.
std::optional<Extended> Last(const std::vector<TracedValue>& steps, WorkingValue name) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->name == name) return it->value;
    }
    return std::nullopt;
}

}  // namespace

// Walks the catalogue by index, so `solution.values[i]` must be laid out in that same order; the
// two givens are skipped, leaving three answers.
std::vector<Answer> AnswersOf(const WorkedSolution& solution) {
    std::vector<Answer> answers;
    for (int i = 0; i < kQuantityCount; ++i) {
        const Quantity q = *QuantityAt(i);
        if (q == solution.given[0].quantity || q == solution.given[1].quantity) continue;
        Answer answer{q, {solution.values[i]}};
        // Only when a second angle was found: the angle itself comes from secondAngle, the others
        // from the second set of steps.
        if (solution.secondAngle) {
            std::optional<Extended> other;
            if (q == Quantity::ThrowAngle) other = solution.secondAngle;
            if (q == Quantity::FlightTime) other = Last(solution.secondSteps, WorkingValue::T);
            if (q == Quantity::MaxHeight) other = Last(solution.secondSteps, WorkingValue::H);
            if (q == Quantity::FlightRange) other = Last(solution.secondSteps, WorkingValue::S);
            if (other) answer.values.push_back(*other);
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

std::string PeopleNumber(Extended value, int digits) { return PeopleText(value, digits, kComma); }

std::string WithUnitNbsp(std::string_view number, Quantity quantity) {
    const std::string_view unit = Unit(quantity);
    std::string text(number);
    // No space before "°": "35°" but "18 м/с".
    if (unit != "°") text += kNbsp;
    return text.append(unit);
}

std::string IndexedSymbol(Quantity quantity, int index) {
    static constexpr std::string_view kSubscripts[] = {"₀", "₁", "₂"};
    std::string symbol(Symbol(quantity));
    // Speed keeps its own symbol whatever the index; index 0 or below means no subscript.
    if (quantity == Quantity::InitialSpeed || index <= 0) return symbol;
    return symbol.append(kSubscripts[index]);
}

std::string AnswerLine(Quantity quantity, Extended value, int digits, int index) {
    // The sign tells whether rounding changed the value: 2,10711 at 3 digits gives "t ≈ 2,11 с",
    // 4,9 gives "h = 4,9 м".
    const SignificantNumber rounded = RoundSignificant(value, digits);
    return IndexedSymbol(quantity, index) + (rounded.rounded ? " ≈ " : " = ") +
           WithUnitNbsp(PeopleText(rounded, kComma), quantity);
}

std::string GivenLine(Quantity quantity, std::string_view text) {
    return std::string(Symbol(quantity)) + " = " + WithUnitNbsp(text, quantity);
}

std::string AnswersText(const WorkedSolution& solution, int digits) {
    const std::vector<Answer> answers = AnswersOf(solution);
    // Only the first answer is checked; with speed and range given it is the angle, the first
    // found quantity in the catalogue, which then has both values.
    const bool twoAngles = !answers.empty() && answers.front().values.size() == 2;
    std::string text;
    for (int angle = 0; angle < (twoAngles ? 2 : 1); ++angle) {
        if (angle > 0) text += " или ";
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (i > 0) text += twoAngles ? ", " : "; ";
            const Answer& answer = answers[i];
            // Pass `angle` takes that value's slot; min falls back to values[0] for an answer with
            // one value.
            const std::size_t which = std::min<std::size_t>(angle, answer.values.size() - 1);
            text += AnswerLine(answer.quantity, answer.values[which], digits,
                               twoAngles ? angle + 1 : 0);
        }
    }
    return text;
}

std::string GivensText(const std::array<Quantity, 2>& quantities,
                       const std::array<std::string, 2>& given) {
    return GivenLine(quantities[0], given[0]) + ", " + GivenLine(quantities[1], given[1]);
}

std::string MoodleNumber(Extended value, int digits) { return SheetText(value, digits, kPoint); }

std::string MoodleTolerance(Extended value, int digits) {
    const SignificantNumber rounded = RoundSignificant(value, digits);
    // Half a unit of the last of `digits` digits: 0,5·10^(X − digits + 1) = 5·10^(X − digits).
    const int power = rounded.exponent - digits;
    // Worked: 2,10711 at 3 digits has exponent 0, power −3, giving "0." with two zeros and "5", so
    // "0.005"; 31,05 gives power −2, "0.05"; 1150 gives power 0, "5".
    if (power >= 0) return "5" + std::string(static_cast<std::size_t>(power), '0');
    return "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + "5";
}

}  // namespace zenovar::variants
