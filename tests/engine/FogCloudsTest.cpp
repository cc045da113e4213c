// The field's fog clouds on the real engine: every view of their scene
// manager fades the puffs for its own camera, and a puff the eye is inside
// is drawn at no size.
#include <gtest/gtest.h>

#include <Ogre.h>

#include "scenes/third/FogClouds.h"
#include "tests/engine/SceneTestSupport.h"

namespace {

using Mossden::FogClouds;

TEST(FogClouds, EveryViewFadesThePuffsForItsCamera) {
    SceneTest::PrivateSceneManager manager;
    SceneTest::ensureMaterial("FogCloudsTest/Puff");
    // The cloud hangs on a turned, moved node, as on its asteroid; renderOnce
    // looks from (0, 0, 50).
    Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 40));
    node->yaw(Ogre::Degree(90));
    Ogre::BillboardSet* cloud = manager->createBillboardSet("dark_fog1");
    cloud->setMaterialName("FogCloudsTest/Puff");
    cloud->setDefaultDimensions(100, 100);
    node->attachObject(cloud);
    const Ogre::ColourValue colour(0.3f, 0.2f, 0.5f, 1);
    // Local +X is world -Z here: 10, 80 and 490 from the eye.
    Ogre::Billboard* inside = cloud->createBillboard(Ogre::Vector3::ZERO, colour);
    Ogre::Billboard* near = cloud->createBillboard(Ogre::Vector3(70, 0, 0), colour);
    Ogre::Billboard* far = cloud->createBillboard(Ogre::Vector3(0, 490, 0), colour);
    far->setDimensions(120, 60);  // its own size counts, the wider side

    FogClouds fog(manager.get());
    fog.add(cloud);
    SceneTest::renderOnce(manager.get());

    EXPECT_TRUE(inside->hasOwnDimensions());
    EXPECT_EQ(inside->getOwnWidth(), 0);
    EXPECT_EQ(inside->getOwnHeight(), 0);
    EXPECT_EQ(inside->getColour().a, 0);
    EXPECT_FALSE(near->hasOwnDimensions());
    EXPECT_NEAR(near->getColour().a, FogClouds::opacity(80, 100), 1e-4);
    EXPECT_GT(near->getColour().a, 0.3f);
    EXPECT_LT(near->getColour().a, 1);
    EXPECT_EQ(far->getColour(), colour);
    EXPECT_EQ(far->getOwnWidth(), 120);
    EXPECT_EQ(far->getOwnHeight(), 60);

    // From far away every puff is back as the file made it.
    fog.fadeFor(Ogre::Vector3(0, 0, 5000));
    for (Ogre::Billboard* b : {inside, near})
        EXPECT_FALSE(b->hasOwnDimensions());
    EXPECT_EQ(inside->getColour(), colour);
    EXPECT_EQ(far->getOwnWidth(), 120);

    // Forgotten clouds are left as they are.
    fog.clear();
    fog.fadeFor(Ogre::Vector3(0, 0, 40));
    EXPECT_EQ(inside->getColour(), colour);
}

}  // namespace
