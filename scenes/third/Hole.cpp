/*
 * Reads a hole from its scene-file element and manages its scene objects. read() makes a Hole with
 * a process-wide id, and scene nodes under the root at the centre, down, up and sphere points. It
 * also adds a butterfly and any fall points. attach() moves the sphere node, the swirl node when
 * found, and the butterfly under an asteroid's pivot. startSwirl() recreates the hole's particle
 * systems, named after its id, on the swirl node, which resolveSwirlNode() looks up by name and
 * then caches.
 */
#include "scenes/third/Hole.h"

#include <Ogre.h>
#include <tinyxml.h>

#include <iostream>

#include "scene/CDotScene.h"
#include "scene/DebugLines.h"
#include "scene/Helpers.h"

namespace Mossden {

namespace {

int holesMade = 0;  // ids run on over the process, also when the scene is built again

// A missing point element reads as the origin.
Ogre::Vector3 readPoint(const TiXmlElement* element) {
    if (!element) return Ogre::Vector3::ZERO;
    return Ogre::Vector3(readRealAttribute("x", element), readRealAttribute("y", element),
                         readRealAttribute("z", element));
}

// Each point becomes its own child of the root scene node, placed in world space.
Ogre::SceneNode* nodeAt(Ogre::SceneManager* sceneManager, const Ogre::Vector3& position) {
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    node->setPosition(position);
    return node;
}

}  // namespace

std::unique_ptr<Hole> Hole::read(const TiXmlElement* element, Ogre::SceneManager* sceneManager) {
    const TiXmlElement* sphere = element->FirstChildElement("sphere");
    // Without a sphere child there is no hole: nullptr comes back and the id counter does not
    // advance.
    if (!sphere) return nullptr;
    auto hole = std::make_unique<Hole>();
    // Ids start at 1, and the particle-system names in startSwirl are built from them.
    hole->id = ++holesMade;
    hole->sceneManager = sceneManager;
    hole->particleTemplate = readStringAttribute("particleSystem", element);
    hole->particleTemplate2 = readStringAttribute("particleSystem2", element);
    hole->butterflyName = readStringAttribute("butterFly", element);
    hole->swirlNodeName = readStringAttribute("swirlNode", element);
    hole->radius = readRealAttribute("radius", sphere);
    hole->centerNode = nodeAt(sceneManager, readPoint(element->FirstChildElement("centerPoint")));
    hole->downNode = nodeAt(sceneManager, readPoint(element->FirstChildElement("downPoint")));
    hole->upNode = nodeAt(sceneManager, readPoint(element->FirstChildElement("upPoint")));
    hole->sphereNode = nodeAt(sceneManager, readPoint(sphere));
    // The butterfly gets a raw pointer to this hole. The unique_ptr keeps the Hole at one address
    // when it is moved into the scene's list.
    hole->butterfly = std::make_unique<Butterfly>(sceneManager, hole->butterflyName, hole.get());
    if (const TiXmlElement* fall = element->FirstChildElement("fallPoints"))
        for (const TiXmlElement* p = fall->FirstChildElement("point"); p; p = p->NextSiblingElement("point"))
            hole->fallPoints.push_back(readPoint(p));
    return hole;
}

Ogre::Vector3 Hole::nearestFallPoint(const Ogre::Vector3& p) const {
    // A linear scan by squared distance; on ties the earlier point stays, and with no fall points
    // the query point itself comes back.
    if (fallPoints.empty()) return p;
    const Ogre::Vector3* best = &fallPoints.front();
    for (const Ogre::Vector3& f : fallPoints)
        if (f.squaredDistance(p) < best->squaredDistance(p)) best = &f;
    return *best;
}

void Hole::attach(Ogre::SceneNode* pivot) {
    // Each node goes under pivot, with its world position read before the move; a swirl node that
    // is named but not found is skipped.
    moveToParent(pivot, sphereNode, sphereNode->_getDerivedPosition());
    if (!swirlNodeName.empty() && resolveSwirlNode())
        moveToParent(pivot, swirlNode, swirlNode->_getDerivedPosition());
    butterfly->attach(pivot);
}

// Once found, the node is cached and the scene manager is not asked again; null while the name is
// empty or no such node exists.
Ogre::SceneNode* Hole::resolveSwirlNode() {
    if (!swirlNode && !swirlNodeName.empty() && sceneManager->hasSceneNode(swirlNodeName))
        swirlNode = sceneManager->getSceneNode(swirlNodeName);
    return swirlNode;
}

void Hole::startSwirl() {
    if (firstSwirl) sceneManager->destroyParticleSystem(firstSwirl);
    if (secondSwirl) sceneManager->destroyParticleSystem(secondSwirl);
    // Swirls from an earlier ride are destroyed first, because Ogre refuses a second particle
    // system with the same name.
    firstSwirl = secondSwirl = nullptr;
    const std::string stem = std::to_string(id);
    if (!particleTemplate.empty()) {
        if (debugLines()) std::cout << "run " << particleTemplate << " " << particleTemplate2 << std::endl;
        // Hole 3, for example, makes "3swirlFirst" and, with a second template, "3swirlSecond".
        firstSwirl = sceneManager->createParticleSystem(stem + "swirlFirst", particleTemplate);
        if (!particleTemplate2.empty())
            secondSwirl = sceneManager->createParticleSystem(stem + "swirlSecond", particleTemplate2);
    } else {
        // The stand-in swirl is named per hole, so that two holes without
        // templates never ask for the same name.
        firstSwirl = sceneManager->createParticleSystem(stem + "test", "spiral");
    }
    Ogre::SceneNode* node = resolveSwirlNode();
    // Without a swirl node, the systems exist but are attached nowhere, so nothing is drawn; the
    // next startSwirl destroys them.
    if (!node) {
        Ogre::LogManager::getSingleton().logMessage("Hole " + stem + ": no swirl node '" + swirlNodeName +
                                                    "'; its swirl is not shown");
        return;
    }
    node->attachObject(firstSwirl);
    if (secondSwirl) node->attachObject(secondSwirl);
}

}  // namespace Mossden
