#ifndef MOSSDEN_APP_QUALITYPICK_H
#define MOSSDEN_APP_QUALITYPICK_H

// The Auto quality level's decisions, free of the engine: which frames of
// which level a measurement renders, what its frame times say, the level it
// picks and when a new window size asks for a new measurement. The frames
// themselves are QualityProbe's (engine side).
#include <string>
#include <vector>

#include "app/Settings.h"

namespace Mossden {

// A level's measured frames, in ms: their mean and 95th percentile, and the
// typical (median) frame of the view that costs most. The same view at the
// same level varies by a fifth and more from frame to frame on a busy
// processor; that is the machine's, at any level, and the view's median
// leaves it out, while what the level itself costs where the flight is
// dearest stays in.
struct LevelFrames {
    Settings::Quality level;
    double meanMs = 0;
    double p95Ms = 0;
    double heaviestViewMs = 0;
};

// The richest level whose heaviest view's frame stays at or below this: a
// 60 Hz frame is 16.7 ms, and the rest of the game's frame and the
// frame-to-frame spread need room.
constexpr double AUTO_QUALITY_BUDGET_MS = 13.0;
// A window this many times larger or smaller (in area) than the measured
// one is measured again.
constexpr double AUTO_QUALITY_AREA_FACTOR = 1.5;

// "low", "medium", "high".
const char* qualityName(Settings::Quality quality);

// The nearest-rank percentile (fraction 0..1) of samples; 0 for none.
double percentile(std::vector<double> samples, double fraction);

// Mean, p95 and heaviest view of a level's frame times, given view by view
// (a single list is one view).
LevelFrames summariseFrames(Settings::Quality level,
                            const std::vector<std::vector<double>>& frameMsByView);

// The richest measured level whose heaviest view is at most budgetMs; Low
// when none is.
Settings::Quality pickQuality(const std::vector<LevelFrames>& measured,
                              double budgetMs = AUTO_QUALITY_BUDGET_MS);

// Whether a window of newWidth x newHeight differs from the measured size by
// the area factor or more, either way. A size of 0 (minimised) never does.
bool measureAgainAt(int measuredWidth, int measuredHeight, int newWidth, int newHeight);

// The line the game prints: "Quality auto: high mean 8.1 ms p95 13.9 ms
// heaviest view 11.2 ms, medium ..., low ...; picked high at 1024x768".
std::string autoQualityLine(const std::vector<LevelFrames>& measured, Settings::Quality picked,
                            int width, int height);

// Which frames a measurement renders: rounds of one frame at each level,
// from the richest, so that whatever else the machine does in the meantime
// falls on every level alike; round r looks from view r % views. The first
// rounds warm up (programs compiled, caches filled) and are not counted.
class QualitySchedule {
public:
    static constexpr int FRAMES_PER_LEVEL = 42;
    static constexpr int WARM_UP_ROUNDS = 2;

    explicit QualitySchedule(int framesPerLevel = FRAMES_PER_LEVEL,
                             int warmUpRounds = WARM_UP_ROUNDS, int views = 1);

    bool done() const { return round >= warmUpRounds + framesPerLevel; }
    // The level of the next frame.
    Settings::Quality level() const;
    // The next frame's view.
    int view() const { return round % views; }
    // The next frame took ms.
    void record(double ms);
    // Every level, richest first, once done; none before.
    const std::vector<LevelFrames>& results() const { return measured; }

private:
    static constexpr int LEVEL_COUNT = 3;
    int framesPerLevel;
    int warmUpRounds;
    int views;
    int round = 0;
    int levelIndex = 0;
    std::vector<std::vector<double>> times[LEVEL_COUNT];  // by view
    std::vector<LevelFrames> measured;
};

}  // namespace Mossden

#endif
