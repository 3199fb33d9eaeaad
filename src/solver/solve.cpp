// SPDX-License-Identifier: MIT
#include "solver/solve.h"

#include <algorithm>

#include "numtext/exception.h"
#include "numtext/float_text.h"
#include "solver/float_environment.h"
#include "solver/formulas.h"
#include "solver/pairs.h"

namespace zenovar {

namespace {

// Builds an action telling the window which value field (1 or 2) gets the keyboard focus.
SolveAction Focus(int field) {
    SolveAction action;
    action.kind = SolveAction::Kind::Focus;
    action.field = field;
    return action;
}

SolveAction Message(std::string text) {
    SolveAction action;
    action.kind = SolveAction::Kind::Message;
    action.text = std::move(text);
    return action;
}

// Copies the five values in the order V0, A0, T, S, H and formats each one with the same
// separators the inputs were read with. Index i of `values` and `results` always describes the
// same quantity.
SolveAction Results(const Trajectory& trajectory, const TFormatSettings& settings) {
    SolveAction action;
    action.kind = SolveAction::Kind::Results;
    action.values = {trajectory.V0.value(), trajectory.A0.value(), trajectory.T.value(),
                     trajectory.S.value(), trajectory.H.value()};
    for (std::size_t i = 0; i < action.values.size(); ++i) {
        action.results[i] = FloatToStr(action.values[i], settings);
    }
    return action;
}

SolveAction Verdict(Fate fate) {
    SolveAction action;
    action.kind = SolveAction::Kind::Verdict;
    action.fate = fate;
    return action;
}

SolveAction Fail(Failure failure) {
    SolveAction action;
    action.kind = SolveAction::Kind::Fail;
    action.failure = std::move(failure);
    return action;
}

// Reads with the caller's separators. A text TextToFloat rejects throws EConvertError, which
// Plan's handler turns into the final Fail, so nothing is pushed after a failed read.
Real Read(std::string_view text, const TFormatSettings& settings) {
    Extended value;
    if (!TextToFloat(text, value, settings)) throw EConvertError(InvalidFloatMessage(text));
    return value;
}

// Reads, computes and writes one pair; the verdict follows the results.
void SolvePair(const PairRule& pair, Quantity first, std::string_view text1, std::string_view text2,
               const TFormatSettings& settings, const Gravity& gravity, FormulaTrace* trace,
               std::vector<SolveAction>& plan) {
    // The pair rule fixes the operand order, not the fields. If the first list holds ThrowAngle,
    // the second holds InitialSpeed and pair.first is InitialSpeed, then `a` is read from text2.
    const auto textOf = [&](Quantity q) { return q == first ? text1 : text2; };
    const Real a = Read(textOf(pair.first), settings);
    const Real b = Read(textOf(pair.second), settings);
    // May throw an arithmetic fault after both reads have succeeded; the plan then holds no
    // Results.
    const Trajectory trajectory = pair.compute(a, b, trace, gravity);

    // Results is pushed before VelocityFates runs. For a NaN speed, the plan therefore keeps its
    // Results and ends with the Fail raised by the comparison.
    plan.push_back(Results(trajectory, settings));

    for (Fate fate : VelocityFates(trajectory.V0)) plan.push_back(Verdict(fate));
}

std::vector<SolveAction> Plan(std::optional<Quantity> first, std::optional<Quantity> second,
                              std::string_view text1, std::string_view text2,
                              const TFormatSettings& settings, const Gravity& gravity,
                              FormulaTrace* trace) {
    // Held for the whole of Plan, so every return path, the early ones included, restores the
    // caller's environment when it goes out of scope.
    FloatEnvironment environment;
    std::vector<SolveAction> plan;
    // Only a zero-length text counts as empty; whitespace does not. Field 1 is checked first, so
    // with both fields empty the focus goes to 1. These checks come before the selection check.
    if (text1.empty()) {
        plan.push_back(Focus(1));
        plan.push_back(Message(kEnterData));
        return plan;
    }
    if (text2.empty()) {
        plan.push_back(Focus(2));
        plan.push_back(Message(kEnterData));
        return plan;
    }

    // With a list that has no selection nothing is read, computed or shown.
    if (!first || !second) return plan;

    const PairRule pair = PairOutcome(*first, *second);
    switch (pair.outcome) {
        case Outcome::CannotCompute:
            plan.push_back(Message(kCannotCompute));
            break;
        case Outcome::Compute:
            // Only Exception-derived throws are caught. Actions pushed before the throw stay in
            // the plan, so Fail is always last.
            try {
                SolvePair(pair, *first, text1, text2, settings, gravity, trace, plan);
            } catch (const Exception&) {
                // current_exception, called inside the handler, hands the thrown object to
                // FailureOf.
                plan.push_back(Fail(FailureOf(std::current_exception())));
            }
            break;
    }
    return plan;
}

}  // namespace

std::vector<SolveAction> Solve(std::optional<Quantity> first, std::optional<Quantity> second,
                               std::string_view text1, std::string_view text2,
                               const TFormatSettings& settings, const Gravity& gravity) {
    // Passes no trace, so the formulas record nothing; the plan is the same as with a trace.
    return Plan(first, second, text1, text2, settings, gravity, nullptr);
}

std::vector<SolveAction> Solve(std::optional<Quantity> first, std::optional<Quantity> second,
                               std::string_view text1, std::string_view text2,
                               const TFormatSettings& settings, FormulaTrace& trace,
                               const Gravity& gravity) {
    return Plan(first, second, text1, text2, settings, gravity, &trace);
}

// A linear scan for the first match. The pointer stays valid only while `plan` is neither changed
// nor destroyed.
const SolveAction* FindAction(const std::vector<SolveAction>& plan, SolveAction::Kind kind) {
    const auto it = std::find_if(plan.begin(), plan.end(),
                                 [kind](const SolveAction& action) { return action.kind == kind; });
    return it == plan.end() ? nullptr : &*it;
}

}  // namespace zenovar
