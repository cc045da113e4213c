/*
 * Drives the flight through the moss world. loadCustom reads the tracks, boost rates, pitch-limit
 * points, sound cues and path movers from the scene element, and createScene loads the scene file,
 * builds the camera rig, creates the track animation states, sets up the ladybirds and starts the
 * music. Each frame, update applies the scene animations and runs the step for the current phase;
 * each step decides when enterPhase moves the flight to the next phase, from Waiting through
 * Ascent, Approach and Fall to Outro. Mouse input reaches the rig through applyLook, and tick
 * feeds the forward input into the boost. update dereferences the rig and the camera track state,
 * so createScene must have run first.
 */
#include "scenes/first/Scene1.h"

#include "app/InputEvents.h"
#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreTagPoint.h>
#include <tinyxml.h>

#include <iostream>

#include "app/Fader.h"
#include "audio/SoundManager.h"
#include "scene/AnimationStarter.h"
#include "scene/CDotScene.h"
#include "scene/Helpers.h"

namespace Mossden {

namespace {

constexpr float FADE_IN_SECONDS = 7.0f;
constexpr float LOOK_TRACK_LAG = 4.0f;        // track time the look node trails the camera
constexpr float MUSIC_FADE_SECONDS = 15.0f;
constexpr float ASCENT_CORRECTION_DEG_PER_S = 2.0f;
// Worked example: with a track length L of 1000, the turn begins on the first approach frame whose
// track time passes 800.
constexpr float END_TURN_FRACTION = 0.8f;          // T / L at which the final turn begins
constexpr float END_TURN_SHORTFALL = 150.0f;       // the turn completes this track time before L
constexpr float DARKEN_DELAY = 50.0f;              // track time after the turn before darkening
constexpr float FALL_DELAY_MS = 250.0f;
constexpr float FALL_TRACK_RATE = 20.0f;
constexpr float FALL_SPEED_GROWTH = 50.0f;  // per second
constexpr float OUTRO_MS = 5000.0f;
constexpr float MOUSE_CORRECTION_MS_PER_DEG = 300.0f;
// Edge length of the cube from the origin that setUpLadybirds gives as the ladybird mesh's bounds.
constexpr float LADYBIRD_BOUNDS = 50.0f;

// How far the world's small things are drawn at each quality level (Low,
// Medium, High), in units from the camera to a cell's centre; 0 draws them
// at any distance. Beyond these they are a pixel or less and cost the
// renderer far more than they show.
struct DetailReach {
    const char* prefix;  // entity names of the cells: "<prefix><x>_<z>"
    float reach[3];
};
constexpr DetailReach DETAIL_REACHES[] = {
    {"moss_tufts_", {700, 1400, 2500}},
    {"grass_", {6000, 12000, 0}},
};

// Hidden in createScene and destroyed when the end turn begins; while it exists, approachStep
// knows the orientation reset has not yet run.
const char* const OMNI_LIGHT = "Scene1Omni02";

Ogre::Radian rad(float degrees) { return Ogre::Radian(degrees * Ogre::Math::fDeg2Rad); }

// Enables every state of the entity, and sets looping only when setLoop is true; an entity without
// animation states is left as it is.
void enableAllStates(Ogre::Entity* entity, bool setLoop, bool loop) {
    Ogre::AnimationStateSet* states = entity->getAllAnimationStates();
    if (!states) return;
    for (const auto& named : states->getAnimationStates()) {
        named.second->setEnabled(true);
        if (setLoop) named.second->setLoop(loop);
    }
}

// A boost value from the scene file. One the boost cannot work with (a
// rate not above 0, a bound not above 1: the multiplier would never come
// back, or the input would slow the flight) is named on one line and the
// built-in value stays.
void readBoostValue(const TiXmlElement* custom, const char* name, float lowest, float& value) {
    // A missing element leaves value untouched. The read value must be strictly above lowest, so
    // with lowest 1 a file value of 1.0 is logged and the built-in value is kept. The line is
    // written only if a LogManager exists.
    const TiXmlElement* e = custom->FirstChildElement(name);
    if (!e) return;
    const float read = readRealAttribute("value", e);
    if (read > lowest) {
        value = read;
        return;
    }
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(std::string(Scene1::SCENE_FILE) + ": \"" + name + "\" value " + std::to_string(read) +
                        " is not above " + std::to_string(lowest) + "; using " + std::to_string(value));
}

// Moves one named animation forward. setUpLadybirds uses it to put the legs out of step; a missing
// name is printed and skipped.
void advanceState(Ogre::Entity* entity, const char* name, float seconds) {
    if (entity->hasAnimationState(name))
        entity->getAnimationState(name)->addTime(seconds);
    else
        std::cout << entity->getMesh()->getName() << ": no animation \"" << name << "\"" << std::endl;
}

}  // namespace

// Static, so the skipped frame happens once per process, not once per Scene1.
bool Scene1::firstUpdatePending = true;

// List order decides, not height order. Example: points (30, 100, 0) and (60, 500, 0) with h = 200
// give 60; with h = 600 no y is above h, so the result is NO_HEIGHT_LIMIT.
float heightLimit(const std::list<Ogre::Vector3>& points, float h) {
    for (const Ogre::Vector3& point : points)
        if (point.y > h) return point.x;
    return NO_HEIGHT_LIMIT;
}

// All three timers run on the services' clock and are reset in the body, so they count from
// construction.
Scene1::Scene1(Ogre::SceneManager* sceneManager, OgreBites::CameraMan* cameraMan, SceneServices& services)
    : MossdenScene(sceneManager, cameraMan, services),
      outroTimer(services.clock()),
      frameTimer(services.clock()),
      fall(services.clock()),
      pathMovers(sceneManager) {
    outroTimer.reset();
    frameTimer.reset();
    fall.timer.reset();
}

Scene1::~Scene1() = default;

float Scene1::heightLimitAt() const {
    // Height 0 is used when there is no camera track node yet.
    return heightLimit(radiusPoints, cameraTrackNode ? cameraTrackNode->getPosition().y : 0.0f);
}

// The base class reads its part first. A null element leaves every field of this scene at its
// default.
void Scene1::loadCustom(TiXmlElement* element) {
    MossdenScene::loadCustom(element);
    if (!element) return;
    dragonFlyTrackNode = createTrack(element, "DragonFlyTrack");
    ladybirds.trackNode = createTrack(element, "LadyBirdTrack");
    // Each point is read as three integers: x is the pitch limit in degrees and y the height at
    // which it starts.
    if (TiXmlElement* points = element->FirstChildElement("radiusPoints")) {
        for (TiXmlElement* point = points->FirstChildElement("point"); point;
             point = point->NextSiblingElement("point"))
            radiusPoints.emplace_back(static_cast<float>(readIntAttribute("x", point)),
                                      static_cast<float>(readIntAttribute("y", point)),
                                      static_cast<float>(readIntAttribute("z", point)));
    }
    cameraTrackNode = createTrack(element, "CameraTrack");
    lookTrackNode = createTrack(element, "CameraTrack", "CameraLookTrack");
    fall.trackNode = createTrack(element, "CameraFallTrack");
    pathMovers.load(element->FirstChildElement("pathMoveObjects"));
    if (TiXmlElement* e = element->FirstChildElement("dotwingStartDelay"))
        ladybirds.delayMs = static_cast<float>(readIntAttribute("value", e));
    if (TiXmlElement* e = element->FirstChildElement("cameraAccseleration"))
        rates.cameraAcceleration = readRealAttribute("value", e);
    // The working acceleration starts at the file's rate; the approach later changes only the
    // copy.
    cameraAcceleration = rates.cameraAcceleration;
    // Both rates must be above 0 and the bound above 1, or the built-in values stay.
    readBoostValue(element, "cameraKeyAccseleration", 0.0f, rates.keyAcceleration);
    readBoostValue(element, "cameraKeySlowdown", 0.0f, rates.keySlowdown);
    readBoostValue(element, "cameraMaxKeyAccseleration", 1.0f, rates.maxKeyAcceleration);
    if (TiXmlElement* e = element->FirstChildElement("animationStarter"))
        animationStarters = loadAnimationStarter(e);
    // soundStarts is keyed by track time, and the multimap keeps several sounds that share one
    // start time.
    if (TiXmlElement* sounds = element->FirstChildElement("soundsStarter")) {
        SoundManager& soundManager = services.sound();
        for (TiXmlElement* start = sounds->FirstChildElement("start"); start;
             start = start->NextSiblingElement("start")) {
            const int id = soundManager.loadSound(readStringAttribute("sound", start),
                                                  readBoolAttribute("loop", start));
            soundStarts.emplace(readRealAttribute("time", start), id);
        }
    }
}

void Scene1::createScene() {
    camera = sceneManager->getCamera("PlayerCam");
    loadPlayableSceneFile(SCENE_FILE, "General", sceneManager);
    camera->setNearClipDistance(CAMERA_NEAR_CLIP);
    if (sceneManager->hasLight(OMNI_LIGHT))
        sceneManager->getLight(OMNI_LIGHT)->setVisible(false);
    else
        std::cout << SCENE_FILE << ": no light \"" << OMNI_LIGHT << "\"; the end turn lights nothing" << std::endl;
    pathMovers.start();

    // The rig is built on cameraTrackNode, which loadCustom fills from the "CameraTrack" element.
    rig = std::make_unique<TrackCameraRig>(this, sceneManager, cameraTrackNode);

    dragonFlyTrackState = decorationTrack("DragonFlyTrack");
    cameraTrackState = flightTrack("CameraTrack");
    lookTrackState = flightTrack("CameraLookTrack");
    fall.trackState = flightTrack("CameraFallTrack");
    ladybirds.trackState = decorationTrack("LadyBirdTrack");
    // Only the camera track runs from the start; the look track waits for the approach and the
    // fall track for the fall.
    cameraTrackState->setTimePosition(0);
    cameraTrackState->setEnabled(true);

    camera->setPosition(Ogre::Vector3::ZERO);
    camera->setOrientation(Ogre::Quaternion::IDENTITY);

    setUpLadybirds();

    SoundManager& soundManager = services.sound();
    soundManager.stopAll();
    soundManager.play(soundManager.loadSound(MUSIC, false));

    Fader* fader = services.fader();
    fader->startFadeOut(1.0);
    fader->fade(999.0);
}

void Scene1::applyQuality(Settings::Quality quality) { applyWorldQuality(sceneManager, quality); }

// Static, so it also works for a scene manager other than this scene's. rfind(prefix, 0) == 0 is a
// starts-with test. Example: at Medium an entity named "moss_tufts_3_4" gets reach 1400. The level
// indexes reach directly, so the quality values must be 0 to 2 in the order Low, Medium, High.
void Scene1::applyWorldQuality(Ogre::SceneManager* sceneManager, Settings::Quality quality) {
    applyLodBias(sceneManager, quality);
    const auto level = static_cast<std::size_t>(quality);
    for (const auto& entry : sceneManager->getMovableObjects("Entity"))
        for (const DetailReach& detail : DETAIL_REACHES)
            if (entry.first.rfind(detail.prefix, 0) == 0) entry.second->setRenderingDistance(detail.reach[level]);
}

// A track must exist, be longer than 0, and have a first node track with keyframes; otherwise an
// exception stops the game. The state does not loop, so hasEnded becomes true at the track's end,
// and the phase changes depend on that.
Ogre::AnimationState* Scene1::flightTrack(const char* name) {
    // Without its camera tracks the flight could never end: such a file
    // cannot be played.
    const Ogre::Animation* track = sceneManager->hasAnimation(name) ? sceneManager->getAnimation(name) : nullptr;
    if (!track || !(track->getLength() > 0) || track->getNumNodeTracks() == 0 ||
        track->getNodeTrackIterator().getNext()->getNumKeyFrames() == 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    std::string("Cannot play scene file ") + SCENE_FILE + ": the track \"" + name +
                        "\" is missing, empty or of length 0",
                    "Scene1::createScene");
    Ogre::AnimationState* state = sceneManager->createAnimationState(name);
    state->setEnabled(false);
    state->setLoop(false);
    return state;
}

// Enabled at once; null when the track is missing.
Ogre::AnimationState* Scene1::decorationTrack(const char* name) {
    if (!sceneManager->hasAnimation(name)) {
        std::cout << SCENE_FILE << ": no track \"" << name << "\"; what it moves stays still" << std::endl;
        return nullptr;
    }
    Ogre::AnimationState* state = sceneManager->createAnimationState(name);
    state->setEnabled(true);
    return state;
}

// An entity counts as a walker only if it has a skeleton with root bones and animation states.
Ogre::Entity* Scene1::walker(const char* name) {
    if (!sceneManager->hasEntity(name)) {
        std::cout << SCENE_FILE << ": no entity \"" << name << "\"" << std::endl;
        return nullptr;
    }
    Ogre::Entity* entity = sceneManager->getEntity(name);
    if (!entity->hasSkeleton() || entity->getSkeleton()->getRootBones().empty() ||
        !entity->getAllAnimationStates()) {
        std::cout << entity->getMesh()->getName() << ": its skeleton \"" << entity->getMesh()->getSkeletonName()
                  << "\" is missing or broken" << std::endl;
        return nullptr;
    }
    return entity;
}

// All or nothing: if any of the three entities is unusable, any that exist are hidden and all
// three pointers are cleared. advanceLadybird checks only path, and that check is enough because
// of this rule.
void Scene1::setUpLadybirds() {
    ladybirds.path = walker("ladybird_track");
    ladybirds.ladybird = walker("ladybird");
    ladybirds.ladybird2 = walker("ladybird2");
    if (!ladybirds.path || !ladybirds.ladybird || !ladybirds.ladybird2) {
        // Half a ladybird is worse than none: the walkers leave the scene.
        std::cout << "The ladybirds stay out of the scene" << std::endl;
        for (const char* name : {"ladybird_track", "ladybird", "ladybird2"})
            if (sceneManager->hasEntity(name)) sceneManager->getEntity(name)->setVisible(false);
        ladybirds.path = ladybirds.ladybird = ladybirds.ladybird2 = nullptr;
        return;
    }
    // The blend mode is set to cumulative on all three skeletons. The path's states are told not
    // to loop, so the walk can end; the legs keep their own loop setting.
    ladybirds.path->getSkeleton()->setBlendMode(Ogre::ANIMBLEND_CUMULATIVE);
    enableAllStates(ladybirds.path, true, false);

    ladybirds.ladybird = sceneManager->getEntity("ladybird");
    ladybirds.ladybird->getSkeleton()->setBlendMode(Ogre::ANIMBLEND_CUMULATIVE);
    enableAllStates(ladybirds.ladybird, false, false);
    advanceState(ladybirds.ladybird, "leg_left1", 1.5f);
    advanceState(ladybirds.ladybird, "leg_left2", 0.0f);
    advanceState(ladybirds.ladybird, "leg_right1", 0.0f);
    advanceState(ladybirds.ladybird, "leg_right2", 1.5f);

    ladybirds.ladybird2 = sceneManager->getEntity("ladybird2");
    ladybirds.ladybird2->getSkeleton()->setBlendMode(Ogre::ANIMBLEND_CUMULATIVE);
    enableAllStates(ladybirds.ladybird2, false, false);
    advanceState(ladybirds.ladybird2, "leg_left3", 2.0f);
    advanceState(ladybirds.ladybird2, "leg_right3", 0.5f);

    // The rotation is 180 degrees about Z, then 90 degrees about Y, applied to both ladybirds on
    // the path's root bone.
    const Ogre::Quaternion offset = Ogre::Quaternion(rad(180), Ogre::Vector3::UNIT_Z) *
                                    Ogre::Quaternion(rad(90), Ogre::Vector3::UNIT_Y);
    const Ogre::String rootBone = ladybirds.path->getSkeleton()->getRootBones().front()->getName();
    for (Ogre::Entity* walker : {ladybirds.ladybird, ladybirds.ladybird2}) {
        // Each ladybird is detached from its scene node before it is attached to the bone, because
        // Ogre refuses to attach an object that already has a parent.
        if (walker->getParentSceneNode()) walker->getParentSceneNode()->detachObject(walker);
        ladybirds.path->attachObjectToBone(rootBone, walker, offset, Ogre::Vector3::ZERO);
    }

    // The padding factor is a MeshManager setting, so it stays 0 for meshes whose bounds are set
    // afterwards. Here it makes the cube below the ladybird's bounds exactly.
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0);
    ladybirds.ladybird->getMesh()->_setBounds(
        Ogre::AxisAlignedBox(Ogre::Vector3::ZERO, Ogre::Vector3(LADYBIRD_BOUNDS)), true);
}

