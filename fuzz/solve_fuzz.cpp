// SPDX-License-Identifier: MIT
// The compute command on any list positions and any two byte texts: nothing crashes, no
// failure escapes, the plan is well formed and it is the reference's plan, and the same with its
// worked solution computed alongside. The solution shows results exactly when the plan writes
// them, with the same texts, and its school form is formed at the digits byte 2 picks, without
// the exponent form.
//
// Input: byte 0 and 1 the list positions, byte 2 the separators (even: Russian, odd: English),
// byte 3 the length of the first text, then the first text, then the second.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/exception.h"
#include "numtext/format_settings.h"
#include "reference_solver.h"
#include "solver/real.h"
#include "solver/school_form.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"
#include "view/solution_markup.h"

namespace {

namespace ref = zenovar::reference;
using zenovar::SolveAction;

// Maps a byte to a list position: bytes 0xF0 to 0xFF become -16 to -1, and every other byte
// becomes b % 7 - 1. For example, 0x0C gives 12 % 7 - 1 = 4 and 0x07 gives -1, so positions just
// outside the list are reached often.
int Position(std::uint8_t b) {
    if (b >= 0xF0) return static_cast<signed char>(b);  // -16..-1
    return b % 7 - 1;                                   // -1..5
}

// Translates the solver's failure kind into the reference's enum, so that the two plans can be
// compared action by action. A value that no case matches becomes None.
ref::Failure Kind(zenovar::FailureKind kind) {
    switch (kind) {
        case zenovar::FailureKind::Convert:
            return ref::Failure::Convert;
        case zenovar::FailureKind::DivByZero:
            return ref::Failure::DivisionByZero;
        case zenovar::FailureKind::InvalidOp:
            return ref::Failure::InvalidOperation;
        case zenovar::FailureKind::Overflow:
            return ref::Failure::Overflow;
    }
    return ref::Failure::None;
}

// Prints the positions and both texts as hex bytes, then the detail, and aborts so that the fuzzer
// keeps the input as a crash.
[[noreturn]] void Fail(const char* what, int p1, int p2, std::string_view t1, std::string_view t2,
                       const std::string& detail) {
    std::fprintf(stderr, "%s\n  positions %d %d\n  text 1:", what, p1, p2);
    for (unsigned char c : t1) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n  text 2:");
    for (unsigned char c : t2) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n%s\n", detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Four bytes are needed: two positions, the separator byte and the first text's length.
    if (size < 4) return 0;
    const int p1 = Position(data[0]), p2 = Position(data[1]);
    // When byte 2 is even, the settings are a decimal comma with a space for thousands; when it is
    // odd, a decimal point with a comma for thousands.
    const ref::Separators sep =
        (data[2] % 2 == 0) ? ref::Separators{',', ' '} : ref::Separators{'.', ','};
    // The first text's length is capped at the bytes that are left. For example, with size 10 and
    // data[3] = 200, n1 becomes 6 and the second text is empty.
    const std::size_t n1 = data[3] < size - 4 ? data[3] : size - 4;
    std::string_view t1(reinterpret_cast<const char*>(data) + 4, n1);
    std::string_view t2(reinterpret_cast<const char*>(data) + 4 + n1, size - 4 - n1);

    const zenovar::TFormatSettings settings{sep.decimal, sep.thousand};

    std::vector<SolveAction> plan;
    // Failures are expected as a Fail action inside the plan, so any exception that leaves Solve
    // is an error.
    try {
        plan = zenovar::Solve(zenovar::QuantityAt(p1), zenovar::QuantityAt(p2), t1, t2, settings);
    } catch (const std::exception& e) {
        Fail("a failure escaped Solve", p1, p2, t1, t2, e.what());
    } catch (...) {
        Fail("a failure escaped Solve", p1, p2, t1, t2, "");
    }

    std::vector<ref::Action> got;
    // Rewrites the plan in the reference's terms. A Verdict becomes a Message carrying its fate
    // text, so the reference compares only texts for it.
    for (std::size_t k = 0; k < plan.size(); ++k) {
        ref::Action a;
        switch (plan[k].kind) {
            case SolveAction::Kind::Focus:
                a.kind = ref::Action::Kind::Focus;
                a.field = plan[k].field;
                break;
            case SolveAction::Kind::Message:
                a.kind = ref::Action::Kind::Message;
                a.text = plan[k].text;
                break;
            case SolveAction::Kind::Verdict:
                a.kind = ref::Action::Kind::Message;
                a.text = zenovar::FateText(plan[k].fate);
                break;
            case SolveAction::Kind::Results:
                a.kind = ref::Action::Kind::Results;
                a.results = plan[k].results;
                break;
            case SolveAction::Kind::Fail:
                // A Fail action must close the plan and carry a message.
                if (k + 1 != plan.size())
                    Fail("a failure is not the last action", p1, p2, t1, t2, "");
                if (plan[k].failure.message.empty())
                    Fail("a failure without a message", p1, p2, t1, t2, "");
                a.kind = ref::Action::Kind::Fail;
                a.text = plan[k].failure.message;
                a.failure = Kind(plan[k].failure.kind);
                break;
        }
        got.push_back(a);
    }

    // Byte 2's low bit picks the separators and the rest of it picks the digits, from 2 to 15. For
    // example, byte 2 = 7 gives 7 / 2 = 3, so 3 % 14 = 3 and the digits are 5.
    const int digits = 2 + data[2] / 2 % 14;
    zenovar::SolvedProblem solved;
    std::string form;
    try {
        solved = zenovar::SolveAndExplain(zenovar::QuantityAt(p1), zenovar::QuantityAt(p2), t1, t2,
                                          settings, true);
        form = zenovar::SchoolForm(*solved.solution, digits);
    } catch (const std::exception& e) {
        Fail("a failure escaped the worked solution", p1, p2, t1, t2, e.what());
    }
    // Only the sizes of the two plans are compared here; the texts of the results are checked
    // through the solution below.
    if (solved.plan.size() != plan.size())
        Fail("the plan with the solution is not the plan", p1, p2, t1, t2, form);
    // Keeps the last Results action, if there is one.
    const SolveAction* results = nullptr;
    for (const SolveAction& action : plan) {
        if (action.kind == SolveAction::Kind::Results) results = &action;
    }
    const zenovar::WorkedSolution& solution = *solved.solution;
    // A Computed solution and a Results action must appear together or not at all.
    if ((solution.kind == zenovar::SolutionKind::Computed) != (results != nullptr))
        Fail("a worked solution without results, or results without one", p1, p2, t1, t2, form);
    if (results && solution.results != results->results)
        Fail("the worked solution's results are not the plan's", p1, p2, t1, t2, form);
    if (form.empty()) Fail("an empty school form", p1, p2, t1, t2, "");
    // Numbers are never in the exponent form; only a quoted text that is not a number may hold
    // an "E".
    const bool quotesText = solution.kind == zenovar::SolutionKind::NotANumber;
    // Looks for a digit, then "E", then a digit or a minus sign. Starting at 1 and stopping before
    // the last character gives each "E" both neighbours.
    for (std::size_t i = 1; !quotesText && i + 1 < form.size(); ++i) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (form[i] == 'E' && digit(form[i - 1]) && (digit(form[i + 1]) || form[i + 1] == '-'))
            Fail("the exponent form in the school form", p1, p2, t1, t2, form);
    }

