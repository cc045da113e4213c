// How steady a scene's frames are over a scripted stretch, as the game draws
// them (its whole frame: logic, drawing, swap), at a fixed game step so that
// every run shows the same pictures: the first scene from its start to the
// fall, or the field along the route the tests replay (third_route.input:
// four holes and the closing sequence). The baseline, in the same run: the
// stretch's last view drawn again and again, held still (no game logic, no
// clock), whose spread is the machine's and the renderer's own. The scripted
// stretch's p99/mean over the held view's is what the scene's changing
// content and the game's own work add.
//   ScenePacingBench first|field [low|medium|high]
// Run it on the display size to judge, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" bin/ScenePacingBench field
#include <Ogre.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/QualityPick.h"
#include "bench/BenchApp.h"
#include "bench/FrameTimes.h"

namespace {

using Mossden::Settings;
using Mossden::Bench::Times;

// Game milliseconds per frame: the step the route was recorded at.
constexpr const char* FIXED_STEP_MS = "50";
// The first scene's stretch ends when the field is built; this bounds it.
constexpr int FIRST_SCENE_MOST_FRAMES = 4000;
// The route's recording ends with Escape (the menu) at its frame 1635.
constexpr int FIELD_FRAMES = 1630;
// Frames of the held view.
constexpr int HELD_FRAMES = 300;
// A stretch of this many frames (3 game seconds) for the dearest part.
constexpr std::size_t STRETCH_FRAMES = 60;

double dearestStretch(const Times& times) {
    double dearest = 0;
    for (std::size_t at = 0; at + STRETCH_FRAMES <= times.ms.size(); at += STRETCH_FRAMES / 2) {
        double sum = 0;
        for (std::size_t i = at; i < at + STRETCH_FRAMES; ++i) sum += times.ms[i];
        dearest = std::max(dearest, sum / double(STRETCH_FRAMES));
    }
    return dearest;
}

double worst(const Times& times) {
    return times.ms.empty() ? 0 : *std::max_element(times.ms.begin(), times.ms.end());
}

}  // namespace

int main(int argc, char** argv) {
    const bool field = argc > 1 && std::strcmp(argv[1], "field") == 0;
    if (argc < 2 || (!field && std::strcmp(argv[1], "first") != 0)) {
        std::fprintf(stderr, "usage: %s first|field [low|medium|high]\n", argv[0]);
        return 2;
    }
    Settings::Quality level = Settings::Quality::High;
    if (argc > 2 && std::strcmp(argv[2], "low") == 0) level = Settings::Quality::Low;
    if (argc > 2 && std::strcmp(argv[2], "medium") == 0) level = Settings::Quality::Medium;

    const std::string folder = Mossden::Bench::freshPlayerFolders();
    if (folder.empty()) return 1;
    ::setenv("MOSSDEN_FIXED_STEP", FIXED_STEP_MS, 1);
    if (field) ::setenv("MOSSDEN_REPLAY", MOSSDEN_BENCH_ROUTE, 1);
    std::string program = argv[0];
    std::string sceneArgument = field ? "2" : "1";
    char* args[] = {program.data(), sceneArgument.data(), nullptr};
    Mossden::MossdenApp& app = Mossden::Bench::app();
    if (!app.start(2, args)) return 1;
    // A level of the bench's own: no Auto measurement among the frames.
    app.setQuality(level);
    const int scene = app.sceneIndex();

    using Clock = std::chrono::steady_clock;
    Times scripted;
    const double cpuBefore = Mossden::Bench::cpuMs();
    const int most = field ? FIELD_FRAMES : FIRST_SCENE_MOST_FRAMES;
    for (int i = 0; i < most && app.sceneIndex() == scene; ++i) {
        const auto start = Clock::now();
        if (!app.root()->renderOneFrame()) break;
        scripted.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    scripted.cpu = Mossden::Bench::cpuMs() - cpuBefore;
    // The frame that built the next scene is not this scene's.
    if (app.sceneIndex() != scene && !scripted.ms.empty()) scripted.ms.pop_back();

    Ogre::RenderWindow* window = app.window();
    const Times held = Mossden::Bench::timeFrames(HELD_FRAMES, [window] { window->update(true); });

    const Ogre::Viewport* viewport = window->getViewport(0);
    std::printf("%s, %zu frames at a %s ms game step, %s, %dx%d:\n",
                field ? "the field along the route" : "the first scene to its fall",
                scripted.ms.size(), FIXED_STEP_MS, Mossden::qualityName(level),
                viewport->getActualWidth(), viewport->getActualHeight());
    const double scriptedSpread = scripted.mean() > 0 ? scripted.p99() / scripted.mean() : 0;
    const double heldSpread = held.mean() > 0 ? held.p99() / held.mean() : 0;
    std::printf("  scripted     mean %6.2f ms  p99 %6.2f ms  worst %6.1f ms  p99/mean %.2f  "
                "dearest 3 s %.2f of the mean  processor %.2f ms a frame\n",
                scripted.mean(), scripted.p99(), worst(scripted), scriptedSpread,
                scripted.mean() > 0 ? dearestStretch(scripted) / scripted.mean() : 0,
                scripted.cpuPerFrame());
    std::printf("  held still   mean %6.2f ms  p99 %6.2f ms  worst %6.1f ms  p99/mean %.2f\n",
                held.mean(), held.p99(), worst(held), heldSpread);
    std::printf("the scripted stretch's p99/mean is %.2f of the held view's\n",
                heldSpread > 0 ? scriptedSpread / heldSpread : 0);
    app.shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
