// SPDX-License-Identifier: MIT
// Preloaded into every program that runs under qemu-user in a cross build (the toolchain file
// builds it). Qt's QProcess asks waitid() whether it takes P_PIDFD and, where it does, starts
// children with clone(CLONE_PIDFD), which qemu 7.2 does not emulate: every child fails to start.
// This library answers that question "not supported", so QProcess forks as it does on kernels
// older than 5.4. Nothing else changes.

#include <dlfcn.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

constexpr long kPidfdIdType = 3;  // P_PIDFD

using SyscallFunction = long (*)(long, ...);

// Children inherit the environment, and a child that is a program of the build machine (a
// shell, localedef) would only complain about a library of the wrong kind: it goes now, and each
// program the launchers start under qemu gets it again from the emulator's command line.
__attribute__((constructor)) void ForgetThePreload() { unsetenv("LD_PRELOAD"); }

}  // namespace

extern "C" long syscall(long number, ...) {
    va_list list;
    va_start(list, number);
    long arguments[6];
    for (long& argument : arguments) argument = va_arg(list, long);
    va_end(list);
    if (number == SYS_waitid && arguments[0] == kPidfdIdType) {
        errno = ENOSYS;
        return -1;
    }
    static const auto next = reinterpret_cast<SyscallFunction>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
