#include "scene/CameraManInput.h"

#include <OgreCameraMan.h>

#include <array>
#include <utility>

namespace {

// SDL gives keys without a character the scan code with bit 30 set.
constexpr OgreBites::Keycode scancodeKey(int scancode) { return (1 << 30) | scancode; }

constexpr int WHEEL_NOTCH = 120;

using KeyPair = std::pair<Mossden::KeyCode, OgreBites::Keycode>;

// Our key codes are scan codes (q w e r t y ... on one row), so the letters
// are not in alphabetical order.
constexpr KeyPair KEY_TABLE[] = {
    {Mossden::KC_ESCAPE, OgreBites::SDLK_ESCAPE},
    {Mossden::KC_1, '1'},
    {Mossden::KC_2, '2'},
    {Mossden::KC_3, '3'},
    {Mossden::KC_4, '4'},
    {Mossden::KC_5, '5'},
    {Mossden::KC_6, '6'},
    {Mossden::KC_7, '7'},
    {Mossden::KC_8, '8'},
    {Mossden::KC_9, '9'},
    {Mossden::KC_0, '0'},
    {Mossden::KC_MINUS, '-'},
    {Mossden::KC_EQUALS, '='},
    {Mossden::KC_BACK, '\b'},
    {Mossden::KC_TAB, '\t'},
    {Mossden::KC_Q, 'q'},
    {Mossden::KC_W, 'w'},
    {Mossden::KC_E, 'e'},
    {Mossden::KC_R, 'r'},
    {Mossden::KC_T, 't'},
    {Mossden::KC_Y, 'y'},
    {Mossden::KC_U, 'u'},
    {Mossden::KC_I, 'i'},
    {Mossden::KC_O, 'o'},
    {Mossden::KC_P, 'p'},
    {Mossden::KC_LBRACKET, '['},
    {Mossden::KC_RBRACKET, ']'},
    {Mossden::KC_RETURN, OgreBites::SDLK_RETURN},
    {Mossden::KC_LCONTROL, scancodeKey(0xE0)},
    {Mossden::KC_A, 'a'},
    {Mossden::KC_S, 's'},
    {Mossden::KC_D, 'd'},
    {Mossden::KC_F, 'f'},
    {Mossden::KC_G, 'g'},
    {Mossden::KC_H, 'h'},
    {Mossden::KC_J, 'j'},
    {Mossden::KC_K, 'k'},
    {Mossden::KC_L, 'l'},
    {Mossden::KC_SEMICOLON, ';'},
    {Mossden::KC_APOSTROPHE, '\''},
    {Mossden::KC_GRAVE, '`'},
    {Mossden::KC_LSHIFT, OgreBites::SDLK_LSHIFT},
    {Mossden::KC_BACKSLASH, '\\'},
    {Mossden::KC_Z, 'z'},
    {Mossden::KC_X, 'x'},
    {Mossden::KC_C, 'c'},
    {Mossden::KC_V, 'v'},
    {Mossden::KC_B, 'b'},
    {Mossden::KC_N, 'n'},
    {Mossden::KC_M, 'm'},
    {Mossden::KC_COMMA, ','},
    {Mossden::KC_PERIOD, '.'},
    {Mossden::KC_SLASH, '/'},
    {Mossden::KC_RSHIFT, scancodeKey(0xE5)},
    {Mossden::KC_MULTIPLY, OgreBites::SDLK_KP_MULTIPLY},
    {Mossden::KC_LMENU, scancodeKey(0xE2)},
    {Mossden::KC_SPACE, OgreBites::SDLK_SPACE},
    {Mossden::KC_CAPITAL, scancodeKey(0x39)},
    {Mossden::KC_F1, OgreBites::SDLK_F1},
    {Mossden::KC_F2, OgreBites::SDLK_F2},
    {Mossden::KC_F3, OgreBites::SDLK_F3},
    {Mossden::KC_F4, OgreBites::SDLK_F4},
    {Mossden::KC_F5, OgreBites::SDLK_F5},
    {Mossden::KC_F6, OgreBites::SDLK_F6},
    {Mossden::KC_F7, OgreBites::SDLK_F7},
    {Mossden::KC_F8, OgreBites::SDLK_F8},
    {Mossden::KC_F9, OgreBites::SDLK_F9},
    {Mossden::KC_F10, OgreBites::SDLK_F10},
    {Mossden::KC_F11, OgreBites::SDLK_F11},
    {Mossden::KC_F12, OgreBites::SDLK_F12},
    {Mossden::KC_NUMLOCK, OgreBites::SDLK_NUMLOCKCLEAR},
    {Mossden::KC_SCROLL, OgreBites::SDLK_SCROLLLOCK},
    {Mossden::KC_NUMPAD7, OgreBites::SDLK_KP_7},
    {Mossden::KC_NUMPAD8, OgreBites::SDLK_KP_8},
    {Mossden::KC_NUMPAD9, OgreBites::SDLK_KP_9},
    {Mossden::KC_SUBTRACT, OgreBites::SDLK_KP_MINUS},
    {Mossden::KC_NUMPAD4, OgreBites::SDLK_KP_4},
    {Mossden::KC_NUMPAD5, OgreBites::SDLK_KP_5},
    {Mossden::KC_NUMPAD6, OgreBites::SDLK_KP_6},
    {Mossden::KC_ADD, OgreBites::SDLK_KP_PLUS},
    {Mossden::KC_NUMPAD1, OgreBites::SDLK_KP_1},
    {Mossden::KC_NUMPAD2, OgreBites::SDLK_KP_2},
    {Mossden::KC_NUMPAD3, OgreBites::SDLK_KP_3},
    {Mossden::KC_NUMPAD0, OgreBites::SDLK_KP_0},
    {Mossden::KC_DECIMAL, OgreBites::SDLK_KP_PERIOD},
    {Mossden::KC_NUMPADENTER, OgreBites::SDLK_KP_ENTER},
    {Mossden::KC_RCONTROL, scancodeKey(0xE4)},
    {Mossden::KC_DIVIDE, OgreBites::SDLK_KP_DIVIDE},
    {Mossden::KC_SYSRQ, OgreBites::SDLK_PRINTSCREEN},
    {Mossden::KC_RMENU, scancodeKey(0xE6)},
    {Mossden::KC_PAUSE, OgreBites::SDLK_PAUSE},
    {Mossden::KC_HOME, OgreBites::SDLK_HOME},
    {Mossden::KC_UP, OgreBites::SDLK_UP},
    {Mossden::KC_PGUP, OgreBites::SDLK_PAGEUP},
    {Mossden::KC_LEFT, OgreBites::SDLK_LEFT},
    {Mossden::KC_RIGHT, OgreBites::SDLK_RIGHT},
    {Mossden::KC_END, OgreBites::SDLK_END},
    {Mossden::KC_DOWN, OgreBites::SDLK_DOWN},
    {Mossden::KC_PGDOWN, OgreBites::SDLK_PAGEDOWN},
    {Mossden::KC_INSERT, OgreBites::SDLK_INSERT},
    {Mossden::KC_DELETE, OgreBites::SDLK_DELETE},
    {Mossden::KC_LWIN, scancodeKey(0xE3)},
    {Mossden::KC_RWIN, scancodeKey(0xE7)},
};

// Indexed by our key code (all codes are below 256).
std::array<OgreBites::Keycode, 256> buildKeyLookup() {
    std::array<OgreBites::Keycode, 256> lookup{};
    for (const auto& [ois, bites] : KEY_TABLE) lookup[ois & 0xFF] = bites;
    return lookup;
}

}  // namespace

