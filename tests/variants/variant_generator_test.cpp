// SPDX-License-Identifier: MIT
#include "variants/variant_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/quantity_names.h"
#include "solver/solve.h"
#include "variant_set_fixture.h"
#include "variants/request_problem.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {
namespace {

// A decimal comma and a blank, the settings used for every text compared in these tests.
constexpr TFormatSettings kComma{',', ' '};

// GenerateVariants returns nothing only when stopped. Without a progress callback that should not
// happen, so it throws. A refusal from CheckRequest propagates as RequestRefused.
VariantSet Generate(const VariantRequest& request) {
    std::optional<VariantSet> set = GenerateVariants(CheckRequest(request));
    if (!set) throw std::logic_error("stopped");
    return std::move(*set);
}

std::string Name(const std::array<Quantity, 2>& pair) {
    return std::string(Key(pair[0])) + "," + std::string(Key(pair[1]));
}

// Checks a set against the rules with the compute command itself, not the generator's code.
void ExpectSound(const VariantSet& set) {
    const VariantRequest& request = set.request.request;
    ASSERT_EQ(static_cast<int>(set.variants.size()), request.count);
    std::set<std::array<std::string, 2>> givens;
    std::set<std::vector<std::string>> answers;
    int fortyFives = 0;
    for (std::size_t n = 0; n < set.variants.size(); ++n) {
        const Variant& v = set.variants[n];
        SCOPED_TRACE("variant " + std::to_string(v.number) + ": " + v.given[0] + ", " + v.given[1]);
        EXPECT_EQ(v.number, static_cast<int>(n) + 1);
        for (std::size_t i = 0; i < 2; ++i) {
            const NiceGrid& grid = set.request.grids[i];
            // An index on the grid means the given lies within its range and on its step. The text
            // must be the grid's own text at that index.
            ASSERT_LT(v.index[i], grid.size());  // on the grid, so within the range
            EXPECT_EQ(v.given[i], grid.Text(v.index[i]));
        }
        // The variant is solved again from its given texts, with the request's g. Results and
        // Verdict actions must appear; messages and failures must not.
        const std::vector<SolveAction> plan =
            Solve(request.given[0], request.given[1], v.given[0], v.given[1], kComma, *request.g);
        const SolveAction* results = FindAction(plan, SolveAction::Kind::Results);
        const SolveAction* verdict = FindAction(plan, SolveAction::Kind::Verdict);
        ASSERT_NE(results, nullptr);
        ASSERT_NE(verdict, nullptr);
        // The body must land back on the ground in every variant.
        EXPECT_EQ(verdict->fate, Fate::FallsBack);
        EXPECT_EQ(FindAction(plan, SolveAction::Kind::Message), nullptr);
        EXPECT_EQ(FindAction(plan, SolveAction::Kind::Fail), nullptr);
        EXPECT_EQ(results->results, v.solution.results);
        // Index 1 in the catalogue is the throw angle.
        const double angle = ToDouble(results->values[1]);
        EXPECT_LT(angle, 90);  // not vertical
        EXPECT_GT(angle, 0);
        for (const Extended& value : results->values) EXPECT_GT(ToDouble(value), 0);
        // Counts the variants whose given angle is exactly 45°.
        if (v.given[0] == "45" && request.given[0] == Quantity::ThrowAngle) ++fortyFives;
        if (v.given[1] == "45" && request.given[1] == Quantity::ThrowAngle) ++fortyFives;

        // std::set::insert returns false in .second for a repeat, so two variants with equal
        // givens fail here.
        EXPECT_TRUE(givens.insert(v.given).second) << "givens repeated";
        std::vector<std::string> rounded;
        for (int q = 0; q < kQuantityCount; ++q) {
            if (*QuantityAt(q) == request.given[0] || *QuantityAt(q) == request.given[1]) continue;
            // The found values are rounded to the request's digits. Variants that differ only
            // beyond those digits would look the same to a student, so the rounded triples must
            // differ too.
            rounded.push_back(PeopleText(results->values[q], request.digits, kComma));
        }
        EXPECT_EQ(rounded.size(), 3u);
        EXPECT_TRUE(answers.insert(rounded).second) << "rounded answers repeated";
    }
    EXPECT_LE(fortyFives, 1);
}

TEST(GenerateVariants, EveryVariantOfEveryPairAtEveryGIsSoundOnItsGridAndDistinct) {
    // Every gravity, every pair and three seeds, with 30 variants each.
    for (const Gravity* g : kGravities) {
        for (const auto& pair : testing::kPairs) {
            for (const std::uint64_t seed : {1u, 2u, 20240901u}) {
                SCOPED_TRACE(Name(pair) + " seed " + std::to_string(seed) + " g " +
                             std::string(g->text));
                VariantRequest request;
                request.given = pair;
                request.count = 30;
                request.seed = seed;
                request.g = g;
                const VariantSet set = Generate(request);
                ExpectSound(set);
                for (const Variant& v : set.variants) EXPECT_EQ(v.solution.gravity.text, g->text);
            }
        }
    }
}

// Another g, other answers: the same givens are computed with the problems' g.
TEST(GenerateVariants, TheAnswersAreComputedWithTheProblemsG) {
    // The default request uses the default pair and g. Only g changes between the two sets, and
    // the test asserts that the draw does not depend on it.
    VariantRequest request;
    request.count = 5;
    request.seed = 3;
    const VariantSet at98 = Generate(request);
    request.g = &kGravity10;
    const VariantSet at10 = Generate(request);
    ASSERT_EQ(at98.variants.front().given, at10.variants.front().given);
    const double range98 = ToDouble(at98.variants.front().solution.values[3]);
    const double range10 = ToDouble(at10.variants.front().solution.values[3]);
    // The range is proportional to 1/g for the same speed and angle, so the ratio at 9.8 and at 10
    // is 10/9.8.
    EXPECT_NEAR(range98 / range10, 10 / 9.8, 1e-12);
}

// Two digits make equal rounded answers likelier, yet the set must still pass every check.
TEST(GenerateVariants, TwoDigitsAndNarrowRangesStillGiveDistinctAnswers) {
    for (const auto& pair : testing::kPairs) {
        SCOPED_TRACE(Name(pair));
        VariantRequest request;
        request.given = pair;
        request.count = 12;
        request.digits = 2;
        request.seed = 5;
        ExpectSound(Generate(request));
    }
}

TEST(GenerateVariants, FoundAnglesStayWithinTenAndEightyDegrees) {
    for (const auto& pair : testing::kPairs) {
        // A given angle is skipped: only an angle computed from other givens is checked.
        if (pair[0] == Quantity::ThrowAngle || pair[1] == Quantity::ThrowAngle) continue;
        SCOPED_TRACE(Name(pair));
        VariantRequest request;
        request.given = pair;
        request.count = 40;
        request.seed = 11;
        for (const Variant& v : Generate(request).variants) {
            const double angle = ToDouble(v.solution.values[1]);
            EXPECT_GE(angle, 10);
            EXPECT_LE(angle, 80);
        }
    }
}

TEST(GenerateVariants, SpeedAndRangeKeepsTheTwoAnglesApart) {
    VariantRequest request;
    request.given = {Quantity::InitialSpeed, Quantity::FlightRange};
    request.count = 40;
    request.seed = 3;
    for (const Variant& v : Generate(request).variants) {
        SCOPED_TRACE(v.given[0] + ", " + v.given[1]);
        const double low = ToDouble(v.solution.values[1]);
        EXPECT_LE(low, 35);
        // The speed and range pair must always report the second angle.
        ASSERT_TRUE(v.solution.secondAngle);
        EXPECT_GE(ToDouble(*v.solution.secondAngle), 55);
        // S ≤ sin 70°·v₀²/g, with margin below the largest range.
        const double v0 = std::stod(v.given[0]);
        const double s = ToDouble(v.solution.values[3]);
        EXPECT_LE(s, 0.9397 * v0 * v0 / 9.8);
    }
}

TEST(GenerateVariants, TheSameSeedGivesTheSameVariantsAndAnotherSeedOthers) {
    VariantRequest request;
    request.given = {Quantity::ThrowAngle, Quantity::FlightRange};
    request.count = 25;
    request.seed = 42;
    const VariantSet a = Generate(request);
    const VariantSet b = Generate(request);
    request.seed = 43;
    const VariantSet c = Generate(request);
    std::vector<std::array<std::string, 2>> ga, gb, gc;
    for (const Variant& v : a.variants) ga.push_back(v.given);
    for (const Variant& v : b.variants) gb.push_back(v.given);
    for (const Variant& v : c.variants) gc.push_back(v.given);
    EXPECT_EQ(ga, gb);
    // Seeds 42 and 43 must not draw the same 25 pairs.
    EXPECT_NE(ga, gc);
}

TEST(GenerateVariants, TheDrawIsPinnedSoThatASeedMeansTheSameSetEverywhere) {
    // A change here changes every set a teacher made before: it must not happen by accident.
    VariantRequest request;
    request.count = 6;
    request.seed = 7;
    std::vector<std::string> drawn;
    for (const Variant& v : Generate(request).variants)
        drawn.push_back(v.given[0] + "/" + v.given[1]);
    // The default pair is speed and angle, so each entry reads "speed/angle".
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"28/75", "13/75", "20/60", "15/35", "13/35", "21/25"}));
}

