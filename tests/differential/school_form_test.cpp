// SPDX-License-Identifier: MIT
// Rounding and the worked solution in school form against the reference: every number rounded
// for people or for spreadsheets equals the reference's value rounded its own way, and every
// value a school-form solution shows (each step, the answer, the given data) is the reference's
// value of that quantity rounded the same way, at every number of digits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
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
        const std::string people = PeopleText(got, settings);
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

// "≈ 35,3 м" → "35,3"; "= 29,3°" → "29,3".
std::string NumberOf(std::string shown) {
    for (const char* unit : {" м/с", " м", " с", "°"}) {
        const std::string u = unit;
        if (shown.size() > u.size() && shown.ends_with(u))
            return shown.substr(0, shown.size() - u.size());
    }
    return shown;
}

struct Shown {
    std::string name;
    std::string number;
    bool rounded;
};

// "S ≈ 35,3 м" → {S, 35,3, true}.
std::optional<Shown> ShownValue(const std::string& text) {
    for (const std::string sign : {" ≈ ", " = "}) {
        const std::size_t at = text.find(sign);
        if (at == std::string::npos) continue;
        return Shown{text.substr(0, at), NumberOf(text.substr(at + sign.size())), sign == " ≈ "};
    }
    return std::nullopt;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every value the text shows with the name of its quantity: the results of the steps (the
// part after the last "≈" or "="), the answer, the given data.
std::vector<Shown> ValuesShown(const std::string& form) {
    static const std::vector<std::string> kNames = {"v₀", "α",  "t",  "S",  "h",  "sin α", "sin 2α",
                                                    "α₁", "h₁", "t₁", "α₂", "h₂", "t₂"};
    const auto known = [](const std::string& name) {
        return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
    };
    std::vector<Shown> shown;
    std::string section;
    for (std::string line : Lines(form)) {
        if (line.ends_with(":") && line.find(' ') == std::string::npos) {
            section = line;
            continue;
        }
        if (section == "Дано:" || section == "Ответ:") {
            if (line.starts_with("или ")) line = line.substr(std::string("или ").size());
            if (line.ends_with(" (формально)"))
                line.resize(line.size() - std::string(" (формально)").size());
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = line.find(", ", start);
                const std::string part = line.substr(start, comma - start);
                if (const auto value = ShownValue(part); value && known(value->name)) {
                    shown.push_back(*value);
                }
                if (comma == std::string::npos) break;
                start = comma + 2;
            }
        } else if (section == "Решение:") {
            if (line.find(" — ") != std::string::npos) continue;  // the verdict, the remarks
            const std::size_t first = line.find(" = ");
            if (first == std::string::npos || !known(line.substr(0, first))) continue;
            const std::size_t approx = line.rfind(" ≈ ");
            const std::size_t equals = line.rfind(" = ");
            const bool rounded =
                approx != std::string::npos && (equals == std::string::npos || approx > equals);
            const std::size_t at = rounded ? approx : equals;
            const std::string sign = rounded ? " ≈ " : " = ";
            shown.push_back(
                {line.substr(0, first), NumberOf(line.substr(at + sign.size())), rounded});
        }
    }
    return shown;
}

std::string CompareSchoolForm(const cases::SolveInput& in, int digits, long& zerosButForPi) {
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
    const std::string form = SchoolForm(solution, digits);
    const std::vector<Shown> shown = ValuesShown(form);
    if (shown.empty()) return where + "no values in\n" + form;
    for (const Shown& value : shown) {
        const auto it = want->find(value.name);
        if (it == want->end()) return where + value.name + " has no reference value\n" + form;
        // The given data keeps all its digits; what the formulas found is rounded.
        const bool given = value.name == "v₀" || value.name == "α" || value.name == "t" ||
                           value.name == "S" || value.name == "h";
        const bool isGiven =
            given &&
            ((QuantityAt(in.p1) && std::string(Symbol(*QuantityAt(in.p1))) == value.name) ||
             (QuantityAt(in.p2) && std::string(Symbol(*QuantityAt(in.p2))) == value.name));
        const ref::SchoolNumber expected =
            ref::RoundForPeople(it->second, ',', isGiven ? kMaxSignificantDigits : digits);
        if (value.number == "0" && expected.text != "0" &&
            form.find("это ноль с точностью такого π") != std::string::npos &&
            (value.name == "S" || value.name == "t" || value.name == "h")) {
            ++zerosButForPi;
            continue;
        }
        if (value.number != expected.text || value.rounded != expected.rounded) {
            return where + value.name + " shown " + (value.rounded ? "≈ " : "= ") + value.number +
                   ", reference " + (expected.rounded ? "≈ " : "= ") + expected.text + " (" +
                   it->second + ")\n" + form;
        }
    }
    return "";
}

TEST(DifferentialSchoolForm, EveryShownValue) {
    const std::uint64_t seed = SeedFor("DifferentialSchoolForm.EveryShownValue");
    cases::Rng rng(seed);
    Differences diff(seed);
    long zerosButForPi = 0;
    for (long i = 0; i < Size().solves; ++i) {
        const cases::SolveInput in =
            i % 4 == 3 ? cases::PastedSolverCase(rng) : cases::SolverCase(rng);
        const int digits = kMinSignificantDigits + static_cast<int>(i % 14);
        if (std::string d = CompareSchoolForm(in, digits, zerosButForPi); !d.empty()) {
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
                        if (std::string d =
                                CompareSchoolForm({p1, p2, a, b}, digits, zerosButForPi);
                            !d.empty()) {
                            diff.Add(i, d);
                        }
                        ++i;
                    }
                }
            }
        }
    }
    std::printf("school form: %ld zeros but for π\n", zerosButForPi);
    EXPECT_GT(zerosButForPi, 0);
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

}  // namespace
}  // namespace zenovar::differential
