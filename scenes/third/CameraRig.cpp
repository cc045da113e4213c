/*
 * Keeps the third scene's viewer on its asteroid: setup must come before build, which creates the
 * node chain, and attach then moves the chain under the current asteroid. surfaceRay finds ground
 * in two steps: an engine ray query as a cheap test that anything is hit, then an exact
 * nearest-hit search over the asteroid's stored triangles. land and align turn the viewer upright
 * on the face normal they find. update plays the running hop or drives free flight. jump plans a
 * three-point hop and first checks its straight line, its arc and the nearest hole's sphere,
 * diving into the hole instead of hopping when any check hits.
 */
#include "scenes/third/CameraRig.h"

#include <Ogre.h>

#include <cfloat>
#include <iostream>
#include <limits>

#include "scene/Helpers.h"
#include "scenes/third/Asteroid.h"
#include "scenes/third/Hole.h"
#include "scenes/third/Motion.h"
#include "scenes/third/FieldLayout.h"
#include "scenes/third/ThirdSceneOwner.h"

namespace Mossden {

namespace {

using FieldLayout::EYE_HEIGHT;                 // above the ground after a hop
constexpr float HOP_ARC_HEIGHT = 150.0f;        // the hop's middle point above the ground
constexpr float HOP_REACH = 400.0f;             // how far ahead a hop aims
constexpr float SURFACE_RAY_BACKOFF = 10000.0f; // ground rays start this far outside
constexpr float STEEP_PITCH = 50.0f;            // degrees: steeper looks hop as if at this pitch
const Ogre::Quaternion STEEP_PITCH_REFERENCE(0.907452f, 0.42016f, 0, 0);
constexpr float FREE_FLIGHT_SPEED = 5000.0f;    // units per second without an asteroid
constexpr float BUTTERFLY_LAUNCH_DISTANCE = 550.0f;
constexpr float BUTTERFLY_SHOW_DISTANCE = 800.0f;
constexpr int HOLE_SAMPLES = 10;                // segments along a hop's line and arc
constexpr float ARC_GROUND_MARGIN = 1.2f;       // a segment meets the ground within this many lengths

}  // namespace

CameraRig::~CameraRig() {
    // The query exists only after the first surfaceRay, so it is destroyed only if it was made.
    if (mSurfaceQuery && mSceneManager) mSceneManager->destroyQuery(mSurfaceQuery);
}

void CameraRig::setup(Ogre::SceneManager* sceneManager, ThirdSceneOwner* owner) {
    mSceneManager = sceneManager;
    mOwner = owner;
}

void CameraRig::build() {
    mCamera = mSceneManager->getCamera("PlayerCam");
    mRootCameraNode = mSceneManager->getRootSceneNode()->createChildSceneNode();
    mCameraNode = mRootCameraNode->createChildSceneNode();
    mCameraYawNode = mCameraNode->createChildSceneNode();
    mCameraPitchNode = mCameraYawNode->createChildSceneNode();
    mCameraRollNode = mCameraPitchNode->createChildSceneNode();
    // The camera leaves any earlier node first, because it can be attached to only one node.
    if (mCamera->isAttached()) mCamera->detachFromParent();
    mCameraRollNode->attachObject(mCamera);
}

void CameraRig::attach(Asteroid* asteroid) {
    mAsteroid = asteroid;
    // The asteroid is recorded even without an entity; the chain moves only once the entity
    // resolves.
    if (!asteroid || !asteroid->entity()) return;
    moveToParent(asteroid->entity()->getParentSceneNode(), mRootCameraNode, mRootCameraNode->_getDerivedPosition());
}

bool CameraRig::surfaceRay(const Ogre::Vector3& direction, const Ogre::Vector3& origin, Ogre::Vector3& hitPoint,
                           Ogre::Vector3& faceNormal) {
    if (!mAsteroid || !mAsteroid->surface()) return false;
    if (!mSurfaceQuery) {
        // Created on first use and reused; only its ray changes on each call.
        mSurfaceQuery = mSceneManager->createRayQuery(Ogre::Ray(Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Z),
                                                      Ogre::SceneManager::WORLD_GEOMETRY_TYPE_MASK);
        mSurfaceQuery->setSortByDistance(true);
    }
    const Ogre::Ray ray(origin, direction);
    // A coarse test in the engine first: something must lie on the ray.
    mSurfaceQuery->setRay(ray);
    // Nothing in the world geometry on the ray means no ground, without a search of the triangles.
    if (mSurfaceQuery->execute().empty()) return false;

    const TriangleBvh& surface = *mAsteroid->surface();
    const MeshData& mesh = surface.mesh();
    // The hierarchy's boxes are float: a little room for their rounding.
    const double pad = (16 * FLT_EPSILON + 1e-5) * surface.radius();
    double nearest = -1;
    std::uint32_t best = 0;
    surface.forEachCandidate(
        {origin.x, origin.y, origin.z}, {direction.x, direction.y, direction.z}, pad, 1.0,
        std::numeric_limits<double>::infinity(), [&](std::uint32_t triangle, double bound) {
            const Ogre::uint32* i = &mesh.indices[triangle * 3];
            // Only the positive side counts, so only front-facing triangles can be ground.
            const auto hit = Ogre::Math::intersects(ray, mesh.vertices[i[0]], mesh.vertices[i[1]],
                                                    mesh.vertices[i[2]], true, false);
            if (!hit.first) return bound;
            // Among equally near triangles the first, as a walk in order finds it.
            if (nearest < 0 || hit.second < nearest || (hit.second == nearest && triangle < best)) {
                nearest = hit.second;
                best = triangle;
            }
            return nearest;
        });
    if (nearest < 0) return false;
    hitPoint = origin + direction * Ogre::Real(nearest);
    const Ogre::uint32* i = &mesh.indices[best * 3];
    faceNormal = Ogre::Math::calculateBasicFaceNormal(mesh.vertices[i[0]], mesh.vertices[i[1]], mesh.vertices[i[2]]);
    return true;
}

bool CameraRig::land(bool animate, bool keepPhase) {
    if (!mAsteroid || !mAsteroid->entity()) return false;
    // During a flight only an animated landing is allowed.
    if (mOwner->phase() == Scene3Phase::Flying && !animate) return false;
    const Ogre::Vector3 p = mCameraNode->getPosition();
    const Ogre::Vector3 c = mAsteroid->entity()->getWorldBoundingBox(true).getCenter();
    const Ogre::Vector3 d = (c - p).normalisedCopy();
    Ogre::Vector3 hit, normal;
    // The ray starts SURFACE_RAY_BACKOFF units behind the viewer, on the far side from the centre,
    // so it reaches the surface from outside even when the viewer is at or below it.
    if (!surfaceRay(d, p - d * SURFACE_RAY_BACKOFF, hit, normal)) return false;
    align(animate, normal, keepPhase);
    return true;
}

void CameraRig::align(bool animate, const Ogre::Vector3& normal, bool keepPhase) {
    mSurfaceNormal = normal;
    const Ogre::Quaternion orientation = mCameraNode->getOrientation();
    const Ogre::Vector3 up = (orientation * Ogre::Vector3::UNIT_Z).normalisedCopy();
    // The shortest rotation that takes the current up (local Z) onto the normal, applied on the
    // left. Only the up axis is re-aimed, and the heading changes as little as it can.
    const Ogre::Quaternion r = up.getRotationTo(normal, Ogre::Vector3::ZERO);
    if (!animate) {
        mCameraNode->setOrientation(r * orientation);
        return;
    }
    // The animated case hands the target orientation to the owner, which runs the landing turn and
    // keeps or changes the phase as keepPhase says.
    mOwner->startLandingTurn(r * orientation, keepPhase);
}

void CameraRig::look(const LookStep& step) {
    // Yaw turns about local Z, the rig's up axis, not about the usual Y.
    mCameraYawNode->rotate(Ogre::Vector3::UNIT_Z, Ogre::Degree(step.yaw), Ogre::Node::TS_LOCAL);
    mCameraPitchNode->pitch(Ogre::Degree(step.pitch), Ogre::Node::TS_LOCAL);
    // Only the pitch of this step is undone; its yaw stays.
    if (pitchOutsideLimits(mCameraPitchNode->getOrientation()))
        mCameraPitchNode->pitch(Ogre::Degree(-step.pitch), Ogre::Node::TS_LOCAL);
}

void CameraRig::update(const std::set<Mossden::KeyCode>& heldKeys, float dt) {
    if (mJumping) {
        mJumpTime += dt;
        // hopProgress maps the elapsed time to 0..1 along the spline; the up axis slerps along the
        // shortest path from the start to the target orientation.
        const float p = hopProgress(mJumpTime);
        mCameraNode->setPosition(mJumpSpline.interpolate(p));
        mCameraNode->setOrientation(Ogre::Quaternion::Slerp(p, mJumpStart, mJumpTarget, true));
        if (p >= 1) {
            mJumping = false;
            mOwner->reportStanding();
        }
    } else if (heldKeys.count(Mossden::KC_W)) {
        jump();
    }
    if (mAsteroid) return;
    // Free flight, for a world without a start asteroid.
    const float a = dt * FREE_FLIGHT_SPEED;
    const Ogre::Quaternion look = mCameraYawNode->getOrientation() * mCameraPitchNode->getOrientation();
    if (heldKeys.count(Mossden::KC_W))
        mCameraNode->setPosition(mCameraNode->getPosition() + mCameraNode->getOrientation() * look * Ogre::Vector3(0, 0, -a));
    if (heldKeys.count(Mossden::KC_F)) mCameraNode->translate(look * Ogre::Vector3(0, 0, -a));
    if (heldKeys.count(Mossden::KC_S)) mCameraNode->translate(look * Ogre::Vector3(0, 0, a));
    if (heldKeys.count(Mossden::KC_A)) mCameraNode->translate(look * Ogre::Vector3(-a, 0, 0));
    if (heldKeys.count(Mossden::KC_D)) mCameraNode->translate(look * Ogre::Vector3(a, 0, 0));
}

void CameraRig::jump() {
    if (!mAsteroid || mOwner->phase() != Scene3Phase::OnAsteroid) return;
    const Ogre::Quaternion pitch = mCameraPitchNode->getOrientation();
    const Ogre::Quaternion pitchReference =
        pitch.getPitch().valueDegrees() < STEEP_PITCH ? STEEP_PITCH_REFERENCE : pitch;
    const Ogre::Vector3 position = mCameraNode->getPosition();
    // The aim point lies HOP_REACH units ahead along the chain's full orientation.
    const Ogre::Vector3 target = position + (mRootCameraNode->getOrientation() * mCameraNode->getOrientation() *
                                             mCameraYawNode->getOrientation() * pitchReference) *
                                                Ogre::Vector3(0, 0, -HOP_REACH);
    const Ogre::Vector3 d = (mAsteroid->getCenter() - target).normalisedCopy();
    Ogre::Vector3 ground, normal;
    // The ground below the aim point is searched from far outside along the line toward the
    // asteroid's centre; with no ground there is no hop.
    if (!surfaceRay(d, target - d * SURFACE_RAY_BACKOFF, ground, normal)) return;

    mJumpSpline.clear();
    mJumpSpline.addPoint(position);
    // The middle point is raised HOP_ARC_HEIGHT along the ground normal above the midpoint, and
    // the end is EYE_HEIGHT above the ground.
    mJumpSpline.addPoint((ground + position) / 2 + normal * HOP_ARC_HEIGHT);
    mJumpSpline.addPoint(ground + normal * EYE_HEIGHT);

    // A hop whose straight drop or arc passes a hole dives into it.
    for (int i = 0; i <= HOLE_SAMPLES; ++i) {
        // i runs 0..10 inclusive, so 11 samples cover both ends of the straight drop; the arc
        // below is sampled the same way.
        const float t = float(i) / HOLE_SAMPLES;
        if (sampleHoleTest(position + (ground - position) * t)) return enterNearestHole();
    }
    for (int i = 0; i <= HOLE_SAMPLES; ++i)
        if (sampleHoleTest(mJumpSpline.interpolate(float(i) / HOLE_SAMPLES))) return enterNearestHole();

    const auto nearest = mAsteroid->nearestHole(mRootCameraNode->_getFullTransform() * position);
    if (Hole* hole = nearest.first) {
        Ogre::Vector3 previous = mJumpSpline.interpolate(0);
        for (int i = 0; i <= HOLE_SAMPLES; ++i) {
            const Ogre::Vector3 z = mJumpSpline.interpolate(float(i) / HOLE_SAMPLES);
            if (i > 0) {
                const Ogre::Vector3 segment = z - previous;
                Ogre::Vector3 hit, faceNormal;
                // An arc segment that meets ground within 1.2 of its own length would cut into the
                // surface near the hole, and that counts as a dive.
                if (surfaceRay(segment.normalisedCopy(), z, hit, faceNormal) &&
                    hit.distance(z) < ARC_GROUND_MARGIN * segment.length())
                    return enterNearestHole();
            }
            previous = z;
            const Ogre::Vector3 world = mRootCameraNode->_getFullTransform() * z;
            const Ogre::Ray down(world, (mAsteroid->getCenter() - world).normalisedCopy());
            const auto meets = down.intersects(Ogre::Sphere(hole->sphereNode->_getDerivedPosition(), hole->radius));
            // The downward ray from each arc sample must meet the hole's sphere within one radius
            // of the sample to count.
            if (meets.first && meets.second < hole->radius) return enterNearestHole();
        }
    }

    std::cout << "Hop on " << mAsteroid->name() << ": " << int(position.distance(ground)) << " units" << std::endl;
    mJumpTime = 0;
    mJumping = true;
    mJumpStart = mCameraNode->getOrientation();
    // The hop ends with the start's up axis turned onto the landing normal.
    mJumpTarget = (mJumpStart * Ogre::Vector3::UNIT_Z).getRotationTo(normal) * mJumpStart;
}

bool CameraRig::sampleHoleTest(const Ogre::Vector3& point) {
    // Hole spheres are placed in world space, so the rig-space point is converted first.
    const Ogre::Vector3 world = mRootCameraNode->_getFullTransform() * point;
    const auto nearest = mAsteroid->nearestHole(world);
    Hole* hole = nearest.first;
    if (!hole) return false;
    // Inside the hole's radius the test hits; nothing further is done.
    if (hole->radius > nearest.second) return true;
    // Outside the radius the distance picks the butterfly's action: under 550 it is launched, over
    // 800 it is shown, and in between (say 600) nothing changes.
    if (nearest.second < BUTTERFLY_LAUNCH_DISTANCE)
        hole->launchButterfly();
    else if (nearest.second > BUTTERFLY_SHOW_DISTANCE)
        hole->showButterfly();
    return false;
}

// Without an asteroid the test is skipped and reports no hole.
bool CameraRig::holeCheckAt(const Ogre::Vector3& point) { return mAsteroid && sampleHoleTest(point); }

void CameraRig::enterNearestHole() {
    const Ogre::Vector3 world = mRootCameraNode->_getFullTransform() * mCameraNode->getPosition();
    // The indicator is hidden even when no hole is found.
    mOwner->showIndicator(false);
    Hole* hole = mAsteroid->nearestHole(world).first;
    if (!hole) return;
    // The fall point is chosen from the rig-space position of the camera node.
    mOwner->enterHole(*hole, hole->nearestFallPoint(mCameraNode->getPosition()));
}

}  // namespace Mossden
