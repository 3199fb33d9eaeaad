# SPDX-License-Identifier: MIT
# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu), against a sysroot of
# Debian's arm64 packages; programs built for the target run under qemu-user with that sysroot,
# which is how CMake runs the tests, the test discovery and the tools the build itself runs.
#
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DZENOVAR_SYSROOT=DIR
#
# scripts/cross-build.sh arm64 makes the sysroot and does all of this.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT ZENOVAR_SYSROOT AND DEFINED ENV{ZENOVAR_SYSROOT})
  set(ZENOVAR_SYSROOT "$ENV{ZENOVAR_SYSROOT}" CACHE PATH "Sysroot of Debian arm64 packages")
endif()
if(NOT ZENOVAR_SYSROOT OR NOT EXISTS "${ZENOVAR_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "ZENOVAR_SYSROOT must name a sysroot of Debian arm64 packages "
                      "(scripts/cross-build.sh arm64 makes one), not '${ZENOVAR_SYSROOT}'")
endif()
# The checks CMake compiles in their own projects see the same sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENOVAR_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The C library and the C++ runtime to link against are the cross compiler's own
# (libc6-dev-arm64-cross); GMP, MPFR, GoogleTest and Qt are the sysroot's.
set(CMAKE_SYSROOT "${ZENOVAR_SYSROOT}")

set(CMAKE_FIND_ROOT_PATH "${ZENOVAR_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (GMP, MPFR) reads the sysroot's .pc files only.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${ZENOVAR_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${ZENOVAR_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ZENOVAR_SYSROOT}")

# Qt's moc, rcc and uic are the build machine's (qt6-base-dev-tools, the same Qt version).
set(QT_HOST_PATH /usr)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
                OUTPUT_VARIABLE zenovar_host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT zenovar_host_multiarch)
  set(zenovar_host_multiarch ${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu)
endif()
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${zenovar_host_multiarch}/cmake)

# qemu-user finds the program's libraries in the sysroot. Its access() and faccessat() look at
# the build machine's own files, not the sysroot's (qemu 7.2), so Qt, which asks whether its
# plugin folder exists before it looks inside, is told where that folder is.
find_program(ZENOVAR_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${ZENOVAR_QEMU};-L;${ZENOVAR_SYSROOT};-E;QT_PLUGIN_PATH=${ZENOVAR_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins")
# QProcess cannot start a child under qemu 7.2 without qemu_no_pidfd.cpp, built here with the
# cross compiler (the checks CMake compiles in projects of their own run nothing).
get_property(zenovar_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT zenovar_in_try_compile)
  set(zenovar_shim_source "${CMAKE_CURRENT_LIST_DIR}/qemu_no_pidfd.cpp")
  set(zenovar_shim "${CMAKE_BINARY_DIR}/qemu_no_pidfd.so")
  if(NOT EXISTS "${zenovar_shim}" OR "${zenovar_shim_source}" IS_NEWER_THAN "${zenovar_shim}")
    execute_process(COMMAND aarch64-linux-gnu-g++ -std=c++17 -O2 -Wall -shared -fPIC
                            -o "${zenovar_shim}" "${zenovar_shim_source}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E "LD_PRELOAD=${zenovar_shim}")
endif()
