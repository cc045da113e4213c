#ifndef MOSSDEN_BENCH_BENCHAPP_H
#define MOSSDEN_BENCH_BENCHAPP_H

// A benchmark's one application, built on first use and kept to the end of
// the process (call its shutdown before main returns).
#include <OgreOverlay.h>

#include <string>

#include "app/MossdenApp.h"
#include "scenes/first/Scene1.h"

namespace Mossden::Bench {

inline MossdenApp& app() {
    static MossdenApp application;
    return application;
}

// Starts the application in the first scene and into its ascent, the
// flight held still (its own clock would move the camera) and the fader
// out of the picture; null when it cannot.
inline Scene1* startFirstSceneHeld(const char* exe) {
    std::string program = exe;
    std::string one = "1";
    char* args[] = {program.data(), one.data(), nullptr};
    if (!app().start(2, args)) return nullptr;
    auto* scene = dynamic_cast<Scene1*>(app().currentScene());
    if (!scene) return nullptr;
    Scene1::firstUpdatePending = false;
    Ogre::FrameEvent evt;
    evt.timeSinceLastFrame = 1.0f / 60.0f;
    scene->update(evt);
    scene->trackSpeed = 0;
    app().fader()->hold(0);
    if (app().fader()->overlay()) app().fader()->overlay()->hide();
    return scene;
}

}  // namespace Mossden::Bench

#endif
