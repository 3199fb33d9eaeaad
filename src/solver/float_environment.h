// SPDX-License-Identifier: MIT
#pragma once
// The floating-point environment the program computes in, whatever it inherits.
//
// On x86 the extended arithmetic of the x87 unit (solver/extended_arithmetic.h) needs the unit's
// control word at 64-bit precision, rounding to nearest and every exception masked; and nothing
// in the program may trap, so the SSE unit (MXCSR) gets every exception masked and rounding to
// nearest too, without flushing denormals. A plugin, a preloaded library or a program that
// embeds the core can leave another state behind: with the precision at 53 bits, v0=10, α=90
// would give the range 9,16256983056359E-10 instead of 9,16257536220733E-10; with the invalid
// operation unmasked, v0=0, S=0 would kill the process instead of failing with "Invalid floating
// point operation".
//
//   UseProgramFloatEnvironment()  at the start of main: sets that environment for good.
//   FloatEnvironment guard;       around a computation inside a library entry point: sets it
//                                 and puts back the caller's (control words and exception
//                                 flags) when it goes out of scope, also when an exception
//                                 leaves. Solve, the formulas (solver/formulas.h) and the
//                                 verdict (solver/verdict.h) hold one.
// With the software arithmetic (ZENOVAR_SOFT_EXTENDED) no computation depends on the
// environment and the guard does nothing; on other processors both do nothing.

#include "numtext/extended_build.h"

#if ZENOVAR_X87
#include <cfenv>
#endif

namespace zenovar {

// Sets the environment above for the whole thread (on x86, whichever arithmetic is built).
void UseProgramFloatEnvironment();

class FloatEnvironment {
public:
#if ZENOVAR_X87
    FloatEnvironment();
    ~FloatEnvironment();
#else
    FloatEnvironment() {}  // NOLINT: user-provided, so an unused guard draws no warning
#endif
    FloatEnvironment(const FloatEnvironment&) = delete;
    FloatEnvironment& operator=(const FloatEnvironment&) = delete;

private:
#if ZENOVAR_X87
    std::fenv_t saved_;
#endif
};

}  // namespace zenovar
