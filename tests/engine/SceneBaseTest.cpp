// The scene base on the real application: the input chain (the overlay menu
// first, then the scene and its camera man), and the settings every scene
// file may carry.
#include <OgreCameraMan.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/SceneTestSupport.h"

using namespace SceneTest;
using Mossden::MossdenScene;
using Mossden::Test::app;

namespace {

// Records what reaches the camera man; moves nothing.
class RecordingCameraMan : public OgreBites::CameraMan {
public:
    explicit RecordingCameraMan(Ogre::SceneNode* node) : CameraMan(node) {}
    // Each override only stores what arrived and returns true. The vectors therefore keep the
    // order and number of calls the input chain made, and the base's movement code never runs.
    bool keyPressed(const OgreBites::KeyboardEvent& evt) override {
        keysDown.push_back(evt.keysym.sym);
        return true;
    }
    bool keyReleased(const OgreBites::KeyboardEvent& evt) override {
        keysUp.push_back(evt.keysym.sym);
        return true;
    }
    bool mouseMoved(const OgreBites::MouseMotionEvent& evt) override {
        moves.push_back(evt);
        return true;
    }
    bool mouseWheelRolled(const OgreBites::MouseWheelEvent& evt) override {
        wheel.push_back(evt.y);
        return true;
    }
    bool mousePressed(const OgreBites::MouseButtonEvent& evt) override {
        pressed.push_back(evt.button);
        return true;
    }
    bool mouseReleased(const OgreBites::MouseButtonEvent& evt) override {
        released.push_back(evt.button);
        return true;
    }
    // Keys are stored as the camera man's key symbols, so tests compare them with characters such
    // as 'w' rather than with Mossden key codes.
    std::vector<OgreBites::Keycode> keysDown, keysUp;
    std::vector<OgreBites::MouseMotionEvent> moves;
    // MenuHiddenFeedsTheCameraMan expects a mouse Z change of 240 to arrive here as a wheel value
    // of 2.
    std::vector<int> wheel;
    std::vector<int> pressed, released;
};

// A scene with a recording camera man at the end of the application's input
// chain, the menu hidden before and after. Every event is followed by the
// frame's request point, as in the frame loop.
class Routing : public ::testing::Test {
protected:
    // Members are built in declaration order. The private manager must come before node, man and
    // scene, because the node is created in it, the camera man moves that node, and the scene is
    // given both.
    Routing()
        : node(manager->getRootSceneNode()->createChildSceneNode()),
          man(node),
          scene(manager.get(), &man) {}
    // Hiding the menu first lets events reach the scene. The chain's current scene is saved so
    // TearDown can put it back.
    void SetUp() override {
        app().menu().hide();
        saved = app().inputChain().currentScene();
        app().inputChain().setScene(&scene);
    }
    // The saved scene is restored before the members are destroyed, so the chain never points at
    // this fixture's destroyed scene. Hiding the menu again stops a menu opened by one test from
    // taking the next test's events.
    void TearDown() override {
        app().inputChain().setScene(saved);
        app().menu().hide();
    }

    // Runs the application's request handling after every event, as the frame loop does. Effects
    // such as the menu opening on Escape are therefore in place before the test checks them. The
    // chain's result is returned unchanged.
    bool handled(bool result) {
        app().handleRequests();
        return result;
    }
    bool press(Mossden::KeyCode key) { return handled(app().inputChain().keyPressed(Mossden::KeyEvent(nullptr, key, 0))); }
    bool release(Mossden::KeyCode key) {
        return handled(app().inputChain().keyReleased(Mossden::KeyEvent(nullptr, key, 0)));
    }
    bool click(Mossden::MouseButtonID id) {
        return handled(app().inputChain().mousePressed(Mossden::MouseEvent(nullptr, mouse), id));
    }
    bool unclick(Mossden::MouseButtonID id) {
        return handled(app().inputChain().mouseReleased(Mossden::MouseEvent(nullptr, mouse), id));
    }
    // The relative fields get the delta, while the absolute X and Y fields accumulate. Starting
    // from 200, 100, move(5, -2) leaves them at 205, 98. Z is only relative.
    bool move(int dx, int dy, int dz = 0) {
        mouse.X.rel = dx;
        mouse.Y.rel = dy;
        mouse.Z.rel = dz;
        mouse.X.abs += dx;
        mouse.Y.abs += dy;
        return handled(app().inputChain().mouseMoved(Mossden::MouseEvent(nullptr, mouse)));
    }

    // The scene the chain held before SetUp; it may be null.
    MossdenScene* saved = nullptr;