// The printed number follows the enum, so Waiting is 1 and Outro is 5.
void Scene1::enterPhase(FlightPhase next) {
    phase = next;
    std::cout << "Scene1 phase " << static_cast<int>(next) << std::endl;
}

// Steps are plain ifs in phase order, so a phase entered during a step runs its own step in the
// same frame. The camera track advances by trackSpeed * dt * the boost multiplier in every phase
// but the fall. frameTimer is reset here, so applyLook measures the time since the last update.
void Scene1::update(const Ogre::FrameEvent& evt) {
    const float dt = evt.timeSinceLastFrame;
    sceneManager->_applySceneAnimations();
    // The rig's world transforms are otherwise brought up to date only when
    // a frame is rendered; the phase rules read the camera node's height now.
    if (cameraTrackNode) cameraTrackNode->_update(true, false);
    frameTimer.reset();
    // No track time passes while waiting. The first update of the process returns at once; the
    // next starts the fade-in and the ascent.
    if (phase == FlightPhase::Waiting) {
        if (firstUpdatePending) {
            firstUpdatePending = false;
            return;
        }
        services.fader()->startFadeIn(FADE_IN_SECONDS);
        enterPhase(FlightPhase::Ascent);
        return;
    }
    if (finished) return;
    pathMovers.update(dt);
    if (phase == FlightPhase::Ascent) ascentStep(dt);
    if (phase == FlightPhase::Approach) approachStep(dt);
    startSounds();
    if (phase == FlightPhase::Fall)
        fallStep(dt);
    else
        cameraTrackState->addTime(trackSpeed * dt * boost.multiplier);
    if (phase == FlightPhase::Outro) outroStep(dt);
    // Once set, highAltitude stays true for the rest of the scene.
    if (rig->cameraNode->_getDerivedPosition().y > FLIGHT_HIGH_ALTITUDE) highAltitude = true;
}

