// SPDX-License-Identifier: MIT
#pragma once
// The sanitizer build (preset asan) includes this into every translation unit, so every program
// it builds carries these leak suppressions, also when a test starts it with an empty
// environment. The definitions are weak: each program keeps one of the identical copies.
//
// Suppressed, as not the program's leaks:
// - glibc keeps the locale path list it builds from LOCPATH (set by the locale tests) past
//   freelocale; a plain C program doing newlocale/freelocale shows the same.
// - the failure probe's box watcher lives until the process ends, which it does at once.
// - fontconfig's patterns, which pango's font map (the variants' PDFs) keeps to the end of the
//   process; only FcFini frees them, which no program that may set text again can call.

extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n"
           "leak:failure_probe.cpp\n"
           "leak:libfontconfig.so\n";
}

// No list of the suppressions used: some tests compare a program's standard error byte for byte.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
