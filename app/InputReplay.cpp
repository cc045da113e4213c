/*
 * Replays recorded key and mouse events through the Keyboard and Mouse interfaces. Each capture()
 * plays, in order, every stored event whose frame is at most the clock's current frame, so events
 * missed by a late capture arrive together in the next one. play() updates the device's own state
 * before calling the listener, so a listener that queries the device sees the event already
 * applied.
 */
#include "app/InputReplay.h"

#include "app/GameClock.h"

namespace Mossden {

ReplayKeyboard::ReplayKeyboard(std::vector<RecordedInput> inputs, const GameClock& clock)
    : inputs(std::move(inputs)), clock(clock) {}

void ReplayKeyboard::capture() {
    // The listener's result is not consulted: every due event is played.
    for (; next < inputs.size() && inputs[next].frame <= clock.frame(); ++next) play(inputs[next]);
}

void ReplayKeyboard::play(const RecordedInput& input) {
    const auto key = static_cast<KeyCode>(input.key);
    const bool down = input.kind == InputKind::KeyDown;
    // The modulo keeps the index inside the 256-entry table for any key handed to play directly.
    held[static_cast<std::size_t>(input.key) % held.size()] = down;
    if (!listener) return;
    const KeyEvent event(this, key, input.text);
    if (down)
        listener->keyPressed(event);
    else
        listener->keyReleased(event);
}

bool ReplayKeyboard::isKeyDown(KeyCode key) const {
    return static_cast<std::size_t>(key) < held.size() && held[static_cast<std::size_t>(key)];
}

// A replay has no keyboard layout, so keys are named by number, for example "key 17".
std::string ReplayKeyboard::keyName(KeyCode key) const { return "key " + std::to_string(static_cast<int>(key)); }

ReplayMouse::ReplayMouse(std::vector<RecordedInput> inputs, const GameClock& clock)
    : inputs(std::move(inputs)), clock(clock) {}

void ReplayMouse::capture() {
    // As the real mouse does: the motion shown is that of this capture only.
    state.X.rel = state.Y.rel = state.Z.rel = 0;
    // Position and buttons persist between captures; only the relative motion is cleared.
    for (; next < inputs.size() && inputs[next].frame <= clock.frame(); ++next) play(inputs[next]);
}

void ReplayMouse::play(const RecordedInput& input) {
    state.X.abs = input.x;
    state.Y.abs = input.y;
    state.Z.abs = input.z;
    state.X.rel = input.dx;
    state.Y.rel = input.dy;
    state.Z.rel = input.dz;
    state.buttons = input.buttons;
    if (!listener) return;
    const MouseEvent event(this, state);
    const auto button = static_cast<MouseButtonID>(input.button);
    switch (input.kind) {
    case InputKind::Press:
        listener->mousePressed(event, button);
        break;
    case InputKind::Release:
        listener->mouseReleased(event, button);
        break;
    // A move, or any other kind, is delivered as motion.
    default:
        listener->mouseMoved(event);
        break;
    }
}

}  // namespace Mossden
