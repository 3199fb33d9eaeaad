// SPDX-License-Identifier: MIT
// Preloaded into a program (LD_PRELOAD), leaves the floating-point environment named by
// $ZENOVAR_SPOIL_FPU behind before the program's main runs (support/spoiled_float_environment.h).

#include <cstdlib>

#include "support/spoiled_float_environment.h"

__attribute__((constructor)) static void SpoilBeforeMain() {
    if (const char* mode = std::getenv("ZENOVAR_SPOIL_FPU"))
        zenovar::test::SpoilFloatEnvironment(mode);
}