TEST(GenerateVariants, FortyFiveDegreesAtMostOnce) {
    VariantRequest request;
    request.given = {Quantity::InitialSpeed, Quantity::ThrowAngle};
    request.ranges[1] = RangeText{"40", "50", "5"};  // a third of the pairs are at 45°
    request.count = 40;
    // The same 45° check runs for four seeds.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        request.seed = seed;
        ExpectSound(Generate(request));
    }
}

TEST(GenerateVariants, RangesWithTooFewDistinctVariantsAreRefusedNotRepeated) {
    VariantRequest request;
    request.given = {Quantity::InitialSpeed, Quantity::ThrowAngle};
    // The ranges give 10, 11, 12 for speed and 30, 35, 40 for angle: 9 pairs. Asking for 10 must
    // be refused with the count 9.
    request.ranges[0] = RangeText{"10", "12", "1"};
    request.ranges[1] = RangeText{"30", "40", "5"};  // 3 × 3 pairs
    request.count = 10;
    try {
        Generate(request);
        FAIL() << "not refused";
    } catch (const RequestRefused& refused) {
        EXPECT_EQ(refused.problem().kind, RequestProblem::Kind::TooFew);
        EXPECT_EQ(refused.problem().number, 9);
        EXPECT_EQ(RequestProblemText(refused.problem(), keys::KeyLanguage::English),
                  "the ranges give only 9 distinct variants, not 10: widen a range or make a "
                  "step finer");
    }
    // Nine variants use all nine pairs, and they must still be sound and distinct.
    request.count = 9;
    ExpectSound(Generate(request));

    // From the speed and the range: speeds of 10 м/с reach no range of 10 м or more.
    request.given = {Quantity::InitialSpeed, Quantity::FlightRange};
    request.ranges[0] = RangeText{"9", "10", "1"};
    // nullopt leaves the range's default in place.
    request.ranges[1] = std::nullopt;
    request.count = 1;
    try {
        Generate(request);
        FAIL() << "not refused";
    } catch (const RequestRefused& refused) {
        // Number 0: not a single pair passed the checks.
        EXPECT_EQ(refused.problem().number, 0);
        EXPECT_EQ(RequestProblemText(refused.problem(), keys::KeyLanguage::English),
                  "no pair of numbers from the ranges makes a variant (solvable, falling back to "
                  "the Earth, not vertical): change a range");
    }
}

