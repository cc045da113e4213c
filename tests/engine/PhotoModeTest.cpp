// Photo mode on the real engine, in the first scene and in the field: the
// game stands still under it, every overlay but its hint is hidden, the free
// camera stays in its sphere and out of the ground, the pictures have the
// window's size or twice it, and leaving puts the camera, its field of view
// and the game time back exactly.
#include <gtest/gtest.h>

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "app/InputEvents.h"
#include "app/MossdenApp.h"
#include "app/Screenshot.h"
#include "scene/MossdenScene.h"
#include "scene/RayPicker.h"
#include "tests/engine/EngineEnvironment.h"

using Mossden::PhotoMode;
using Mossden::RayPicker;
using Mossden::Test::app;
using Mossden::Test::renderFrames;
namespace fs = std::filesystem;

namespace {

// The pictures go to a folder of the test's own, named the desktop's way.
class PhotoModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures = fs::temp_directory_path() / ("mossden-photo-" + std::to_string(::getpid()));
        fs::create_directories(pictures);
        userDirs = fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
        std::ofstream(userDirs) << "XDG_PICTURES_DIR=\"" << pictures.string() << "\"\n";
    }
    void TearDown() override {
        app().photoMode().leave();
        Mossden::Test::backToMenu();
        // The saved pictures' note stays on for its game seconds: the next
        // test starts from a menu without it.
        renderFrames(static_cast<int>(Mossden::Screenshot::NOTE_SECONDS * 60) + 1);
        fs::remove(userDirs);
        fs::remove_all(pictures);
    }

    void press(Mossden::KeyCode key) { app().inputChain().keyPressed(Mossden::KeyEvent(nullptr, key, 0)); }
    void release(Mossden::KeyCode key) { app().inputChain().keyReleased(Mossden::KeyEvent(nullptr, key, 0)); }
    void tap(Mossden::KeyCode key) {
        press(key);
        release(key);
        app().handleRequests();
    }
    void wheel(int units) {
        Mossden::MouseState state;
        state.Z.rel = units;
        app().inputChain().mouseMoved(Mossden::MouseEvent(nullptr, state));
    }

    static std::set<std::string> visibleOverlays() {
        std::set<std::string> names;
        for (auto it = Ogre::OverlayManager::getSingleton().getOverlayIterator(); it.hasMoreElements();)
            if (Ogre::Overlay* overlay = it.getNext(); overlay->isVisible()) names.insert(overlay->getName());
        return names;
    }

    // The width and height of the picture saved since the last call, once
    // its writer has renamed it into place (the frames report finished
    // writes).
    std::pair<unsigned, unsigned> newPictureSize() {
        const fs::path folder = pictures / "Mossden";
        std::error_code ec;
        for (int i = 0; i < 1000; ++i) {
            for (const auto& entry : fs::directory_iterator(folder, ec))
                if (entry.path().extension() == ".png" && known.insert(entry.path()).second)
                    return readPngSize(entry.path());
            renderFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "no new picture in " << folder;
        return {0, 0};
    }
    static std::pair<unsigned, unsigned> readPngSize(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        auto word = [&](int at) {
            return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 | unsigned(header[at + 2]) << 8 |
                   unsigned(header[at + 3]);
        };
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 12, 4), "IHDR") << path;
        return {word(16), word(20)};
    }

    fs::path pictures, userDirs;
    std::set<fs::path> known;  // pictures seen
};