// Each start is erased when it plays, so it plays once. A large jump in track time plays every
// start it passes in the same frame.
void Scene1::startSounds() {
    const float trackTime = cameraTrackState->getTimePosition();
    SoundManager& soundManager = services.sound();
    while (!soundStarts.empty() && soundStarts.begin()->first <= trackTime) {
        const int id = soundStarts.begin()->second;
        soundStarts.erase(soundStarts.begin());
        soundManager.play(id);
    }
}

// When the ascent ends, the rest of this step still runs for the frame.
void Scene1::ascentStep(float dt) {
    ascentTime += dt;
    // A track that ends below the approach height (edited data) must not
    // hold the flight in its ascent: its end starts the approach.
    if (rig->cameraNode->_getDerivedPosition().y > FLIGHT_APPROACH_HEIGHT || cameraTrackState->hasEnded()) {
        enterPhase(FlightPhase::Approach);
        // The look track is set 4 track seconds behind the camera; for example, a camera at 120
        // puts the look track at 116.
        lookTrackState->setTimePosition(cameraTrackState->getTimePosition() - LOOK_TRACK_LAG);
        lookTrackState->setEnabled(true);
        boost.multiplier = approachMultiplier(rates);
        SoundManager& soundManager = services.sound();
        soundManager.fadeOut(soundManager.loadSound(MUSIC, false), MUSIC_FADE_SECONDS);
    }
    if (animationStarters) animationStarters->update(dt);
    rig->rotate(0, 0, ASCENT_CORRECTION_DEG_PER_S * dt);
    trackSpeed = ascentTrackSpeed(trackSpeed, cameraAcceleration, highAltitude, dt);
    advanceLadybird(dt);
}

