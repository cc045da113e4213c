#ifndef MOSSDEN_APP_JOURNEYS_H
#define MOSSDEN_APP_JOURNEYS_H

// Every journey, recorded as it is played, and a recorded one watched again.
//
// A journey runs from the frame that builds the first scene in play (after
// Start or Start over) to the frame at whose end the scene stands at the
// journey's end (its pause menu is the end menu): each of its frames is
// recorded with its game step and the events the input chain was handed
// (JourneyRecorder), and only a whole journey replaces the one kept in the
// player's state folder (last-journey.rec).
//
// Watching, each rendered frame plays one recorded frame: the game clock
// takes its step and the input chain its events (the pad's look turns and
// the game's own pauses among them), while the devices' keys
// only choose the speed (1, 2, 4, Tab) or leave (Escape); the speed paces
// real time and nothing else. A caption says what is shown.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/InputChain.h"
#include "app/JourneyPlayer.h"
#include "app/JourneyRecorder.h"
#include "app/Request.h"

namespace Mossden {

class Journeys {
public:
    static constexpr const char* KEPT_NAME = "last-journey.rec";

    Journeys(RequestQueue& requests, InputChain& chain) : requests(requests), chain(chain), keys(*this) {}
    Journeys(const Journeys&) = delete;
    Journeys& operator=(const Journeys&) = delete;

    // Where journeys are kept (the player's state folder, ending in '/';
    // empty: not kept), the data's version, and the game's time scale.
    void configure(const std::string& folder, std::uint64_t dataVersion, double timeScale);
    // The kept journey's file (empty without a folder).
    std::string keptPath() const;
    // What Watch again plays: the journey last watched, else the kept one.
    std::string againPath() const { return lastWatched.empty() ? keptPath() : lastWatched; }

    // The first scene was just built in play, in a frame of `step` game
    // seconds: a new journey starts with this frame.
    void journeyBegins(double step);
    // After the frame's scene switch: the next frame of the journey.
    void frameBegins(double step);
    enum class FrameEnd { Going, Kept, Watched };
    // The frame is over; atEnd: the scene stands at the journey's end.
    // Kept: the journey just ended and is kept; Watched: the journey being
    // watched has no frames left.
    FrameEnd frameEnds(bool atEnd);
    // The journey under way goes unkept (quitting, watching).
    void drop() { recorder.abandon(); }

    // Starts watching the journey at path from its first frame on (the
    // application builds the first scene in the next frame). False, with
    // error naming the file and the fault, when it cannot be played.
    bool watch(const std::string& path, std::string& error);
    bool watching() const { return player != nullptr; }
    // Whether the watching lags behind its pace: the next frames may run
    // without a picture until it has caught up.
    bool watchingLate() const { return player && player->late(); }
    // The game seconds of the frame being watched, once real time has
    // caught up with it at the chosen speed.
    double watchStep();
    // The watched frame's events, into the input chain: first its device
    // events and pauses, and once the frame's requests are handled its look
    // turns, in the order the recording saw them.
    void deliver();
    void deliverLooks();
    // What the devices' events go to while watching.
    KeyListener* controlKeys() { return &keys; }
    MouseListener* controlMouse() { return &keys; }
    void stopWatching();
    // Where the watched journey's mouse is (null when not watching).
    const MouseState* watchedMouse() const { return player ? &player->mouseState() : nullptr; }
    std::uint64_t watchedFrames() const { return player ? player->frame() : 0; }

private:
    // The devices' keys and mouse while watching.
    class Controls : public KeyListener, public MouseListener {
    public:
        explicit Controls(Journeys& owner) : owner(owner) {}
        bool keyPressed(const KeyEvent& evt) override;
        bool keyReleased(const KeyEvent&) override { return true; }
        bool mouseMoved(const MouseEvent&) override { return true; }
        bool mousePressed(const MouseEvent&, MouseButtonID) override { return true; }
        bool mouseReleased(const MouseEvent&, MouseButtonID) override { return true; }

    private:
        Journeys& owner;
    };

    void setSpeed(int speed);
    void showCaption(bool shown);

    RequestQueue& requests;
    InputChain& chain;
    Controls keys;
    JourneyRecorder recorder;
    std::unique_ptr<JourneyPlayer> player;
    std::string folder;
    std::string lastWatched;
    std::uint64_t dataVersion = 0;
    double timeScale = 1.0;
    bool frameRecorded = false;  // the frame under way has its step line
    bool watchPending = false;   // watching begins with the next frame
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
};

}  // namespace Mossden

#endif
