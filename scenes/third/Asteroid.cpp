/*
 * Ties a named asteroid entity to its ground mesh, its holes and its spin. The entity is looked up
 * by name only when needed. On the first successful lookup its triangles are read in world space
 * and held until surface() builds the search hierarchy over them, once. spin and
 * saveRestOrientation work on the pivot, the parent of the entity's node, which is also where
 * addHole hangs holes.
 */
#include "scenes/third/Asteroid.h"

#include <Ogre.h>

#include <limits>
#include <stdexcept>

#include "scene/Helpers.h"
#include "scenes/third/Hole.h"

namespace Mossden {

namespace {

// Asteroids built in this process; the n-th takes spin row n mod 21, also
// when the scene is built again.
int asteroidsBuilt = 0;

// Reads the triangles through the node's derived (world) position, orientation and scale as they
// stand at the time of the call.
std::unique_ptr<MeshData> readSurface(Ogre::Entity* entity) {
    Ogre::SceneNode* node = entity->getParentSceneNode();
    return std::make_unique<MeshData>(extractMeshData(entity, node->_getDerivedPosition(),
                                                      node->_getDerivedOrientation(), node->_getDerivedScale()));
}

}  // namespace

// The count is incremented before the modulo, so the first asteroid takes row 1 and the row wraps
// to 0 when the count reaches SPIN_ROWS. mSpin is built from mSpinRow, which is declared before it
// and so already set.
Asteroid::Asteroid(std::string name, Ogre::SceneManager* sceneManager)
    : mName(std::move(name)),
      mSceneManager(sceneManager),
      mSpinRow(++asteroidsBuilt % SPIN_ROWS),
      mSpin(Mossden::spinRow(mSpinRow)) {}

Ogre::Entity* Asteroid::entity() {
    if (!mEntity && mSceneManager->hasEntity(mName)) {
        mEntity = mSceneManager->getEntity(mName);
        // The node's world transform is refreshed first so the surface is read from the current
        // placement.
        if (Ogre::SceneNode* node = mEntity->getParentSceneNode()) node->_update(true, true);
        // The old hierarchy is dropped so surface() builds a new one from this reading.
        mSurface.reset();
        mSurfaceRead = readSurface(mEntity);
    }
    return mEntity;
}

const TriangleBvh* Asteroid::surface() {
    if (mSurfaceRead) {
        // The read mesh is moved into the hierarchy and then released, so the hierarchy is built
        // once per reading.
        mSurface = std::make_unique<TriangleBvh>(std::move(*mSurfaceRead));
        mSurfaceRead.reset();
    }
    return mSurface.get();
}

void Asteroid::rereadSurface() {
    // Clearing the cached entity makes entity() look it up again and read a fresh surface.
    mEntity = nullptr;
    entity();
}

Ogre::Vector3 Asteroid::getCenter() {
    if (!entity()) throw std::runtime_error("Asteroid.getCenter - no such entity: " + mName);
    return mEntity->getWorldBoundingBox(false).getCenter();
}

std::pair<Hole*, float> Asteroid::nearestHole(const Ogre::Vector3& point) {
    std::pair<Hole*, float> best(nullptr, std::numeric_limits<float>::max());
    for (Hole* hole : mHoles) {
        const float d = point.distance(hole->sphereNode->_getDerivedPosition());
        // A strict comparison keeps the earlier hole in list order when two are equally near.
        if (d < best.second) best = {hole, d};
    }
    return best;
}

void Asteroid::addHole(Hole* hole) {
    // Without an entity the hole is neither hung nor recorded.
    if (!entity()) return;
    hole->attach(mEntity->getParentSceneNode()->getParentSceneNode());
    mHoles.push_back(hole);
}

void Asteroid::spin(float dt) {
    if (!entity()) return;
    Ogre::SceneNode* pivot = mEntity->getParentSceneNode()->getParentSceneNode();
    // The pivot turns in its own local space; the holes hung on it turn along with it.
    if (pivot) pivot->rotate(spinTurn(mSpin, dt), Ogre::Node::TS_LOCAL);
}

void Asteroid::saveRestOrientation() {
    if (!entity()) return;
    if (Ogre::SceneNode* pivot = mEntity->getParentSceneNode()->getParentSceneNode())
        mRestOrientation = pivot->getOrientation();
}

}  // namespace Mossden
