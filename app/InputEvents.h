#ifndef MOSSDEN_APP_INPUTEVENTS_H
#define MOSSDEN_APP_INPUTEVENTS_H

// The game's own keyboard and mouse events, free of any input back end: the
// scenes, the menu and the tests see these, and the devices (InputDevices,
// or a replay) deliver them.
//
// Key codes name physical positions on the board (KC_W is the key right of
// Tab's neighbour Q on any layout), with the values recordings store: they
// are numbers in the recording format, so none may ever change. The enum is
// unscoped for that reason: the codes are compared, stored and indexed as
// the small integers they are.
#include <string>

namespace Mossden {

enum KeyCode : int {
    KC_UNASSIGNED = 0x00, KC_ESCAPE = 0x01, KC_1 = 0x02, KC_2 = 0x03,
    KC_3 = 0x04, KC_4 = 0x05, KC_5 = 0x06, KC_6 = 0x07,
    KC_7 = 0x08, KC_8 = 0x09, KC_9 = 0x0A, KC_0 = 0x0B,
    KC_MINUS = 0x0C, KC_EQUALS = 0x0D, KC_BACK = 0x0E, KC_TAB = 0x0F,
    KC_Q = 0x10, KC_W = 0x11, KC_E = 0x12, KC_R = 0x13,
    KC_T = 0x14, KC_Y = 0x15, KC_U = 0x16, KC_I = 0x17,
    KC_O = 0x18, KC_P = 0x19, KC_LBRACKET = 0x1A, KC_RBRACKET = 0x1B,
    KC_RETURN = 0x1C, KC_LCONTROL = 0x1D, KC_A = 0x1E, KC_S = 0x1F,
    KC_D = 0x20, KC_F = 0x21, KC_G = 0x22, KC_H = 0x23,
    KC_J = 0x24, KC_K = 0x25, KC_L = 0x26, KC_SEMICOLON = 0x27,
    KC_APOSTROPHE = 0x28, KC_GRAVE = 0x29, KC_LSHIFT = 0x2A, KC_BACKSLASH = 0x2B,
    KC_Z = 0x2C, KC_X = 0x2D, KC_C = 0x2E, KC_V = 0x2F,
    KC_B = 0x30, KC_N = 0x31, KC_M = 0x32, KC_COMMA = 0x33,
    KC_PERIOD = 0x34, KC_SLASH = 0x35, KC_RSHIFT = 0x36, KC_MULTIPLY = 0x37,
    KC_LMENU = 0x38, KC_SPACE = 0x39, KC_CAPITAL = 0x3A, KC_F1 = 0x3B,
    KC_F2 = 0x3C, KC_F3 = 0x3D, KC_F4 = 0x3E, KC_F5 = 0x3F,
    KC_F6 = 0x40, KC_F7 = 0x41, KC_F8 = 0x42, KC_F9 = 0x43,
    KC_F10 = 0x44, KC_NUMLOCK = 0x45, KC_SCROLL = 0x46, KC_NUMPAD7 = 0x47,
    KC_NUMPAD8 = 0x48, KC_NUMPAD9 = 0x49, KC_SUBTRACT = 0x4A, KC_NUMPAD4 = 0x4B,
    KC_NUMPAD5 = 0x4C, KC_NUMPAD6 = 0x4D, KC_ADD = 0x4E, KC_NUMPAD1 = 0x4F,
    KC_NUMPAD2 = 0x50, KC_NUMPAD3 = 0x51, KC_NUMPAD0 = 0x52, KC_DECIMAL = 0x53,
    KC_OEM_102 = 0x56, KC_F11 = 0x57, KC_F12 = 0x58, KC_F13 = 0x64,
    KC_F14 = 0x65, KC_F15 = 0x66, KC_KANA = 0x70, KC_ABNT_C1 = 0x73,
    KC_CONVERT = 0x79, KC_NOCONVERT = 0x7B, KC_YEN = 0x7D, KC_ABNT_C2 = 0x7E,
    KC_NUMPADEQUALS = 0x8D, KC_PREVTRACK = 0x90, KC_AT = 0x91, KC_COLON = 0x92,
    KC_UNDERLINE = 0x93, KC_KANJI = 0x94, KC_STOP = 0x95, KC_AX = 0x96,
    KC_UNLABELED = 0x97, KC_NEXTTRACK = 0x99, KC_NUMPADENTER = 0x9C, KC_RCONTROL = 0x9D,
    KC_MUTE = 0xA0, KC_CALCULATOR = 0xA1, KC_PLAYPAUSE = 0xA2, KC_MEDIASTOP = 0xA4,
    KC_VOLUMEDOWN = 0xAE, KC_VOLUMEUP = 0xB0, KC_WEBHOME = 0xB2, KC_NUMPADCOMMA = 0xB3,
    KC_DIVIDE = 0xB5, KC_SYSRQ = 0xB7, KC_RMENU = 0xB8, KC_PAUSE = 0xC5,
    KC_HOME = 0xC7, KC_UP = 0xC8, KC_PGUP = 0xC9, KC_LEFT = 0xCB,
    KC_RIGHT = 0xCD, KC_END = 0xCF, KC_DOWN = 0xD0, KC_PGDOWN = 0xD1,
    KC_INSERT = 0xD2, KC_DELETE = 0xD3, KC_LWIN = 0xDB, KC_RWIN = 0xDC,
    KC_APPS = 0xDD, KC_POWER = 0xDE, KC_SLEEP = 0xDF, KC_WAKE = 0xE3,
    KC_WEBSEARCH = 0xE5, KC_WEBFAVORITES = 0xE6, KC_WEBREFRESH = 0xE7, KC_WEBSTOP = 0xE8,
    KC_WEBFORWARD = 0xE9, KC_WEBBACK = 0xEA, KC_MYCOMPUTER = 0xEB, KC_MAIL = 0xEC,
    KC_MEDIASELECT = 0xED,};

enum MouseButtonID : int {
    MB_Left = 0, MB_Right, MB_Middle, MB_Button3, MB_Button4, MB_Button5, MB_Button6, MB_Button7
};

// One mouse axis: where it is (pixels in the window for X and Y, wheel
// units for Z) and how far the event moved it.
struct Axis {
    int abs = 0;
    int rel = 0;
};

struct MouseState {
    Axis X, Y, Z;
    int buttons = 0;  // bit n set while button n is held
    // The window's size in pixels, which bounds X and Y.
    int width = 50;
    int height = 50;

