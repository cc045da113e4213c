#ifndef MOSSDEN_APP_INPUTDEVICES_H
#define MOSSDEN_APP_INPUTDEVICES_H

// The keyboard, the mouse and the gamepads: SDL's, on the game window, or
// the replay devices of a recording (MOSSDEN_REPLAY), and optionally the
// recorder (MOSSDEN_RECORD) between them and the scene. Owns all of it.
// It also takes the window's own events from SDL (its size, the focus,
// closing), which come down the same queue.
//
// As a desktop program should, the game never grabs the keyboard, and holds
// (and hides) the pointer only while the player looks around in a scene:
// then the mouse reports relative motion, without warping the pointer. Keys
// are read by their place on the board (ScanCodes.h). A pad plugged in at
// any time is opened at once; the pad in use going away pauses the game
// (GamepadInput).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/InputEvents.h"
#include "app/InputRecording.h"

union SDL_Event;
struct SDL_Cursor;

namespace Mossden {

namespace Platform {
class SdlWindow;
}

class GameClock;
class InputRecorder;
class ReplayKeyboard;
class ReplayMouse;

// What the test knobs ask of the input, read before the window exists.
struct InputSettings {
    std::string recordPath;             // empty: no recording
    std::string replayPath;             // empty: the real devices
    std::vector<RecordedInput> replay;  // the parsed recording
};

// Reads MOSSDEN_RECORD and MOSSDEN_REPLAY. A replay file that is missing or
// broken is refused with one line naming it and the fault; input then comes
// from the devices.
InputSettings readInputSettings();

class InputDevices {
public:
    // Opens the devices for the window, the pointer free, and every pad
    // plugged in now.
    InputDevices(Platform::SdlWindow& window, const GameClock& clock, InputSettings settings);
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    Keyboard* keyboard() const { return keys; }
    Mouse* mouse() const { return pointer; }
    // Where the pads' events go (null: nowhere).
    void setPadListener(PadListener* listener) { padListener = listener; }
    // How many pads are open now.
    std::size_t padCount() const;

    // Where the events go (a scene, or nothing), through the recorder when
    // there is one.
    void pointAt(KeyListener* keyListener, MouseListener* mouseListener);
    KeyListener* keyListener() const { return keyTarget; }
    MouseListener* mouseListener() const { return mouseTarget; }

    // A key combination the application takes before the scene sees it:
    // Alt with key (either Alt key; recorded and replayed like any key).
    // The key's press and release then never reach the scene.
    void setAltShortcut(KeyCode key, std::function<void()> action);
    // Delivers the events since the last capture: the window's, keyboard,
    // mouse, pads.
    void capture();

    // What the window went through since the last call: the player (or the
    // desktop) asked it to close; its size changed (to the size given).
    bool closeRequested() const { return closing; }
    std::optional<std::pair<int, int>> takeNewSize();
    // Who has the keyboard focus, as the desktop last told the window.
    // Unknown until it says: without a window manager the focus follows the
    // pointer and nobody hands it over or takes it away.
    enum class Focus { Unknown, Ours, Elsewhere };
    Focus focus() const { return windowFocus; }

    // Holds the pointer in the window (hidden, relative motion for looking
    // around) or lets it go. A replay has nothing to hold. Nothing is held
    // while the window is changing its mode (windowModeChanging).
    void grabPointer(bool grab);
    // Takes the window full screen or back by running change: at once, or,
    // while the pointer is held, once it has been let go and a moment has
    // passed. The pointer is held again only once the window has its new
    // place and size (SdlWindow::settle); then its place in the window is
    // read again from the desktop. Xwayland locks a hidden pointer held in
    // a window, and a Wayland compositor puts the pointer where the lock
    // last said when it ends: ended in the same moment as the switch, the
    // compositor reads that place against the window's new position, and
    // the pointer lands off by the window's move, for every program of the
    // session; held across the switch, the game would go on from a place
    // in the window that has moved.
    void changeWindowMode(std::function<void()> change);
    bool pointerGrabbed() const { return grabbed; }
    // The window's size in pixels, which bounds the mouse's position.
    void setPointerArea(int width, int height);

private:
    // Between the devices (or the recorder) and the scene: takes the
    // application's shortcut, passes every other key on.
    class ShortcutFilter : public KeyListener {
    public:
        bool keyPressed(const KeyEvent& evt) override;
        bool keyReleased(const KeyEvent& evt) override;

        KeyListener* target = nullptr;
        KeyCode key = KC_UNASSIGNED;
        std::function<void()> action;

    private:
        bool leftAlt = false, rightAlt = false;
        bool swallowRelease = false;  // the shortcut key's press was taken
    };

    class SdlKeyboard;  // SDL's keyboard events as ours
    class SdlMouse;     // SDL's mouse events as ours
    class Pads;         // the open game controllers

    void deliver(const SDL_Event& event);
    // Reads where the pointer is in the window from the desktop, after the
    // window moved under it.
    void followPointer();

    Platform::SdlWindow& window;
    SDL_Cursor* clearCursor = nullptr;  // the desktop's cursor over the window
    ShortcutFilter shortcut;
    KeyListener* keyTarget = nullptr;
    MouseListener* mouseTarget = nullptr;
    PadListener* padListener = nullptr;
    bool grabbed = false;
    bool settling = false;       // the window is changing its mode
    std::function<void()> modeChange;  // waits for the pointer to be let go
    unsigned letGoAt = 0;              // when the pointer was let go for it (SDL's milliseconds)
    bool windowSettled = false;  // the window has what it was last asked (SdlWindow::settle)
    bool closing = false;
    Focus windowFocus = Focus::Unknown;
    std::optional<std::pair<int, int>> newSize;
    std::unique_ptr<SdlKeyboard> sdlKeys;
    std::unique_ptr<SdlMouse> sdlPointer;
    std::unique_ptr<Pads> pads;
    std::unique_ptr<ReplayKeyboard> replayKeys;
    std::unique_ptr<ReplayMouse> replayPointer;
    std::unique_ptr<InputRecorder> recorder;
    Keyboard* keys = nullptr;
    Mouse* pointer = nullptr;
    const GameClock& clock;
    std::size_t replayEvents = 0;
    bool replayAnnounced = false;
};

}  // namespace Mossden

#endif
