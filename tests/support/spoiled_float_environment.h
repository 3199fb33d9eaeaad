// SPDX-License-Identifier: MIT
#pragma once
// Leaves a floating-point environment behind, as a plugin, a preloaded library or a program that
// embeds the core might, for the tests that the programs compute in their own. x86 only.
//   "precision53"   the x87 unit's precision control at 53 bits (a double's mantissa)
//   "trap-invalid"  the invalid operation unmasked, in the x87 unit and in SSE
//   "round-down"    rounding towards minus infinity, in both

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

namespace zenovar::test {

// False, and nothing changed, for an unknown mode.
inline bool SpoilFloatEnvironment(const char* mode) {
    std::uint16_t control = 0;
    unsigned mxcsr = 0x1F80;
    if (std::strcmp(mode, "precision53") == 0) {
        control = 0x027F;
    } else if (std::strcmp(mode, "trap-invalid") == 0) {
        control = 0x037E;
        mxcsr = 0x1F00;
    } else if (std::strcmp(mode, "round-down") == 0) {
        control = 0x077F;
        mxcsr = 0x3F80;
    } else {
        return false;
    }
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
    _mm_setcsr(mxcsr);
    return true;
}

}  // namespace zenovar::test
