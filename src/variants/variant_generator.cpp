// SPDX-License-Identifier: MIT
#include "variants/variant_generator.h"

#include <random>
#include <set>
#include <stdexcept>

#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/quantity_names.h"
#include "solver/solve.h"
#include "variants/random_draw.h"
#include "variants/request_problem.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {

namespace {

// This is passed to every compute, with ',' matching the decimal comma of the grids' texts.
constexpr TFormatSettings kComma{',', ' '};
// Told of progress after this many pairs drawn, found or not.
constexpr std::uint64_t kProgressEvery = 256;

// These are the angle bounds, in degrees, that Sensible applies to a found angle.
constexpr double kMinFoundAngle = 10;
constexpr double kMaxFoundAngle = 80;
constexpr double kMaxLowerAngle = 35;  // from the speed and the range: α₁

// Turns a quantity into its place in a results action's values.
constexpr std::size_t Index(Quantity q) { return static_cast<std::size_t>(q); }

bool Given(const VariantRequest& request, Quantity q) {
    return request.given[0] == q || request.given[1] == q;
}

// The compute with the request's g.
SolvedProblem Compute(const VariantRequest& request, const std::array<std::string, 2>& given,
                      bool explain) {
    return SolveAndExplain(request.given[0], request.given[1], given[0], given[1], kComma, explain,
                           *request.g);
}

// Every value must be above 0 and at most 1e300, and a NaN fails because !(x > 0) is true for it.
// A given angle is only checked against 90. A found angle must lie within 10…80, and within 10…35
// when the speed and the range are the givens. For example, a found angle of 50 with v₀ and range
// given is refused.
bool Sensible(const VariantRequest& request, const SolveAction& results) {
    for (const Extended& value : results.values) {
        const double x = ToDouble(value);
        if (!(x > 0) || x > 1e300) return false;  // NaN, zero, negative or infinite
    }
    const double angle = ToDouble(results.values[Index(Quantity::ThrowAngle)]);
    if (Given(request, Quantity::ThrowAngle)) return angle < 90;
    if (angle < kMinFoundAngle || angle > kMaxFoundAngle) return false;
    const bool speedAndRange =
        Given(request, Quantity::InitialSpeed) && Given(request, Quantity::FlightRange);
    return !speedAndRange || angle <= kMaxLowerAngle;
}

// This is an exact text match against the grid's entry.
bool IsFortyFive(const NiceGrid& grid, std::size_t index) { return grid.Text(index) == "45"; }

}  // namespace

std::optional<WorkedSolution> SchoolThrow(const VariantRequest& request,
                                          const std::array<std::string, 2>& given) {
    // The first compute runs without the explanation so that pairs can be screened cheaply. Only a
    // pair that passes every check is computed again, with explain on, to get its worked solution.
    const SolvedProblem plain = Compute(request, given, false);
    const SolveAction* results = FindAction(plain.plan, SolveAction::Kind::Results);
    const SolveAction* verdict = FindAction(plain.plan, SolveAction::Kind::Verdict);
    // The pair is kept only when the verdict is FallsBack and both the results and the verdict are
    // present.
    if (!results || !verdict || verdict->fate != Fate::FallsBack) return std::nullopt;
    if (FindAction(plain.plan, SolveAction::Kind::Message) ||
        FindAction(plain.plan, SolveAction::Kind::Fail)) {
        return std::nullopt;
    }
    if (!Sensible(request, *results)) return std::nullopt;
    return Compute(request, given, true).solution;
}

// The key has one line per answer: its first value at the request's significant digits. The
// newline between answers keeps two different answer lists from joining into the same key.
std::string RoundedAnswersKey(const WorkedSolution& solution, const VariantRequest& request) {
    std::string key;
    for (const Answer& answer : AnswersOf(solution)) {
        key += PeopleNumber(answer.values.front(), request.digits);
        key += '\n';
    }
    return key;
}

std::optional<VariantSet> GenerateVariants(const CheckedRequest& checked,
                                           const VariantProgress& progress) {
    const VariantRequest& request = checked.request;
    const NiceGrid& first = checked.grids[0];
    const NiceGrid& second = checked.grids[1];

    VariantSet set;
    set.request = checked;
    // The engine depends only on the seed, so the same seed and grids always give the same draw
    // order.
    std::mt19937_64 engine(request.seed);
    // Every index stands for one pair of grid places, and each index is drawn at most once.
    ShuffledIndices order(std::uint64_t{first.size()} * second.size());
    std::set<std::string> answersSeen;
    bool fortyFiveUsed = false;
    // This is the slot of the given angle, or -1 when the angle is not given, in which case the
    // 45° rule never applies.
    const int angleAt = request.given[0] == Quantity::ThrowAngle   ? 0
                        : request.given[1] == Quantity::ThrowAngle ? 1
                                                                   : -1;

    while (static_cast<int>(set.variants.size()) < request.count) {
        // The check runs when drawn() is a multiple of 256, including 0 before the first draw. A
        // false return abandons the whole set and gives nullopt.
        if (progress && order.drawn() % kProgressEvery == 0 &&
            !progress(static_cast<int>(set.variants.size()), request.count)) {
            return std::nullopt;
        }
        const std::optional<std::uint64_t> drawn = order.Next(engine);
        // Every pair has been drawn, so the request is refused with how many variants were found
        // and how many were asked.
        if (!drawn) {
            RequestProblem problem;
            problem.kind = RequestProblem::Kind::TooFew;
            problem.number = static_cast<long>(set.variants.size());
            problem.asked = request.count;
            throw RequestRefused(std::move(problem));
        }
        Variant variant;
        // drawn = i·second.size() + j. For example, with 13 entries in the second grid, drawn 40
        // gives the places (3, 1).
        variant.index = {static_cast<std::size_t>(*drawn / second.size()),
                         static_cast<std::size_t>(*drawn % second.size())};
        const bool fortyFive =
            angleAt >= 0 && IsFortyFive(checked.grids[angleAt], variant.index[angleAt]);
        // A second 45° pair is skipped before any compute is done for it.
        if (fortyFive && fortyFiveUsed) continue;
        variant.given = {first.Text(variant.index[0]), second.Text(variant.index[1])};
        std::optional<WorkedSolution> solution = SchoolThrow(request, variant.given);
        if (!solution) continue;
        // insert(...).second is false when a kept variant already has the same rounded answers,
        // and then the pair is skipped.
        if (!answersSeen.insert(RoundedAnswersKey(*solution, request)).second) continue;
        // This is set only once a 45° pair is kept, so a 45° pair that was refused does not use up
        // the one allowed.
        fortyFiveUsed = fortyFiveUsed || fortyFive;
        variant.number = static_cast<int>(set.variants.size()) + 1;
        variant.solution = std::move(*solution);
        set.variants.push_back(std::move(variant));
    }
    // The final report always gives found == asked, and its return value is ignored.
    if (progress) progress(request.count, request.count);
    return set;
}

}  // namespace zenovar::variants
