// SPDX-License-Identifier: MIT
// The differential tests' cases with the reference's answers, one JSON object a line, for the
// WebAssembly core to be checked against under Node (wasm_differential.mjs). Runs natively,
// where the reference computes; the run's size and seed are the differential tests' own
// (support.h: ZENOVAR_DIFF_LONG, ZENOVAR_DIFF_SCALE, ZENOVAR_DIFF_SEED), and the generated
// families draw from the same seeds as the native tests, so both check the same cases.
//
// Every text is hex, byte for byte; separators are one character; an extended value is 20 hex
// digits (sign and exponent, then the mantissa):
// clang-format off
//   {"read":"312c35","d":",","t":" ","want":"3fffc000000000000000"}   (want null: not a number)
//   {"write":"3fffc000000000000000","d":",","want":"312c35"}
//   {"solve":[0,1],"a":"3230","b":"3330","d":",","t":" ","want":"<the plan's lines, hex>"}
// clang-format on
// Lines that are not JSON objects are remarks (the run's size and seed). A plan is one line an
// action: "focus 1", "message <text>" (a verdict is the message of its
// fate), "results <v0>|<angle>|<time>|<range>|<height>", "fail <code> <message>".

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cases.h"
#include "reference_solver.h"
#include "reference_text.h"
#include "support.h"

