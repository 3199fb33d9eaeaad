// SPDX-License-Identifier: MIT
#include "solver/float_environment.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cstdint>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#endif

namespace zenovar {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// x87 control word: every exception masked (bits 0-5), precision control 11 (64 bits), rounding
// control 00 (to nearest).
constexpr std::uint16_t kX87ControlWord = 0x037F;
// MXCSR: every exception masked (bits 7-12), rounding to nearest, no flush to zero, denormals
// as they are; no exception flags.
constexpr unsigned kMxcsr = 0x1F80;

void SetComputingEnvironment() {
    std::uint16_t control = kX87ControlWord;
    // Clear any pending exception first, so that loading the control word cannot trap.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
#if defined(__SSE__)
    _mm_setcsr(kMxcsr);
#endif
}
#endif

}  // namespace

void UseProgramFloatEnvironment() {
#if defined(__x86_64__) || defined(__i386__)
    SetComputingEnvironment();
#endif
}

#if ZENOVAR_X87
FloatEnvironment::FloatEnvironment() {
    std::fegetenv(&saved_);
    SetComputingEnvironment();
}

FloatEnvironment::~FloatEnvironment() {
    // The flags the computation raised go; the caller's come back with its control words.
    asm volatile("fnclex");
    std::fesetenv(&saved_);
}
#endif

}  // namespace zenovar
