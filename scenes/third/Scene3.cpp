/*
 * Runs the asteroid field. The constructor loads sounds and makes one Asteroid per numbered name.
 * loadCustom reads holes and swirl timings, and createScene builds the rig on the start asteroid
 * and queues picking work. update() dispatches on mPhase to the intro landing, standing, hole
 * rides, landing turns, flights or the finale. Riding FINALE_HOLES distinct holes starts the
 * closing sequence, whose end starts a flight along its return direction. Mouse and key input
 * drive look, flights and jumps, filtered by phase.
 */
#include "scenes/third/Scene3.h"

#include <Ogre.h>
#include <OgreCameraMan.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>
#include <tinyxml.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/Fader.h"
#include "audio/SoundManager.h"
#include "scene/CDotScene.h"
#include "scene/DebugLines.h"
#include "scenes/third/FieldLayout.h"
#include "scenes/third/FieldSounds.h"

namespace Mossden {

namespace {

using FieldLayout::ASTEROID_COUNT;
constexpr unsigned long OPENING_MS = 1000;       // black, then the fade-in starts
constexpr unsigned long FIRST_LANDING_MS = 4000; // the view lifts from the ground
constexpr double OPENING_FADE_SECONDS = 3.0;
constexpr float TUNNEL_NOISE_FADE_SECONDS = 15.0f;
constexpr float NOISE_RETURN_FADE_SECONDS = 10.0f;
constexpr unsigned long INDICATOR_MS = 30;       // the indicator casts a ray at most this often
constexpr float CAMERA_MAN_TOP_SPEED = 400.0f;
constexpr float POINTING_LENGTH = 1000000.0f;
// The ground ray starts this far behind the camera along its direction.
constexpr float SURFACE_RAY_BACKOFF = 10000.0f;
constexpr std::size_t FINALE_HOLES = 4;     // distinct holes before the closing sequence

// numbered("aster", 3) gives "aster3".
std::string numbered(const char* stem, int i) { return stem + std::to_string(i); }

}  // namespace

Scene3::Scene3(Ogre::SceneManager* sceneManager, OgreBites::CameraMan* cameraMan, SceneServices& services)
    : MossdenScene(sceneManager, cameraMan, services),
      startTimer(services.clock()),
      indicatorTimer(services.clock()),
      mHoleRide(services.clock()),
      mFinale(*this, mRig, sceneManager),
      mFogClouds(sceneManager) {
    mFlight = std::make_unique<AsteroidFlight>(*this, mRig);
    cameraKeysDisabled = true;
    mPicker = std::make_unique<RayPicker>(sceneManager);

    SoundManager& sound = services.sound();
    sounds.holeUp = sound.loadSound(FieldSounds::HOLE_UP, false);
    sounds.music = sound.loadSound(FieldSounds::MUSIC, false);
    sounds.noise = sound.loadSound(FieldSounds::NOISE, true);
    // The noise goes on the repeat list here; the closing sequence takes it off, and
    // onAsteroidStep puts it back after the end.
    sound.addRepeat(sounds.noise);

    // Asteroids are keyed by their names "aster1" up to ASTEROID_COUNT.
    for (int i = 1; i <= ASTEROID_COUNT; ++i) {
        const std::string name = numbered("aster", i);
        mAsteroids[name] = std::make_unique<Asteroid>(name, sceneManager);
    }

    // The head mesh is loaded with shadow buffers for vertices and indices. Tangents are built
    // only when suggestTangentVectorBuildParams reports that the mesh has none.
    Ogre::MeshPtr head = Ogre::MeshManager::getSingleton().load(
        "ogrehead.mesh", Ogre::RGN_DEFAULT, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY,
        Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true, true);
    unsigned short source = 0, index = 0;
    if (!head->suggestTangentVectorBuildParams(Ogre::VES_TANGENT, source, index))
        head->buildTangentVectors(Ogre::VES_TANGENT, source, index);
}

Scene3::~Scene3() {
    if (mIndicatorOverlay) mIndicatorOverlay->hide();  // the overlay outlives the scene
}

void Scene3::loadCustom(TiXmlElement* element) {
    MossdenScene::loadCustom(element);
    if (element) {
        // Missing elements leave both timings at 0.
        if (const TiXmlElement* e = element->FirstChildElement("swirlTime")) mHoleRide.swirlTime = readIntAttribute("value", e);
        if (const TiXmlElement* e = element->FirstChildElement("swirlWaitTime"))
            mHoleRide.swirlWaitTime = readIntAttribute("value", e);
        if (const TiXmlElement* holes = element->FirstChildElement("holes"))
            for (const TiXmlElement* h = holes->FirstChildElement("hole"); h; h = h->NextSiblingElement("hole"))
                if (std::unique_ptr<Hole> hole = Hole::read(h, sceneManager)) mHoles.push_back(std::move(hole));
    }
    // The jaw carries fill mJawAttachments from the layout, with or without a custom element,
    // before prepareJaws runs.
    for (const FieldLayout::JawCarry& carry : FieldLayout::JAW_CARRIES)
        mJawAttachments[carry.carried] = {carry.jaw, carry.subName};
    prepareJaws();
}

void Scene3::loadAuto(TiXmlElement* element) {}

void Scene3::createScene() {
    camera = sceneManager->getCamera("PlayerCam");
    // The camera is zeroed; its pose comes from the rig nodes built below.
    camera->setPosition(Ogre::Vector3::ZERO);
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
    loadPlayableSceneFile(sceneFile, sceneGroup, sceneManager);
    started = false;
    // The opening waits OPENING_MS from here before fading in.
    startTimer.reset();
    if (cameraMan) cameraMan->setTopSpeed(CAMERA_MAN_TOP_SPEED);

    mRig.setup(sceneManager, this);
    mRig.build();
    mPhase = Scene3Phase::Intro;
    cameraNode = mRig.mCameraNode;
    mRig.mCameraNode->setPosition(toVector(FieldLayout::START_POSITION));
    mCurrentAsteroid = asteroidNamed(FieldLayout::START_ASTEROID_NAME);
    requireStartAsteroid();
    mRig.mCameraNode->setOrientation(toQuaternion(FieldLayout::START_ORIENTATION));
    mIndicatorOverlay = Ogre::OverlayManager::getSingleton().getByName("MossdenOverlays/IndicatorOverlay");

    buildPivots();
    // The rig attaches only when the start asteroid was found.
    if (mCurrentAsteroid) mRig.attach(mCurrentAsteroid);
    attachHoles();
    for (auto& entry : mAsteroids) entry.second->entity();
    attachFogClouds();
    mUnpickedMeshes.clear();
    for (const auto& entry : sceneManager->getMovableObjects("Entity")) {
        const auto* entity = static_cast<const Ogre::Entity*>(entry.second);
        // Pickable entities (non-zero query flags) without a skeleton have their meshes queued for
        // warmPicking.
        if (entity->getQueryFlags() != 0 && !entity->hasSkeleton()) mUnpickedMeshes.push_back(entity->getMesh());
    }
    mUnbuiltSurfaces.clear();
    for (auto& entry : mAsteroids) mUnbuiltSurfaces.push_back(entry.second.get());
    // Attached butterflies fly off at once and come back when the viewer
    // is far away; the others are hidden.
    for (auto& hole : mHoles)
        if (hole->butterfly->hasNode()) hole->butterfly->launch();

    // The opening fades in from black: when the scene is entered directly
    // (not after the first scene's fade-out) cover the picture at once.
    if (Fader* fader = services.fader()) {
        // Already covered means fully opaque and covering. Otherwise a 1 s fade-out starts and
        // fade is called with 999 s, far past its length, so the picture is black this frame.
        const bool covered = fader->alpha() >= 1.0 && fader->covering();
        if (!covered) {
            fader->startFadeOut(1.0);
            fader->fade(999.0);
        }
    }
}

Asteroid* Scene3::nearestAsteroid(const Ogre::Vector3& point) const {
    // Asteroids without an entity are skipped; on equal distances the first in iteration order
    // wins, and null comes back when none has an entity.
    Asteroid* best = nullptr;
    float bestDistance = 0;
    for (const auto& entry : mAsteroids) {
        Asteroid* asteroid = entry.second.get();
        if (!asteroid->entity()) continue;
        const float d = point.distance(asteroid->getCenter());
        if (!best || d < bestDistance) {
            best = asteroid;
            bestDistance = d;
        }
    }
    return best;
}

Asteroid* Scene3::asteroidNamed(const std::string& name) const {
    const auto it = mAsteroids.find(name);
    return it == mAsteroids.end() ? nullptr : it->second.get();
}

void Scene3::setPhase(Scene3Phase phase) {
    // Setting the current phase again does nothing; entering OnAsteroid logs the standing pose.
    if (phase == mPhase) return;
    std::cout << "Scene3 phase: " << phaseName(mPhase) << " -> " << phaseName(phase) << std::endl;
    mPhase = phase;
    if (phase == Scene3Phase::OnAsteroid) reportStanding();
}

void Scene3::reportStanding() {
    if (!mCurrentAsteroid || !mCurrentAsteroid->entity()) return;
    refreshTransforms();
    // The pivot is the parent of the asteroid entity's node.
    Ogre::SceneNode* pivot = mCurrentAsteroid->entity()->getParentSceneNode()->getParentSceneNode();
    const auto v = [](const Ogre::Vector3& x) {
        std::ostringstream out;
        out << "(" << x.x << " " << x.y << " " << x.z << ")";
        return out.str();
    };
    const Ogre::Quaternion q = pivot->_getDerivedOrientation();
    std::cout << "Standing on " << mCurrentAsteroid->name();
    // The pose, for route drivers and debugging (tests/e2e/third_route.py).
    if (debugLines())
        std::cout << " at " << v(mRig.mCameraNode->_getDerivedPosition()) << " up "
                  << v(mRig.mCameraNode->_getDerivedOrientation() * Ogre::Vector3::UNIT_Z) << " looking "
                  << v(pointingVector().normalisedCopy()) << " pivot " << v(pivot->_getDerivedPosition())
                  << " turned (" << q.w << " " << q.x << " " << q.y << " " << q.z << ")";
    std::cout << std::endl;
}

void Scene3::update(const Ogre::FrameEvent& evt) {
    const float dt = evt.timeSinceLastFrame;
    for (auto& hole : mHoles) hole->butterfly->update(dt);
    // Picking is warmed every frame, also during the black opening.
    warmPicking();
    // The indicator ray is cast only after more than 30 ms since the last one.
    if (indicatorTimer.getMilliseconds() > INDICATOR_MS) {
        indicatorTest();
        indicatorTimer.reset();
    }
    // Until the opening starts, nothing spins and no phase step runs.
    if (!started) {
        openingStep();
        return;
    }
    // During the finale the asteroids do not spin, leaving their pivots to the finale's homeStep.
    if (mPhase != Scene3Phase::Finale) {
        for (auto& entry : mAsteroids) entry.second->spin(dt);
        refreshTransforms();
    }

    switch (mPhase) {
    case Scene3Phase::Intro:
        // A landing that finds no ground is tried again next frame.
        if (startTimer.getMilliseconds() > FIRST_LANDING_MS) mRig.land(true, false);
        return;
    case Scene3Phase::OnAsteroid: return onAsteroidStep(dt);
    case Scene3Phase::InHole: return holeRideStep(dt);
    case Scene3Phase::Aligning: return landingTurnStep(dt);
    case Scene3Phase::Flying: return mFlight->update(dt);
    case Scene3Phase::Finale: return mFinale.update(dt);
    }
    // Reached only for a phase the switch does not handle.
    reportBadPhase(mPhase, "update");
}

// The picker builds a mesh's triangle hierarchy on the mesh's first cast, 3 to
// 8 ms for an asteroid on a software renderer's machine, and a click or a
// landing in play may meet three new ones at once. The scene builds them one
// a frame from its start instead, while the picture fades in from black, and
// then, as dear, each asteroid's hierarchy for the rig's ground rays.
void Scene3::warmPicking() {
    // One mesh per frame first, then one asteroid surface per frame, each taken from the back of
    // its list.
    if (!mUnpickedMeshes.empty()) {
        mPicker->meshTriangles(mUnpickedMeshes.back().get());
        mUnpickedMeshes.pop_back();
    } else if (!mUnbuiltSurfaces.empty()) {
        mUnbuiltSurfaces.back()->surface();
        mUnbuiltSurfaces.pop_back();
    }
}

void Scene3::openingStep() {
    if (startTimer.getMilliseconds() <= OPENING_MS) return;
    started = true;
    if (Fader* fader = services.fader()) fader->startFadeIn(OPENING_FADE_SECONDS);
    // Skipped while flying or when the rig has no asteroid with an entity.
    if (Asteroid* asteroid = mRig.asteroid(); asteroid && asteroid->entity() && mPhase != Scene3Phase::Flying) {
        // Stand upright on the ground below at once, still looking at it.
        const Ogre::Vector3 p = mRig.mCameraNode->getPosition();
        const Ogre::Vector3 c = asteroid->entity()->getWorldBoundingBox(true).getCenter();
        const Ogre::Vector3 d = (c - p).normalisedCopy();
        Ogre::Vector3 hit, normal;
        // Aligns only when the ray finds ground; otherwise the view stays as set.
        if (mRig.surfaceRay(d, p - d * SURFACE_RAY_BACKOFF, hit, normal)) mRig.align(false, normal, true);
    }
    SoundManager& sound = services.sound();
    // The tunnel's air, when it came along (not when the field is the first
    // scene shown): decoding it only to fade it out would hold up a frame.
    if (const int tunnel = sound.loadedId("scene2noise.ogg"); tunnel >= 0)
        sound.fadeOut(tunnel, TUNNEL_NOISE_FADE_SECONDS);
    // The field's own air comes in as the tunnel's dies away: the way to
    // the first hole is not walked in silence.
    sound.fadeIn(sounds.noise, TUNNEL_NOISE_FADE_SECONDS);
    // The field's noise starts playing under its fade-in.
    sound.play(sounds.noise);
}

Ogre::Vector3 Scene3::pointingVector() const {
    // The roll node looks along -Z, so this is a long ray in the view direction.
    return mRig.mCameraRollNode->_getDerivedOrientation() * Ogre::Vector3(0, 0, -POINTING_LENGTH);
}

// Updates the derived transforms of the whole scene graph now: children are updated, parents are
// not, and rendering need not come first.
void Scene3::refreshTransforms() { sceneManager->getRootSceneNode()->_update(true, false); }

void Scene3::indicatorTest() {
    if (mPhase != Scene3Phase::OnAsteroid || !mCurrentAsteroid) return;
    refreshTransforms();
    Ogre::Vector3 hit, normal;
    Ogre::Entity* entity = nullptr;
    Ogre::Real distance = 0;
    // Only while standing. A ray from the camera along the view shows the indicator when it hits a
    // pointable entity other than the asteroid underfoot.
    const bool pointable = castRay(*mPicker, mRig.mCameraNode->_getDerivedPosition(), pointingVector(), hit, normal,
                                   entity, distance) &&
                           entity != mCurrentAsteroid->entity() && Scene3::pointable(entity);
    showIndicator(pointable);
}

bool Scene3::pointable(const Ogre::Entity* entity) const {
    // mPointableEntities decides which entities count.
    return mPointableEntities.count(entity) > 0;
}

void Scene3::showIndicator(bool shown) {
    // Without the overlay, nothing is shown or hidden.
    if (!mIndicatorOverlay) return;
    if (shown)
        mIndicatorOverlay->show();
    else
        mIndicatorOverlay->hide();
}

void Scene3::startLandingTurn(const Ogre::Quaternion& cameraTarget, bool keepPhase) {
    // With keepPhase the current phase stays and only the turn starts.
    if (!keepPhase) setPhase(Scene3Phase::Aligning);
    mLandingTurn.start(*mRig.mCameraNode, cameraTarget, *mRig.mCameraPitchNode);
}

void Scene3::landingTurnStep(float dt) {
    if (mLandingTurn.step(dt, *mRig.mCameraNode, *mRig.mCameraPitchNode)) setPhase(Scene3Phase::OnAsteroid);
}

void Scene3::onAsteroidStep(float dt) {
    mRig.update(heldKeys, dt);
    // The first standing frame after the closing sequence moves the field to Over.
    if (mEndMode == FieldEnd::SequenceEnded) mEndMode = FieldEnd::Over;
    SoundManager& sound = services.sound();
    // While Over, the noise is restarted on repeat with a 10 s fade-in whenever neither it nor the
    // music plays.
    if (mEndMode == FieldEnd::Over && !sound.isPlaying(sounds.noise) && !sound.isPlaying(sounds.music)) {
        sound.addRepeat(sounds.noise);
        sound.fadeIn(sounds.noise, NOISE_RETURN_FADE_SECONDS);
        sound.play(sounds.noise);
    }
}

void Scene3::enterHole(Hole& hole, const Ogre::Vector3& exitPoint) {
    // Without a current asteroid no ride starts.
    if (!mCurrentAsteroid) return;
    services.sound().play(sounds.holeUp);
    mHoleRide.start(hole, mRig.mCameraNode->getPosition(), mCurrentAsteroid->getCenter(), exitPoint);
    std::cout << "Into hole " << hole.id << " of " << mCurrentAsteroid->name() << std::endl;
    setPhase(Scene3Phase::InHole);
}

void Scene3::holeRideStep(float dt) {
    if (mHoleRide.step(dt, *mRig.mCameraNode)) holeRideEnded();
}

void Scene3::holeRideEnded() {
    // Visited holes form a set, so riding the same hole twice counts once.
    mVisitedHoles.insert(&mHoleRide.hole());
    SoundManager& sound = services.sound();
    // The first distinct hole brings the noise back when it is silent.
    if (mVisitedHoles.size() == 1 && !sound.isPlaying(sounds.noise)) {
        sound.fadeIn(sounds.noise, NOISE_RETURN_FADE_SECONDS);
        sound.play(sounds.noise);
    }
    // The fourth distinct hole starts the finale instead of landing; finaleStarted keeps the start
    // to a single time.
    if (!finaleStarted && mVisitedHoles.size() == FINALE_HOLES) {
        finaleStarted = true;
        std::cout << "Holes ridden: " << mVisitedHoles.size() << "; the closing sequence starts" << std::endl;
        setPhase(Scene3Phase::Finale);
        mFinale.start();
        return;
    }
    // A ride whose end finds no ground repeats its last step next frame.
    mRig.land(true, false);
}

void Scene3::closingSequenceEnded(const Ogre::Vector3& direction) {
    mEndMode = FieldEnd::SequenceEnded;
    // The flight along direction takes over from the closing sequence, with no asteroid underfoot.
    mCurrentAsteroid = nullptr;
    std::cout << "Closing sequence: the end" << std::endl;
    mFlight->start(direction);
}

bool Scene3::mouseMoved(const Mossden::MouseEvent& evt) {
    applyLook(lookStep(float(evt.state.X.rel), float(evt.state.Y.rel), CameraRig::MOUSE_DEGREES_PER_PIXEL,
                       currentLookOptions()));
    return true;
}

// Look is ignored during the intro, landing turns and the finale, and in flight once less than
// FINAL_TURN_UNITS remain.
void Scene3::applyLook(const LookStep& step) {
    switch (mPhase) {
    case Scene3Phase::Intro:
    case Scene3Phase::Aligning:
    case Scene3Phase::Finale: return;
    case Scene3Phase::Flying:
        if (mFlight->remaining() < AsteroidFlight::FINAL_TURN_UNITS) return;
        break;
    case Scene3Phase::OnAsteroid:
    case Scene3Phase::InHole: break;
    default: reportBadPhase(mPhase, "applyLook"); return;
    }
    mRig.look(step);
}

bool Scene3::mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    // A click while standing starts a flight along the view ray.
    if (mPhase == Scene3Phase::OnAsteroid) mFlight->start(pointingVector());
    return true;
}

bool Scene3::keyPressed(const Mossden::KeyEvent& evt) {
    // Held keys are recorded for the rig's update; Escape asks for the menu, and W jumps unless a
    // jump is already under way.
    heldKeys.insert(evt.key);
    switch (evt.key) {
    case Mossden::KC_ESCAPE: services.request(Request::OpenMenu); break;
    case Mossden::KC_W:
        if (!mRig.jumping()) mRig.jump();
        break;
    default: break;
    }
    return true;
}

}  // namespace Mossden