// The walk waits until the ascent has lasted delayMs; for example, 2500 starts it after 2.5 s. All
// path states advance, and the legs stop once the last state in the set's iteration order has
// ended. It is called only from ascentStep, so the walk moves only during the ascent.
void Scene1::advanceLadybird(float dt) {
    if (!ladybirds.path || !(ladybirds.delayMs < ascentTime * 1000.0f)) return;
    Ogre::AnimationStateSet* pathStates = ladybirds.path->getAllAnimationStates();
    if (!pathStates) return;
    Ogre::AnimationState* last = nullptr;
    for (const auto& named : pathStates->getAnimationStates()) {
        named.second->addTime(dt);
        last = named.second;
    }
    if (last && last->hasEnded()) return;
    advanceAllAnimations(ladybirds.ladybird, dt);
    advanceAllAnimations(ladybirds.ladybird2, dt);
}

void Scene1::approachStep(float dt) {
    const float T = cameraTrackState->getTimePosition();
    const float L = cameraTrackState->getLength();
    // Runs once, because the light is destroyed. If the scene has no such light, the reset never
    // runs, but the turn still does.
    if (T / L > END_TURN_FRACTION && sceneManager->hasLight(OMNI_LIGHT)) {
        sceneManager->destroyLight(OMNI_LIGHT);
        rig->cameraNode->resetOrientation();
        camera->setOrientation(Ogre::Quaternion::IDENTITY);
        cameraTrackNode->resetOrientation();
    }
    if (T / L > END_TURN_FRACTION) {
        if (!endTurn.started) {
            endTurn.started = true;
            endTurn.startTime = T;
            rig->collapse();
            endTurn.from = rig->yawNode->getOrientation();
        }
        // Worked example with a start of 800 and L = 1000: t = (T - 800) / 50, which is 0.5 at T =
        // 825 and full at 850. The darkening a = (T - 850) / 200 is 0 until 850, 0.25 at 900 and
        // 0.75 at 1000.
        const float t = std::min(
            (T - endTurn.startTime) / (L - END_TURN_SHORTFALL - endTurn.startTime), 1.0f);
        const float a = Ogre::Math::Clamp(
            (T - DARKEN_DELAY - endTurn.startTime) / (L - endTurn.startTime), 0.0f, 1.0f);
        // The scene darkens the picture itself from here on.
        services.fader()->hold(a);
        // Static, so the target is built once: -90 degrees about Z, then -90 degrees about Y. The
        // slerp's false argument turns along the direct path, not the shortest one.
        static const Ogre::Quaternion target = Ogre::Quaternion(rad(-90), Ogre::Vector3::UNIT_Z) *
                                               Ogre::Quaternion(rad(-90), Ogre::Vector3::UNIT_Y);
        rig->yawNode->setOrientation(Ogre::Quaternion::Slerp(t, endTurn.from, target, false));
    }
    // The return skips the look and speed updates; the fall speed starts from 0 and grows.
    if (cameraTrackState->hasEnded()) {
        enterPhase(FlightPhase::Fall);
        fall.trackState->setEnabled(true);
        fall.trackState->setTimePosition(0);
        fall.speed = 0;
        fall.timer.reset();
        return;
    }
    // The look track advances at the camera track's rate, so its 4-second lag stays constant.
    lookTrackState->addTime(dt * trackSpeed * boost.multiplier);
    if (!endTurn.started) rig->followLook(dt);
    approachTrackSpeed(T, dt, trackSpeed, cameraAcceleration);
}

