/*
 * Turns the camera and pitch nodes after a landing. start() records where both nodes face and
 * picks the tilt target. step() slerps both by the same clock value, clamped at 1.
 */
#include "scenes/third/LandingTurn.h"

#include <OgreSceneNode.h>

#include <algorithm>

namespace Mossden {

namespace {

constexpr float FIRST_LANDING_TILT = 64.0f;  // degrees: the first view looks down a little
constexpr float LANDING_TILT = 90.0f;        // degrees: later views look along the ground

}  // namespace

void LandingTurn::start(const Ogre::SceneNode& cameraNode, const Ogre::Quaternion& target,
                        const Ogre::SceneNode& pitchNode) {
    cameraTarget = target;
    cameraStart = cameraNode.getOrientation();
    clock.start();
    pitchStart = pitchNode.getOrientation();
    pitchTarget = Ogre::Quaternion(Ogre::Degree(firstLanding ? FIRST_LANDING_TILT : LANDING_TILT),
                                   Ogre::Vector3::UNIT_X);
    // Only the first start uses 64 degrees; every later one uses 90.
    firstLanding = false;
}

bool LandingTurn::step(float dt, Ogre::SceneNode& cameraNode, Ogre::SceneNode& pitchNode) {
    const float c = clock.step(dt);
    const float t = std::min(c, 1.0f);
    cameraNode.setOrientation(Ogre::Quaternion::Slerp(t, cameraStart, cameraTarget, true));
    pitchNode.setOrientation(Ogre::Quaternion::Slerp(t, pitchStart, pitchTarget, true));
    // Done only once the clock has passed 1; a frame at exactly 1 sits on the targets but still
    // reports false.
    return c > 1;
}

}  // namespace Mossden
