/*
 * Builds UV-sphere meshes by hand and places them as numbered marker entities;
 * destroySphereMarkers finds those markers again by rebuilding the same names from the shared
 * counter. The file also re-parents nodes so they keep a given world position, maps node-space
 * points to world space, and starts or advances every animation state of an entity. The sphere
 * code writes one interleaved vertex buffer and one 16-bit index buffer, then loads the mesh.
 */
#include "scene/Helpers.h"

#include <OgreAnimationState.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMath.h>
#include <OgreMeshManager.h>
#include <OgreRay.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSceneQuery.h>
#include <OgreSkeletonInstance.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Mossden {

// createSphereMarker increments it before building the name, so the first marker is
// "1MANUALSPHERE"; a caller reads it before and after making markers to know which numbers to
// destroy.
int sphereMarkerCount = 0;

namespace {

constexpr int SPHERE_RINGS = 16;
constexpr int SPHERE_SEGMENTS = 16;

}  // namespace

Ogre::MeshPtr createSphereMesh(const std::string& name, Ogre::Real radius) {
    // Each ring repeats its first vertex at segment 16 so u can run from 0 to 1 across the seam:
    // 17 rings of 17 vertices gives 289, well under the 16-bit index limit. Indices: 6 for each
    // vertex of the 16 rings above the last, 16 * 17 * 6 = 1632.
    constexpr int ringVertices = SPHERE_SEGMENTS + 1;
    constexpr size_t vertexCount = (SPHERE_RINGS + 1) * ringVertices;
    constexpr size_t indexCount = SPHERE_RINGS * ringVertices * 6;
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* sub = mesh->createSubMesh();
    mesh->sharedVertexData = new Ogre::VertexData();
    Ogre::VertexData* vertexData = mesh->sharedVertexData;
    vertexData->vertexCount = vertexCount;
    Ogre::VertexDeclaration* declaration = vertexData->vertexDeclaration;
    size_t stride = 0;
    // Stride grows 12 + 12 + 8 = 32 bytes, matching the eight floats written per vertex below in
    // the same order.
    stride += declaration->addElement(0, stride, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    stride += declaration->addElement(0, stride, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
    stride += declaration->addElement(0, stride, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0)
                  .getSize();
    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::HardwareVertexBufferSharedPtr vertexBuffer = buffers.createVertexBuffer(
        stride, vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    vertexData->vertexBufferBinding->setBinding(0, vertexBuffer);
    Ogre::HardwareIndexBufferSharedPtr indexBuffer =
        buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, indexCount,
                                  Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    {
        // Both guards unlock when this block ends, before the index buffer is attached to the
        // submesh and the mesh is loaded.
        Ogre::HardwareBufferLockGuard vertexLock(vertexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
        Ogre::HardwareBufferLockGuard indexLock(indexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
        auto* vertex = static_cast<float*>(vertexLock.pData);
        auto* index = static_cast<Ogre::uint16*>(indexLock.pData);
        // Ring angle runs 0..π from the top pole (y = radius) to the bottom pole; segment angle
        // runs 0..2π around y.
        const Ogre::Real ringAngle = Ogre::Math::PI / SPHERE_RINGS;
        const Ogre::Real segmentAngle = 2 * Ogre::Math::PI / SPHERE_SEGMENTS;
        // w counts vertices in write order, so inside the inner loop it is the index of the vertex
        // just written.
        Ogre::uint16 w = 0;
        for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
            const Ogre::Real r0 = radius * std::sin(ring * ringAngle);
            const Ogre::Real y0 = radius * std::cos(ring * ringAngle);
            for (int segment = 0; segment <= SPHERE_SEGMENTS; ++segment, ++w) {
                const Ogre::Real x0 = r0 * std::sin(segment * segmentAngle);
                const Ogre::Real z0 = r0 * std::cos(segment * segmentAngle);
                const Ogre::Vector3 normal = Ogre::Vector3(x0, y0, z0).normalisedCopy();
                *vertex++ = x0;
                *vertex++ = y0;
                *vertex++ = z0;
                *vertex++ = normal.x;
                *vertex++ = normal.y;
                *vertex++ = normal.z;
                *vertex++ = static_cast<Ogre::Real>(segment) / SPHERE_SEGMENTS;
                *vertex++ = static_cast<Ogre::Real>(ring) / SPHERE_RINGS;
                // The last ring has no ring below it, so it adds no triangles; this keeps the
                // written index count equal to indexCount.
                if (ring != SPHERE_RINGS) {
                    for (Ogre::uint16 i : {w + ringVertices, w + 0, w + ringVertices - 1,
                                           w + ringVertices, w + 1, w + 0})
                        *index++ = i;
                }
            }
        }
    }
    sub->useSharedVertices = true;
    sub->indexData->indexBuffer = indexBuffer;
    sub->indexData->indexCount = indexCount;
    sub->indexData->indexStart = 0;
    // A manual mesh has no bounds of its own, so the cube and sphere enclosing the radius are set
    // here, without padding, for culling.
    mesh->_setBounds(Ogre::AxisAlignedBox(-radius, -radius, -radius, radius, radius, radius),
                     false);
    mesh->_setBoundingSphereRadius(radius);
    mesh->load();
    return mesh;
}

void createSphereMarker(const Ogre::Vector3& position, Ogre::Real radius,
                        Ogre::SceneManager* sceneManager) {
    ++sphereMarkerCount;
    // The same name serves both as the mesh name and as the entity name.
    const std::string name = std::to_string(sphereMarkerCount) + "MANUALSPHERE";
    createSphereMesh(name, radius);
    Ogre::Entity* entity = sceneManager->createEntity(name, name);
    entity->setCastShadows(false);
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    node->attachObject(entity);
    node->setPosition(position);
}

void destroySphereMarkers(int first, int last, Ogre::SceneManager* sceneManager) {
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    // The mesh is removed even when the scene manager is null or no longer has the entity.
    for (int count = first; count < last; ++count) {
        const std::string name = std::to_string(count) + "MANUALSPHERE";
        if (sceneManager && sceneManager->hasEntity(name)) {
            Ogre::Entity* entity = sceneManager->getEntity(name);
            Ogre::SceneNode* node = entity->getParentSceneNode();
            sceneManager->destroyEntity(entity);
            // An entity that was detached has no parent node, and then only the entity is
            // destroyed.
            if (node) sceneManager->destroySceneNode(node);
        }
        meshes.remove(name, Ogre::RGN_DEFAULT);
    }
}

void moveToParent(Ogre::SceneNode* newParent, Ogre::SceneNode* node,
                  const Ogre::Vector3& worldPosition) {
    // The local position is set before the node is moved under newParent. Example: parent at
    // (10,0,0) with identity orientation and worldPosition (12,0,0) gives a local position of
    // (2,0,0).
    Ogre::Node* oldParent = node->getParent();
    node->setPosition(newParent->_getDerivedOrientation().Inverse() *
                      (worldPosition - newParent->_getDerivedPosition()));
    if (oldParent) oldParent->removeChild(node);
    newParent->addChild(node);
}

// Scale, then rotate, then translate. Example: identity orientation, scale 2, position (5,0,0),
// point (1,0,0) gives (7,0,0).
Ogre::Vector3 localToWorld(const Ogre::Node* node, const Ogre::Vector3& point) {
    return node->_getDerivedOrientation() * (point * node->_getDerivedScale()) +
           node->_getDerivedPosition();
}

void startAllAnimations(Ogre::Entity* entity, bool loop) {
    if (!entity) return;
    // With cumulative blending the enabled states' effects add together rather than being averaged
    // by weight.
    if (entity->hasSkeleton()) entity->getSkeleton()->setBlendMode(Ogre::ANIMBLEND_CUMULATIVE);
    Ogre::AnimationStateSet* states = entity->getAllAnimationStates();
    if (!states) return;
    for (const auto& [name, state] : states->getAnimationStates()) {
        state->setEnabled(true);
        state->setLoop(loop);
        // Rewinding to time 0 makes a restart play from the beginning even for states that had
        // already advanced.
        state->setTimePosition(0);
    }
}

void advanceAllAnimations(Ogre::Entity* entity, Ogre::Real dt) {
    if (!entity) return;
    Ogre::AnimationStateSet* states = entity->getAllAnimationStates();
    if (!states) return;
    for (const auto& [name, state] : states->getAnimationStates()) state->addTime(dt);
}

}  // namespace Mossden