// A zero fall-track position is taken to mean the node is not yet placed, and the camera stays
// where it is. After 250 ms the track advances at 20 * speed while speed grows 50 per second. For
// example, after one more second speed is about 50, a track rate of 1000 per second.
void Scene1::fallStep(float dt) {
    const Ogre::Vector3& fallPosition = fall.trackNode->getPosition();
    if (fallPosition != Ogre::Vector3::ZERO)
        camera->setPosition(rig->cameraNode->convertWorldToLocalPosition(fallPosition));
    if (fall.timer.getMilliseconds() > FALL_DELAY_MS) {
        fall.trackState->addTime(dt * FALL_TRACK_RATE * fall.speed);
        fall.speed += dt * FALL_SPEED_GROWTH;
        if (fall.trackState->hasEnded()) {
            enterPhase(FlightPhase::Outro);
            outroTimer.reset();
        }
    }
}

// Alpha rises by dt each frame, so it reaches 1 within a second of starting at 0. finished is set
// 5000 ms after fallStep reset the timer.
void Scene1::outroStep(float dt) {
    Fader* fader = services.fader();
    fader->hold(Ogre::Math::Clamp(fader->alpha() + dt, 0.0, 1.0));
    if (outroTimer.getMilliseconds() > OUTRO_MS) {
        finished = true;
        outroTimer.reset();
    }
}