    // The page's form of it: its own elements only, every typed text escaped.
    const zenovar::SchoolSolution school = zenovar::WriteSchoolSolution(solution, {digits});
    // Both markup forms, MathML and plain text, must pass the same tag check.
    for (const auto formulas :
         {zenovar::FormulaMarkup::MathML, zenovar::FormulaMarkup::PlainText}) {
        const std::string markup = zenovar::SolutionMarkup(school, formulas);
        static const std::string_view kElements[] = {"div",   "p",     "span",    "wbr",  "math",
                                                     "mrow",  "mi",    "mn",      "mo",   "mtext",
                                                     "mfrac", "msqrt", "msubsup", "msub", "msup"};
        // Every '<' must open or close one of the listed elements, with its name followed by '>'
        // or a space. Typed text therefore has to appear escaped. Because of the
        // following-character test, "msubsup" is not taken as "msub".
        for (std::size_t at = markup.find('<'); at != std::string::npos;
             at = markup.find('<', at + 1)) {
            const std::string_view tag =
                std::string_view(markup).substr(at + (markup.compare(at, 2, "</") == 0 ? 2 : 1));
            bool known = false;
            for (const std::string_view name : kElements) {
                known = known || (tag.starts_with(name) && tag.size() > name.size() &&
                                  (tag[name.size()] == '>' || tag[name.size()] == ' '));
            }
            if (!known) Fail("an element the markup does not write", p1, p2, t1, t2, markup);
        }
    }

    // The plans are compared only where the reference does not leave the case open.
    ref::Plan expected = ref::Solve(p1, p2, t1, t2, sep);
    if (!expected.leftOpen && got != expected.actions)
        Fail("Solve and the reference disagree", p1, p2, t1, t2,
             "  got  " + ref::ToString(got) + "\n  want " + ref::ToString(expected.actions));
    return 0;
}
