// SPDX-License-Identifier: MIT
#pragma once
// A value that remembers how it was computed: a Real together with the expression that gave it,
// so a formula written once can be both computed and written down.
//
// Every operation computes its value with the Real operation of the same name (so the value, and
// any fault, is exactly that of the plain computation) and builds the expression beside it:
//
//   Term V0 = Term::Symbol("V0", 20), A = Term::Symbol("A", StrToFloat("0.523598775833333"));
//   Term S = (V0 * V0) * sin(A * 2) / G;
//   S.value()              the Real that (V0 * V0) * sin(A * 2) / G gives for plain Reals
//   S.Formula({',', ' '})      "V0² · sin(A · 2) / g"
//   S.Substituted({',', ' '})  "20² · sin(0,523598775583333 · 2) / 9,8"
//
// Numbers written in a formula (180, TwoG, 2, ...) become constants: G and PI are written as "g"
// and "π" (and substituted as 9,8 and 3,1415926535), the others as their number. The notation is
// that of solver/formula_trace.h.

#include <memory>
#include <string>

#include "numtext/format_settings.h"
#include "solver/real.h"

namespace zenovar {

class Term {
public:
    Term(Extended constant);  // NOLINT: implicit, so constants read naturally
    Term(int constant);       // NOLINT
    Term(Real constant);      // NOLINT

    // A named value: a given quantity or a working value computed by an earlier step.
    static Term Symbol(std::string symbol, Real value);

    Real value() const { return value_; }

    // The expression in symbols, and with every symbol replaced by its value; numbers are
    // written with `settings`.
    std::string Formula(const TFormatSettings& settings) const;
    std::string Substituted(const TFormatSettings& settings) const;

    friend Term operator+(const Term& a, const Term& b);
    friend Term operator-(const Term& a, const Term& b);
    friend Term operator*(const Term& a, const Term& b);
    friend Term operator/(const Term& a, const Term& b);

    friend Term sin(const Term& x);
    friend Term cos(const Term& x);
    friend Term arcsin(const Term& x);
    friend Term arctan(const Term& x);
    friend Term sqrt(const Term& x);

    struct Node;

private:
    Term(Real value, std::shared_ptr<const Node> node);

    Real value_;
    std::shared_ptr<const Node> node_;
};

}  // namespace zenovar
