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
// Reading the control words costs a few cycles; loading them far more, so they are loaded only
// when the caller's differ.
FloatEnvironment::FloatEnvironment() {
    asm volatile("fnstcw %0" : "=m"(savedControl_));
    changed_ = savedControl_ != kX87ControlWord;
#if defined(__SSE__)
    savedMxcsr_ = _mm_getcsr();
    constexpr unsigned kMxcsrFlags = 0x3F;
    changed_ = changed_ || (savedMxcsr_ & ~kMxcsrFlags) != kMxcsr;
#endif
    if (changed_) SetComputingEnvironment();
}

FloatEnvironment::~FloatEnvironment() {
    if (!changed_) return;
    // The x87 flags the computation raised go first: under the caller's control word an unmasked
    // one would trap at its next instruction.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(savedControl_));
#if defined(__SSE__)
    _mm_setcsr(savedMxcsr_);
#endif
}
#endif

}  // namespace zenovar
