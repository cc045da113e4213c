/*
 * Checks the application's start state on the real engine: the window, the player camera and its
 * single viewport, the saved configuration, the video mode and size texts, and the fade overlay.
 * Tests that change a setting put it back, and most end by rendering frames, so a bad state shows
 * up as a failed frame before the next test runs.
 */
#include <gtest/gtest.h>

#include <Ogre.h>
#include <OgreOverlayManager.h>

#include <fstream>
#include <sstream>

#include "tests/engine/EngineEnvironment.h"

using Mossden::Test::app;
using Mossden::Test::renderFrames;

TEST(Startup, WindowCameraAndViewport) {
    ASSERT_NE(app().window(), nullptr);
    EXPECT_EQ(app().window()->getName(), "Mossden");
    Ogre::Camera* cam = app().sceneManager()->getCamera("PlayerCam");
    EXPECT_EQ(cam, app().camera());
    EXPECT_FLOAT_EQ(cam->getNearClipDistance(), 0.4f);
    // Once a frame has been rendered with stencil shadows, the engine has
    // switched the camera to an infinite far plane (0).
    const Ogre::Real farClip = cam->getFarClipDistance();
    EXPECT_TRUE(farClip == 1500000.0f || farClip == 0.0f) << farClip;
    ASSERT_EQ(app().window()->getNumViewports(), 1u);
    Ogre::Viewport* vp = app().window()->getViewport(0);
    EXPECT_EQ(vp->getCamera(), cam);
    EXPECT_EQ(vp->getBackgroundColour(), Ogre::ColourValue(0, 0, 0, 1));
    // The aspect ratio must follow the viewport's actual pixel size; for example, a 1024 by 768
    // viewport gives 1.333.
    EXPECT_FLOAT_EQ(cam->getAspectRatio(), Ogre::Real(vp->getActualWidth()) / vp->getActualHeight());
    // The resolution text is the actual width and height joined by "x", such as "1024x768".
    EXPECT_EQ(app().resolution(), std::to_string(vp->getActualWidth()) + "x" +
                                    std::to_string(vp->getActualHeight()));
    // The start's stencil shadows, which High keeps (the lower levels draw
    // none), whatever level the measurement picked on this machine.
    const auto kept = app().settings().quality;
    // High is forced only for this check. The measured level is then restored and applied again,
    // so later tests run at the level the machine chose.
    app().settings().quality = Mossden::Settings::Quality::High;
    app().applyQuality();
    EXPECT_EQ(app().sceneManager()->getShadowTechnique(), Ogre::SHADOWTYPE_STENCIL_ADDITIVE);
    app().settings().quality = kept;
    app().applyQuality();
    EXPECT_TRUE(renderFrames(3));
}

TEST(Startup, SavedConfigurationHasFsaaZero) {
    // The line is searched for with a newline on both sides, so only a whole "FSAA=0" line matches
    // and a longer value such as "FSAA=04" does not.
    ASSERT_EQ(Mossden::Test::seededFsaa(), "4") << "the start had no other value to replace";
    std::ifstream in(app().files().userOgreCfg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nFSAA=0\n"), std::string::npos) << text.str();
}

TEST(Startup, VideoModesAreSizeTexts) {
    ASSERT_FALSE(app().playerSettings().videoModes().empty());
    for (const auto& mode : app().playerSettings().videoModes()) {
        // Each mode must be a bare size text: no spaces and one "x" between the numbers. The
        // resolution setters expect this form.
        EXPECT_EQ(mode.find(' '), std::string::npos) << mode;
        EXPECT_NE(mode.find('x'), std::string::npos) << mode;
    }
    std::vector<std::string> fsaa;
    app().collectFsaaValues(fsaa);
    EXPECT_FALSE(fsaa.empty());
}

TEST(Startup, MalformedSizeTextIsIgnored) {
    const std::string before = app().resolution();
    // "big" has no "x" and "800x" has no height, so both must leave the current resolution
    // unchanged.
    app().setResolution("big");
    app().setResolution("800x");
    EXPECT_EQ(app().resolution(), before);
    const std::string saved = app().resolution();
    // A note that cannot be parsed must not break the switch to windowed mode. The saved text is
    // noted again afterwards so later tests start from a valid size.
    app().playerSettings().noteResolution("garbage");
    app().setFullscreen(false);  // must not end the process
    app().playerSettings().noteResolution(saved);
    EXPECT_TRUE(renderFrames(1));
}

TEST(Startup, FadeOverlayExists) {
    ASSERT_NE(app().fader(), nullptr);
    EXPECT_NE(app().fader()->textureUnit(), nullptr);
    EXPECT_NE(app().fader()->overlay(), nullptr);
    EXPECT_NE(Ogre::OverlayManager::getSingleton().getByName("Overlays/FadeInOut"), nullptr);
}
