#ifndef MOSSDEN_SCENE_DEBUGLINES_H
#define MOSSDEN_SCENE_DEBUGLINES_H

// Lines for the game's developers, not its players (the camera rig's nodes
// at the closing sequence's turns, the swirls a hole starts): printed only
// with MOSSDEN_DEBUG=1, the one switch for them. Without it the output
// holds the game's own lines and its faults.
namespace Mossden {

// Whether MOSSDEN_DEBUG is 1; read at the first call. Any other value is
// refused once with one line naming it.
bool debugLines();

}  // namespace Mossden

#endif