namespace zenovar::differential {
namespace {

namespace ref = zenovar::reference;

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string BitsHex(ref::Bits bits) {
    char text[21];
    std::snprintf(text, sizeof text, "%04x%016llx", (bits.negative ? 0x8000u : 0u) | bits.exponent,
                  static_cast<unsigned long long>(bits.mantissa));
    return text;
}

std::string Char(char c) {
    if (c == '"' || c == '\\') return std::string("\\") + c;
    return std::string(1, c);
}

const char* FailureCode(ref::Failure failure) {
    switch (failure) {
        case ref::Failure::Convert:
            return "convert";
        case ref::Failure::DivisionByZero:
            return "division-by-zero";
        case ref::Failure::InvalidOperation:
            return "invalid-operation";
        case ref::Failure::Overflow:
            return "overflow";
        case ref::Failure::None:
            break;
    }
    return "none";
}

std::string PlanLines(const std::vector<ref::Action>& plan) {
    std::string lines;
    for (const ref::Action& action : plan) {
        switch (action.kind) {
            case ref::Action::Kind::Focus:
                lines += "focus " + std::to_string(action.field);
                break;
            case ref::Action::Kind::Message:
                lines += "message " + action.text;
                break;
            case ref::Action::Kind::Results:
                lines += "results ";
                for (int i = 0; i < 5; ++i) lines += (i ? "|" : "") + action.results[i];
                break;
            case ref::Action::Kind::Fail:
                lines += std::string("fail ") + FailureCode(action.failure) + " " + action.text;
                break;
        }
        lines += '\n';
    }
    return lines;
}

void Read(const std::string& text, ref::Separators sep) {
    const std::optional<ref::Bits> value = ref::ReadNumber(text, sep);
    std::printf("{\"read\":\"%s\",\"d\":\"%s\",\"t\":\"%s\",\"want\":%s}\n", Hex(text).c_str(),
                Char(sep.decimal).c_str(), Char(sep.thousand).c_str(),
                value ? ("\"" + BitsHex(*value) + "\"").c_str() : "null");
}

void Write(ref::Bits value, char decimal) {
    std::printf("{\"write\":\"%s\",\"d\":\"%s\",\"want\":\"%s\"}\n", BitsHex(value).c_str(),
                Char(decimal).c_str(), Hex(ref::WriteNumber(value, decimal)).c_str());
}

void Solve(const cases::SolveInput& in, ref::Separators sep) {
    const ref::Plan plan = ref::Solve(in.p1, in.p2, in.text1, in.text2, sep);
    if (plan.leftOpen) return;  // the reference leaves such a result open: nothing to check
    std::printf(
        "{\"solve\":[%d,%d],\"a\":\"%s\",\"b\":\"%s\",\"d\":\"%s\",\"t\":\"%s\",\"want\":\"%s\"}\n",
        in.p1, in.p2, Hex(in.text1).c_str(), Hex(in.text2).c_str(), Char(sep.decimal).c_str(),
        Char(sep.thousand).c_str(), Hex(PlanLines(plan.actions)).c_str());
}

const ref::Separators kRussian{',', ' '};
const ref::Separators kEnglish{'.', ','};

void ReadCases() {
    cases::Rng rng(SeedFor("DifferentialRead.GeneratedTexts"));
    const auto& pairs = cases::SeparatorPairs();
    for (long i = 0; i < Size().texts; ++i) {
        const ref::Separators sep =
            (i % 4 == 0) ? pairs[rng() % pairs.size()] : (i % 2 ? kRussian : kEnglish);
        Read(cases::ReadText(rng, sep), sep);
    }
}

void WriteCases() {
    cases::Rng rng(SeedFor("DifferentialWrite.GeneratedValues"));
    for (long i = 0; i < Size().values; ++i) Write(cases::WriteValue(rng), i % 2 ? ',' : '.');
    // Each power of ten from 1e-7 to 1e16 and the 15-digit rounding boundary below it, with the
    // values a few steps either side.
    for (int p = -7; p <= 16; ++p) {
        for (const std::string& t :
             {"1e" + std::to_string(p), "9.999999999999995e" + std::to_string(p - 1),
              "9.9999999999999949999e" + std::to_string(p - 1)}) {
            const ref::Bits x = *ref::ReadNumber(t, kEnglish);
            for (int step = -4; step <= 4; ++step) {
                const ref::Bits y = cases::Step(x, step);
                ref::Bits minusY = y;
                minusY.negative = !y.negative;
                for (const char decimal : {',', '.'}) {
                    Write(y, decimal);
                    Write(minusY, decimal);
                }
            }
        }
    }
}

void SolveCases() {
    {
        cases::Rng rng(SeedFor("DifferentialSolve.TypedValues"));
        for (long i = 0; i < Size().solves; ++i) Solve(cases::SolverCase(rng), kRussian);
    }
    {
        cases::Rng rng(SeedFor("DifferentialSolve.EveryPairBothOrders"));
        const char* const values[][2] = {
            {"20", "2"}, {"10", "45"}, {"9,8", "2"},
            {"2", "30"}, {"30", "5"},  {"0", "0"},
            {"0", "1"},  {"1", "0"},   {"123456789012", "0,00000000001"}};
        for (const auto& v : values) {
            for (int p1 = -2; p1 <= 5; ++p1) {
                for (int p2 = -2; p2 <= 5; ++p2) Solve({p1, p2, v[0], v[1]}, kRussian);
            }
        }
        for (long k = 0; k < Size().solves / 10; ++k) {
            cases::SolveInput in{static_cast<int>(rng() % 6) - 1, static_cast<int>(rng() % 6) - 1,
                                 cases::TypedText(rng), cases::TypedText(rng)};
            Solve(in, kRussian);
            Solve({in.p2, in.p1, in.text2, in.text1}, kRussian);
        }
    }
    {
        const char* const special[] = {"0",   "-0",     "1",       "-1",     "Inf",      "-Inf",
                                       "Nan", "1e3000", "1e-4940", "1e2466", "1e-2470",  "9,8",
                                       "2",   "180",    "90",      "1e4932", "3,6e-4951"};
        for (int p1 = 0; p1 <= 4; ++p1) {
            for (int p2 = 0; p2 <= 4; ++p2) {
                for (const char* a : special) {
                    for (const char* b : special) Solve({p1, p2, a, b}, kRussian);
                }
            }
        }
    }
    {
        cases::Rng rng(SeedFor("DifferentialSolve.PastedTexts"));
        for (long i = 0; i < Size().solves; ++i) {
            const cases::SolveInput in = cases::PastedSolverCase(rng);
            Solve(in, (i % 5 == 0) ? kEnglish : kRussian);
        }
    }
    // The verdict at the cosmic speeds and the extended values next to them, typed exactly.
    for (const double speed : {7910.0, 11200.0, 16650.0}) {
        for (int step = -2; step <= 2; ++step) {
            const ref::Bits v = cases::Step(ref::FromDouble(speed), step);
            Solve({0, 1, cases::DecimalText(ref::ExactValue(v), 40), "45"}, kEnglish);
        }
    }
}

}  // namespace
}  // namespace zenovar::differential

int main() {
    using namespace zenovar::differential;
    Size();  // its first line says the run's size and seed (not JSON: the reader shows it)
    ReadCases();
    WriteCases();
    SolveCases();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
