/*
 * Base behaviour shared by every scene. It reads the fog exceptions from a scene file's custom
 * element and builds node animation tracks, splines and animation starters from scene-file
 * elements. It applies a level-of-detail bias for the quality level. It routes mouse and key input
 * to the camera man while recording held keys and the left button. Derived scenes supply
 * createScene and update; tick and applyLook do nothing at this level.
 */
#include "scene/MossdenScene.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreEntity.h>
#include <OgreKeyFrame.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <tinyxml.h>

#include <cmath>
#include <iostream>
#include <vector>

#include "scene/CameraManInput.h"

namespace Mossden {

namespace {

// Fog settings that make a material ignore the scene's fog.
constexpr Ogre::Real NO_FOG_DENSITY = 0.001f;
constexpr Ogre::Real NO_FOG_START = 0;
constexpr Ogre::Real NO_FOG_END = 1;

// Before the engine's log manager exists there is nowhere to log, and the line is dropped.
void logLine(const std::string& text) {
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr()) log->logMessage(text);
}

}  // namespace

// cameraMan may be null: every input handler checks it before forwarding.
MossdenScene::MossdenScene(Ogre::SceneManager* sceneManager, OgreBites::CameraMan* cameraMan,
                           SceneServices& services)
    : CDotScene(sceneManager), services(services), cameraMan(cameraMan) {}

MossdenScene::~MossdenScene() = default;

void MossdenScene::loadCustom(TiXmlElement* element) {
    if (!element) return;  // nothing to read: every key is optional
    const TiXmlElement* disableFog = element->FirstChildElement("disableFog");
    if (!disableFog) return;
    for (const TiXmlElement* m = disableFog->FirstChildElement("material"); m;
         m = m->NextSiblingElement("material")) {
        const std::string name = readStringAttribute("name", m);
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
        // Only technique 0 and its pass 0 are changed; any other techniques or passes keep
        // following the scene's fog.
        Ogre::Technique* technique =
            material && material->getNumTechniques() > 0 ? material->getTechnique(0) : nullptr;
        if (!technique || technique->getNumPasses() == 0) {
            logLine("[dotSceneLoader] " + sceneFileName + " line " + std::to_string(m->Row()) +
                    ": <disableFog> names material \"" + name +
                    "\", which does not exist or has no pass; skipped");
            continue;
        }
        // The first argument makes the pass override the scene fog, and FOG_NONE then turns fog
        // off for it.
        technique->getPass(0)->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White,
                                      NO_FOG_DENSITY, NO_FOG_START, NO_FOG_END);
    }
}

Ogre::SceneNode* MossdenScene::createTrack(const TiXmlElement* parent, const std::string& name) {
    return createTrack(parent, name, name);
}

Ogre::SceneNode* MossdenScene::createTrack(const TiXmlElement* parent,
                                           const std::string& elementName,
                                           const std::string& animationName) {
    // A null parent reads the same as a parent without the child.
    const TiXmlElement* track = parent ? parent->FirstChildElement(elementName) : nullptr;
    if (!track) {
        std::cout << "Error: Track '" << elementName << "' not found" << std::endl;
        return nullptr;
    }
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    // The length goes through the integer reader, so a fractional length in the file does not
    // survive as a fraction.
    const auto length = static_cast<Ogre::Real>(readIntAttribute("length", track));
    Ogre::Animation* animation = sceneManager->createAnimation(animationName, length);
    Ogre::NodeAnimationTrack* nodeTrack = animation->createNodeTrack(0, node);
    nodeTrack->setUseShortestRotationPath(true);
    // Any other type, or none, keeps the animation's default interpolation mode.
    if (readStringAttribute("type", track) == "Spline")
        animation->setInterpolationMode(Ogre::Animation::IM_SPLINE);

    auto pointOf = [](const TiXmlElement* e) {
        return Ogre::Vector3(static_cast<Ogre::Real>(readIntAttribute("x", e)),
                             static_cast<Ogre::Real>(readIntAttribute("y", e)),
                             static_cast<Ogre::Real>(readIntAttribute("z", e)));
    };
    // Example: points (0,0,0), (3,4,0), (3,4,10) with length 30. The total is 5 + 10 = 15, so the
    // key times are 0, 5*30/15 = 10, and 30.
    if (readBoolAttribute("autoFrame", track)) {
        // Key times proportional to the distance travelled: constant speed
        // along the polyline, the last point at the animation's length.
        std::vector<Ogre::Vector3> points;
        for (const TiXmlElement* e = track->FirstChildElement("translate"); e;
             e = e->NextSiblingElement("translate"))
            points.push_back(pointOf(e));
        Ogre::Real total = 0;
        for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
        Ogre::Real travelled = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0) travelled += points[i].distance(points[i - 1]);
            // Points that all coincide have no distance to share out: they
            // all stand at time 0.
            const Ogre::Real time = total > 0 ? travelled * length / total : 0;
            nodeTrack->createNodeKeyFrame(time)->setTranslate(points[i]);
        }
    } else {
        for (const TiXmlElement* e = track->FirstChildElement("translate"); e;
             e = e->NextSiblingElement("translate")) {
            // Infinities are refused along with NaN, since isfinite fails for both.
            const Ogre::Real time = readRealAttribute("keyFrame", e);
            if (!std::isfinite(time)) {
                // Key frames are kept sorted by time, which a NaN would break.
                std::cout << "Error: Track '" << elementName << "': translate with keyFrame \""
                          << readStringAttribute("keyFrame", e) << "\" skipped" << std::endl;
                continue;
            }
            // Key frames may come in any order; the track keeps them sorted by time.
            nodeTrack->createNodeKeyFrame(time)->setTranslate(pointOf(e));
        }
    }
    return node;
}

