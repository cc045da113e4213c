// A still menu is drawn once into a texture and shown from there: the
// window must look exactly as when every frame is drawn in full, be drawn
// anew when the menu changes, and leave frames undrawn while nothing does.
#include <Ogre.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/Fader.h"
#include "app/Request.h"
#include "app/StillPicture.h"
#include "menu/MenuMode.h"
#include "tests/engine/EngineEnvironment.h"

using Mossden::MenuMode;
using Mossden::StillPicture;
using Mossden::Test::app;
using Mossden::Test::renderFrames;

namespace {

class StillPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mossden::Test::backToMenu();
        app().menu().show(MenuMode::Start);
        app().menu().moveCursor(100, 100);
    }
    void TearDown() override {
        still().setEnabled(true);
        app().menu().hide();
    }
    static StillPicture& still() { return app().stillPicture(); }

    // The window's picture after a frame drawn with the still picture on or
    // off, without the pointer (the display's pointer may move it).
    static std::vector<Ogre::uchar> picture(bool kept) {
        still().setEnabled(kept);
        still().drawNextFrame();
        app().menu().cursor->hide();
        EXPECT_TRUE(renderFrames(1));
        app().menu().cursor->show();
        return Mossden::Test::windowPixels();
    }

    // How many bytes of two pictures differ by more than one step.
    static std::size_t differences(const std::vector<Ogre::uchar>& a,
                                   const std::vector<Ogre::uchar>& b) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if ((a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]) > 1) ++count;
        return count;
    }
};

}  // namespace

TEST_F(StillPictureTest, KeptPictureLooksAsTheMenuDrawnInFull) {
    const std::vector<Ogre::uchar> full = picture(false);
    EXPECT_FALSE(still().showing());
    const std::vector<Ogre::uchar> kept = picture(true);
    EXPECT_TRUE(still().showing());
    EXPECT_EQ(differences(full, kept), 0u);

    // The in-game menu's buttons: another picture, drawn anew and alike again.
    const std::size_t before = still().refreshes();
    app().menu().show(MenuMode::InGame);
    const std::vector<Ogre::uchar> inGameKept = picture(true);
    EXPECT_EQ(still().refreshes(), before + 1);
    EXPECT_GT(differences(kept, inGameKept), 0u);
    EXPECT_EQ(differences(picture(false), inGameKept), 0u);
}

TEST_F(StillPictureTest, OnlyAChangeDrawsAgain) {
    ASSERT_TRUE(renderFrames(2));
    ASSERT_TRUE(still().showing());
    const std::size_t refreshes = still().refreshes(), undrawn = still().undrawnFrames();
    ASSERT_TRUE(renderFrames(3));
    EXPECT_EQ(still().refreshes(), refreshes);
    EXPECT_GT(still().undrawnFrames(), undrawn) << "frames with nothing new are drawn";

    // The pointer alone moves: the window is drawn, the kept picture stays.
    const std::size_t undrawnBefore = still().undrawnFrames();
    app().menu().moveCursor(300, 200);
    ASSERT_TRUE(renderFrames(1));
    EXPECT_EQ(still().undrawnFrames(), undrawnBefore);
    EXPECT_EQ(still().refreshes(), refreshes);

    // The fader's alpha is not on any overlay element: it is the backdrop.
    app().fader()->hold(0.5);
    ASSERT_TRUE(renderFrames(1));
    EXPECT_EQ(still().refreshes(), refreshes + 1);
    app().fader()->hold(0);
    if (app().fader()->overlay()) app().fader()->overlay()->hide();
}

// A fade changes the picture every frame: drawn in full while it runs, kept
// again once it is over.
TEST_F(StillPictureTest, ARunningFadeIsDrawnInFull) {
    ASSERT_TRUE(renderFrames(2));
    ASSERT_TRUE(still().showing());
    app().fader()->startFadeIn(0.5);
    ASSERT_TRUE(renderFrames(1));
    EXPECT_FALSE(still().showing());
    ASSERT_TRUE(renderFrames(40));
    EXPECT_EQ(app().fader()->operation(), Mossden::Fader::FADE_NONE);
    ASSERT_TRUE(renderFrames(1));
    EXPECT_TRUE(still().showing());
}

TEST_F(StillPictureTest, PlayIsDrawnInFull) {
    ASSERT_TRUE(renderFrames(3));
    app().menu().hide();
    ASSERT_TRUE(renderFrames(1));
    EXPECT_FALSE(still().showing());
    EXPECT_TRUE(app().window()->isActive());
}