    PrivateSceneManager manager;
    Ogre::SceneNode* node;
    RecordingCameraMan man;
    TestScene scene;
    // Kept between calls so that absolute positions build up over successive moves.
    Mossden::MouseState mouse;
};

}  // namespace

TEST_F(Routing, MenuHiddenFeedsTheCameraMan) {
    mouse.X.abs = 200;
    mouse.Y.abs = 100;
    EXPECT_TRUE(move(5, -2, 240));
    ASSERT_EQ(man.moves.size(), 1u);
    EXPECT_EQ(man.moves[0].xrel, 5);
    EXPECT_EQ(man.moves[0].yrel, -2);
    EXPECT_EQ(man.wheel, std::vector<int>{2});

    // A right click is passed to the camera man but does not set the scene's left-button flag;
    // only the left button does.
    EXPECT_TRUE(click(Mossden::MB_Right));
    EXPECT_FALSE(scene.leftButtonDown);
    EXPECT_TRUE(click(Mossden::MB_Left));
    EXPECT_TRUE(scene.leftButtonDown);
    EXPECT_TRUE(unclick(Mossden::MB_Left));
    EXPECT_FALSE(scene.leftButtonDown);
    EXPECT_EQ(man.pressed, (std::vector<int>{OgreBites::BUTTON_RIGHT, OgreBites::BUTTON_LEFT}));
    EXPECT_EQ(man.released, std::vector<int>{OgreBites::BUTTON_LEFT});

    // Held once however often pressed; one release frees it.
    EXPECT_TRUE(press(Mossden::KC_W));
    // heldKeys is a set, so the second press adds nothing, yet the camera man still sees both
    // presses.
    EXPECT_TRUE(press(Mossden::KC_W));
    EXPECT_EQ(scene.heldKeys, std::set<Mossden::KeyCode>{Mossden::KC_W});
    EXPECT_TRUE(release(Mossden::KC_W));
    EXPECT_TRUE(scene.heldKeys.empty());
    EXPECT_EQ(man.keysDown, (std::vector<OgreBites::Keycode>{'w', 'w'}));
    EXPECT_EQ(man.keysUp, std::vector<OgreBites::Keycode>{'w'});
    // Only Escape opens the menu, so ordinary keys and mouse input leave it hidden.
    EXPECT_FALSE(app().menu().visible);
}

TEST_F(Routing, EscapeOpensAndClosesTheGameMenu) {
    Mossden::MossdenMenu& menu = app().menu();
    // The Escape press that opens the menu is also recorded by the scene and passed to the camera
    // man, because the menu was hidden when it arrived.
    press(Mossden::KC_ESCAPE);
    EXPECT_TRUE(menu.visible);
    EXPECT_EQ(menu.mode, Mossden::MenuMode::InGame);
    EXPECT_TRUE(scene.heldKeys.count(Mossden::KC_ESCAPE));
    EXPECT_EQ(man.keysDown, std::vector<OgreBites::Keycode>{OgreBites::SDLK_ESCAPE});
    release(Mossden::KC_ESCAPE);
    // This press reaches a visible menu and closes it, without reaching the camera man.
    press(Mossden::KC_ESCAPE);
    EXPECT_FALSE(menu.visible);
    release(Mossden::KC_ESCAPE);

    // The start menu is not closed by Esc, and takes it.
    menu.show(Mossden::MenuMode::Start);
    press(Mossden::KC_ESCAPE);
    EXPECT_TRUE(menu.visible);
    EXPECT_EQ(menu.mode, Mossden::MenuMode::Start);
    // Still one entry: neither the closing Escape nor this one reached the camera man, since the
    // menu was showing for both.
    EXPECT_EQ(man.keysDown.size(), 1u);
}

// While the menu shows, presses, motion and keys are the menu's alone.
TEST_F(Routing, MenuShownTakesPressesMotionAndKeys) {
    app().menu().show(Mossden::MenuMode::InGame);
    // The chain reports events the menu takes as handled, even though neither the scene nor the
    // camera man sees them.
    EXPECT_TRUE(click(Mossden::MB_Left));
    EXPECT_TRUE(click(Mossden::MB_Right));
    EXPECT_TRUE(man.pressed.empty());
    EXPECT_FALSE(scene.leftButtonDown);
    EXPECT_TRUE(move(3, 4));
    EXPECT_TRUE(man.moves.empty());
    press(Mossden::KC_A);
    EXPECT_TRUE(man.keysDown.empty());
    EXPECT_TRUE(scene.heldKeys.empty());
    EXPECT_TRUE(app().menu().visible);
}

