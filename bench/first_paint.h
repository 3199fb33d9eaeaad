// SPDX-License-Identifier: MIT
#pragma once
// Ends a start-up measurement once a window has been painted for the first time.
//
// The filter sees the window's first paint event; a zero-timer then quits the event loop, so the
// paint and the flush of the window's backing store that follows it complete first. When the
// program was given "--t0=<nanoseconds of CLOCK_REALTIME>" (taken by the caller just before it
// started the process), it prints the time from there to the end of that first paint as
// "first_paint_us=<microseconds>", followed by the processor time the process had used by then as
// "first_paint_cpu_us=<microseconds>" (less disturbed by other work on a shared machine).

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/resource.h>

namespace zenovar::bench {

// The processor time (user and system) the process has used so far, in microseconds.
inline long long ProcessorMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

inline long long RealtimeNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The value of "--t0=" among the arguments, or 0. The argument is removed so Qt never sees it.
inline long long TakeStartTime(int& argc, char** argv) {
    long long t0 = 0;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--t0=", 5) == 0) {
            t0 = std::atoll(argv[i] + 5);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return t0;
}

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(long long t0) : t0_(t0) {}

    void watch(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            done_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (t0_ > 0) {
                    std::printf("first_paint_us=%lld\nfirst_paint_cpu_us=%lld\n",
                                (RealtimeNanoseconds() - t0_) / 1000, ProcessorMicroseconds());
                    std::fflush(stdout);
                }
                QApplication::quit();
            });
        }
        return false;
    }

private:
    long long t0_;
    bool done_ = false;
};

}  // namespace zenovar::bench
