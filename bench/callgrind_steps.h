// SPDX-License-Identifier: MIT
#pragma once
// Marks the end of a step of a start-up measured under callgrind: the instructions since the
// previous mark (or since the process began) are written as one dump of their own, named after
// the step (bench/startup-callgrind.sh reads the dumps). Outside valgrind, or without valgrind's
// headers, a mark does nothing.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZENOVAR_CALLGRIND_STEPS 1
#endif

namespace zenovar::bench {

inline void EndOfStep([[maybe_unused]] const char* name) {
#ifdef ZENOVAR_CALLGRIND_STEPS
    CALLGRIND_DUMP_STATS_AT(name);
#endif
}

inline bool UnderValgrind() {
#ifdef ZENOVAR_CALLGRIND_STEPS
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

}  // namespace zenovar::bench
