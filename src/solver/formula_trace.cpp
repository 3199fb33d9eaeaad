// SPDX-License-Identifier: MIT
#include "solver/formula_trace.h"

#include <cassert>
#include <cstring>

namespace zenovar {

namespace {

struct NamedNotation {
    const char* workingValue;
    Notation notation;
};

constexpr NamedNotation kNotations[] = {
    {"V0", {"V0", "м/с"}}, {"A0", {"α", "°"}}, {"A", {"A", "рад"}}, {"T", {"t", "с"}},
    {"S", {"S", "м"}},     {"H", {"h", "м"}},  {"SI", {"SI", ""}},  {"SI2", {"SI2", ""}},
};

}  // namespace

Notation NotationOf(const char* workingValue) {
    for (const NamedNotation& named : kNotations) {
        if (std::strcmp(named.workingValue, workingValue) == 0) return named.notation;
    }
    assert(false && "every working value of the formulas has a notation");
    return {workingValue, ""};
}

}  // namespace zenovar
