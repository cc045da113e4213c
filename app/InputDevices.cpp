#include "app/InputDevices.h"

#include <OgreLogManager.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <utility>

#include "app/GameClock.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/ScanCodes.h"
#include "platform/SdlWindow.h"

namespace Mossden {

InputSettings readInputSettings() {
    InputSettings settings;
    if (const char* path = std::getenv("MOSSDEN_RECORD"); path && *path) settings.recordPath = path;
    const char* path = std::getenv("MOSSDEN_REPLAY");
    if (!path || !*path) return settings;
    std::string error;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "not a file";
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            error = "cannot be read";
        else
            parseRecording(in, settings.replay, error);
    }
    if (!error.empty()) {
        std::cout << "Ignoring MOSSDEN_REPLAY '" << path << "': " << error << "; input comes from the devices"
                  << std::endl;
        settings.replay.clear();
        return settings;
    }
    settings.replayPath = path;
    return settings;
}

namespace {

// The desktop's cursor over the window: one pixel with the least alpha
// there is, which nobody sees. A hidden cursor (SDL's, or one of nothing but
// clear pixels) would look the same, but Xwayland takes a hidden cursor for
// a game's mouse look: a warp of the pointer (SDL warps it on every switch
// to and from full screen, to keep its place in the window) makes it ask
// the compositor to lock the pointer, and from then on its pointer moves by
// the mouse's relative motion from wherever the warp and the switch left
// it, off the real pointer, and stays inside the window. A cursor with
// something drawn is never taken for that. Relative mode, where the player
// looks around, hides it as before.
SDL_Cursor* makeClearCursor() {
    Uint32 pixel = 0x01000000;  // ARGB
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(&pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
    return cursor;
}

// How long a pointer let go for a switch of the window's mode rests before
// the switch: time for the compositor to end the lock on the pointer while
// the window is still where the lock's last place is measured from.
constexpr Uint32 LET_GO_MS = 150;

// A wheel notch, in the mouse's Z units.
constexpr int WHEEL_NOTCH = 120;
// SDL's trigger axes run from 0 (resting) to this; ours rest at the stick
// range's minimum.
constexpr int SDL_TRIGGER_MAX = 32767;

MouseButtonID buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MB_Left;
    case SDL_BUTTON_RIGHT: return MB_Right;
    case SDL_BUTTON_MIDDLE: return MB_Middle;
    case SDL_BUTTON_X1: return MB_Button3;
    case SDL_BUTTON_X2: return MB_Button4;
    default: return MB_Button5;
    }
}

}  // namespace

class InputDevices::SdlKeyboard : public Keyboard {
public:
    void deliver(const SDL_KeyboardEvent& event) {
        // A key held down repeats on the desktop; the game wants its press
        // and its release only.
        if (event.repeat) return;
        const KeyCode key = keyCodeOfScancode(event.keysym.scancode);
        if (key == KC_UNASSIGNED) return;
        const bool down = event.type == SDL_KEYDOWN;
        held[static_cast<std::size_t>(key)] = down;
        if (!listener) return;
        // The character the key types on the current layout, when it is a
        // plain one.
        const SDL_Keycode sym = event.keysym.sym;
        const unsigned int text = sym >= 0x20 && sym < 0x7F ? static_cast<unsigned int>(sym) : 0;
        const KeyEvent keyEvent(this, key, text);
        if (down)
            listener->keyPressed(keyEvent);
        else
            listener->keyReleased(keyEvent);
    }

    bool isKeyDown(KeyCode key) const override {
        return static_cast<std::size_t>(key) < held.size() && held[static_cast<std::size_t>(key)];
    }

    std::string keyName(KeyCode key) const override {
        const int scancode = scancodeOfKeyCode(key);
        if (scancode == 0) return "key " + std::to_string(static_cast<int>(key));
        return SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
    }

private:
    std::array<bool, 256> held{};
};

