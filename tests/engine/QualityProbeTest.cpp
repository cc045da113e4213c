// The Auto level's measurement on the real engine: the moss world drawn off
// screen at each level, and nothing of it left in the game's view.
#include <Ogre.h>
#include <gtest/gtest.h>

#include "app/QualityProbe.h"
#include "tests/engine/EngineEnvironment.h"

using Mossden::Test::app;
using Mossden::Test::renderFrames;
using Quality = Mossden::Settings::Quality;

namespace {

// Steps the probe as the frames would; false when it never finishes.
bool runProbe(Mossden::QualityProbe& probe) {
    for (int i = 0; i < 2000 && !probe.done(); ++i) probe.step();
    return probe.done();
}

}  // namespace

TEST(QualityProbe, MeasuresEveryLevelFromTheRichestAndLeavesTheGameAsItWas) {
    Ogre::Viewport* gameView = app().window()->getViewport(0);
    const std::string scheme = gameView->getMaterialScheme();
    const Ogre::ShadowTechnique shadows = app().sceneManager()->getShadowTechnique();
    const std::size_t managers = app().root()->getSceneManagers().size();
    {
        Mossden::QualityProbe probe(app().root(), *app().camera(), 320, 200);
        EXPECT_EQ(probe.width(), 320);
        EXPECT_EQ(probe.height(), 200);
        EXPECT_EQ(app().root()->getSceneManagers().size(), managers + 1);
        ASSERT_TRUE(runProbe(probe));
        const auto& results = probe.results();
        ASSERT_EQ(results.size(), 3u);
        const Quality levels[] = {Quality::High, Quality::Medium, Quality::Low};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(results[i].level, levels[i]);
            EXPECT_GT(results[i].meanMs, 0);
            EXPECT_GE(results[i].p95Ms, results[i].meanMs * 0.5) << i;
        }
        // The world was drawn in the probe's scene, not the game's.
        EXPECT_EQ(gameView->getMaterialScheme(), scheme);
        EXPECT_EQ(app().sceneManager()->getShadowTechnique(), shadows);
        // Drawn only when stepped: the game's frames leave it alone.
        probe.step();
        ASSERT_TRUE(renderFrames(2));
    }
    EXPECT_EQ(app().root()->getSceneManagers().size(), managers);
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(
        "MossdenQualityProbe", Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME));
    ASSERT_TRUE(renderFrames(2));
}

// A world that cannot be built, or a window without a size, is an error the
// game turns into the renderer's level; the probe's objects still go.
TEST(QualityProbe, WhatCannotBeMeasuredThrows) {
    const std::size_t managers = app().root()->getSceneManagers().size();
    {
        Mossden::QualityProbe probe(app().root(), *app().camera(), 64, 64, "no_such_world.xml");
        EXPECT_THROW(runProbe(probe), std::exception);
    }
    EXPECT_THROW(Mossden::QualityProbe(app().root(), *app().camera(), 0, 768), std::exception);
    EXPECT_EQ(app().root()->getSceneManagers().size(), managers);
    ASSERT_TRUE(renderFrames(1));
}