OgreBites::Keycode bitesKeycode(Mossden::KeyCode key) {
    static const std::array<OgreBites::Keycode, 256> lookup = buildKeyLookup();
    const unsigned code = static_cast<unsigned>(key);
    return code < lookup.size() ? lookup[code] : 0;
}

OgreBites::KeyboardEvent bitesKeyEvent(int type, const Mossden::KeyEvent& evt) {
    OgreBites::KeyboardEvent out{};
    out.type = type;
    out.keysym.sym = bitesKeycode(evt.key);
    return out;
}

OgreBites::MouseMotionEvent bitesMotionEvent(const Mossden::MouseEvent& evt) {
    OgreBites::MouseMotionEvent out{};
    out.type = OgreBites::MOUSEMOTION;
    out.x = evt.state.X.abs;
    out.y = evt.state.Y.abs;
    out.xrel = evt.state.X.rel;
    out.yrel = evt.state.Y.rel;
    return out;
}

OgreBites::MouseButtonEvent bitesButtonEvent(int type, const Mossden::MouseEvent& evt,
                                             Mossden::MouseButtonID id) {
    OgreBites::MouseButtonEvent out{};
    out.type = type;
    out.x = evt.state.X.abs;
    out.y = evt.state.Y.abs;
    switch (id) {
        case Mossden::MB_Left:
            out.button = OgreBites::BUTTON_LEFT;
            break;
        case Mossden::MB_Right:
            out.button = OgreBites::BUTTON_RIGHT;
            break;
        case Mossden::MB_Middle:
            out.button = OgreBites::BUTTON_MIDDLE;
            break;
        default:
            out.button = static_cast<unsigned char>(id + 1);
            break;
    }
    out.clicks = 1;
    return out;
}

void injectMouseMove(OgreBites::CameraMan& cameraMan, const Mossden::MouseEvent& evt) {
    cameraMan.mouseMoved(bitesMotionEvent(evt));
    if (evt.state.Z.rel != 0) {
        OgreBites::MouseWheelEvent wheel{};
        wheel.type = OgreBites::MOUSEWHEEL;
        wheel.y = evt.state.Z.rel / WHEEL_NOTCH;
        if (wheel.y != 0) cameraMan.mouseWheelRolled(wheel);
    }
}

void injectMouseDown(OgreBites::CameraMan& cameraMan, const Mossden::MouseEvent& evt,
                     Mossden::MouseButtonID id) {
    cameraMan.mousePressed(bitesButtonEvent(OgreBites::MOUSEBUTTONDOWN, evt, id));
}

void injectMouseUp(OgreBites::CameraMan& cameraMan, const Mossden::MouseEvent& evt,
                   Mossden::MouseButtonID id) {
    cameraMan.mouseReleased(bitesButtonEvent(OgreBites::MOUSEBUTTONUP, evt, id));
}

void injectKeyDown(OgreBites::CameraMan& cameraMan, const Mossden::KeyEvent& evt) {
    cameraMan.keyPressed(bitesKeyEvent(OgreBites::KEYDOWN, evt));
}

void injectKeyUp(OgreBites::CameraMan& cameraMan, const Mossden::KeyEvent& evt) {
    cameraMan.keyReleased(bitesKeyEvent(OgreBites::KEYUP, evt));
}
