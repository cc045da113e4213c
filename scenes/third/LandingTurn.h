#ifndef MOSSDEN_SCENES_THIRD_LANDINGTURN_H
#define MOSSDEN_SCENES_THIRD_LANDINGTURN_H

// The turn after a landing: the rig's camera node turns from where it
// faced to stand on the ground, and its pitch node tilts the view to the
// landing tilt (the first landing looks down a little, later ones look
// along the ground), both on a TurnClock.
#include <OgreQuaternion.h>

#include "scenes/third/Motion.h"

namespace Ogre {
class SceneNode;
}

namespace Mossden {

class LandingTurn {
public:
    void start(const Ogre::SceneNode& cameraNode, const Ogre::Quaternion& cameraTarget,
               const Ogre::SceneNode& pitchNode);
    // Advances a frame of dt seconds, turning both nodes; the last frame
    // lands exactly on the targets and returns true.
    bool step(float dt, Ogre::SceneNode& cameraNode, Ogre::SceneNode& pitchNode);

private:
    Ogre::Quaternion cameraStart = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion cameraTarget = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion pitchStart = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion pitchTarget = Ogre::Quaternion::IDENTITY;
    TurnClock clock;
    bool firstLanding = true;
};

}  // namespace Mossden

#endif
