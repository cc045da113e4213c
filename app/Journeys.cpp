/*
 * Ties the recorder and the player to the game's frame loop and input chain. During play,
 * journeyBegins starts a recording and taps the chain, frameBegins writes the step of each later
 * frame, and frameEnds finishes the recording once the scene stands at the end. To watch, watch
 * loads a journey and drops any recording. Each frame, watchStep paces real time and supplies the
 * step, deliver and deliverLooks feed the recorded events into the chain, and frameEnds advances
 * the player. The devices' keys go to Controls; a speed change also sets the sound's speed and the
 * caption.
 */
#include "app/Journeys.h"

#include <iostream>
#include <thread>

#include "app/TextOverlay.h"
#include "audio/SoundManager.h"

namespace Mossden {

namespace {

const char* const CAPTION_ID = "Mossden/WatchCaption";
// Where the caption sits, in layout pixels (TextOverlay.h): high on the left,
// above the menus' panels.
constexpr TextOverlay::Place CAPTION_PLACE{12, 10, 900, 20};

}  // namespace

void Journeys::configure(const std::string& stateFolder, std::uint64_t version, double scale) {
    folder = stateFolder;
    dataVersion = version;
    timeScale = scale;
}

std::string Journeys::keptPath() const { return folder.empty() ? std::string() : folder + KEPT_NAME; }

void Journeys::journeyBegins(double step) {
    // Nothing is recorded while watching or when there is no folder to keep journeys in.
    if (watching() || folder.empty()) return;
    std::string note;
    if (!recorder.begin(keptPath(), dataVersion, note)) {
        std::cout << note << std::endl;
        return;
    }
    // The tap is set only after begin succeeds, so the chain's events never reach a recorder
    // without a file.
    chain.setTap(&recorder);
    recorder.frame(step);
    // nextScene calls this before frameBegins in the same frame; the flag keeps that frame from
    // getting a second step line.
    frameRecorded = true;
}

void Journeys::frameBegins(double step) {
    if (recorder.recording() && !frameRecorded) recorder.frame(step);
    frameRecorded = true;
    // The first frame after watch() has now begun, so frameEnds may advance the player from here
    // on.
    watchPending = false;
}

Journeys::FrameEnd Journeys::frameEnds(bool atEnd) {
    frameRecorded = false;
    if (recorder.recording() && atEnd) {
        // The chain stops handing events to the recorder before its file is closed.
        chain.setTap(nullptr);
        const std::uint64_t frames = recorder.frames();
        std::string note;
        if (!recorder.finish(note)) {
            std::cout << note << std::endl;
            // A journey that could not be written is reported as still Going, not Kept.
            return FrameEnd::Going;
        }
        std::cout << "Journey kept: " << keptPath() << " (" << frames << " frames)" << std::endl;
        return FrameEnd::Kept;
    }
    // While watchPending is set, the frame in which watch was asked played no recorded frame and
    // must not advance the player.
    if (!player || watchPending) return FrameEnd::Going;
    player->endFrame();
    return player->finished() ? FrameEnd::Watched : FrameEnd::Going;
}

bool Journeys::watch(const std::string& path, std::string& error) {
    auto journey = JourneyPlayer::load(path, dataVersion, error);
    if (!journey) return false;
    // The recording under way is dropped only once the load has succeeded; a failing load leaves
    // it running.
    recorder.abandon();
    chain.setTap(nullptr);
    player = std::make_unique<JourneyPlayer>(*journey);
    lastWatched = path;
    watchPending = true;
    std::cout << "Watching the journey in " << path << " (" << player->frames() << " frames)" << std::endl;
    // Sound runs at the game's time scale times the watch speed, for example a scale of 1.0 at
    // speed 4 gives 4.0.
    SoundManager::getInstance().setSpeed(static_cast<float>(timeScale * player->speed()));
    showCaption(true);
    return true;
}

double Journeys::watchStep() {
    if (!player) return 0;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch).count();
    // now is the number of real seconds since this object was built; wait says how long to hold
    // the frame so that game time does not outrun the pace.
    const double wait = player->wait(now, timeScale);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    return player->step();
}

void Journeys::deliver() {
    // The recorded game pause is replayed as a pause of the chain.
    if (player) player->deliver(&chain, &chain, [this] { chain.pause(); });
}

void Journeys::deliverLooks() {
    if (player) player->deliverLooks([this](const LookStep& step) { chain.look(step); });
}

void Journeys::stopWatching() {
    if (!player) return;
    std::cout << "Watching ends at frame " << player->frame() << " of " << player->frames() << std::endl;
    player.reset();
    // The sound returns to the game's own time scale.
    SoundManager::getInstance().setSpeed(static_cast<float>(timeScale));
    showCaption(false);
}

void Journeys::setSpeed(int speed) {
    if (!player) return;
    player->setSpeed(speed);
    SoundManager::getInstance().setSpeed(static_cast<float>(timeScale * player->speed()));
    showCaption(true);
}

void Journeys::showCaption(bool shown) {
    if (!shown) {
        TextOverlay::hideLine(CAPTION_ID);
        return;
    }
    // Without a player the caption shows speed 1.
    TextOverlay::showLine(CAPTION_ID,
                          "Watching your journey (" + std::to_string(player ? player->speed() : 1) +
                              "x)    1, 2, 4 or Tab: speed    Esc: end menu",
                          CAPTION_PLACE);
}

bool Journeys::Controls::keyPressed(const KeyEvent& evt) {
    switch (evt.key) {
    case KC_1: owner.setSpeed(1); break;
    case KC_2: owner.setSpeed(2); break;
    case KC_4: owner.setSpeed(4); break;
    case KC_TAB:
        // Tab goes round the speeds: 1, then 2, then 4, then back to 1.
        if (owner.player) owner.setSpeed(owner.player->nextSpeed());
        break;
    case KC_ESCAPE: owner.requests.push(Request::StopWatching); break;
    // The screenshot key still reaches the chain, so pictures can be taken while watching.
    case InputChain::SCREENSHOT_KEY: owner.chain.keyPressed(evt); break;
    default: break;
    }
    return true;
}

}  // namespace Mossden