// Motion within one capture is delivered as one move (the sum), before any
// button event and at the capture's end, so that a frame sees one move
// however often the desktop reported.
class InputDevices::SdlMouse : public Mouse {
public:
    void motion(const SDL_MouseMotionEvent& event, bool relative) {
        state.X.rel += event.xrel;
        state.Y.rel += event.yrel;
        if (relative) {
            // The pointer stays put; the position the menus would draw at
            // follows the motion within the window.
            state.X.abs = std::clamp(state.X.abs + event.xrel, 0, state.width);
            state.Y.abs = std::clamp(state.Y.abs + event.yrel, 0, state.height);
        } else {
            state.X.abs = event.x;
            state.Y.abs = event.y;
        }
        moved = true;
    }

    void wheel(const SDL_MouseWheelEvent& event) {
        const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
        state.Z.rel += notches * WHEEL_NOTCH;
        state.Z.abs += notches * WHEEL_NOTCH;
        moved = true;
    }

    void button(const SDL_MouseButtonEvent& event, bool relative) {
        flush();
        if (!relative) {
            state.X.abs = event.x;
            state.Y.abs = event.y;
        }
        const MouseButtonID id = buttonOf(event.button);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down)
            state.buttons |= 1 << id;
        else
            state.buttons &= ~(1 << id);
        if (!listener) return;
        const MouseEvent mouseEvent(this, state);
        if (down)
            listener->mousePressed(mouseEvent, id);
        else
            listener->mouseReleased(mouseEvent, id);
    }

    // Delivers the motion gathered since the last flush.
    void flush() {
        if (moved && listener) listener->mouseMoved(MouseEvent(this, state));
        moved = false;
        state.X.rel = state.Y.rel = state.Z.rel = 0;
    }

    void place(int x, int y) {
        state.X.abs = std::clamp(x, 0, state.width);
        state.Y.abs = std::clamp(y, 0, state.height);
    }

    // The pointer is at (x, y) of the window without having moved there
    // (the window moved): delivered as a move at the next flush.
    void moveTo(int x, int y) {
        place(x, y);
        moved = true;
    }

private:
    bool moved = false;
};

class InputDevices::Pads {
public:
    Pads() {
        // Buttons by their place on the pad, not by their label: the lower
        // face button is the same one on Xbox, PlayStation and Nintendo pads.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        // A pad is read whoever has the keyboard focus: a pad's player may
        // never have clicked the window, and a desktop without a window
        // manager hands out no focus at all.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            std::cout << "Gamepads are off: " << SDL_GetError() << std::endl;
            return;
        }
        running = true;
        // The pads plugged in already arrive as events like any other.
    }
    ~Pads() {
        for (auto& [id, pad] : open) SDL_GameControllerClose(pad.controller);
        if (running) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    std::size_t count() const { return open.size(); }

    void deliver(const SDL_Event& event, PadListener* listener) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which, listener); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            inUse = event.cbutton.which;
            if (listener) listener->padButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            inUse = event.caxis.which;
            int value = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                value = std::clamp(value, 0, SDL_TRIGGER_MAX) * 2 - SDL_TRIGGER_MAX - 1;
            if (listener) listener->padAxis(event.caxis.axis, value);
            return;
        }
        default: return;
        }
    }

private:
    struct Pad {
        SDL_GameController* controller;
        std::string name;
    };

    void added(int deviceIndex) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        const char* name = SDL_GameControllerNameForIndex(deviceIndex);
        const std::string label = name ? name : "unnamed pad";
        if (!controller) {
            // Taken, gone meanwhile, or no permission: the game goes on
            // with the others and the keyboard and the mouse.
            std::cout << "Gamepad not used: " << label << ": " << SDL_GetError() << std::endl;
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (open.count(id)) {
            SDL_GameControllerClose(controller);  // announced twice; it holds one reference
            return;
        }
        open[id] = Pad{controller, label};
        std::cout << "Gamepad connected: " << label << std::endl;
    }

    void removed(SDL_JoystickID id, PadListener* listener) {
        const auto it = open.find(id);
        if (it == open.end()) return;
        std::cout << "Gamepad disconnected: " << it->second.name << std::endl;
        SDL_GameControllerClose(it->second.controller);
        open.erase(it);
        // The pad in the player's hands went: the last one used, or the
        // last one there was.
        const bool wasInUse = id == inUse || open.empty();
        if (id == inUse) inUse = -1;
        if (wasInUse && listener) listener->padUnplugged();
    }

    bool running = false;
    std::map<SDL_JoystickID, Pad> open;
    SDL_JoystickID inUse = -1;
};

