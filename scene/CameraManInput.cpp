/*
 * Converts the game's key and mouse events into OgreBites events and passes them to a CameraMan,
 * one inject function per kind of input. Keys go through a 256-entry table built once from
 * KEY_TABLE on first use; mouse positions, motion and buttons are copied field by field; wheel
 * movement becomes whole notches sent after each motion event. The functions keep no state apart
 * from that table.
 */
#include "scene/CameraManInput.h"

#include <OgreCameraMan.h>

#include <array>
#include <utility>

namespace Mossden {

namespace {

// SDL gives keys without a character the scan code with bit 30 set.
constexpr OgreBites::Keycode scancodeKey(int scancode) { return (1 << 30) | scancode; }

// Wheel movement is divided by this: a Z.rel of 240 gives 2 steps, while 100 gives 0 and no wheel
// event.
constexpr int WHEEL_NOTCH = 120;

using KeyPair = std::pair<KeyCode, OgreBites::Keycode>;

// Our key codes are scan codes (q w e r t y ... on one row), so the letters
// are not in alphabetical order.
constexpr KeyPair KEY_TABLE[] = {
    {KC_ESCAPE, OgreBites::SDLK_ESCAPE},
    {KC_1, '1'},
    {KC_2, '2'},
    {KC_3, '3'},
    {KC_4, '4'},
    {KC_5, '5'},
    {KC_6, '6'},
    {KC_7, '7'},
    {KC_8, '8'},
    {KC_9, '9'},
    {KC_0, '0'},
    {KC_MINUS, '-'},
    {KC_EQUALS, '='},
    {KC_BACK, '\b'},
    {KC_TAB, '\t'},
    {KC_Q, 'q'},
    {KC_W, 'w'},
    {KC_E, 'e'},
    {KC_R, 'r'},
    {KC_T, 't'},
    {KC_Y, 'y'},
    {KC_U, 'u'},
    {KC_I, 'i'},
    {KC_O, 'o'},
    {KC_P, 'p'},
    {KC_LBRACKET, '['},
    {KC_RBRACKET, ']'},
    {KC_RETURN, OgreBites::SDLK_RETURN},
    {KC_LCONTROL, scancodeKey(0xE0)},
    {KC_A, 'a'},
    {KC_S, 's'},
    {KC_D, 'd'},
    {KC_F, 'f'},
    {KC_G, 'g'},
    {KC_H, 'h'},
    {KC_J, 'j'},
    {KC_K, 'k'},
    {KC_L, 'l'},
    {KC_SEMICOLON, ';'},
    {KC_APOSTROPHE, '\''},
    {KC_GRAVE, '`'},
    {KC_LSHIFT, OgreBites::SDLK_LSHIFT},
    {KC_BACKSLASH, '\\'},
    {KC_Z, 'z'},
    {KC_X, 'x'},
    {KC_C, 'c'},
    {KC_V, 'v'},
    {KC_B, 'b'},
    {KC_N, 'n'},
    {KC_M, 'm'},
    {KC_COMMA, ','},
    {KC_PERIOD, '.'},
    {KC_SLASH, '/'},
    {KC_RSHIFT, scancodeKey(0xE5)},
    {KC_MULTIPLY, OgreBites::SDLK_KP_MULTIPLY},
    {KC_LMENU, scancodeKey(0xE2)},
    {KC_SPACE, OgreBites::SDLK_SPACE},
    {KC_CAPITAL, scancodeKey(0x39)},
    {KC_F1, OgreBites::SDLK_F1},
    {KC_F2, OgreBites::SDLK_F2},
    {KC_F3, OgreBites::SDLK_F3},
    {KC_F4, OgreBites::SDLK_F4},
    {KC_F5, OgreBites::SDLK_F5},
    {KC_F6, OgreBites::SDLK_F6},
    {KC_F7, OgreBites::SDLK_F7},
    {KC_F8, OgreBites::SDLK_F8},
    {KC_F9, OgreBites::SDLK_F9},
    {KC_F10, OgreBites::SDLK_F10},
    {KC_F11, OgreBites::SDLK_F11},
    {KC_F12, OgreBites::SDLK_F12},
    {KC_NUMLOCK, OgreBites::SDLK_NUMLOCKCLEAR},
    {KC_SCROLL, OgreBites::SDLK_SCROLLLOCK},
    {KC_NUMPAD7, OgreBites::SDLK_KP_7},
    {KC_NUMPAD8, OgreBites::SDLK_KP_8},
    {KC_NUMPAD9, OgreBites::SDLK_KP_9},
    {KC_SUBTRACT, OgreBites::SDLK_KP_MINUS},
    {KC_NUMPAD4, OgreBites::SDLK_KP_4},
    {KC_NUMPAD5, OgreBites::SDLK_KP_5},
    {KC_NUMPAD6, OgreBites::SDLK_KP_6},
    {KC_ADD, OgreBites::SDLK_KP_PLUS},
    {KC_NUMPAD1, OgreBites::SDLK_KP_1},
    {KC_NUMPAD2, OgreBites::SDLK_KP_2},
    {KC_NUMPAD3, OgreBites::SDLK_KP_3},
    {KC_NUMPAD0, OgreBites::SDLK_KP_0},
    {KC_DECIMAL, OgreBites::SDLK_KP_PERIOD},
    {KC_NUMPADENTER, OgreBites::SDLK_KP_ENTER},
    {KC_RCONTROL, scancodeKey(0xE4)},
    {KC_DIVIDE, OgreBites::SDLK_KP_DIVIDE},
    {KC_SYSRQ, OgreBites::SDLK_PRINTSCREEN},
    {KC_RMENU, scancodeKey(0xE6)},
    {KC_PAUSE, OgreBites::SDLK_PAUSE},
    {KC_HOME, OgreBites::SDLK_HOME},
    {KC_UP, OgreBites::SDLK_UP},
    {KC_PGUP, OgreBites::SDLK_PAGEUP},
    {KC_LEFT, OgreBites::SDLK_LEFT},
    {KC_RIGHT, OgreBites::SDLK_RIGHT},
    {KC_END, OgreBites::SDLK_END},
    {KC_DOWN, OgreBites::SDLK_DOWN},
    {KC_PGDOWN, OgreBites::SDLK_PAGEDOWN},
    {KC_INSERT, OgreBites::SDLK_INSERT},
    {KC_DELETE, OgreBites::SDLK_DELETE},
    {KC_LWIN, scancodeKey(0xE3)},
    {KC_RWIN, scancodeKey(0xE7)},
};

// Indexed by our key code (all codes are below 256).
std::array<OgreBites::Keycode, 256> buildKeyLookup() {
    // Value-initialised, so every code absent from KEY_TABLE maps to 0.
    std::array<OgreBites::Keycode, 256> lookup{};
    // Masking keeps the index within the table; a later entry with the same low byte would
    // overwrite an earlier one.
    for (const auto& [ois, bites] : KEY_TABLE) lookup[ois & 0xFF] = bites;
    return lookup;
}

}  // namespace

OgreBites::Keycode bitesKeycode(KeyCode key) {
    // Built once, on the first call; C++ makes that initialisation happen only once even when
    // several threads call at the same time.
    static const std::array<OgreBites::Keycode, 256> lookup = buildKeyLookup();
    const unsigned code = static_cast<unsigned>(key);
    // Codes of 256 or more give 0, the same as codes missing from the table.
    return code < lookup.size() ? lookup[code] : 0;
}

OgreBites::KeyboardEvent bitesKeyEvent(int type, const KeyEvent& evt) {
    OgreBites::KeyboardEvent out{};
    out.type = type;
    // Only the key symbol is filled in; every other field of the event stays zero.
    out.keysym.sym = bitesKeycode(evt.key);
    return out;
}

OgreBites::MouseMotionEvent bitesMotionEvent(const MouseEvent& evt) {
    OgreBites::MouseMotionEvent out{};
    out.type = OgreBites::MOUSEMOTION;
    // Absolute position and relative motion are copied as they come, with no scaling.
    out.x = evt.state.X.abs;
    out.y = evt.state.Y.abs;
    out.xrel = evt.state.X.rel;
    out.yrel = evt.state.Y.rel;
    return out;
}

OgreBites::MouseButtonEvent bitesButtonEvent(int type, const MouseEvent& evt, MouseButtonID id) {
    OgreBites::MouseButtonEvent out{};
    out.type = type;
    out.x = evt.state.X.abs;
    out.y = evt.state.Y.abs;
    switch (id) {
        case MB_Left:
            out.button = OgreBites::BUTTON_LEFT;
            break;
        case MB_Right:
            out.button = OgreBites::BUTTON_RIGHT;
            break;
        case MB_Middle:
            out.button = OgreBites::BUTTON_MIDDLE;
            break;
        default:
            // Any other button is passed on as its id plus one; id 3, for example, becomes button
            // 4.
            out.button = static_cast<unsigned char>(id + 1);
            break;
    }
    // Always reported as a single click; double clicks are not detected here.
    out.clicks = 1;
    return out;
}

void injectMouseMove(OgreBites::CameraMan& cameraMan, const MouseEvent& evt) {
    cameraMan.mouseMoved(bitesMotionEvent(evt));
    // The motion event is sent even when only the wheel moved; the wheel event follows it.
    if (evt.state.Z.rel != 0) {
        OgreBites::MouseWheelEvent wheel{};
        wheel.type = OgreBites::MOUSEWHEEL;
        // Integer division truncates toward zero, so -130 gives -1 and 119 gives 0.
        wheel.y = evt.state.Z.rel / WHEEL_NOTCH;
        if (wheel.y != 0) cameraMan.mouseWheelRolled(wheel);
    }
}

void injectMouseDown(OgreBites::CameraMan& cameraMan, const MouseEvent& evt, MouseButtonID id) {
    // Press and release share bitesButtonEvent and differ only in their event type.
    cameraMan.mousePressed(bitesButtonEvent(OgreBites::MOUSEBUTTONDOWN, evt, id));
}

void injectMouseUp(OgreBites::CameraMan& cameraMan, const MouseEvent& evt, MouseButtonID id) {
    cameraMan.mouseReleased(bitesButtonEvent(OgreBites::MOUSEBUTTONUP, evt, id));
}

void injectKeyDown(OgreBites::CameraMan& cameraMan, const KeyEvent& evt) {
    // Key press and release likewise differ only in their type, so each has the same key mapping.
    cameraMan.keyPressed(bitesKeyEvent(OgreBites::KEYDOWN, evt));
}

void injectKeyUp(OgreBites::CameraMan& cameraMan, const KeyEvent& evt) {
    cameraMan.keyReleased(bitesKeyEvent(OgreBites::KEYUP, evt));
}

}  // namespace Mossden
