// The Auto quality level's pick against a fixed level, in one process: the
// measurement (QualityProbe) at the window's size, its line, then the first
// scene's frames in the window at five points of the flight, at the level
// picked and at Low (the baseline: what a software renderer got before
// the measurement). The ratio is the price of the richer world; the p95 is
// what the pick promised: the picked level's frames hold a 60 Hz frame.
//   AutoQualityBench [frames per point]
#include <Ogre.h>
#include <OgreOverlay.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/QualityPick.h"
#include "app/QualityProbe.h"
#include "bench/BenchApp.h"
#include "scenes/first/Scene1.h"

using Clock = std::chrono::steady_clock;
using Mossden::Settings;

namespace {

// Each frame on its own, in ms, at the flight's points, a frame at each of
// the two levels in turn, so that the flight's course and whatever else the
// machine does fall on both alike.
void frameTimes(Mossden::MossdenApp& app, Mossden::Scene1& scene,
                const Settings::Quality (&levels)[2], int frames, std::vector<double> (&times)[2]) {
    for (const float T : {0.0f, 300.0f, 800.0f, 1400.0f, 2200.0f}) {
        scene.cameraTrackState->setTimePosition(T);
        app.root()->renderOneFrame(0);
        for (int i = 0; i < 2 * frames; ++i) {
            app.settings().quality = levels[i % 2];
            app.applyQuality();
            const auto start = Clock::now();
            app.root()->renderOneFrame(1.0f / 60.0f);
            times[i % 2].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 40;
    // A player folder of its own: the player's settings are neither read
    // nor written.
    std::string folder = (std::filesystem::temp_directory_path() / "mossden-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    Mossden::Scene1* scene = Mossden::Bench::startFirstSceneHeld(argv[0]);
    if (!scene) return 1;
    constexpr double SIXTY_HZ_MS = 1000.0 / 60;
    Mossden::MossdenApp& app = Mossden::Bench::app();
    // The game's own measurement stays out of the frames below.
    app.settings().quality = Settings::Quality::Low;

    const Ogre::Viewport* vp = app.window()->getViewport(0);
    const int width = vp->getActualWidth(), height = vp->getActualHeight();
    Settings::Quality picked = Settings::Quality::Low;
    {  // the probe's engine objects go before the engine
        const auto start = Clock::now();
        Mossden::QualityProbe probe(app.root(), *app.camera(), width, height);
        int steps = 0;
        double longest = 0;  // ms: what one game frame pays at most
        for (; !probe.done(); ++steps) {
            const auto stepStart = Clock::now();
            probe.step();
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count());
        }
        const double measureSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        picked = Mossden::pickQuality(probe.results());
        std::printf("%s\n",
                    Mossden::autoQualityLine(probe.results(), picked, width, height).c_str());
        std::printf("measurement: %d steps, %.2f s, the longest %.0f ms\n", steps, measureSeconds,
                    longest);
    }

    const Settings::Quality levels[2] = {Settings::Quality::Low, picked};
    std::vector<double> times[2];
    frameTimes(app, *scene, levels, frames, times);
    const Mossden::LevelFrames low = Mossden::summariseFrames(levels[0], {times[0]});
    const Mossden::LevelFrames chosen = Mossden::summariseFrames(picked, {times[1]});
    std::printf("first scene in the window, %d frames at 5 points:\n", frames);
    std::printf("  low (baseline)  mean %6.2f ms  p95 %6.2f ms\n", low.meanMs, low.p95Ms);
    std::printf("  %-6s (picked) mean %6.2f ms  p95 %6.2f ms\n", Mossden::qualityName(picked),
                chosen.meanMs, chosen.p95Ms);
    std::printf(
        "picked %s at %dx%d: mean %.3f, p95 %.3f of the baseline's; p95 %s a 60 Hz frame (%.1f ms)\n",
        Mossden::qualityName(picked), width, height, chosen.meanMs / low.meanMs,
        chosen.p95Ms / low.p95Ms,
        chosen.p95Ms <= SIXTY_HZ_MS ? "within" : "over", SIXTY_HZ_MS);
    app.shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
