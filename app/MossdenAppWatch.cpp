// The journeys as the application runs them (Journeys.h): where they are
// kept, starting and ending the watching of one.
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/DataGuard.h"
#include "app/MossdenApp.h"
#include "app/UserPaths.h"
#include "audio/SoundManager.h"
#include "scene/MossdenScene.h"

namespace Mossden {

// The state folder is looked up through the environment; if it cannot be made, the note is printed
// and an empty folder is handed to the journey desk.
void MossdenApp::configureJourneys() {
    std::vector<std::string> notes;
    std::string folder = userFolder([](const char* name) { return std::getenv(name); }, UserFolder::State, notes);
    if (std::string note; !folder.empty() && !ensureFolder(folder, note)) {
        notes.push_back(note + "; journeys are not kept");
        folder.clear();
    }
    for (const auto& note : notes) std::cout << note << std::endl;
    journeyDesk.configure(folder, DataGuard::dataVersion(), gameClock.configuration().timeScale);
}

bool MossdenApp::beginWatch(const std::string& path) {
    // The message for an empty path; watch can replace it with its own reason.
    std::string error = "no journey is kept: the player's state folder is unknown";
    if (path.empty() || !journeyDesk.watch(path, error)) {
        std::cout << "Not watching: " << error << std::endl;
        return false;
    }
    // As Start does: the picture goes dark, and the first scene is built at
    // the start of the next frame, the journey's first.
    frame.cancelDarkFrames();
    SoundManager::getInstance().stopAll();
    overlayMenu.hide();
    if (screenFader) {
        screenFader->startFadeOut(1.0);
        screenFader->fade(999.0);
    }
    // Set one short of MossWorld, so the scene the sequence moves on to at the next frame's start
    // is MossWorld.
    sequence.setIndex(SceneSequence::indexOf(SceneName::MossWorld) - 1);
    frame.startDarkFrames(1);
    pointInputAt(sequence.current());
    // No gamepad input reaches play while watching; endWatching hands the pad back to gamepad.
    if (input) input->setPadListener(nullptr);
    return true;
}

// Gives input and the pad back to the player; the End menu opens only when the current scene is
// playable, not on a scene outside the played sequence.
void MossdenApp::endWatching() {
    journeyDesk.stopWatching();
    pointInputAt(sequence.current());
    if (input) input->setPadListener(&gamepad);
    if (MossdenScene* scene = sequence.current(); scene && SceneSequence::playable(sequence.index())) {
        openMenu(MenuMode::End);
        scene->menuOpened();
    }
}

void MossdenApp::journeyFrameEnds() {
    MossdenScene* scene = sequence.current();
    // True only when a playable scene's pause menu is the End menu, i.e. the game itself reached
    // its end.
    const bool atEnd = scene && SceneSequence::playable(sequence.index()) && scene->pauseMenu() == MenuMode::End;
    // Only a journey whose watching ended this frame goes on; any other result leaves the watching
    // running.
    if (journeyDesk.frameEnds(atEnd) != Journeys::FrameEnd::Watched) return;
    if (!atEnd)
        std::cout << "The watched journey has no frames left short of its end: this game does not play it as "
                     "it was played"
                  << std::endl;
    endWatching();
}

}  // namespace Mossden
