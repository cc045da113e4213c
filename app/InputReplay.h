#ifndef MOSSDEN_APP_INPUTREPLAY_H
#define MOSSDEN_APP_INPUTREPLAY_H

// Input devices that play a recording back (MOSSDEN_REPLAY): they stand in
// for the keyboard and mouse, so the frame loop, the scenes and the menu
// see the same calls as with real devices. Each capture() delivers the
// recorded events of the frames up to the game clock's current frame.
#include "app/InputEvents.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/InputRecording.h"

namespace Mossden {

class GameClock;

class ReplayKeyboard : public Keyboard {
public:
    ReplayKeyboard(std::vector<RecordedInput> inputs, const GameClock& clock);

    void capture();
    // Hands one key event to the listener now, as capture() does.
    void play(const RecordedInput& input);
    bool isKeyDown(KeyCode key) const override;
    std::string keyName(KeyCode key) const override;

    bool finished() const { return next == inputs.size(); }

private:
    std::vector<RecordedInput> inputs;  // key events only, in order
    std::size_t next = 0;
    const GameClock& clock;
    std::array<bool, 256> held{};
};

class ReplayMouse : public Mouse {
public:
    ReplayMouse(std::vector<RecordedInput> inputs, const GameClock& clock);

    void capture();
    // Hands one mouse event to the listener now, as capture() does.
    void play(const RecordedInput& input);

    bool finished() const { return next == inputs.size(); }

private:
    std::vector<RecordedInput> inputs;  // mouse events only, in order
    std::size_t next = 0;
    const GameClock& clock;
};

}  // namespace Mossden

#endif