    bool buttonDown(MouseButtonID button) const { return (buttons & (1 << button)) != 0; }
};

class Keyboard;
class Mouse;

struct KeyEvent {
    KeyEvent(const Keyboard* device, KeyCode key, unsigned int text) : device(device), key(key), text(text) {}
    const Keyboard* device;  // null for events made by the game itself
    KeyCode key;
    unsigned int text;  // the character the key types on the current layout, 0 for none
};

struct MouseEvent {
    MouseEvent(const Mouse* device, const MouseState& state) : device(device), state(state) {}
    const Mouse* device;  // null for events made by the game itself
    MouseState state;
};

// The return value of every handler tells the device to go on delivering
// (true) or to stop for this capture (false).
class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual bool keyPressed(const KeyEvent& evt) = 0;
    virtual bool keyReleased(const KeyEvent& evt) = 0;
};

class MouseListener {
public:
    virtual ~MouseListener() = default;
    virtual bool mouseMoved(const MouseEvent& evt) = 0;
    virtual bool mousePressed(const MouseEvent& evt, MouseButtonID id) = 0;
    virtual bool mouseReleased(const MouseEvent& evt, MouseButtonID id) = 0;
};

// A game controller's events. Buttons and axes are numbered as SDL's game
// controller API numbers them, by place on the pad: button 0 is the lower
// face button (A on an Xbox pad, the cross on a PlayStation pad, B on a
// Nintendo one), 1 the right one, 6 Start; axes 0 and 1 the left stick,
// 2 and 3 the right stick, 4 and 5 the left and right trigger. Sticks go
// from -32768 to 32767; triggers arrive on the same range, resting at -32768.
class PadListener {
public:
    virtual ~PadListener() = default;
    virtual void padButton(int button, bool pressed) = 0;
    virtual void padAxis(int axis, int value) = 0;
    // The pad the player was using went away: whatever it held is let go.
    virtual void padUnplugged() = 0;
};

// A keyboard: the real one or a recording's.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    void setEventCallback(KeyListener* keyListener) { listener = keyListener; }
    KeyListener* getEventCallback() const { return listener; }
    virtual bool isKeyDown(KeyCode key) const = 0;
    // The key's name as the player's current layout labels it.
    virtual std::string keyName(KeyCode key) const = 0;

protected:
    KeyListener* listener = nullptr;
};

// A mouse: the real one or a recording's.
class Mouse {
public:
    virtual ~Mouse() = default;
    void setEventCallback(MouseListener* mouseListener) { listener = mouseListener; }
    MouseListener* getEventCallback() const { return listener; }
    const MouseState& getMouseState() const { return state; }
    // The window's size, which bounds the position.
    void setArea(int width, int height) {
        state.width = width;
        state.height = height;
    }

protected:
    MouseState state;
    MouseListener* listener = nullptr;
};

}  // namespace Mossden

#endif
