#ifndef MOSSDEN_SCENES_THIRD_HOLERIDE_H
#define MOSSDEN_SCENES_THIRD_HOLERIDE_H

// The ride through a hole: the camera node follows a spline from where the
// viewer stood, through the hole's guide points, to above the exit point,
// the second half at half speed; the hole's swirl starts once the swirl
// wait has passed since the ride began.
#include <OgreSimpleSpline.h>

#include "app/GameClock.h"

namespace Ogre {
class SceneNode;
}

namespace Mossden {

struct Hole;

class HoleRide {
public:
    explicit HoleRide(const GameClock& clock) : swirlWaitTimer(clock) {}

    // From the asteroid centred at centre, starting at from.
    void start(Hole& hole, const Ogre::Vector3& from, const Ogre::Vector3& centre, const Ogre::Vector3& exitPoint);
    // Advances a frame of dt seconds, moving cameraNode along the ride;
    // true in the frames the ride has reached its end.
    bool step(float dt, Ogre::SceneNode& cameraNode);

    Hole& hole() const { return *currentHole; }
    const Ogre::SimpleSpline& spline() const { return path; }

    int swirlTime = 0;      // read from the scene file, not used
    int swirlWaitTime = 0;  // milliseconds

private:
    GameTimer swirlWaitTimer;  // reset when a ride starts
    bool swirlPending = false;
    Hole* currentHole = nullptr;
    Ogre::SimpleSpline path;
    float rideTime = 0;
    float rideDuration = 0;  // seconds
};

}  // namespace Mossden

#endif
