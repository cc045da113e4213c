/*
 * Drives the field's closing sequence. start() lifts the camera rig off its asteroid and builds a
 * world-space path from the camera that rises along the ground normal, then follows the picker's
 * route through the via point to the far point. Each update() reads the progress u once and, in a
 * fixed order, runs jaws, laugh, rocks, the look and half-way turns, and the camera's place on the
 * path. It also eases every asteroid's pivot home. Once u passes 1, endStep() resets the rig and
 * hands the return flight to the owner. start() must come first, since the path, jaws, rest poses
 * and starting orientations all come from it.
 */
#include "scenes/third/FinalSequence.h"

#include <Ogre.h>

#include <algorithm>
#include <iostream>

#include "audio/SoundManager.h"
#include "scene/DebugLines.h"
#include "scene/Helpers.h"
#include "scenes/third/Asteroid.h"
#include "scenes/third/CameraRig.h"
#include "scenes/third/FieldLayout.h"
#include "scenes/third/FieldSounds.h"
#include "scenes/third/Motion.h"
#include "scenes/third/ThirdSceneOwner.h"

namespace Mossden {

// The field layout's points and turns in Ogre's types: the two legs' end points, the final turn's
// target, and the direction the flight home takes in endStep.
const Ogre::Vector3 FinalSequence::FAR_POINT = toVector(FieldLayout::FAR_POINT);
const Ogre::Vector3 FinalSequence::VIA_POINT = toVector(FieldLayout::VIA_POINT);
const Ogre::Quaternion FinalSequence::FINAL_ORIENTATION = toQuaternion(FieldLayout::FINAL_ORIENTATION);
const Ogre::Vector3 FinalSequence::RETURN_DIRECTION = toVector(FieldLayout::RETURN_DIRECTION);

namespace {

constexpr float LIFT = 520.0f;  // the route leaves the ground this far along its normal
// Seconds over which the field noise fades out when the music starts in beginStep.
constexpr float NOISE_FADE_SECONDS = 3.0f;

// The end's rig poses are written out once per process.
bool endPosesWritten = false;

}  // namespace

// Loads the noise, laugh and music sounds through the owner's sound manager up front, so the steps
// later only play or fade them by handle.
FinalSequence::FinalSequence(ThirdSceneOwner& owner, CameraRig& rig, Ogre::SceneManager* sceneManager)
    : owner(owner), rig(rig), sceneManager(sceneManager) {
    SoundManager& sound = owner.sound();
    noiseSound = sound.loadSound(FieldSounds::NOISE, true);
    laughSound = sound.loadSound(FieldSounds::LAUGH, false);
    musicSound = sound.loadSound(FieldSounds::MUSIC, false);
}

void FinalSequence::start() {
    // Brings derived transforms up to date, so the root's derived pose read below is this frame's
    // and not last frame's.
    owner.refreshTransforms();
    mSecondHalf = false;

    // Off the asteroid: the rig's root keeps its world pose under the root
    // scene node, and its offset moves into the camera node.
    Ogre::SceneNode* root = rig.mRootCameraNode;
    const Ogre::Vector3 worldPosition = root->_getDerivedPosition();
    const Ogre::Quaternion worldOrientation = root->_getDerivedOrientation();
    // A node can have only one parent in Ogre, so the root is taken from its current parent before
    // it goes under the scene's root node.
    if (Ogre::SceneNode* parent = root->getParentSceneNode()) parent->removeChild(root);
    sceneManager->getRootSceneNode()->addChild(root);
    root->setPosition(worldPosition);
    root->setOrientation(worldOrientation);
    // The root's position, turned into its own frame, is added to the camera node's offset so the
    // camera stays put when the root goes to the origin: root at (0,0,100) with no turn and camera
    // at (0,0,5) gives camera (0,0,105) and root (0,0,0).
    rig.mCameraNode->setPosition(rig.mCameraNode->getPosition() + root->getOrientation().Inverse() * root->getPosition());
    root->setPosition(Ogre::Vector3::ZERO);

    // Progress starts slow and speeds up: update adds dt/10 to speed each frame, so after 5 s the
    // speed has grown from 0.2 to 0.7.
    speed = 0.2f;
    t = 0;
    homeReached = false;
    // The starting orientations; halfWayStep records them again once it has folded the rig's turns
    // into the camera node.
    mFinalRootOrient = root->getOrientation();
    mFinalStartOrient = rig.mCameraNode->getOrientation();
    mFinalStartYawOrient = rig.mCameraYawNode->getOrientation();
    mFinalStartPitchOrient = rig.mCameraPitchNode->getOrientation();

    // The ground normal in world space: the rig's surface normal turned by the current asteroid's
    // node.
    const Ogre::Vector3 n = owner.currentAsteroid()->entity()->getParentSceneNode()->_getDerivedOrientation() *
                            rig.surfaceNormal();
    const Ogre::Vector3 c = rig.mCameraNode->_getDerivedPosition();
    routePoints.clear();
    // Both legs are collected in routePoints: from LIFT above the camera to the via point, then on
    // to the far point.
    findPath(owner.picker(), c + n * LIFT, VIA_POINT, routePoints);
    findPath(owner.picker(), VIA_POINT, FAR_POINT, routePoints);
    mPath.clear();
    // The path first climbs straight along the normal, through 260 and 390 units, before joining
    // the route at 520 (LIFT), so the lift-off does not swerve.
    mPath.add(c);
    mPath.add(c + n * (LIFT / 2));
    mPath.add(c + n * (LIFT * 0.75f));
    for (const Ogre::Vector3& p : routePoints) mPath.add(p);

    // Each asteroid saves the rest orientation from which homeStep later slerps its pivot toward
    // the pivot's initial orientation.
    for (const auto& entry : owner.asteroids()) entry.second->saveRestOrientation();
    jaws.clear();
    // Names not in the scene are skipped: Ogre's getEntity throws for an unknown name.
    for (const char* name : FieldLayout::JAW_NAMES)
        if (sceneManager->hasEntity(name)) jaws.push_back(sceneManager->getEntity(name));
    teethMoving = false;
    // Each carried rock's node position is remembered so endStep can put it back after the jaws
    // have moved it.
    for (Attachment& a : attachments) a.restPosition = a.asteroid->getParentSceneNode()->getPosition();
    std::cout << "Closing sequence: " << routePoints.size() << " route points, "
              << int(mPath.totalLength()) << " units" << std::endl;
}

// u is read once, before t advances, so every step of a frame sees the same progress. When u first
// exceeds HALF_WAY, halfWayStep sets mSecondHalf and finalTurnStep runs in that same frame with a
// turn fraction of 0. At u exactly HALF_WAY neither look step runs.
void FinalSequence::update(float dt) {
    const float u = progress();
    if (!begun) beginStep();
    // Jaw animations advance at JAW_SPEED times the frame's seconds.
    for (Ogre::Entity* jaw : jaws) advanceAllAnimations(jaw, dt * JAW_SPEED);
    if (!mLaughed) laughStep(u);
    if (teethMoving) teethStep();
    if (!mSecondHalf && u < HALF_WAY) lookStep(u, dt);
    if (!mSecondHalf && u > HALF_WAY) halfWayStep(u);
    if (mSecondHalf) finalTurnStep(u);
    // Up to u = 1 the camera follows the path. Past it, endStep puts the owner back in its
    // standing phase; Scene3 only calls this update during its finale phase.
    if (u <= 1)
        pathStep(u);
    else
        endStep();
    // t advances after the steps, so this frame's steps used the progress from the t of the frames
    // before.
    t += dt * speed;
    speed += dt / 10;
    // Once homeStep has reached 1, the pivots are left alone.
    if (!homeReached) homeStep();
}

// Starts the music and fades the noise out over 3 s. removeRepeat takes the noise off the repeat
// list that Scene3 put it on, so it stays silent once faded.
void FinalSequence::beginStep() {
    begun = true;
    SoundManager& sound = owner.sound();
    sound.play(musicSound);
    sound.fadeOut(noiseSound, NOISE_FADE_SECONDS);
    sound.removeRepeat(noiseSound);
}

void FinalSequence::laughStep(float u) {
    // The laugh waits until u is past half way and the camera node's local z is above LAUGH_Z;
    // mLaughed keeps it to a single time.
    if (u <= HALF_WAY || rig.mCameraNode->getPosition().z <= LAUGH_Z) return;
    mLaughed = true;
    std::cout << "Closing sequence: the laugh" << std::endl;
    owner.sound().play(laughSound);
    // From here on, teethStep moves the carried rocks each frame.
    teethMoving = true;
    for (Ogre::Entity* jaw : jaws) startAllAnimations(jaw, false);
}

// Moves each carried rock by how far its jaw's root bone moved since the last frame, so the rock
// rides with the jaw. For example, a bone going from y 10 to y 12 lifts the rock's node by 2 on y.
void FinalSequence::teethStep() {
    for (Attachment& a : attachments) {
        // A jaw whose skeleton did not load keeps its rocks still.
        if (!a.jaw || !a.jaw->hasSkeleton() || !a.jaw->getAllAnimationStates() ||
            a.jaw->getSkeleton()->getRootBones().empty())
            continue;
        // Pose the skeleton now: a jaw scaled to nothing is never drawn,
        // so the engine would not do it.
        Ogre::SkeletonInstance* skeleton = a.jaw->getSkeleton();
        // setAnimationState applies the jaw entity's current animation states to the skeleton, so
        // the root bone's position below is this frame's.
        skeleton->setAnimationState(*a.jaw->getAllAnimationStates());
        const Ogre::Vector3 bone = skeleton->getRootBones().front()->getPosition();
        Ogre::SceneNode* node = a.asteroid->getParentSceneNode();
        // The first frame only records the bone, so the rock does not jump by the bone's whole
        // offset from its origin.
        if (a.moved)
            node->setPosition(node->getPosition() + (bone - a.lastBonePosition));
        else
            a.moved = true;
        a.lastBonePosition = bone;
    }
}

void FinalSequence::lookStep(float u, float dt) {
    // Look back at the asteroid, then up at the right eye: a smooth chase.
    const Ogre::Quaternion q0 = rig.mCameraRollNode->getOrientation();
    Ogre::Vector3 target = owner.currentAsteroid()->getCenter();
    // From EYE_LOOK_FROM on, and only if the eye entity exists, the target becomes the centre of
    // the eye's world bounding box.
    if (u >= EYE_LOOK_FROM && sceneManager->hasEntity(FieldLayout::LOOK_EYE))
        target = sceneManager->getEntity(FieldLayout::LOOK_EYE)->getWorldBoundingBox(true).getCenter();
    // lookAt turns the roll node fully onto the target; that result is kept in lookOrientation.
    // The node is then set back to a slerp from the old orientation by dt, so each frame covers a
    // dt share of the remaining angle (about 1.6% at 60 frames a second).
    rig.mCameraRollNode->lookAt(target, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    lookOrientation = rig.mCameraRollNode->getOrientation();
    rig.mCameraRollNode->setOrientation(Ogre::Quaternion::Slerp(dt, q0, lookOrientation, true));
}

// Folds roll into pitch, pitch into yaw, yaw into the camera node and the root into the camera
// node, each product parent times child. The view's overall orientation stays the same, and a
// single slerp on the camera node can then carry it to FINAL_ORIENTATION.
void FinalSequence::halfWayStep(float u) {
    mSecondHalf = true;
    halfWayFraction = u;
    // Everything the rig's nodes turn moves into the camera node.
    rig.mCameraPitchNode->setOrientation(rig.mCameraPitchNode->getOrientation() * rig.mCameraRollNode->getOrientation());
    rig.mCameraRollNode->setOrientation(Ogre::Quaternion::IDENTITY);
    rig.mCameraYawNode->setOrientation(rig.mCameraYawNode->getOrientation() * rig.mCameraPitchNode->getOrientation());
    rig.mCameraPitchNode->setOrientation(Ogre::Quaternion::IDENTITY);
    rig.mCameraNode->setOrientation(rig.mCameraNode->getOrientation() * rig.mCameraYawNode->getOrientation());
    rig.mCameraYawNode->setOrientation(Ogre::Quaternion::IDENTITY);
    // The root's position has been zero since start(), so only its orientation needs moving into
    // the camera node.
    rig.mCameraNode->setOrientation(rig.mRootCameraNode->getOrientation() * rig.mCameraNode->getOrientation());
    rig.mRootCameraNode->setOrientation(Ogre::Quaternion::IDENTITY);
    // finalTurnStep slerps from mFinalStartOrient; the other recorded orientations are only
    // printed.
    mFinalRootOrient = rig.mRootCameraNode->getOrientation();
    mFinalStartOrient = rig.mCameraNode->getOrientation();
    mFinalStartYawOrient = rig.mCameraYawNode->getOrientation();
    mFinalStartPitchOrient = rig.mCameraPitchNode->getOrientation();
    mFinalStartRollOrient = rig.mCameraRollNode->getOrientation();
    if (debugLines())
        std::cout << "mFinalRootOrient " << mFinalRootOrient << "\n"
                  << "mFinalStartOrient " << mFinalStartOrient << "\n"
                  << "mFinalStartYawOrient " << mFinalStartYawOrient << "\n"
                  << "mFinalStartPitchOrient " << mFinalStartPitchOrient << "\n"
                  << "mFinalStartRollOrient " << mFinalStartRollOrient << std::endl;
}

void FinalSequence::finalTurnStep(float u) {
    // a runs from 0 at the progress where half way was passed to 1 at TURN_END, and stays at 1
    // beyond it. With halfWayFraction 0.5 and TURN_END 0.9, u = 0.7 gives a = 0.5.
    const float a = std::min((u - halfWayFraction) / (TURN_END - halfWayFraction), 1.0f);
    rig.mCameraNode->setOrientation(Ogre::Quaternion::Slerp(a, mFinalStartOrient, FINAL_ORIENTATION, true));
}

void FinalSequence::pathStep(float u) {
    Ogre::SceneNode* parent = rig.mCameraNode->getParentSceneNode();
    // The path is in world space. The point is moved into the parent's frame by subtracting the
    // parent's derived position and undoing its derived orientation.
    rig.mCameraNode->setPosition(parent->_getDerivedOrientation().Inverse() *
                                 (mPath.position(u) - parent->_getDerivedPosition()));
}

void FinalSequence::homeStep() {
    // The frame that passes t = 28 puts them exactly home.
    const float home = std::min(t / HOME_TIME, 1.0f);
    homeReached = home >= 1;
    for (const auto& entry : owner.asteroids()) {
        Asteroid& a = *entry.second;
        if (!a.entity()) continue;
        Ogre::SceneNode* pivot = a.entity()->getParentSceneNode()->getParentSceneNode();
        pivot->setOrientation(Ogre::Quaternion::Slerp(home, a.restOrientation(), pivot->getInitialOrientation(), true));
    }
}

void FinalSequence::endStep() {
    // The rig's final poses are printed once per process, and only with debug lines on.
    if (!endPosesWritten && debugLines()) {
        endPosesWritten = true;
        std::cout << "mRootCameraNode->getPosition " << rig.mRootCameraNode->getPosition() << "\n"
                  << "mRootCameraNode->getOrientation " << rig.mRootCameraNode->getOrientation() << "\n"
                  << "mCameraNode->getPosition " << rig.mCameraNode->getPosition() << "\n"
                  << "mCameraNode->getOrientation " << rig.mCameraNode->getOrientation() << "\n"
                  << "mCameraYawNode->getOrientation " << rig.mCameraYawNode->getOrientation() << "\n"
                  << "mCameraPitchNode->getOrientation " << rig.mCameraPitchNode->getOrientation() << "\n"
                  << "mCameraRollNode->getOrientation " << rig.mCameraRollNode->getOrientation() << std::endl;
    }
    // setPhase comes first: in Scene3, entering the standing phase logs the pose, which reads the
    // current asteroid before closingSequenceEnded clears it.
    owner.setPhase(Scene3Phase::OnAsteroid);
    rig.mRootCameraNode->setOrientation(Ogre::Quaternion::IDENTITY);
    rig.mCameraNode->setOrientation(Ogre::Quaternion::IDENTITY);
    // All rig nodes return to identity except the yaw node, which keeps the final view, so
    // standing look control starts from it.
    rig.mCameraYawNode->setOrientation(FINAL_ORIENTATION);
    rig.mCameraPitchNode->setOrientation(Ogre::Quaternion::IDENTITY);
    rig.mCameraRollNode->setOrientation(Ogre::Quaternion::IDENTITY);
    // Carried rocks go back to the positions recorded in start().
    for (Attachment& a : attachments) a.asteroid->getParentSceneNode()->setPosition(a.restPosition);
    owner.closingSequenceEnded(RETURN_DIRECTION);
}

}  // namespace Mossden
