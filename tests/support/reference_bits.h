// SPDX-License-Identifier: MIT
#pragma once
// The program's extended values beside the reference's (tests/reference): the same 80 bits,
// two types, so that the reference shares no code with the program.

#include "numtext/extended.h"
#include "reference_text.h"

namespace zenovar {

inline reference::Bits ToReference(Extended x) {
    const ExtendedBits b = Decompose(x);
    return {b.negative, b.exponent, b.mantissa};
}

inline Extended FromReference(reference::Bits b) {
    return Compose({b.negative, b.exponent, b.mantissa});
}

}  // namespace zenovar
