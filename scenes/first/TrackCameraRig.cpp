/*
 * Hangs "PlayerCam" at the end of a node chain (track node, yaw node, pitch node, camera node) and
 * turns that chain for the player's look. rotate turns the yaw and pitch nodes and takes the pitch
 * back when pitchTakenBack says it left the band set by the owner's height limit. followLook
 * slerps both nodes toward the owner's lookTrackNode. approachLook undoes a turn that ends too far
 * from that node. collapse folds the inner turns into the yaw node without changing where the
 * camera faces.
 */
#include "scenes/first/TrackCameraRig.h"

#include "app/InputEvents.h"
#include <Ogre.h>

#include <cmath>

#include "scenes/first/Scene1.h"

namespace Mossden {

namespace {

// The positive (upward) side is closed below this pitch angle.
constexpr float POSITIVE_SIDE_MIN_DEG = 160.0f;

// Degrees to Ogre::Radian, so the constants and callers can work in degrees.
Ogre::Radian rad(float degrees) { return Ogre::Radian(degrees * Ogre::Math::fDeg2Rad); }

}  // namespace

float pitchAngleOf(const Ogre::Quaternion& q) {
    // Rounding can push |w| just past 1, where acos has no value; clamping keeps the result
    // defined.
    const float w = std::max(-1.0f, std::min(1.0f, static_cast<float>(q.w)));
    // Gives 0..360 degrees, for example w = 0.5 gives 2 × 60 = 120 and w = -1 gives 360.
    return 2.0f * std::acos(w) * Ogre::Math::fRad2Deg;
}

// With x1 exactly 0 no rule matches and the turn stays. Example: x1 = -0.3, a0 = 20, a1 = 15, lim
// = 25 hits the third rule (15 < 25 and the angle fell), so the turn is taken back.
bool pitchTakenBack(float x1, float a0, float a1, float lim) {
    if (x1 > 0 && a1 < POSITIVE_SIDE_MIN_DEG) return true;
    if (x1 < 0 && a1 > 180.0f - lim && a1 > a0) return true;
    if (x1 < 0 && a1 < lim && a1 < a0) return true;
    return false;
}

TrackCameraRig::TrackCameraRig(Scene1* owner, Ogre::SceneManager* sceneManager,
                               Ogre::SceneNode* trackNode)
    : owner(owner), sceneManager(sceneManager), trackNode(trackNode) {
    // Any earlier parent is dropped first, because a movable object can hang on only one node at a
    // time.
    camera = sceneManager->getCamera("PlayerCam");
    yawNode = trackNode->createChildSceneNode();
    pitchNode = yawNode->createChildSceneNode();
    cameraNode = pitchNode->createChildSceneNode();
    if (camera->getParentSceneNode()) camera->getParentSceneNode()->detachObject(camera);
    cameraNode->attachObject(camera);
    // Both nodes start turned by START_TURN_DEG, -65 degrees.
    yawNode->yaw(rad(START_TURN_DEG));
    pitchNode->pitch(rad(START_TURN_DEG));
}

void TrackCameraRig::rotate(float yawDeg, float pitchDeg, float correctionDeg) {
    // The angle before the turn lets pitchTakenBack tell whether the angle moved further out or
    // back in.
    const float a0 = pitchAngleOf(pitchNode->getOrientation());
    yawNode->yaw(rad(yawDeg));
    pitchNode->pitch(rad(pitchDeg));
    const Ogre::Quaternion& q = pitchNode->getOrientation();
    const float a1 = pitchAngleOf(q);
    const float x1 = q.x;
    const float lim = owner->heightLimitAt();
    // Only the pitch is undone; the yaw of the same call stays.
    if (pitchTakenBack(x1, a0, a1, lim)) pitchNode->pitch(rad(-pitchDeg));
    // A pure correction on the negative side with the angle below the limit pitches by
    // -correctionDeg, moving the angle toward the band step by step.
    if (yawDeg == 0 && pitchDeg == 0 && x1 < 0 && lim > a0) pitchNode->pitch(rad(-correctionDeg));
}

Ogre::Vector3 TrackCameraRig::lookDirection() const {
    // A turn marks only the turned node; bring the mount's cached world
    // transforms up to date before measuring in the camera node's space.
    trackNode->_update(true, false);
    const Ogre::Vector3 look = cameraNode->convertWorldToLocalPosition(
        owner->lookTrackNode->_getDerivedPosition());
    const Ogre::Vector3 self =
        cameraNode->convertWorldToLocalPosition(cameraNode->_getDerivedPosition());
    return look - self;
}

void TrackCameraRig::followLook(float dt) {
    Ogre::Vector3 d = lookDirection();
    // The camera's forward (-Z) is taken once, so both the pitch and the yaw step measure from the
    // view as it was before this call.
    Ogre::Vector3 v = camera->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    d.normalise();
    v.normalise();

    Ogre::Vector3 towardPitch(0, d.y, d.z);
    Ogre::Quaternion q = v.getRotationTo(towardPitch, Ogre::Vector3::ZERO);
    const Ogre::Quaternion pitchNow = pitchNode->getOrientation();
    // dt is the slerp fraction: 0 keeps the current pitch, 1 applies the whole rotation at once.
    pitchNode->setOrientation(Ogre::Quaternion::Slerp(dt, pitchNow, q * pitchNow, false));

    Ogre::Vector3 towardYaw(d.x, 0, d.z);
    q = v.getRotationTo(towardYaw, Ogre::Vector3::ZERO);
    const Ogre::Quaternion yawNow = yawNode->getOrientation();
    yawNode->setOrientation(Ogre::Quaternion::Slerp(dt, yawNow, q * yawNow, false));
}

float TrackCameraRig::lookOffsetDeg() const {
    Ogre::Vector3 d = lookDirection();
    Ogre::Vector3 v = camera->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    // The look node at the camera's own place has no direction, so the offset is reported as 0.
    if (d.isZeroLength()) return 0;
    return v.angleBetween(d).valueDegrees();
}

void TrackCameraRig::turnLook(float yawDeg, float pitchDeg) {
    yawNode->yaw(rad(yawDeg));
    pitchNode->pitch(rad(pitchDeg));
    // Refreshes the camera node's derived transform right after the turn.
    cameraNode->_update(false, true);
}

void TrackCameraRig::approachLook(float yawDeg, float pitchDeg) {
    const float before = lookOffsetDeg();
    turnLook(yawDeg, pitchDeg);
    // followLook pulls the view back every frame, but a fast mouse could
    // still turn the look node out of sight: a turn that ends beyond the
    // limit and moved further away is taken back.
    const float after = lookOffsetDeg();
    // Example: 60 degrees before and 75 after is undone; 80 before and 75 after stays, because the
    // turn moved closer even though it is still beyond the limit.
    if (after > APPROACH_LOOK_LIMIT_DEG && after > before) turnLook(-yawDeg, -pitchDeg);
}

void TrackCameraRig::collapse() {
    // The camera node is folded into the pitch node first, then the pitch node into the yaw node.
    // This keeps the product yaw × pitch × camera, and with it the world orientation, unchanged.
    pitchNode->setOrientation(pitchNode->getOrientation() * cameraNode->getOrientation());
    cameraNode->setOrientation(Ogre::Quaternion::IDENTITY);
    yawNode->setOrientation(yawNode->getOrientation() * pitchNode->getOrientation());
    pitchNode->setOrientation(Ogre::Quaternion::IDENTITY);
}

}  // namespace Mossden
