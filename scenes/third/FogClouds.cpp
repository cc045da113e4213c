/*
 * Fades fog-cloud billboards by how near the eye is. add() records each billboard's colour and
 * drawn size as loaded. Before the scene manager finds visible objects for a viewport with a
 * camera, fadeFor() scales each puff's alpha by opacity() of its distance over its larger side and
 * shrinks fully faded puffs to no size.
 */
#include "scenes/third/FogClouds.h"

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

namespace Mossden {

float FogClouds::opacity(float distance, float width) {
    // Zero, negative or NaN widths and infinite or NaN distances give 0; the negated test also
    // catches a NaN width.
    if (!(width > 0) || !std::isfinite(distance)) return 0;
    // A smoothstep from GONE to CLEAR widths: for width 100 at distance 80, t = (0.8 - 0.6) / 0.4
    // = 0.5 and the opacity is 0.5; at 60 or nearer it is 0, at 100 or farther 1.
    const float t = std::clamp((distance / width - GONE) / (CLEAR - GONE), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

FogClouds::FogClouds(Ogre::SceneManager* sceneManager) : sceneManager(sceneManager) {
    sceneManager->addListener(this);
}

// Removed on destruction so the scene manager does not call back into a destroyed listener.
FogClouds::~FogClouds() { sceneManager->removeListener(this); }

void FogClouds::add(Ogre::BillboardSet* cloud) {
    for (int i = 0; i < cloud->getNumBillboards(); ++i) {
        Ogre::Billboard* b = cloud->getBillboard(i);
        const bool own = b->hasOwnDimensions();
        // Puffs without their own dimensions record the set's default size, so the fade uses the
        // size actually drawn.
        puffs.push_back(Puff{cloud, b, b->getColour(), own ? b->getOwnWidth() : cloud->getDefaultWidth(),
                             own ? b->getOwnHeight() : cloud->getDefaultHeight(), own});
    }
}

void FogClouds::fadeFor(const Ogre::Vector3& eye) {
    for (Puff& puff : puffs) {
        Ogre::Vector3 at = puff.billboard->getPosition();
        // Billboards in the set's local space are moved into world space through the parent node's
        // full transform before measuring.
        if (!puff.cloud->getBillboardsInWorldSpace())
            if (Ogre::Node* node = puff.cloud->getParentNode()) at = node->_getFullTransform() * at;
        const float shown = opacity(eye.distance(at), std::max(puff.width, puff.height));
        Ogre::ColourValue colour = puff.colour;
        colour.a *= shown;
        // Default-sized puffs go back to following the set's default through resetDimensions; only
        // puffs with their own size get it restored.
        puff.billboard->setColour(colour);
        // A puff of no size is two empty triangles: nothing to blend.
        if (shown == 0)
            puff.billboard->setDimensions(0, 0);
        else if (puff.ownSize)
            puff.billboard->setDimensions(puff.width, puff.height);
        else
            puff.billboard->resetDimensions();
    }
}

void FogClouds::preFindVisibleObjects(Ogre::SceneManager*, Ogre::SceneManager::IlluminationRenderStage,
                                      Ogre::Viewport* viewport) {
    if (viewport && viewport->getCamera()) fadeFor(viewport->getCamera()->getDerivedPosition());
}

}  // namespace Mossden
