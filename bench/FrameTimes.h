#ifndef MOSSDEN_BENCH_FRAMETIMES_H
#define MOSSDEN_BENCH_FRAMETIMES_H

// Frame times of a bench run: wall-clock milliseconds per frame, and the
// processor time the process spent over them.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace Mossden::Bench {

// The process's processor time (the renderer's threads included), ms: less
// disturbed than wall time by others' work on a shared machine.
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

struct Times {
    std::vector<double> ms;
    double cpu = 0;  // processor ms over all the frames
    double mean() const {
        double sum = 0;
        for (double t : ms) sum += t;
        return ms.empty() ? 0 : sum / double(ms.size());
    }
    double p99() const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * 0.99))];
    }
    double cpuPerFrame() const { return ms.empty() ? 0 : cpu / double(ms.size()); }
};

// Times `frames` calls of frame().
template <class Frame>
Times timeFrames(int frames, Frame&& frame) {
    using Clock = std::chrono::steady_clock;
    Times times;
    times.ms.reserve(static_cast<std::size_t>(frames));
    const double cpuBefore = cpuMs();
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        frame();
        times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    times.cpu = cpuMs() - cpuBefore;
    return times;
}

// The player's own settings, journeys and pictures stay out of a bench, and
// are not written: a fresh folder for this process, whose path it returns
// (for the bench to remove), or empty when none could be made.
inline std::string freshPlayerFolders() {
    char home[] = "/tmp/mossden-bench-XXXXXX";
    if (!mkdtemp(home)) return "";
    setenv("XDG_CONFIG_HOME", home, 1);
    setenv("XDG_STATE_HOME", home, 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return home;
}

}  // namespace Mossden::Bench

#endif
