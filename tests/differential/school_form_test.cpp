// SPDX-License-Identifier: MIT
// Rounding and the worked solution in school form against the reference: every number rounded
// for people or for spreadsheets equals the reference's value rounded its own way, and every
// value a school-form solution shows (each step, the remarks, the answer, the given data: the
// values its structured form records, each also checked to be in the text of its line) is the
// reference's value of that quantity rounded the same way, at every number of digits.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge.h"
#include "cases.h"
#include "numtext/float_text.h"
#include "numtext/significant_digits.h"
#include "reference_school.h"
#include "reference_solver.h"
#include "reference_text.h"
#include "solver/quantity_names.h"
#include "solver/school_form.h"
#include "solver/solution_tables.h"
#include "solver/worked_solution.h"
#include "support.h"

namespace zenovar::differential {
namespace {

namespace ref = zenovar::reference;

constexpr TFormatSettings kComma{',', ' '};

TEST(DifferentialRounding, EveryValueEveryDigits) {
    const std::uint64_t seed = SeedFor("DifferentialRounding.EveryValueEveryDigits");
    cases::Rng rng(seed);
    Differences diff(seed);
    for (long i = 0; i < Size().values; ++i) {
        const reference::Bits bits = cases::WriteValue(rng);
        const Extended value = FromReference(bits);
        const int digits = kMinSignificantDigits + static_cast<int>(rng() % 14);
        const char decimal = i % 3 == 0 ? '.' : ',';
        const TFormatSettings settings{decimal, decimal == ',' ? ' ' : ','};
        const std::string program = ref::WriteNumber(bits, decimal);
        const ref::SchoolNumber want = ref::RoundForPeople(program, decimal, digits);
        const SignificantNumber got = RoundSignificant(value, digits);
        const std::string people = PeopleText(got, settings, digits);
        const std::string sheet = SheetText(got, settings);
        const std::string wantSheet = ref::RoundForSheets(program, decimal, digits);
        if (people != want.text || got.rounded != want.rounded || sheet != wantSheet) {
            diff.Add(i, program + " to " + std::to_string(digits) + ": people " + people +
                            (got.rounded ? " (rounded)" : "") + " want " + want.text +
                            (want.rounded ? " (rounded)" : "") + "; sheets " + sheet + " want " +
                            wantSheet);
        }
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

// The reference's name of a value a solution shows.
std::string ReferenceName(Shown shown) {
    switch (shown) {
        case Shown::InitialSpeed:
            return "v₀";
        case Shown::ThrowAngle:
            return "α";
        case Shown::FlightTime:
            return "t";
        case Shown::FlightRange:
            return "S";
        case Shown::MaxHeight:
            return "h";
        case Shown::SineOfAngle:
            return "sin α";
        case Shown::SineOfTwiceAngle:
            return "sin 2α";
        case Shown::HorizontalSpeed:
            return "vₓ";
        case Shown::VerticalSpeed:
            return "v₀y";
        case Shown::FirstAngle:
            return "α₁";
        case Shown::FirstTime:
            return "t₁";
        case Shown::FirstHeight:
            return "h₁";
        case Shown::SecondAngle:
            return "α₂";
        case Shown::SecondTime:
            return "t₂";
        case Shown::SecondHeight:
            return "h₂";
    }
    return "";
}

// The five results of the reference's school values, in list order.
std::array<std::string, kQuantityCount> ReferenceResults(
    const std::map<std::string, std::string>& values) {
    return {values.at("v₀"), values.at("α"), values.at("t"), values.at("S"), values.at("h")};
}

// Every value the solution shows, read from its structured form (each step, the remarks, the
// answer, the given data), against the reference's value of that quantity rounded the same way;
// and each is in the text of its line as it is shown. Where the exact formulas make a result 0
// (ref::ExactZeros: a vertical throw's range) the solution shows 0, though the program's π
// leaves a tiny number; those are counted.
std::string CompareSchoolForm(const cases::SolveInput& in, int digits, long& zerosShown) {
    const ref::Separators sep{',', ' '};
    const std::optional<std::map<std::string, std::string>> want =
        ref::SchoolValues(in.p1, in.p2, in.text1, in.text2, sep);
    const WorkedSolution solution =
        Explain(QuantityAt(in.p1), QuantityAt(in.p2), in.text1, in.text2, kComma);
    const std::string where = "(" + std::to_string(in.p1) + ", " + std::to_string(in.p2) + ", " +
                              Show(in.text1) + ", " + Show(in.text2) + ") at " +
                              std::to_string(digits) + " digits: ";
    if (!want) {
        if (ref::Solve(in.p1, in.p2, in.text1, in.text2, sep).leftOpen) return "";
        return solution.kind == SolutionKind::Computed ? where + "the reference computes nothing"
                                                       : "";
    }
    if (solution.kind != SolutionKind::Computed) return where + "no results";
    const SchoolSolution school = WriteSchoolSolution(solution, {digits, Audience::Window});
    const std::optional<std::array<bool, kQuantityCount>> zeros =
        ref::ExactZeros(in.p1, in.p2, ReferenceResults(*want), ',');
    if (!zeros) return "";  // an angle too large for the program's sine to mean anything
    const std::string form = PlainText(school);
    long compared = 0;
    for (const SolutionSection& section : school.sections) {
        for (const SolutionLine& line : section.lines) {
            const std::string text = PlainText(line.content);
            for (const ShownItem& item : line.values) {
                const std::string name = ReferenceName(item.shown);
                if (text.find(item.value.Result()) == std::string::npos)
                    return where + name + " is not in its line: " + text;
                const std::optional<Quantity> q = QuantityOf(item.shown);
                if (q && (*zeros)[static_cast<std::size_t>(*q)] && !item.given) {
                    if (item.value.number != "0" || item.value.rounded) {
                        return where + name + " shown " + item.value.Result() + ", exactly 0\n" +
                               form;
                    }
                    if (const auto it = want->find(name); it != want->end() && it->second != "0")
                        ++zerosShown;
                    continue;
                }
                const auto it = want->find(name);
                if (it == want->end()) return where + name + " has no reference value\n" + form;
                // The given data keeps all its digits; what the formulas found is rounded.
                const ref::SchoolNumber expected = ref::RoundForPeople(
                    it->second, ',', item.given ? kMaxSignificantDigits : digits);
                if (item.value.number != expected.text || item.value.rounded != expected.rounded) {
                    return where + name + " shown " + (item.value.rounded ? "≈ " : "= ") +
                           item.value.number + ", reference " + (expected.rounded ? "≈ " : "= ") +
                           expected.text + " (" + it->second + ")\n" + form;
                }
                ++compared;
            }
        }
    }
    if (compared == 0) return where + "no values in\n" + form;
    return "";
}

TEST(DifferentialSchoolForm, EveryShownValue) {
    const std::uint64_t seed = SeedFor("DifferentialSchoolForm.EveryShownValue");
    cases::Rng rng(seed);
    Differences diff(seed);
    long zerosShown = 0;
    for (long i = 0; i < Size().solves; ++i) {
        const cases::SolveInput in =
            i % 4 == 3 ? cases::PastedSolverCase(rng) : cases::SolverCase(rng);
        const int digits = kMinSignificantDigits + static_cast<int>(i % 14);
        if (std::string d = CompareSchoolForm(in, digits, zerosShown); !d.empty()) {
            diff.Add(i, d);
        }
    }
    // Every pair both ways with values of every kind, at the default digits and at fifteen.
    const char* const values[] = {"20",   "30",  "2",   "5",   "0,5",
                                  "45",   "90",  "180", "-30", "1e20",
                                  "1e-7", "Inf", "Nan", "9,8", "40,8163265306122"};
    long i = Size().solves;
    for (int p1 = 0; p1 <= 4; ++p1) {
        for (int p2 = 0; p2 <= 4; ++p2) {
            for (const char* a : values) {
                for (const char* b : values) {
                    for (const int digits : {3, 15}) {
                        if (std::string d = CompareSchoolForm({p1, p2, a, b}, digits, zerosShown);
                            !d.empty()) {
                            diff.Add(i, d);
                        }
                        ++i;
                    }
                }
            }
        }
    }
    std::printf("school form: %ld zeros shown where the program's π leaves a tiny number\n",
                zerosShown);
    EXPECT_GT(zerosShown, 0);
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

}  // namespace
}  // namespace zenovar::differential
