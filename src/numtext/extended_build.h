// SPDX-License-Identifier: MIT
#pragma once
// Which unit computes with extended values, chosen when building (CMake option
// ZENOVAR_SOFT_EXTENDED, passed on as a definition of the same name):
//   ZENOVAR_X87 1  the x87 unit of an x86 processor (the default on x86-64 and i386);
//   ZENOVAR_X87 0  the program's own integer code, bit for bit the same (every other processor,
//                  and x86 with ZENOVAR_SOFT_EXTENDED=ON).
// Code that needs an x86 processor is written under `#if ZENOVAR_X87`, so the software build
// on x86 runs none of it.

#if !defined(ZENOVAR_SOFT_EXTENDED)
#define ZENOVAR_SOFT_EXTENDED 0
#endif

#if !ZENOVAR_SOFT_EXTENDED && (defined(__x86_64__) || defined(__i386__))
#define ZENOVAR_X87 1
#else
#define ZENOVAR_X87 0
#endif

// The arithmetic a build computes with, as `--version` names it on its second line
// ("arithmetic: x87" or "arithmetic: software"), so that a test run can tell which one it tests.
inline constexpr const char* kArithmeticName = ZENOVAR_X87 ? "x87" : "software";
