#ifndef MOSSDEN_APP_FRAMEBOOKKEEPING_H
#define MOSSDEN_APP_FRAMEBOOKKEEPING_H

// What the frame loop keeps from one frame to the next: when the frame
// began and its step in game time, the frame times per scene
// (MOSSDEN_FRAME_STATS), the scene tick's timer, the dark frames left after
// Start, whether the frame built a scene, and whether the run ends.
// Free of the engine.
#include <chrono>
#include <memory>
#include <string>

#include "app/FrameStats.h"
#include "app/GameClock.h"

namespace Mossden {

class FrameBookkeeping {
public:
    explicit FrameBookkeeping(const GameClock& clock) : tick(clock) {}

    // Records every frame's real time from now on, written to `path` by
    // writeStats.
    void recordStatsTo(const std::string& path);
    // The frame that ended now showed `sceneIndex`: its real time goes into
    // the statistics, a scene change apart when it built a scene. The first
    // frame's time is unknown (the scene built before the loop started is
    // shown by it, so it stays the change frame).
    void frameBegins(int sceneIndex);
    // The render loop waited this long after the last frame, for the
    // display's pace: the next frame's recorded time leaves it out.
    void waited(std::chrono::steady_clock::duration pause) { pacedWait += pause; }
    // A frame's time at a display's refresh rate in hertz; 60 hertz's for a
    // rate the display does not give or that is no display's.
    static std::chrono::steady_clock::duration refreshInterval(int hertz);
    // Prints the summary and writes it to the statistics' file.
    void writeStats() const;

    // Game seconds of the frame under way, as the scenes get them, and
    // exactly, as the game clock advanced.
    float step() const { return frameStep; }
    double exactStep() const { return exactFrameStep; }
    void setStep(double seconds) {
        exactFrameStep = seconds;
        frameStep = static_cast<float>(seconds);
    }

    void sceneWasBuilt() { sceneBuilt = true; }

    // The first scene is built `frames` frames after Start, once the dark
    // picture is on the screen.
    void startDarkFrames(int frames) { darkFramesLeft = frames; }
    void cancelDarkFrames() { darkFramesLeft = 0; }
    // Counts one dark frame; true when it was the last.
    bool darkFramesOver() { return darkFramesLeft > 0 && --darkFramesLeft == 0; }

    // The scenes' tick, in game time.
    GameTimer& tickTimer() { return tick; }

    // The run ends at the next frame (Quit).
    bool runEnds() const { return ending; }
    void setRunEnds(bool ends) { ending = ends; }

private:
    std::chrono::steady_clock::time_point lastFrameStart{};
    std::chrono::steady_clock::duration pacedWait{};
    float frameStep = 0;
    double exactFrameStep = 0;
    std::unique_ptr<FrameStats> stats;
    std::string statsPath;
    GameTimer tick;
    int darkFramesLeft = 0;
    bool sceneBuilt = false;  // a scene was built since the frame under way began
    bool ending = false;
};

}  // namespace Mossden

#endif
