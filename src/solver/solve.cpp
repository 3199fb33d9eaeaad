#include "solve.h"

#include <optional>

#include "formulas.h"
#include "numtext/float_text.h"
#include "quantity.h"
#include "verdict.h"

namespace zenovar {

namespace {

// A computable pair: the quantity read first, the one read second, and the formulas that take
// them in that order. Either list may name either quantity.
struct Pair {
    Quantity first;
    Quantity second;
    Trajectory (*compute)(Real, Real);
};

constexpr Pair kPairs[] = {
    {Quantity::InitialSpeed, Quantity::ThrowAngle, FromSpeedAndAngle},
    {Quantity::InitialSpeed, Quantity::FlightTime, FromSpeedAndTime},
    {Quantity::InitialSpeed, Quantity::FlightRange, FromSpeedAndRange},
    {Quantity::InitialSpeed, Quantity::MaxHeight, FromSpeedAndHeight},
    {Quantity::FlightTime, Quantity::ThrowAngle, FromTimeAndAngle},
    {Quantity::FlightRange, Quantity::ThrowAngle, FromRangeAndAngle},
    {Quantity::MaxHeight, Quantity::ThrowAngle, FromHeightAndAngle},
    {Quantity::FlightTime, Quantity::FlightRange, FromTimeAndRange},
    {Quantity::FlightRange, Quantity::MaxHeight, FromRangeAndHeight},
};

std::optional<Quantity> Selected(int position) {
    if (position < 0 || position >= kQuantityCount) return std::nullopt;
    return static_cast<Quantity>(position);
}

const Pair* FindPair(Quantity a, Quantity b) {
    for (const Pair& pair : kPairs) {
        if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
            return &pair;
        }
    }
    return nullptr;
}

// The same quantity twice, or flight time with maximum height: the throw is not determined.
bool Impossible(Quantity a, Quantity b) {
    const auto is = [&](Quantity x, Quantity y) { return a == x && b == y; };
    return a == b || is(Quantity::FlightTime, Quantity::MaxHeight) ||
           is(Quantity::MaxHeight, Quantity::FlightTime);
}

SolveAction Action(SolveAction::Kind kind) {
    SolveAction action;
    action.kind = kind;
    return action;
}

SolveAction Focus(int field) {
    SolveAction action = Action(SolveAction::Kind::Focus);
    action.field = field;
    return action;
}

SolveAction Message(std::string text) {
    SolveAction action = Action(SolveAction::Kind::Message);
    action.text = std::move(text);
    return action;
}

SolveAction Results(const Trajectory& trajectory) {
    SolveAction action = Action(SolveAction::Kind::Results);
    action.results = {FloatToStr(trajectory.V0.value()), FloatToStr(trajectory.A0.value()),
                      FloatToStr(trajectory.T.value()), FloatToStr(trajectory.S.value()),
                      FloatToStr(trajectory.H.value())};
    return action;
}

SolveAction Fail(std::exception_ptr failure) {
    SolveAction action = Action(SolveAction::Kind::Fail);
    action.failure = std::move(failure);
    return action;
}

// Reads, computes and writes one pair; the verdict follows the results.
void SolvePair(const Pair& pair, Quantity q1, std::string_view text1, std::string_view text2,
               std::vector<SolveAction>& plan) {
    const auto textOf = [&](Quantity q) { return q == q1 ? text1 : text2; };
    const Real first = StrToFloat(textOf(pair.first));
    const Real second = StrToFloat(textOf(pair.second));
    const Trajectory trajectory = pair.compute(first, second);

    plan.push_back(Results(trajectory));

    for (std::string& verdict : VelocityVerdict(trajectory.V0)) {
        plan.push_back(Message(std::move(verdict)));
    }
}

}  // namespace

std::vector<SolveAction> Solve(int p1, int p2, std::string_view text1, std::string_view text2) {
    std::vector<SolveAction> plan;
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
    const std::optional<Quantity> q1 = Selected(p1);
    const std::optional<Quantity> q2 = Selected(p2);
    if (!q1 || !q2) return plan;

    try {
        if (const Pair* pair = FindPair(*q1, *q2)) {
            SolvePair(*pair, *q1, text1, text2, plan);
        } else if (Impossible(*q1, *q2)) {
            plan.push_back(Message(kCannotCompute));
        }
    } catch (...) {
        plan.push_back(Fail(std::current_exception()));
    }
    return plan;
}

}  // namespace zenovar
