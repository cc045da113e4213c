#ifndef MOSSDEN_APP_JOURNEYPLAYER_H
#define MOSSDEN_APP_JOURNEYPLAYER_H

// Plays a recorded journey (JourneyRecording.h) back, one recorded frame per
// rendered frame: the frame's game step instead of the measured one, and the
// frame's events instead of the devices'. The speed only paces real time:
// what happens in game time is the same at every speed. Free of the engine.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameClock.h"
#include "app/InputReplay.h"
#include "app/JourneyRecording.h"
#include "app/LookControl.h"

namespace Mossden {

class JourneyPlayer {
public:
    // The speeds a journey can be watched at, in order (Tab goes round them).
    static constexpr int SPEEDS[] = {1, 2, 4};
    // Further behind than this (a slow machine, a scene being built), the
    // pace starts again from now instead of hurrying to catch up.
    static constexpr double MAX_BEHIND_SECONDS = 0.25;

    // Reads the journey at path, played with the data of dataVersion.
    // Nothing, with error naming the file and the fault, when it is missing,
    // not a file, unreadable or refused by the format.
    static std::optional<JourneyRecording> load(const std::string& path, std::uint64_t dataVersion,
                                                std::string& error);

    explicit JourneyPlayer(const JourneyRecording& journey);
    JourneyPlayer(const JourneyPlayer&) = delete;
    JourneyPlayer& operator=(const JourneyPlayer&) = delete;

    std::uint64_t frames() const { return steps.size(); }
    // The frame under way, from 0.
    std::uint64_t frame() const { return tape.frame(); }
    bool finished() const { return frame() >= frames(); }
    // Game seconds of the frame under way (0 once finished).
    double step() const { return finished() ? 0.0 : steps[frame()]; }
    // Hands the frame's events to the listeners in the order they came, as
    // the devices would; a pause of the game's own goes to paused.
    void deliver(KeyListener* keys, MouseListener* mice, const std::function<void()>& paused);
    // The frame's look turns (a pad's stick), which came after its events
    // and the requests they made.
    void deliverLooks(const std::function<void(const LookStep&)>& look);
    // The frame under way is over.
    void endFrame();
    // The recorded mouse as the events delivered so far left it.
    const MouseState& mouseState() const { return mouse.getMouseState(); }

    int speed() const { return currentSpeed; }
    // One of SPEEDS; others are ignored. A new speed starts the pace again.
    void setSpeed(int speed);
    // The speed after the current one in SPEEDS, round.
    int nextSpeed() const;
    // Real seconds to wait, `now` seconds into the run, before the frame
    // under way is shown, so that game time passes at speed × rate game
    // seconds per real second (rate: the game's own time scale).
    double wait(double now, double rate);
    // Whether the frame under way began after it was due (by wait): this
    // machine draws slower than the chosen speed asks.
    bool late() const { return behind; }

private:
    std::vector<double> steps;
    std::vector<RecordedInput> events;  // all but the looks, in order
    std::vector<RecordedInput> looks;
    std::size_t nextEvent = 0;
    std::size_t nextLook = 0;
    GameClock tape;  // counts the frames played; the replay devices read it
    ReplayKeyboard keyboard;
    ReplayMouse mouse;
    int currentSpeed = 1;
    bool anchored = false;
    double anchor = 0;      // real seconds when the pace last started
    double played = 0;      // game seconds since then
    double anchorRate = 0;  // game seconds per real second then
    bool behind = false;
};

}  // namespace Mossden

#endif
