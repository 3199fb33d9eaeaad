// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic of the extended format in software (solver/extended_arithmetic.h), on the
// values' bits: the same results as the x87 unit on every processor.

#include <compare>

#include "numtext/extended.h"
#include "solver/soft_extended_mpfr.h"

namespace zenovar::unchecked {

inline Extended Add(Extended a, Extended b) {
    return Compose(soft::Add(Decompose(a), Decompose(b)));
}
inline Extended Subtract(Extended a, Extended b) {
    return Compose(soft::Subtract(Decompose(a), Decompose(b)));
}
inline Extended Multiply(Extended a, Extended b) {
    return Compose(soft::Multiply(Decompose(a), Decompose(b)));
}
inline Extended Divide(Extended a, Extended b) {
    return Compose(soft::Divide(Decompose(a), Decompose(b)));
}
inline Extended SquareRoot(Extended x) { return Compose(soft::SquareRoot(Decompose(x))); }
inline std::partial_ordering Compare(Extended a, Extended b) {
    return soft::Compare(Decompose(a), Decompose(b));
}

}  // namespace zenovar::unchecked
