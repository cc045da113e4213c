/*
 * Turns real frame times into game time kept in whole microseconds, and reads the scale and step
 * settings from text.
 */
#include "app/GameClock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Mossden {

namespace {

std::optional<double> parseNumberIn(const char* text, double low, double high) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    // Rejects text with no number at all, text with anything after the number, and a value out of
    // the double range.
    if (errno != 0 || end == text || *end != '\0') return std::nullopt;
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseTimeScale(const char* text) { return parseNumberIn(text, 0.1, 100.0); }

std::optional<double> parseFixedStep(const char* text) { return parseNumberIn(text, 1.0, 1000.0); }

double GameClock::stepFor(double realSeconds) const {
    // A fixed step ignores real time: 16 ms gives 0.016 s every frame.
    if (settings.fixedStepMs > 0) return settings.fixedStepMs / 1000.0;
    // A negative or NaN frame time (a clock that went back) adds nothing.
    if (!(realSeconds > 0)) return 0.0;
    // A 0.5 s stall at scale 2 gives min(0.5, 0.25) × 2 = 0.5 game seconds.
    return std::min(realSeconds, MAX_REAL_FRAME_SECONDS) * settings.timeScale;
}

double GameClock::advanceFrame(double realSeconds) {
    const double step = pausedNow ? 0.0 : stepFor(realSeconds);
    advance(step);
    ++frames;
    return step;
}

void GameClock::advance(double gameSeconds) {
    // 1/60 s rounds to 16667 µs; zero or negative steps leave the clock unchanged.
    if (gameSeconds > 0) micros += static_cast<std::uint64_t>(std::llround(gameSeconds * 1e6));
}

}  // namespace Mossden
