// SPDX-License-Identifier: MIT
#include "solver/worked_solution.h"

#include <algorithm>

#include "numtext/float_text.h"
#include "solver/formulas.h"
#include "solver/solve.h"

namespace zenovar {

namespace {

constexpr std::size_t Index(Quantity quantity) { return static_cast<std::size_t>(quantity); }

// The working value of the program that holds each quantity, in list order.
const char* const kWorkingValues[kQuantityCount] = {"V0", "A0", "T", "S", "H"};

// "20 м/с", "30°", "0,5" (no unit).
std::string WithUnit(std::string_view number, std::string_view unit) {
    std::string text(number);
    if (unit.empty()) return text;
    if (unit != "°") text += ' ';
    text += unit;
    return text;
}

std::string Speed(Extended value, const TFormatSettings& settings) {
    return WithUnit(FloatToStr(value, settings), "м/с");
}

// The band of the fate, as the comparison that decided it.
VerdictStep VerdictOf(Fate fate, const std::string& speed, const TFormatSettings& settings) {
    const std::string v0 = WithUnit(speed, "м/с");
    const std::string v1 = Speed(kOrbitEarthSpeed, settings);
    const std::string v2 = Speed(kEscapeEarthSpeed, settings);
    const std::string v3 = Speed(kEscapeSunSpeed, settings);
    switch (fate) {
        case Fate::FallsBack:
            return {fate, "V0 < v1", v0 + " < " + v1};
        case Fate::EarthSatellite:
            return {fate, "v1 ≤ V0 < v2", v1 + " ≤ " + v0 + " < " + v2};
        case Fate::SunSatellite:
            return {fate, "v2 ≤ V0 < v3", v2 + " ≤ " + v0 + " < " + v3};
        case Fate::LeavesSolarSystem:
            return {fate, "V0 ≥ v3", v0 + " ≥ " + v3};
    }
    return {};
}

}  // namespace

std::string_view QuantitySymbol(Quantity quantity) {
    return NotationOf(kWorkingValues[Index(quantity)]).symbol;
}

std::string_view QuantityUnit(Quantity quantity) {
    return NotationOf(kWorkingValues[Index(quantity)]).unit;
}

std::optional<WorkedSolution> Explain(std::optional<Quantity> first, std::optional<Quantity> second,
                                      std::string_view text1, std::string_view text2,
                                      const TFormatSettings& settings) {
    FormulaTrace trace(settings);
    const std::vector<SolveAction> plan = Solve(first, second, text1, text2, settings, trace);
    const auto results = std::find_if(plan.begin(), plan.end(), [](const SolveAction& action) {
        return action.kind == SolveAction::Kind::Results;
    });
    if (results == plan.end()) return std::nullopt;

    // Results are written only for a computed pair, so both lists name a quantity.
    WorkedSolution solution;
    solution.settings = settings;
    solution.results = results->results;
    solution.values = results->values;
    const Quantity given[2] = {*first, *second};
    for (std::size_t i = 0; i < 2; ++i) {
        const Quantity q = given[i];
        solution.given[i] = {q, std::string(QuantitySymbol(q)), results->results[Index(q)],
                             std::string(QuantityUnit(q)), results->values[Index(q)]};
    }
    std::size_t sought = 0;
    for (int position = 0; position < kQuantityCount; ++position) {
        const Quantity q = static_cast<Quantity>(position);
        if (q != given[0] && q != given[1]) solution.sought[sought++] = q;
    }
    solution.steps = trace.steps();

    // The verdict follows the results, unless the comparison failed on a speed that is not a
    // number.
    for (auto action = results + 1; action != plan.end(); ++action) {
        if (action->kind == SolveAction::Kind::Verdict) {
            solution.verdict = VerdictOf(action->fate, solution.results[0], settings);
        }
    }
    return solution;
}

std::string SchoolForm(const WorkedSolution& solution) {
    const TFormatSettings& settings = solution.settings;
    std::string text = "Дано:\n";
    for (const GivenQuantity& given : solution.given) {
        text += given.symbol + " = " + WithUnit(given.text, given.unit) + "\n";
    }
    text += "g = " + WithUnit(FloatToStr(G.value(), settings), "м/с²") + "\n";
    text += "π = " + FloatToStr(PI.value(), settings) + "\n";

    text += "\nНайти:\n";
    for (std::size_t i = 0; i < solution.sought.size(); ++i) {
        if (i > 0) text += ", ";
        text += QuantitySymbol(solution.sought[i]);
    }
    text += "\n";

    text += "\nРешение:\n";
    for (const FormulaStep& step : solution.steps) {
        text += step.symbol + " = " + step.formula + " = " + step.substituted + " = " +
                WithUnit(step.result, step.unit) + "\n";
    }
    text += "Космические скорости: v1 = " + Speed(kOrbitEarthSpeed, settings) +
            " (первая), v2 = " + Speed(kEscapeEarthSpeed, settings) +
            " (вторая), v3 = " + Speed(kEscapeSunSpeed, settings) + " (третья).\n";
    if (solution.verdict) {
        text += solution.verdict->comparison + ": " + solution.verdict->substituted + "\n";
    } else {
        text += "V0 = " + solution.results[0] +
                " — не число, сравнить его с космическими скоростями нельзя.\n";
    }

    text += "\nОтвет:\n";
    for (Quantity q : solution.sought) {
        text += std::string(QuantitySymbol(q)) + " = " +
                WithUnit(solution.results[Index(q)], QuantityUnit(q)) + "\n";
    }
    if (solution.verdict) text += std::string(FateText(solution.verdict->fate)) + "\n";
    return text;
}

}  // namespace zenovar
