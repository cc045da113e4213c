// What a menu frame costs against a frame of play, in one process at the
// window's size: the start menu (once the first scene is prepared behind
// it), the first scene's flight, and the in-game menu over the paused first
// scene, each at the quality level given (High unless named), the menus
// shown from their kept picture and, as the baseline, drawn in full every
// frame. The menus' pointer goes round meanwhile. With "parts" it also
// prints what each element of the start menu adds, by drawing the menu
// without it. Prints the mean and 99th percentile of each and their ratios
// to the first scene's.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bin/MenuCostBench [frames] [low|medium|high]
//   [parts]
#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "bench/FrameTimes.h"

namespace {

using Mossden::MossdenApp;
using Quality = Mossden::Settings::Quality;
using Mossden::Bench::Times;

constexpr float FRAME_STEP = 1.0f / 60.0f;  // what the engine is told a frame took, seconds
constexpr int SETTLE_FRAMES = 30;           // after a change: shaders compile, caches fill
constexpr int MAX_PREPARE_FRAMES = 5000;    // the first scene's preparation behind the start menu

// The frames' times, and how many of them drew the menu's picture anew.
Times run(MossdenApp& app, int frames, std::size_t* redrawn = nullptr) {
    for (int i = 0; i < SETTLE_FRAMES; ++i) app.root()->renderOneFrame(FRAME_STEP);
    const std::size_t before = app.stillPicture().refreshes();
    // The pointer goes round a circle, as a player's does over a menu: a
    // frame with nothing new is not drawn at all.
    int frame = 0;
    Times times = Mossden::Bench::timeFrames(frames, [&] {
        const Ogre::Viewport* viewport = app.window()->getViewport(0);
        const float turn = 0.05f * static_cast<float>(frame++);
        app.menu().moveCursor(
            static_cast<int>(viewport->getActualWidth() * (0.5f + 0.3f * std::cos(turn))),
            static_cast<int>(viewport->getActualHeight() * (0.5f + 0.3f * std::sin(turn))));
        app.root()->renderOneFrame(FRAME_STEP);
    });
    if (redrawn) *redrawn = app.stillPicture().refreshes() - before;
    return times;
}

Times runInFull(MossdenApp& app, int frames) {
    app.stillPicture().setEnabled(false);
    Times times = run(app, frames);
    app.stillPicture().setEnabled(true);
    return times;
}

void print(const char* what, const Times& times, const Times& play) {
    std::printf("%-34s mean %6.2f ms  p99 %6.2f ms  processor %6.2f ms a frame  mean/play %.2f\n",
                what, times.mean(), times.p99(), times.cpuPerFrame(), times.mean() / play.mean());
}

Quality qualityNamed(const char* name) {
    if (std::strcmp(name, "low") == 0) return Quality::Low;
    if (std::strcmp(name, "medium") == 0) return Quality::Medium;
    return Quality::High;
}

// What each shown top-level element of the start menu adds to its frame
// drawn in full.
void printParts(MossdenApp& app, int frames) {
    Ogre::Overlay* overlay = Ogre::OverlayManager::getSingleton().getByName("MossdenOverlays/Menu");
    if (!overlay) return;
    app.stillPicture().setEnabled(false);
    const Times menu = run(app, frames);
    std::printf("  %-48s %6.2f ms\n", "the start menu drawn in full", menu.mean());
    std::vector<Ogre::OverlayContainer*> shown;
    for (Ogre::OverlayContainer* element : overlay->get2DElements())
        if (element->isVisible()) shown.push_back(element);
    for (Ogre::OverlayContainer* element : shown) {
        element->hide();
        const Times without = run(app, frames);
        element->show();
        std::printf("  %-48s %+6.2f ms\n", element->getName().c_str(),
                    menu.mean() - without.mean());
    }
    overlay->hide();
    const Times bare = run(app, frames);
    overlay->show();
    std::printf("  %-48s %6.2f ms\n", "the frame without the menu", bare.mean());
    app.stillPicture().setEnabled(true);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    const Quality quality = qualityNamed(argc > 2 ? argv[2] : "high");
    const bool parts = argc > 3 && std::strcmp(argv[3], "parts") == 0;
    const std::string configHome = Mossden::Bench::freshPlayerFolders();
    if (configHome.empty()) return 1;
    std::string exe = argv[0];
    char* args[] = {exe.data(), nullptr};
    MossdenApp& app = Mossden::Bench::app();
    if (!app.start(1, args)) return 1;
    app.setQuality(quality);
    // The first frame shows the menu, which begins the first scene's preparation.
    app.root()->renderOneFrame(FRAME_STEP);
    int prepared = 1;
    while (!app.preparer().done() && prepared++ < MAX_PREPARE_FRAMES)
        app.root()->renderOneFrame(FRAME_STEP);
    const Ogre::Viewport* viewport = app.window()->getViewport(0);
    std::printf(
        "window %dx%d, quality %s, %d frames each; the first scene prepared in %d menu frames\n",
        viewport->getActualWidth(), viewport->getActualHeight(), argc > 2 ? argv[2] : "high",
        frames, prepared);
    std::size_t startRedrawn = 0, pausedRedrawn = 0;
    const Times startMenu = run(app, frames, &startRedrawn);
    const Times startFull = runInFull(app, frames);
    if (parts) {
        std::printf(
            "the start menu's shown elements, what each adds to its frame drawn in full:\n");
        printParts(app, frames);
    }

    app.request(Mossden::Request::Start);
    app.handleRequests();
    for (int i = 0; i < MAX_PREPARE_FRAMES && app.sceneIndex() == 0; ++i)
        app.root()->renderOneFrame(FRAME_STEP);
    if (app.sceneIndex() == 0) {
        std::printf("the first scene did not start\n");
        return 1;
    }
    // Play from where the first scene's fade-in is over: the menu then
    // stands over a picture that stands still.
    const auto fading = [&] {
        const Mossden::Fader* fader = app.fader();
        return fader && (fader->operation() != Mossden::Fader::FADE_NONE || fader->alpha() > 0);
    };
    for (int i = 0; i < MAX_PREPARE_FRAMES && fading(); ++i) app.root()->renderOneFrame(FRAME_STEP);
    const Times play = run(app, frames);

    app.request(Mossden::Request::OpenMenu);
    app.handleRequests();
    const Times paused = run(app, frames, &pausedRedrawn);
    const Times pausedFull = runInFull(app, frames);

    print("first scene", play, play);
    print("start menu", startMenu, play);
    print("start menu drawn in full", startFull, play);
    print("in-game menu over the paused scene", paused, play);
    print("in-game menu drawn in full", pausedFull, play);
    std::printf("kept picture against drawn in full: start menu %.2f, in-game menu %.2f\n",
                startMenu.mean() / startFull.mean(), paused.mean() / pausedFull.mean());
    std::printf(
        "menu pictures drawn anew: %zu of the start menu's %d frames, %zu of the in-game menu's\n",
        startRedrawn, frames, pausedRedrawn);
    app.shutdown();
    std::filesystem::remove_all(configHome);
    return 0;
}
