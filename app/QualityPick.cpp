/*
 * Turns timed frames into Auto's quality choice. QualitySchedule hands out one frame per level in
 * each round, richest first, and drops the warm-up rounds. After the last round it summarises each
 * level's times view by view. pickQuality checks those summaries richest first against the budget,
 * and measureAgainAt says when a resized window needs measuring again.
 */
#include "app/QualityPick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Mossden {

namespace {

// Index 0 is High; QualitySchedule's levelIndex and times arrays follow this order.
constexpr Settings::Quality RICHEST_FIRST[] = {Settings::Quality::High, Settings::Quality::Medium,
                                               Settings::Quality::Low};

}  // namespace

const char* qualityName(Settings::Quality quality) {
    switch (quality) {
        case Settings::Quality::Low:
            return "low";
        case Settings::Quality::Medium:
            return "medium";
        case Settings::Quality::High:
            break;
    }
    return "high";
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: 42 samples at 0.95 give ceil(39.9) = 40, so index 39; a fraction of 0 gives
    // rank 0, which is raised to 1 below.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * double(samples.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

LevelFrames summariseFrames(Settings::Quality level,
                            const std::vector<std::vector<double>>& frameMsByView) {
    LevelFrames frames{level};
    std::vector<double> all;
    for (const std::vector<double>& view : frameMsByView) {
        all.insert(all.end(), view.begin(), view.end());
        // An empty view's median is 0, so it never raises heaviestViewMs.
        frames.heaviestViewMs = std::max(frames.heaviestViewMs, percentile(view, 0.5));
    }
    // With no frames at all, mean and p95 stay at 0 instead of dividing by zero.
    if (all.empty()) return frames;
    frames.meanMs = std::accumulate(all.begin(), all.end(), 0.0) / double(all.size());
    frames.p95Ms = percentile(all, 0.95);
    return frames;
}

Settings::Quality pickQuality(const std::vector<LevelFrames>& measured, double budgetMs) {
    // The outer loop sets the preference, so the order of measured does not matter and a level
    // absent from it is passed over.
    for (const Settings::Quality level : RICHEST_FIRST) {
        for (const LevelFrames& frames : measured)
            if (frames.level == level && frames.heaviestViewMs <= budgetMs) return level;
    }
    return Settings::Quality::Low;
}

bool measureAgainAt(int measuredWidth, int measuredHeight, int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return false;
    if (measuredWidth <= 0 || measuredHeight <= 0) return true;
    // From 1024x768, 1280x960 gives 1228800 / 786432 = 1.5625, so true; 1152x864 gives about 1.27,
    // so false.
    const double ratio = (double(newWidth) * newHeight) / (double(measuredWidth) * measuredHeight);
    // A little below the factor, so that a size at exactly the factor (say
    // 1.5 rounded to whole pixels) counts as one.
    constexpr double SLACK = 1e-3;
    return ratio >= AUTO_QUALITY_AREA_FACTOR - SLACK ||
           ratio <= 1.0 / AUTO_QUALITY_AREA_FACTOR + SLACK;
}

std::string autoQualityLine(const std::vector<LevelFrames>& measured, Settings::Quality picked,
                            int width, int height) {
    std::string line = "Quality auto:";
    char text[128];
    for (std::size_t i = 0; i < measured.size(); ++i) {
        std::snprintf(text, sizeof text, "%s %s mean %.1f ms p95 %.1f ms heaviest view %.1f ms",
                      i ? "," : "", qualityName(measured[i].level), measured[i].meanMs,
                      measured[i].p95Ms, measured[i].heaviestViewMs);
        line += text;
    }
    std::snprintf(text, sizeof text, "; picked %s at %dx%d", qualityName(picked), width, height);
    return line + text;
}

QualitySchedule::QualitySchedule(int framesPerLevel, int warmUpRounds, int views)
    : framesPerLevel(std::max(1, framesPerLevel)),
      warmUpRounds(std::max(0, warmUpRounds)),
      views(std::max(1, views)) {
    // this->views is the clamped member; the parameter of the same name may be 0 or less.
    for (auto& levelTimes : times) levelTimes.resize(static_cast<std::size_t>(this->views));
}

Settings::Quality QualitySchedule::level() const { return RICHEST_FIRST[levelIndex]; }

void QualitySchedule::record(double ms) {
    if (done()) return;
    // Warm-up frames are dropped; view() still reads the round this frame belongs to, since round
    // has not advanced yet.
    if (round >= warmUpRounds) times[levelIndex][static_cast<std::size_t>(view())].push_back(ms);
    // A round is one frame at each level, so round advances only after Low.
    if (++levelIndex < LEVEL_COUNT) return;
    levelIndex = 0;
    if (++round < warmUpRounds + framesPerLevel) return;
    // Runs once, on the last round; done() then holds and the guard at the top ignores further
    // calls.
    for (int i = 0; i < LEVEL_COUNT; ++i)
        measured.push_back(summariseFrames(RICHEST_FIRST[i], times[i]));
}

}  // namespace Mossden
