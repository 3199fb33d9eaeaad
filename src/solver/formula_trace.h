// SPDX-License-Identifier: MIT
#pragma once
// The record of a computation, step by step, as the formulas run: for each working value the
// formula in symbols, the same formula with the numbers substituted, and the result, every number
// written as the program writes it (FloatToStr with the trace's separators).
//
// With the decimal comma, FromSpeedAndAngle(20, 30, &trace) records first
//   {symbol "A", unit "рад", formula "α · π / 180", substituted "30 · 3,1415926535 / 180",
//    result "0,523598775583333", value the A the formula computed}
// and then S, h and t. The formula functions write the trace themselves while they compute
// (solver/formulas.h), so a step's value is the very value the computation went on with.
//
// Notation of `formula` and `substituted`:
//   ·  multiplication        /  division        +  addition        −  subtraction (U+2212)
//   x² a value multiplied by itself (V0 · V0 is written V0²)
//   sin(x), arcsin(x), arctg(x), √(x)   the functions, their argument always in parentheses
//   symbols: V0 (m/s), α (degrees), A (radians), t, S, h, SI, SI2, g, π; other constants as
//   numbers (180, 19,6, 96,04, 0,125, 0,5, 2, 4, 1).
// Parentheses stand exactly where the order of operations needs them when read left to right, so
// "V0² · sin(A · 2) / g" is ((V0 · V0) · sin(A · 2)) / g. In `substituted` a number that carries a
// sign ("-5", "+Inf") is put in parentheses as an operand, and so is one in the exponent form
// when it is squared ("(1E15)²").

#include <string>
#include <utility>
#include <vector>

#include "numtext/extended.h"
#include "numtext/format_settings.h"

namespace zenovar {

struct FormulaStep {
    std::string symbol;       // "V0", "α", "A", "t", "S", "h", "SI", "SI2"
    std::string unit;         // "м/с", "°", "рад", "с", "м", or "" for SI and SI2
    std::string formula;      // "α · π / 180"
    std::string substituted;  // "30 · 3,1415926535 / 180"
    std::string result;       // FloatToStr(value): "0,523598775583333"
    Extended value = 0;       // exactly the value computed
};

class FormulaTrace {
public:
    explicit FormulaTrace(const TFormatSettings& settings) : settings_(settings) {}

    const TFormatSettings& settings() const { return settings_; }
    const std::vector<FormulaStep>& steps() const { return steps_; }

    void Add(FormulaStep step) { steps_.push_back(std::move(step)); }

private:
    TFormatSettings settings_;
    std::vector<FormulaStep> steps_;
};

// The symbol and unit a working value of the program is written with:
//   "V0" -> V0, м/с;  "A0" -> α, °;  "A" -> A, рад;  "T" -> t, с;  "S" -> S, м;  "H" -> h, м;
//   "SI" -> SI;  "SI2" -> SI2 (no unit).
struct Notation {
    const char* symbol;
    const char* unit;
};
Notation NotationOf(const char* workingValue);

}  // namespace zenovar