// Releases reach the scene behind the menu too: nothing held before the
// menu opened stays held when play goes on.
TEST_F(Routing, ReleasesBehindTheMenuReachTheScene) {
    click(Mossden::MB_Left);
    press(Mossden::KC_W);
    app().menu().show(Mossden::MenuMode::InGame);
    unclick(Mossden::MB_Left);
    release(Mossden::KC_W);
    EXPECT_FALSE(scene.leftButtonDown);
    EXPECT_TRUE(scene.heldKeys.empty());
    // Only the release appears here. The left press reached the camera man before the menu opened,
    // and a release is let through so the button is not left held.
    EXPECT_EQ(man.released, std::vector<int>{OgreBites::BUTTON_LEFT});
    EXPECT_TRUE(app().menu().visible);
}

TEST_F(Routing, DisabledCameraKeysStillHeld) {
    scene.cameraKeysDisabled = true;
    press(Mossden::KC_S);
    // With camera keys disabled, the scene still tracks the key as held, but the camera man gets
    // neither the press nor the release. Escape still opens the menu.
    EXPECT_TRUE(scene.heldKeys.count(Mossden::KC_S));
    release(Mossden::KC_S);
    EXPECT_TRUE(scene.heldKeys.empty());
    press(Mossden::KC_ESCAPE);
    EXPECT_TRUE(app().menu().visible);
    EXPECT_TRUE(man.keysDown.empty());
    EXPECT_TRUE(man.keysUp.empty());
}

// The real camera man moves its node on the converted keys.
TEST_F(Routing, RealCameraManMovesOnW) {
    Ogre::SceneNode* camNode = manager->getRootSceneNode()->createChildSceneNode();
    OgreBites::CameraMan real(camNode);
    TestScene withReal(manager.get(), &real);
    // The key events go straight to the scene rather than through the chain, so the menu plays no
    // part here.
    withReal.keyPressed(Mossden::KeyEvent(nullptr, Mossden::KC_W, 0));
    Ogre::FrameEvent evt{};
    evt.timeSinceLastFrame = 0.1f;
    // Five frames of 0.1 s each with W held must move the node more than one unit along -Z.
    for (int i = 0; i < 5; ++i) real.frameRendered(evt);
    withReal.keyReleased(Mossden::KeyEvent(nullptr, Mossden::KC_W, 0));
    EXPECT_LT(camNode->getPosition().z, -1);  // forward is -Z
}

TEST(SceneBase, CustomSettings) {
    ensureMaterial("SceneTest/FogA");
    ensureMaterial("SceneTest/FogB");
    ensureMaterial("SceneTest/NoTechnique");
    // With no techniques left, this material cannot have a pass changed. Together with the missing
    // name, it gives the two log lines checked below.
    Ogre::MaterialManager::getSingleton().getByName("SceneTest/NoTechnique")->removeAllTechniques();
    PrivateSceneManager manager;
    TestScene scene(manager.get());
    LogCapture log;
    // The list holds four names: two usable materials, one that does not exist, and one with no
    // technique.
    SceneFiles::instance().write("custom.xml", R"(<scene><config/><custom>
        <sceneName value="x"/>
        <disableFog><material name="SceneTest/FogA"/><material name="NoSuchMaterial"/>
          <material name="SceneTest/NoTechnique"/><material name="SceneTest/FogB"/></disableFog>
      </custom></scene>)");
    scene.load("custom.xml");
    for (const char* name : {"SceneTest/FogA", "SceneTest/FogB"}) {
        SCOPED_TRACE(name);
        Ogre::Pass* pass =
            Ogre::MaterialManager::getSingleton().getByName(name)->getTechnique(0)->getPass(0);
        EXPECT_TRUE(pass->getFogOverride());
        EXPECT_EQ(pass->getFogMode(), Ogre::FOG_NONE);
        EXPECT_FLOAT_EQ(pass->getFogDensity(), 0.001f);
    }
    // Exactly two warnings, one for the missing material and one for the material without a
    // technique; the two usable materials log nothing.
    EXPECT_EQ(log.countContaining("<disableFog> names material"), 2) << log.all();

    // An empty list, and no "custom" at all, are fine.
    SceneFiles::instance().write("custom2.xml",
                                 "<scene><config/><custom><disableFog/></custom></scene>");
    scene.load("custom2.xml");
    // Calling the hook with null stands for a scene file without a "custom" element. Neither that
    // call nor the empty list must add a warning.
    scene.loadCustom(nullptr);
    EXPECT_EQ(log.countContaining("<disableFog> names material"), 2) << log.all();
}