TEST(GenerateVariants, ProgressIsToldAndCanStopTheDraw) {
    VariantRequest request;
    request.count = 30;
    std::vector<int> found;
    // The callback gets the count found so far and the count asked for. Returning true continues
    // the draw.
    const auto set = GenerateVariants(CheckRequest(request), [&](int done, int asked) {
        EXPECT_EQ(asked, 30);
        found.push_back(done);
        return true;
    });
    ASSERT_TRUE(set);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), 0);
    EXPECT_EQ(found.back(), 30);
    // A callback that returns false stops the draw, and the result is empty.
    EXPECT_FALSE(GenerateVariants(CheckRequest(request), [](int, int) { return false; }));
}

TEST(CheckRequest, RefusesPairsCountsDigitsAndTitlesItCannotMeet) {
    using Kind = RequestProblem::Kind;
    const auto kindOf = [](const VariantRequest& request) {
        try {
            CheckRequest(request);
        } catch (const RequestRefused& refused) {
            return refused.problem().kind;
        }
        return Kind::TooFew;  // not refused: no kind CheckRequest gives
    };
    VariantRequest request;
    request.given = {Quantity::FlightTime, Quantity::MaxHeight};
    // Time and height both depend only on the vertical speed (h = g·t²/8). Together they cannot
    // fix the throw, so the pair is refused in either order.
    EXPECT_EQ(kindOf(request), Kind::Pair);
    request.given = {Quantity::MaxHeight, Quantity::FlightTime};
    EXPECT_EQ(kindOf(request), Kind::Pair);
    request.given = {Quantity::FlightRange, Quantity::FlightRange};
    EXPECT_EQ(kindOf(request), Kind::SameQuantity);
    request = {};
    // Zero, negative and 501 variants are refused.
    for (const int count : {0, -1, 501}) {
        request.count = count;
        EXPECT_EQ(kindOf(request), Kind::Count);
    }
    request = {};
    // Digits 1 and 16 are refused.
    for (const int digits : {1, 16}) {
        request.digits = digits;
        EXPECT_EQ(kindOf(request), Kind::Digits);
    }
    request = {};
    // Refused titles: a line break, a byte that is not valid UTF-8, 201 characters and the control
    // character DEL. 200 characters pass.
    for (const std::string& title : {std::string("two\nlines"), std::string("\xFF"),
                                     std::string(201, 'x'), std::string("a\x7F")}) {
        request.title = title;
        EXPECT_EQ(kindOf(request), Kind::Title);
    }
    request.title = std::string(200, 'x');
    EXPECT_EQ(kindOf(request), Kind::TooFew);
    request = {};
    // A range whose start exceeds its end is refused.
    request.ranges[1] = RangeText{"50", "40", "5"};
    EXPECT_EQ(kindOf(request), Kind::Reversed);
}