InputDevices::InputDevices(Platform::SdlWindow& window, const GameClock& clock, InputSettings settings)
    : window(window), clock(clock) {
    // Over the window the menus draw their own cursor; beyond it the
    // desktop's shows.
    clearCursor = makeClearCursor();
    if (clearCursor) {
        SDL_SetCursor(clearCursor);
    } else {
        std::cout << "Pointer: no see-through cursor (" << SDL_GetError()
                  << "); the desktop's is hidden over the window" << std::endl;
        SDL_ShowCursor(SDL_DISABLE);
    }
    if (!settings.replayPath.empty()) {
        // The devices' events are dropped: nothing from the desktop can mix
        // with the recording.
        std::vector<RecordedInput> keyInputs, mouseInputs;
        for (const RecordedInput& input : settings.replay)
            (input.isKey() ? keyInputs : mouseInputs).push_back(input);
        replayEvents = settings.replay.size();
        replayKeys = std::make_unique<ReplayKeyboard>(std::move(keyInputs), clock);
        replayPointer = std::make_unique<ReplayMouse>(std::move(mouseInputs), clock);
        keys = replayKeys.get();
        pointer = replayPointer.get();
        std::cout << "Replaying " << replayEvents << " input events from '" << settings.replayPath << "'"
                  << std::endl;
    } else {
        Ogre::LogManager::getSingleton().logMessage("*** Initializing input ***");
        sdlKeys = std::make_unique<SdlKeyboard>();
        sdlPointer = std::make_unique<SdlMouse>();
        pads = std::make_unique<Pads>();
        keys = sdlKeys.get();
        pointer = sdlPointer.get();
        // The pointer may rest over the window already.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        sdlPointer->place(x, y);
    }
    if (!settings.recordPath.empty()) {
        recorder = std::make_unique<InputRecorder>(settings.recordPath, clock);
        if (!recorder->ok()) {
            std::cout << "Not recording input: cannot write '" << settings.recordPath << "'" << std::endl;
            recorder.reset();
        }
    }
}

InputDevices::~InputDevices() {
    if (grabbed) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_FreeCursor(clearCursor);
    if (sdlKeys) Ogre::LogManager::getSingleton().logMessage("*** Destroying input ***");
}

std::size_t InputDevices::padCount() const { return pads ? pads->count() : 0; }

void InputDevices::pointAt(KeyListener* keyListener, MouseListener* mouseListener) {
    keyTarget = keyListener;
    mouseTarget = mouseListener;
    shortcut.target = keyListener;
    KeyListener* keyFirst = keyListener ? &shortcut : nullptr;
    if (recorder) {
        recorder->forwardTo(keyFirst, mouseListener);
        keys->setEventCallback(keyFirst ? recorder.get() : nullptr);
        pointer->setEventCallback(mouseListener ? recorder.get() : nullptr);
        return;
    }
    keys->setEventCallback(keyFirst);
    pointer->setEventCallback(mouseListener);
}

void InputDevices::setAltShortcut(KeyCode key, std::function<void()> action) {
    shortcut.key = key;
    shortcut.action = std::move(action);
}