std::unique_ptr<Ogre::SimpleSpline> MossdenScene::loadSpline(const TiXmlElement* parent,
                                                             const std::string& childName) {
    auto spline = std::make_unique<Ogre::SimpleSpline>();
    // With auto-calculation off, each addPoint skips recomputing tangents. They are computed once
    // after all points are added, then auto-calculation is turned back on for any later edits.
    spline->setAutoCalculate(false);
    if (const TiXmlElement* path = parent ? parent->FirstChildElement(childName) : nullptr) {
        for (const TiXmlElement* p = path->FirstChildElement("point"); p;
             p = p->NextSiblingElement("point"))
            spline->addPoint(Ogre::Vector3(static_cast<Ogre::Real>(readIntAttribute("x", p)),
                                           static_cast<Ogre::Real>(readIntAttribute("y", p)),
                                           static_cast<Ogre::Real>(readIntAttribute("z", p))));
    }
    spline->recalcTangents();
    spline->setAutoCalculate(true);
    return spline;
}

std::unique_ptr<AnimationStarter> MossdenScene::loadAnimationStarter(const TiXmlElement* element) {
    if (!element) return nullptr;
    // An element without "start" children still yields a starter, just one with nothing pending.
    auto starter = std::make_unique<AnimationStarter>();
    for (const TiXmlElement* s = element->FirstChildElement("start"); s;
         s = s->NextSiblingElement("start")) {
        const std::string name = readStringAttribute("entity", s);
        // A missing entity is reported and left out instead of being passed to getEntity.
        if (!sceneManager->hasEntity(name)) {
            std::cout << sceneFileName << " line " << s->Row() << ": animation start for \"" << name
                      << "\", which the scene does not have; left out" << std::endl;
            continue;
        }
        // Each start pairs the entity with its "time" attribute, in the order the children appear.
        starter->pending.emplace_back(sceneManager->getEntity(name), readRealAttribute("time", s));
    }
    return starter;
}

bool MossdenScene::isFinished() { return finished; }

void MossdenScene::setFinished(bool value) { finished = value; }

void MossdenScene::tick(int) {}

void MossdenScene::applyLook(const LookStep&) {}

void MossdenScene::applyQuality(Settings::Quality quality) { applyLodBias(sceneManager, quality); }

void MossdenScene::applyLodBias(Ogre::SceneManager* sceneManager, Settings::Quality quality) {
    // The distances at which meshes go coarser, scaled: Low, Medium, High.
    constexpr Ogre::Real DETAIL_BIAS[] = {0.5f, 0.75f, 1.0f};
    // The quality's underlying value indexes the table, so Low, Medium and High must be 0, 1 and
    // 2. For example, Medium gives a bias of 0.75, which switches to coarser levels of detail
    // sooner than High's 1.0.
    const Ogre::Real bias = DETAIL_BIAS[static_cast<int>(quality)];
    // This covers every entity the scene manager holds, not only those created from this scene's
    // file.
    for (const auto& entry : sceneManager->getMovableObjects("Entity"))
        static_cast<Ogre::Entity*>(entry.second)->setMeshLodBias(bias);
}

LookOptions MossdenScene::currentLookOptions() const {
    return LookOptions::from(services.settings());
}

bool MossdenScene::mouseMoved(const MouseEvent& evt) {
    if (cameraMan) injectMouseMove(*cameraMan, evt);
    return true;
}

bool MossdenScene::mousePressed(const MouseEvent& evt, MouseButtonID id) {
    if (cameraMan) injectMouseDown(*cameraMan, evt, id);
    // The camera man sees the press before the flag changes; other mouse buttons leave the flag
    // alone.
    if (id == MB_Left) leftButtonDown = true;
    return true;
}

bool MossdenScene::mouseReleased(const MouseEvent& evt, MouseButtonID id) {
    if (cameraMan) injectMouseUp(*cameraMan, evt, id);
    if (id == MB_Left) leftButtonDown = false;
    return true;
}

bool MossdenScene::keyPressed(const KeyEvent& evt) {
    // heldKeys is a set, so key repeats of a held key leave a single entry and one release clears
    // it.
    heldKeys.insert(evt.key);
    // Escape also continues on to the camera man below, so it does not stop routing.
    if (evt.key == KC_ESCAPE) services.request(Request::OpenMenu);
    // cameraKeysDisabled gates only the camera man; heldKeys is updated either way.
    if (!cameraKeysDisabled && cameraMan) injectKeyDown(*cameraMan, evt);
    return true;
}

bool MossdenScene::keyReleased(const KeyEvent& evt) {
    heldKeys.erase(evt.key);
    if (!cameraKeysDisabled && cameraMan) injectKeyUp(*cameraMan, evt);
    return true;
}

}  // namespace Mossden