TEST(CheckRequest, TitlesAndCommandLinesATeacherCanFindAgain) {
    VariantRequest request;
    request.count = 21;
    request.seed = 123456;
    CheckedRequest checked = CheckRequest(request);
    // The default title names the pair's symbols, the count with its Russian plural and the seed.
    EXPECT_EQ(checked.title, "Бросок под углом к горизонту: v₀ и α, 21 вариант, зерно 123456");
    EXPECT_EQ(CommandLineOf(checked), "zenovar-cli --variants=21 --given=v0,angle --seed=123456");

    request.given = {Quantity::FlightTime, Quantity::FlightRange};
    request.count = 3;
    request.digits = 4;
    request.ranges[0] = RangeText{"1,0", "4,0", "0,1"};  // the default, as typed
    request.ranges[1] = RangeText{"20", "60", "2"};
    request.title = "9А, контрольная";
    checked = CheckRequest(request);
    EXPECT_EQ(checked.title, "9А, контрольная");
    // Ranges left at their defaults do not appear in the command line; only the changed range for
    // S does.
    EXPECT_EQ(CommandLineOf(checked),
              "zenovar-cli --variants=3 --given=time,range --seed=123456 --digits=4 "
              "--range=range:20:60:2");
    // The plural follows the count: 21 вариант, 3 варианта, 11 вариантов.
    EXPECT_EQ(DefaultTitle(request),
              "Бросок под углом к горизонту: t и S, 3 варианта, зерно 123456");
    request.count = 11;
    EXPECT_EQ(DefaultTitle(request),
              "Бросок под углом к горизонту: t и S, 11 вариантов, зерно 123456");
}

TEST(PickSeed, ShortEnoughToCopyByHand) {
    // A hundred picked seeds must each lie between 1 and 999999, at most six digits.
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t seed = PickSeed();
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 999'999u);
    }
}

}  // namespace
}  // namespace zenovar::variants