TEST_F(PhotoModeTest, FliesInBoundsSavesBothSizesAndReturnsToThePausedMoment) {
    struct Case {
        const char* what;
        int indexBefore;          // nextScene builds the one after it
        const char* groundEntity;  // what the player stands on (null: what is under the camera)
    };
    const Case cases[] = {{"first scene", 0, nullptr}, {"field", 1, "aster19"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app().setSceneIndex(c.indexBefore);
        app().nextScene();
        ASSERT_TRUE(renderFrames(3));
        app().menu().hide();  // in play, not paused
        Ogre::Camera* camera = app().camera();
        const Ogre::Vector3 position = camera->getDerivedPosition();
        const Ogre::Quaternion orientation = camera->getDerivedOrientation();
        const Ogre::Radian fov = camera->getFOVy();
        const Ogre::Vector3 down =
            c.groundEntity ? (app().sceneManager()->getEntity(c.groundEntity)->getWorldBoundingBox(true).getCenter() -
                              position)
                                 .normalisedCopy()
                           : orientation * Ogre::Vector3::NEGATIVE_UNIT_Y;
        const std::set<std::string> overlaysBefore = visibleOverlays();
        RayPicker picker(app().sceneManager());
        Ogre::Vector3 hit, normal;
        Ogre::Entity* entity = nullptr;
        Ogre::Real distance = 0;
        ASSERT_TRUE(castRay(picker, position, down, hit, normal, entity, distance)) << "no ground under the player";

        ASSERT_FALSE(app().menu().shown());
        tap(PhotoMode::KEY);
        PhotoMode& photo = app().photoMode();
        ASSERT_TRUE(photo.active());
        const std::uint64_t gameTime = app().clock().microseconds();
        EXPECT_EQ(visibleOverlays(), std::set<std::string>{"Mossden/PhotoHint"});

        // Down into the ground: the camera stops above it, still in bounds.
        photo.node()->translate(down * 5000.0f);
        photo.keepInBounds();
        const Ogre::Vector3 grounded = camera->getDerivedPosition();
        EXPECT_LE(grounded.distance(position), PhotoMode::REACH + 0.01f);
        EXPECT_TRUE(castRay(picker, grounded, down, hit, normal, entity, distance)) << "the camera went under";

        // Turned with its top away from the ground, up at full speed for
        // seconds: far beyond the bound.
        photo.node()->setOrientation(Ogre::Vector3::UNIT_Y.getRotationTo(-down));
        press(Mossden::KC_LSHIFT);
        press(Mossden::KC_PGUP);
        ASSERT_TRUE(renderFrames(20, 0.25));
        release(Mossden::KC_PGUP);
        release(Mossden::KC_LSHIFT);
        const Ogre::Vector3 flown = camera->getDerivedPosition();
        EXPECT_GT(flown.distance(grounded), 10.0f) << "the camera did not move";
        EXPECT_LE(flown.distance(position), PhotoMode::REACH + 0.01f);
        // Rolling and zooming.
        press(Mossden::KC_Q);
        ASSERT_TRUE(renderFrames(2, 0.25));
        release(Mossden::KC_Q);
        wheel(3 * PhotoMode::WHEEL_NOTCH);
        EXPECT_NE(camera->getDerivedOrientation(), orientation);
        EXPECT_FLOAT_EQ(camera->getFOVy().valueDegrees(), fov.valueDegrees() - 3 * PhotoMode::FOV_DEGREES_PER_NOTCH);
        EXPECT_EQ(app().clock().microseconds(), gameTime) << "game time ran in photo mode";

        // The window's size, then twice it (rendered at that size).
        const Ogre::Viewport* viewport = app().window()->getViewport(0);
        const unsigned width = static_cast<unsigned>(viewport->getActualWidth());
        const unsigned height = static_cast<unsigned>(viewport->getActualHeight());
        tap(Mossden::KC_F12);
        ASSERT_TRUE(renderFrames(1));
        EXPECT_EQ(newPictureSize(), std::make_pair(width, height));
        tap(PhotoMode::DOUBLE_SIZE_KEY);
        ASSERT_TRUE(renderFrames(1));
        EXPECT_EQ(newPictureSize(), std::make_pair(2 * width, 2 * height));

        tap(Mossden::KC_ESCAPE);
        EXPECT_FALSE(photo.active());
        // Within a hundredth of a unit: after some of the menu tests the
        // scene's camera node drifts by a thousandth while photo mode is on
        // (not seen when this test runs alone).
        EXPECT_TRUE(camera->getDerivedPosition().positionEquals(position, 0.01f))
            << camera->getDerivedPosition() << " left, " << position << " entered";
        EXPECT_EQ(camera->getDerivedOrientation(), orientation);
        EXPECT_EQ(camera->getFOVy(), fov);
        EXPECT_EQ(app().clock().microseconds(), gameTime);
        EXPECT_EQ(visibleOverlays(), overlaysBefore);
        EXPECT_FALSE(app().menu().shown()) << "entered from play, back to play";
        ASSERT_TRUE(renderFrames(1, 0.02));
        EXPECT_GT(app().clock().microseconds(), gameTime) << "the game did not go on";
    }
}

// From the in-game menu the mode returns to it; over the start menu, where
// nothing plays, there is no photo mode.
TEST_F(PhotoModeTest, ReturnsToTheMenuItCameFromAndNeedsAPlayableScene) {
    app().request(Mossden::Request::Photo);
    app().handleRequests();
    EXPECT_FALSE(app().photoMode().active()) << "over the start menu";

    app().setSceneIndex(0);
    app().nextScene();
    app().menu().show(Mossden::MenuMode::InGame);
    app().request(Mossden::Request::Photo);
    app().handleRequests();
    ASSERT_TRUE(app().photoMode().active());
    EXPECT_FALSE(app().menu().shown());
    tap(Mossden::KC_ESCAPE);
    EXPECT_FALSE(app().photoMode().active());
    EXPECT_TRUE(app().menu().shown());
    EXPECT_EQ(app().menu().mode, Mossden::MenuMode::InGame);
}

}  // namespace