// The boost gets no input during the approach; W or the left button counts as forward.
void Scene1::tick(int elapsedMs) {
    if (phase == FlightPhase::Approach) return;
    const bool forward = heldKeys.count(Mossden::KC_W) > 0 || leftButtonDown;
    boost.tick(rates, forward, static_cast<float>(elapsedMs));
}

bool Scene1::mouseMoved(const Mossden::MouseEvent& evt) {
    // The approach uses the rig's fixed degrees per count; the other phases use mouseSensitivity.
    const float base = phase == FlightPhase::Approach ? TrackCameraRig::MOUSE_DEG_PER_COUNT : mouseSensitivity;
    applyLook(lookStep(static_cast<float>(evt.state.X.rel), static_cast<float>(evt.state.Y.rel), base,
                       currentLookOptions()));
    return true;
}

void Scene1::applyLook(const LookStep& step) {
    // Look input is ignored while waiting, falling, in the outro and once the end turn has begun.
    // In the ascent the third argument is the time since the last update divided by 300; for
    // example, 30 ms gives 0.1.
    if (phase == FlightPhase::Waiting || phase == FlightPhase::Fall || phase == FlightPhase::Outro || endTurn.started) return;
    if (phase == FlightPhase::Ascent)
        rig->rotate(step.yaw, step.pitch,
                    static_cast<float>(frameTimer.getMilliseconds()) / MOUSE_CORRECTION_MS_PER_DEG);
    else if (phase == FlightPhase::Approach)
        rig->approachLook(step.yaw, step.pitch);
}

}  // namespace Mossden