bool InputDevices::ShortcutFilter::keyPressed(const KeyEvent& evt) {
    if (evt.key == KC_LMENU) leftAlt = true;
    if (evt.key == KC_RMENU) rightAlt = true;
    if (evt.key == key && (leftAlt || rightAlt) && action) {
        swallowRelease = true;
        action();
        return true;
    }
    return target ? target->keyPressed(evt) : true;
}

bool InputDevices::ShortcutFilter::keyReleased(const KeyEvent& evt) {
    if (evt.key == KC_LMENU) leftAlt = false;
    if (evt.key == KC_RMENU) rightAlt = false;
    if (evt.key == key && swallowRelease) {
        swallowRelease = false;
        return true;
    }
    return target ? target->keyReleased(evt) : true;
}

void InputDevices::capture() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) deliver(event);
    if (modeChange && SDL_GetTicks() - letGoAt >= LET_GO_MS) {
        const std::function<void()> change = std::move(modeChange);
        modeChange = nullptr;
        change();
    }
    windowSettled = !modeChange && window.settle();
    if (sdlPointer) sdlPointer->flush();
    if (replayKeys) {
        replayKeys->capture();
        replayPointer->capture();
    }
    if (recorder) recorder->flush();
    if (replayKeys && !replayAnnounced && replayKeys->finished() && replayPointer->finished()) {
        replayAnnounced = true;
        std::cout << "Input replay: all " << replayEvents << " events delivered by frame " << clock.frame()
                  << std::endl;
    }
}

void InputDevices::deliver(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closing = true; return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closing = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) newSize = std::make_pair(event.window.data1, event.window.data2);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) windowFocus = Focus::Ours;
        // Minimised, the window has no focus whatever the desktop says next.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            windowFocus = Focus::Elsewhere;
        return;
    default: break;
    }
    // A replay takes nothing from the devices.
    if (!sdlKeys) return;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: sdlKeys->deliver(event.key); return;
    case SDL_MOUSEMOTION: sdlPointer->motion(event.motion, grabbed); return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: sdlPointer->button(event.button, grabbed); return;
    case SDL_MOUSEWHEEL: sdlPointer->wheel(event.wheel); return;
    default: pads->deliver(event, padListener); return;
    }
}

std::optional<std::pair<int, int>> InputDevices::takeNewSize() {
    auto size = newSize;
    newSize.reset();
    return size;
}

void InputDevices::changeWindowMode(std::function<void()> change) {
    if (!sdlPointer) {
        change();
        return;
    }
    settling = true;
    windowSettled = false;
    if (!grabbed) {
        change();
        return;
    }
    // Let go where the pointer is: the window has not moved yet, so SDL's
    // own warp on leaving relative mode moves nothing.
    sdlPointer->flush();
    grabbed = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    modeChange = std::move(change);
    letGoAt = SDL_GetTicks();
}

void InputDevices::followPointer() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    const Platform::SdlWindow::Area place = window.area();
    const int left = place.x, top = place.y;
    // SDL keeps a place of its own, which it warps the pointer back to on
    // the next switch and on leaving relative mode; a warp to where the
    // pointer is moves nothing.
    SDL_WarpMouseInWindow(window.window(), x - left, y - top);
    sdlPointer->moveTo(x - left, y - top);
}

void InputDevices::grabPointer(bool grab) {
    if (!sdlPointer) return;
    if (settling) {
        if (!windowSettled) return;
        settling = false;
        followPointer();
    }
    if (grab == grabbed) return;
    sdlPointer->flush();
    grabbed = grab;
    SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
    if (grab) return;
    // Let go, the pointer appears where the menus draw their cursor: at the
    // held mouse's position, not where the hidden pointer was.
    const MouseState& state = pointer->getMouseState();
    SDL_WarpMouseInWindow(window.window(), state.X.abs, state.Y.abs);
}

void InputDevices::setPointerArea(int width, int height) {
    if (sdlPointer) sdlPointer->setArea(width, height);
    if (replayPointer) replayPointer->setArea(width, height);
}

}  // namespace Mossden
