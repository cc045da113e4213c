#ifndef MOSSDEN_SCENE_CAMERAMANINPUT_H
#define MOSSDEN_SCENE_CAMERAMANINPUT_H

// The game's input events for the engine's camera man. The camera man takes the Bites
// input types, whose key codes are SDL's: letters and digits are lower-case
// ASCII, other keys SDL's own codes. Only a few keys move the camera (w a s d,
// the arrows, page up/down, left shift); the rest are mapped for completeness.
#include <OgreInput.h>

#include "app/InputEvents.h"

namespace OgreBites {
class CameraMan;
}

namespace Mossden {

// SDL key code of one of our keys; 0 for keys SDL has no code for.
OgreBites::Keycode bitesKeycode(KeyCode key);

// type is OgreBites::KEYDOWN or KEYUP.
OgreBites::KeyboardEvent bitesKeyEvent(int type, const KeyEvent& evt);
// Absolute position in pixels, relative motion in pixels.
OgreBites::MouseMotionEvent bitesMotionEvent(const MouseEvent& evt);
// type is OgreBites::MOUSEBUTTONDOWN or MOUSEBUTTONUP. Our left, right and
// middle become BUTTON_LEFT, BUTTON_RIGHT and BUTTON_MIDDLE; other
// buttons keep a number above those three.
OgreBites::MouseButtonEvent bitesButtonEvent(int type, const MouseEvent& evt, MouseButtonID id);

// The camera man's input, fed from the game's input. A mouse event with wheel motion also
// reaches it as a wheel event of one step per notch (the mouse reports 120 per notch).
void injectMouseMove(OgreBites::CameraMan& cameraMan, const MouseEvent& evt);
void injectMouseDown(OgreBites::CameraMan& cameraMan, const MouseEvent& evt, MouseButtonID id);
void injectMouseUp(OgreBites::CameraMan& cameraMan, const MouseEvent& evt, MouseButtonID id);
void injectKeyDown(OgreBites::CameraMan& cameraMan, const KeyEvent& evt);
void injectKeyUp(OgreBites::CameraMan& cameraMan, const KeyEvent& evt);

}  // namespace Mossden

#endif
