#ifndef MOSSDEN_APP_SCANCODES_H
#define MOSSDEN_APP_SCANCODES_H

// Between SDL's scan codes and the game's key codes, both of which name a
// key's place on the board, never what its cap says: W is the key in W's
// place on QWERTY, AZERTY and QWERTZ alike. Free of the window, so that it
// can be tested alone.
#include "app/InputEvents.h"

namespace Mossden {

// The game's code for an SDL scan code; KC_UNASSIGNED for keys the game has
// no code for.
KeyCode keyCodeOfScancode(int scancode);
// The SDL scan code of a game key; 0 (SDL's "unknown") for none.
int scancodeOfKeyCode(KeyCode key);

}  // namespace Mossden

#endif
