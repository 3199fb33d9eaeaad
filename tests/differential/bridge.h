// SPDX-License-Identifier: MIT
#pragma once
// Describing and comparing the program's extended values and the reference's bits alike.

#include <string>

#include "support/reference_bits.h"

namespace zenovar::differential {

// With the reference's Describe(Bits) and zenovar::SameBits(Extended, Extended), found by their
// arguments' namespaces.
inline std::string Describe(Extended x) { return reference::Describe(ToReference(x)); }
inline bool SameBits(Extended a, reference::Bits b) { return ToReference(a) == b; }

}  // namespace zenovar::differential
