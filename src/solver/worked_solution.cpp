// SPDX-License-Identifier: MIT
#include "solver/worked_solution.h"

#include "numtext/exception.h"
#include "numtext/float_text.h"
#include "solver/float_environment.h"
#include "solver/formulas.h"
#include "solver/pairs.h"

namespace zenovar {

namespace {

constexpr std::size_t Index(Quantity quantity) { return static_cast<std::size_t>(quantity); }

// Infinities and NaNs are the values whose exponent field is all ones.
bool IsFiniteValue(Extended value) { return Decompose(value).exponent != kExponentAllOnes; }

// The other angle that gives the same range: 90° − α, with the base pair's formulas for it. Its
// computation is that of a compute with the initial speed and this angle given.
void AddSecondAngle(WorkedSolution& solution) {
    const std::optional<Extended> sine = solution.Find(WorkingValue::SI2);
    const std::optional<Extended> angle = solution.Find(WorkingValue::A0);
    if (!sine || !angle || !IsFiniteValue(*angle)) return;
    // SameBits skips only an exact 1. At 45°, 90° − α equals α, so there is no second angle.
    if (SameBits(*sine, 1)) return;  // sin 2α = 1: α = 45°, one angle
    try {
        // For example, α = 30 gives 60. Any Exception from this subtraction or from the formulas
        // leaves secondAngle and secondSteps as they were.
        const Real second = Real(90) - Real(*angle);
        FormulaTrace trace;
        // The computed trajectory is discarded; only the trace steps are kept.
        FromSpeedAndAngle(solution.values[Index(Quantity::InitialSpeed)], second, &trace,
                          solution.gravity);
        solution.secondAngle = second.value();
        solution.secondSteps = trace.values();
    } catch (const Exception&) {
        // No second angle to show.
    }
}

// Fills in what the plan says the command did.
void ReadPlan(const std::vector<SolveAction>& plan, WorkedSolution& solution) {
    const std::optional<Quantity> first = solution.lists[0];
    const std::optional<Quantity> second = solution.lists[1];
    const SolveAction* results = FindAction(plan, SolveAction::Kind::Results);
    const SolveAction* message = FindAction(plan, SolveAction::Kind::Message);
    const SolveAction* fail = FindAction(plan, SolveAction::Kind::Fail);
    // The checks follow Plan's order. Focus appears only on the empty-field path, an empty plan
    // only when a list has no selection, and a Message without Focus only from a pair that cannot
    // be computed.
    if (const SolveAction* focus = FindAction(plan, SolveAction::Kind::Focus)) {
        solution.kind = SolutionKind::EmptyField;
        solution.field = focus->field;
        solution.message = message ? message->text : std::string();
        return;
    }
    if (plan.empty()) {
        solution.kind = SolutionKind::NoSelection;
        return;
    }
    if (message) {
        // A pair that cannot be computed is reported as SameQuantity when both lists hold one
        // quantity, and as TimeAndHeight otherwise.
        solution.kind = first == second ? SolutionKind::SameQuantity : SolutionKind::TimeAndHeight;
        solution.message = message->text;
        return;
    }
    // Recorded before Results is examined, because a Fail can follow Results, as it does for a NaN
    // speed.
    if (fail) solution.failure = fail->failure;
    if (results) {
        solution.kind = SolutionKind::Computed;
        solution.results = results->results;
        solution.values = results->values;
        if (const SolveAction* verdict = FindAction(plan, SolveAction::Kind::Verdict)) {
            solution.fate = verdict->fate;
        }
        // Both lists hold a selection here, since Plan pushes Results only then. Each given value
        // is the one stored in Results.
        for (std::size_t i = 0; i < 2; ++i) {
            const Quantity q = *solution.lists[i];
            solution.given[i] = {q, results->values[Index(q)]};
        }
        // The second angle is added only when the pair's first operand is the initial speed and
        // the flight range is one of the chosen quantities.
        if (PairOutcome(*first, *second).first == Quantity::InitialSpeed &&
            (first == Quantity::FlightRange || second == Quantity::FlightRange)) {
            AddSecondAngle(solution);
        }
        return;
    }

    // A failure before any result: a text that is not a number, or an arithmetic fault.
    const PairRule pair = PairOutcome(*first, *second);
    // (A lambda may not name a structured binding before clang 16: it gets its own copy.)
    const auto fieldOf = [firstList = *first](Quantity q) { return q == firstList ? 1 : 2; };
    // Plan reads pair.first's field first. If that text reads, the failure lies in the other field
    // (3 − readFirst); otherwise it lies in the first field read. For example, readFirst = 2 with
    // text2 reading fine gives field 1.
    if (solution.failure && solution.failure->kind == FailureKind::Convert) {
        solution.kind = SolutionKind::NotANumber;
        Extended value = 0;
        const int readFirst = fieldOf(pair.first);
        solution.field = TextToFloat(solution.texts[static_cast<std::size_t>(readFirst - 1)], value,
                                     solution.settings)
                             ? 3 - readFirst
                             : readFirst;
        return;
    }
    // Any other failure without Results means both texts were read, so they are read again to
    // record the given values, and the result flag is ignored.
    solution.kind = SolutionKind::ArithmeticFault;
    for (std::size_t i = 0; i < 2; ++i) {
        Extended value = 0;
        TextToFloat(solution.texts[i], value, solution.settings);  // read once already
        solution.given[i] = {*solution.lists[i], value};
    }
}

}  // namespace

// Searching from the end returns the value recorded last under `name`.
std::optional<Extended> WorkedSolution::Find(WorkingValue name) const {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->name == name) return it->value;
    }
    return std::nullopt;
}

SolvedProblem SolveAndExplain(std::optional<Quantity> first, std::optional<Quantity> second,
                              std::string_view text1, std::string_view text2,
                              const TFormatSettings& settings, bool explain,
                              const Gravity& gravity) {
    // The environment is needed because AddSecondAngle's Real arithmetic runs after Solve's own
    // environment has been restored.
    FloatEnvironment environment;  // for the second angle's arithmetic
    SolvedProblem solved;
    // Without an explanation, no trace is kept and `solution` stays empty.
    if (!explain) {
        solved.plan = Solve(first, second, text1, text2, settings, gravity);
        return solved;
    }
    FormulaTrace trace;
    solved.plan = Solve(first, second, text1, text2, settings, trace, gravity);
    WorkedSolution& solution = solved.solution.emplace();
    solution.settings = settings;
    solution.gravity = gravity;
    solution.lists = {first, second};
    solution.texts = {std::string(text1), std::string(text2)};
    solution.steps = trace.values();
    // Must come after the fields above are set: AddSecondAngle reads `steps`, and the NotANumber
    // case re-reads `texts` with `settings`.
    ReadPlan(solved.plan, solution);
    return solved;
}

WorkedSolution Explain(std::optional<Quantity> first, std::optional<Quantity> second,
                       std::string_view text1, std::string_view text2,
                       const TFormatSettings& settings) {
    // Always passes `explain` as true, so `solution` is set and can be dereferenced. Gravity takes
    // the default.
    return *SolveAndExplain(first, second, text1, text2, settings, true).solution;
}

}  // namespace zenovar
