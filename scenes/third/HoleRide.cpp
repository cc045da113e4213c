/*
 * Builds and runs the camera's ride through a hole. start() lays a spline from the viewer's
 * position through the hole's centre, down and up points to a point EYE_HEIGHT outward from the
 * asteroid at the exit. step() moves the camera node along the spline, starting the hole's swirl
 * once the wait has passed.
 */
#include "scenes/third/HoleRide.h"

#include <OgreSceneNode.h>

#include <algorithm>

#include "scenes/third/FieldLayout.h"
#include "scenes/third/Hole.h"

namespace Mossden {

namespace {

constexpr float HOLE_EXIT_HEIGHT = FieldLayout::EYE_HEIGHT;  // the ride ends this far above the exit point
constexpr float HOLE_RIDE_SECONDS = 2.5f;

}  // namespace

void HoleRide::start(Hole& hole, const Ogre::Vector3& from, const Ogre::Vector3& centre,
                     const Ogre::Vector3& exitPoint) {
    path.clear();
    path.addPoint(from);
    path.addPoint(from);
    // An up point with an x of exactly 0 counts as no guide points, and the ride goes straight to
    // the exit.
    if (hole.upNode->getPosition().x != 0) {
        path.addPoint(hole.centerNode->getPosition());
        path.addPoint(hole.downNode->getPosition());
        path.addPoint(hole.upNode->getPosition());
    }
    // Outward is taken from the asteroid's centre through the exit point.
    path.addPoint(exitPoint + (exitPoint - centre).normalisedCopy() * HOLE_EXIT_HEIGHT);
    rideDuration = HOLE_RIDE_SECONDS;
    rideTime = 0;
    swirlPending = true;
    swirlWaitTimer.reset();
    currentHole = &hole;
}

bool HoleRide::step(float dt, Ogre::SceneNode& cameraNode) {
    // p is read before the time advances, so the half-speed test and the spline use the same value
    // for this frame.
    float p = rideTime / rideDuration;
    // The second half of the ride runs at half speed.
    rideTime += p <= 0.5f ? dt : dt * 0.5f;
    p = std::min(p, 1.0f);
    cameraNode.setPosition(path.interpolate(p));
    // A negative wait counts as no wait.
    if (swirlPending && swirlWaitTimer.getMilliseconds() >= static_cast<unsigned long>(std::max(swirlWaitTime, 0))) {
        swirlPending = false;
        currentHole->startSwirl();
    }
    // At p = 1 the swirl node is looked up once more before the ride reports its end.
    if (p < 1) return false;
    currentHole->resolveSwirlNode();
    return true;
}

}  // namespace Mossden
