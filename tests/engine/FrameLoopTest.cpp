// The application's frame operations on the real engine: the 50 ms tick,
// scene replacement, the menu-visible rule and starting over.
#include "app/InputEvents.h"
#include <Ogre.h>
#include <OgreOverlay.h>
#include <SDL.h>
#include <OgreOverlayManager.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Fader.h"
#include "audio/SoundManager.h"
#include "menu/SceneMenu.h"
#include "scenes/first/Scene1.h"
#include "scenes/second/Scene2.h"
#include "scenes/third/Scene3.h"
#include "tests/engine/EngineEnvironment.h"
#include "tests/sound/SoundFiles.h"

namespace {

using Mossden::MossdenScene;
using Mossden::Test::app;
using Mossden::Test::renderFrames;

constexpr double PAST_TICK = 0.060;  // seconds of game time

// Lets game time pass between frames, as a slow frame would.
void passGameTime(double seconds) { app().clock().advance(seconds); }

// What the application did to a probe scene; outlives the scene.
struct ProbeLog {
    bool alive = true;
    int updates = 0;
    std::vector<int> ticks;
    int releases = 0;
    bool aliveAfterStartOver = false;
    std::vector<Mossden::KeyCode> keys;  // pressed, as the scene saw them
    std::vector<float> yaws;             // look turns, as the scene saw them
};

class ProbeScene : public MossdenScene {
public:
    explicit ProbeScene(ProbeLog& log)
        : MossdenScene(app().sceneManager(), app().cameraMan(), app().sceneServices()), log(log) {}
    ~ProbeScene() override { log.alive = false; }

    void createScene() override {}
    void update(const Ogre::FrameEvent&) override { ++log.updates; }
    void tick(int elapsedMs) override { log.ticks.push_back(elapsedMs); }
    bool keyPressed(const Mossden::KeyEvent& evt) override {
        log.keys.push_back(evt.key);
        return MossdenScene::keyPressed(evt);
    }
    void applyLook(const Mossden::LookStep& step) override { log.yaws.push_back(step.yaw); }
    bool mouseReleased(const Mossden::MouseEvent&, Mossden::MouseButtonID) override {
        ProbeLog& record = log;  // this scene may be gone after the call
        ++record.releases;
        if (startOverOnRelease) {
            app().request(Mossden::Request::StartOver);
            record.aliveAfterStartOver = record.alive;
        }
        return true;
    }

    bool startOverOnRelease = false;

private:
    ProbeLog& log;
};

// The devices deliver to the input chain, and the chain to the scene.
bool inputPointsAt(MossdenScene* scene) {
    Mossden::InputChain& chain = app().inputChain();
    return app().mouse()->getEventCallback() == static_cast<Mossden::MouseListener*>(&chain) &&
           app().keyListener() == static_cast<Mossden::KeyListener*>(&chain) && chain.currentScene() == scene;
}

// The sequence's slot a test's own scene goes into.
constexpr int PROBE_SLOT = Mossden::SceneSequence::LAST_INDEX;

// Runs each test with a probe as the current scene at a chosen index; the
// scene it displaced comes back unless the sequence has moved on.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        app().handleRequests();  // what the scene before asked for is not the probe's
        app().menu().hide();
        app().frames().setRunEnds(false);
        savedIndex = app().sceneIndex();
        savedSlot = app().scenes().currentSlot();
        ASSERT_NE(savedSlot, PROBE_SLOT);
        probe = new ProbeScene(log);
        app().scenes().install(PROBE_SLOT, std::unique_ptr<MossdenScene>(probe));
        app().pointInputAt(probe);
    }
    void TearDown() override {
        if (log.alive) {
            app().scenes().install(PROBE_SLOT, nullptr);
            app().scenes().makeCurrent(savedSlot);
            app().setSceneIndex(savedIndex);
            app().pointInputAt(app().currentScene());
        } else {
            // the sequence moved on to a real first scene
            Mossden::Test::backToMenu();
        }
        app().menu().hide();
        Mossden::SoundManager::getInstance().stopAll();
    }

    ProbeLog log;
    ProbeScene* probe = nullptr;  // owned by the sequence
    int savedSlot = 0;
    int savedIndex = 0;
};

TEST_F(FrameLoopTest, TicksOnlyAfterMoreThanFiftyMilliseconds) {
    app().frames().tickTimer().reset();
    ASSERT_TRUE(renderFrames(3, 0.0125));
    EXPECT_TRUE(log.ticks.empty());
    ASSERT_TRUE(renderFrames(1, 0.0125));  // exactly 50 ms: not more
    EXPECT_TRUE(log.ticks.empty());

    ASSERT_TRUE(renderFrames(1, 0.001));
    ASSERT_EQ(log.ticks.size(), 1u);
    EXPECT_EQ(log.ticks[0], 51);  // the game time on the timer
    // The count started again at the tick.
    EXPECT_EQ(app().frames().tickTimer().getMilliseconds(), 0u);
    passGameTime(PAST_TICK);
    ASSERT_TRUE(renderFrames(1, 0.0));
    ASSERT_EQ(log.ticks.size(), 2u);
    EXPECT_EQ(log.ticks[1], 60);
    EXPECT_EQ(log.updates, 6);
}

TEST_F(FrameLoopTest, FinishedSceneIsReplacedAtTheStartOfTheFrame) {
    struct Case {
        int from, to;
        const char* built;
    };
    const Case cases[] = {
        {0, 1, "Scene1 with Scene2"},
        {1, 2, "Scene3"},
        {2, 3, "Scene3"},
        {3, 0, "SceneMenu: nothing follows the last scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        ProbeLog caseLog;
        auto* finishing = new ProbeScene(caseLog);
        // Replaces the fixture's probe, which is not needed here. The other
        // scenes of the sequence stay: the advance releases them together
        // with the current one.
        app().scenes().install(PROBE_SLOT, std::unique_ptr<MossdenScene>(finishing));
        app().setSceneIndex(c.from);
        app().pointInputAt(finishing);
        finishing->setFinished(true);
        passGameTime(PAST_TICK);  // a tick is due in this frame

        ASSERT_TRUE(renderFrames(1));
        EXPECT_FALSE(caseLog.alive);
        EXPECT_EQ(caseLog.updates, 0);
        EXPECT_TRUE(caseLog.ticks.empty());
        EXPECT_EQ(app().sceneIndex(), c.to);
        MossdenScene* current = app().currentScene();
        EXPECT_EQ(app().scenes()[c.to], current);
        EXPECT_TRUE(inputPointsAt(current));
        switch (c.to) {
            case 0:
                EXPECT_NE(dynamic_cast<Mossden::SceneMenu*>(current), nullptr);
                break;
            case 1:
                EXPECT_NE(dynamic_cast<Mossden::Scene1*>(current), nullptr);
                EXPECT_NE(dynamic_cast<Mossden::Scene2*>(app().scenes()[2]), nullptr);
                break;
            default:
                EXPECT_NE(dynamic_cast<Mossden::Scene3*>(current), nullptr);
                break;
        }
        for (int i = 0; i < 4; ++i) {
            if (i != c.to && !(c.to == 1 && i == 2)) {
                EXPECT_EQ(app().scenes()[i], nullptr) << i;
            }
        }
        // The cleared scene graph gave the camera a fresh node.
        ASSERT_NE(app().camera()->getParentSceneNode(), nullptr);
        EXPECT_TRUE(app().camera()->getParentSceneNode()->isInSceneGraph());
    }
    app().menu().hide();
}

TEST_F(FrameLoopTest, MenuOverAPlayableSceneStopsOnlyItsUpdate) {
    // A sound fading out shows that the sound manager advanced.
    Mossden::SoundManager& sound = Mossden::SoundManager::getInstance();
    const std::string folder = sound.getFolder();
    const std::string dir = Mossden::Test::makeTempDir("mossden-frame");
    Mossden::Test::writeWav(dir + "/frameloop.wav", 1, 16, 8000, 8000);
    sound.setFolder(dir + "/");
    const int id = sound.loadSound("frameloop.wav", true);
    sound.setFolder(folder);
    sound.play(id);
    sound.fadeOut(id, 10.0f);
    app().fader()->startFadeIn(10.0);

    app().setSceneIndex(1);
    app().menu().show(Mossden::MenuMode::InGame);
    ASSERT_TRUE(renderFrames(1, 0.25));
    EXPECT_EQ(log.updates, 0);
    EXPECT_EQ(log.ticks.size(), 1u);
    EXPECT_NEAR(app().fader()->alpha(), 0.975, 1e-6);
    EXPECT_FLOAT_EQ(sound.record(id)->fadeGain, 0.975f);

    app().setSceneIndex(0);  // over the menu scene the scene keeps running
    ASSERT_TRUE(renderFrames(1, 0.25));
    EXPECT_EQ(log.updates, 1);

    app().setSceneIndex(1);
    app().menu().hide();
    ASSERT_TRUE(renderFrames(1, 0.25));
    EXPECT_EQ(log.updates, 2);

    app().fader()->fade(100.0);  // end the fade-in: overlay hidden again
    std::filesystem::remove_all(dir);
}

// A desktop program holds the pointer only while the player looks around:
// never over the start menu, nor under a menu in a game scene.
TEST_F(FrameLoopTest, TheWorldIsLeftOutUnderAnOpaqueFaderOnly) {
    Mossden::Fader& fader = *app().fader();
    const double alpha = fader.alpha();
    const bool covering = fader.covering();
    Ogre::Viewport* viewport = app().window()->getViewport(0);
    // From a frame that draws the world (a test before may have left the
    // fader opaque).
    fader.hold(0);
    ASSERT_TRUE(renderFrames(1));
    const Ogre::uint32 mask = viewport->getVisibilityMask();
    ASSERT_NE(mask, 0u);
    struct Case {
        double alpha;
        bool shown, drawn;
    };
    for (const Case& c : {Case{1.0, true, false}, Case{0.99, true, true}, Case{1.25, true, false},
                          Case{1.0, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << (c.shown ? " shown" : " hidden"));
        fader.hold(c.alpha);
        if (!c.shown) fader.overlay()->hide();
        ASSERT_TRUE(renderFrames(1));
        EXPECT_EQ(viewport->getVisibilityMask(), c.drawn ? mask : 0u);
        EXPECT_EQ(viewport->getSkiesEnabled(), c.drawn);
        EXPECT_EQ(viewport->getShadowsEnabled(), c.drawn);
    }
    fader.hold(alpha);
    if (!covering) fader.overlay()->hide();
}

TEST_F(FrameLoopTest, PointerIsGrabbedOnlyInPlay) {
    struct Case {
        int sceneIndex;
        bool menuShown;
        bool grabbed;
    };
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{0, false, false}, Case{2, false, true},
                          Case{2, true, false}}) {
        app().setSceneIndex(c.sceneIndex);
        if (c.menuShown)
            app().menu().show(Mossden::MenuMode::InGame);
        else
            app().menu().hide();
        ASSERT_TRUE(renderFrames(1));
        EXPECT_EQ(app().pointerGrabbed(), c.grabbed) << "scene " << c.sceneIndex << " menu " << c.menuShown;
        // The events still reach the scene through the new mouse.
        EXPECT_TRUE(inputPointsAt(probe));
    }
}

// Alt+Enter asks for the other window mode (kept in the settings) and never
// reaches the scene; Enter alone does. (Without a window manager the engine
// cannot go full screen: the switch itself is tested under one, end to end.)
TEST_F(FrameLoopTest, AltEnterSwitchesTheWindowModeBeforeTheScene) {
    Mossden::KeyListener* keys = app().keyboard()->getEventCallback();
    ASSERT_NE(keys, nullptr);
    const bool wasFullscreen = app().isFullscreen();
    auto press = [&](Mossden::KeyCode key) { keys->keyPressed(Mossden::KeyEvent(app().keyboard(), key, 0)); };
    auto release = [&](Mossden::KeyCode key) { keys->keyReleased(Mossden::KeyEvent(app().keyboard(), key, 0)); };

    press(Mossden::KC_RETURN);
    release(Mossden::KC_RETURN);
    EXPECT_EQ(app().isFullscreen(), wasFullscreen);
    EXPECT_NE(app().settings().fullscreen, std::optional<bool>(!wasFullscreen));
    press(Mossden::KC_LMENU);
    press(Mossden::KC_RETURN);
    release(Mossden::KC_RETURN);
    release(Mossden::KC_LMENU);
    EXPECT_EQ(app().settings().fullscreen, std::optional<bool>(!wasFullscreen));
    EXPECT_EQ(log.keys, (std::vector<Mossden::KeyCode>{Mossden::KC_RETURN, Mossden::KC_LMENU}));
    app().setFullscreen(wasFullscreen);
    ASSERT_TRUE(renderFrames(1));
}

// A pad as SDL's joystick layer sees it, made in the test: its raw buttons
// are numbered as its maker's driver numbers them, and the mapping tells
// where each sits on the pad.
class VirtualPad {
public:
    // buttons: the mapping's buttons; a make whose mapping depends on a hint
    // has one mapping per value, as SDL's own database has them.
    VirtualPad(const char* name, Uint16 vendor, Uint16 product, const std::vector<std::string>& buttons) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 12;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        for (const std::string& mapping : buttons)
            SDL_GameControllerAddMapping((std::string(guid) + "," + name + "," + mapping +
                                          ",leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5")
                                             .c_str());
        joystick = SDL_JoystickOpen(index);
        if (joystick) id = SDL_JoystickInstanceID(joystick);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick != nullptr; }
    void set(int rawButton, bool down) { SDL_JoystickSetVirtualButton(joystick, rawButton, down ? 1 : 0); }
    void tilt(int rawAxis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, rawAxis, value); }
    void unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};

// Pads of three makes, plugged in during play, whose drivers number the lower
// face button differently: that button hops (the scene's W) on each, the
// button in its raw number's place on another pad does not. The Nintendo
// layout's lower button is labelled B; SDL maps it by label unless told
// otherwise, through a hint its mapping database (and this test) keys the
// mappings on. The pad in use going away pauses the game under the in-game
// menu.
TEST_F(FrameLoopTest, PadsOfEveryMakeHopWithTheLowerFaceButtonAndUnpluggingPauses) {
    app().setSceneIndex(1);
    app().menu().hide();
    ASSERT_TRUE(renderFrames(1));
    struct Make {
        const char* name;
        Uint16 vendor, product;
        std::vector<std::string> buttons;  // the mapping's face buttons and Start
        int lower, left;                   // raw numbers of the lower and the left face button
    };
    const Make makes[] = {
        {"Test Xbox pad", 0x045e, 0x028e, {"a:b0,b:b1,x:b2,y:b3,back:b6,start:b7"}, 0, 2},
        {"Test PlayStation pad", 0x054c, 0x09cc, {"x:b0,a:b1,b:b2,y:b3,back:b8,start:b9"}, 1, 0},
        {"Test Nintendo pad", 0x057e, 0x2009,
         {"a:b0,b:b1,x:b3,y:b2,back:b9,start:b10,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1",
          "a:b1,b:b0,x:b2,y:b3,back:b9,start:b10,hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1"},
         0, 3},
    };
    for (const Make& make : makes) {
        VirtualPad pad(make.name, make.vendor, make.product, make.buttons);
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        ASSERT_TRUE(renderFrames(1));  // the game opens it
        log.keys.clear();
        for (const int raw : {make.left, make.lower}) {
            pad.set(raw, true);
            ASSERT_TRUE(renderFrames(1));
            pad.set(raw, false);
            ASSERT_TRUE(renderFrames(1));
        }
        EXPECT_EQ(log.keys, std::vector<Mossden::KeyCode>{Mossden::KC_W}) << make.name;
        EXPECT_FALSE(app().menu().shown()) << make.name;
        pad.unplug();
        ASSERT_TRUE(renderFrames(1));
        EXPECT_TRUE(app().menu().shown()) << make.name;
        app().menu().hide();
    }
}

// What a journey's recording sees of the chain.
struct TapLog : Mossden::InputTap {
    std::vector<Mossden::RecordedInput> inputs;
    void seen(const Mossden::RecordedInput& input) override { inputs.push_back(input); }
};

// The pad's stick turns the view and the pad going away pauses the game
// through the chain, where a journey's recording sees both: watched again,
// the journey turns and pauses the same.
TEST_F(FrameLoopTest, PadTurnsAndPausesReachTheJourney) {
    app().setSceneIndex(1);
    app().menu().hide();
    ASSERT_TRUE(renderFrames(1));
    VirtualPad pad("Test Xbox pad", 0x045e, 0x028e, {"a:b0,b:b1,x:b2,y:b3,back:b6,start:b7"});
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ASSERT_TRUE(renderFrames(1));
    TapLog tap;
    app().inputChain().setTap(&tap);
    pad.tilt(2, 32767);  // the right stick, all the way right
    for (int frame = 0; frame < 3; ++frame) {
        passGameTime(0.02);
        ASSERT_TRUE(renderFrames(1));
    }
    pad.unplug();
    ASSERT_TRUE(renderFrames(1));
    app().inputChain().setTap(nullptr);
    EXPECT_TRUE(app().menu().shown());

    std::vector<float> recordedYaws;
    int pauses = 0;
    for (const Mossden::RecordedInput& input : tap.inputs) {
        if (input.kind == Mossden::InputKind::Look) recordedYaws.push_back(input.yaw);
        if (input.kind == Mossden::InputKind::Pause) ++pauses;
    }
    ASSERT_FALSE(log.yaws.empty()) << "the stick did not turn the view";
    EXPECT_LT(log.yaws[0], 0.0f) << "right turns right (negative yaw)";
    EXPECT_EQ(recordedYaws, log.yaws);
    EXPECT_EQ(pauses, 1);
    app().menu().hide();
}

TEST_F(FrameLoopTest, ShutDownEndsTheLoop) {
    app().frames().setRunEnds(true);
    EXPECT_FALSE(renderFrames(1));
    EXPECT_EQ(log.updates, 0);
    app().frames().setRunEnds(false);
    EXPECT_TRUE(renderFrames(1));
}

void expectStartedOver() {
    EXPECT_EQ(app().sceneIndex(), 1);
    EXPECT_NE(dynamic_cast<Mossden::Scene1*>(app().currentScene()), nullptr);
    EXPECT_NE(dynamic_cast<Mossden::Scene2*>(app().scenes()[2]), nullptr);
    EXPECT_TRUE(inputPointsAt(app().currentScene()));
    EXPECT_FALSE(app().menu().visible);
}

TEST_F(FrameLoopTest, StartOverFromTheEndRebuildsTheFirstScene) {
    app().setSceneIndex(2);
    Mossden::SoundManager& sound = Mossden::SoundManager::getInstance();
    sound.pauseAll();
    app().menu().show(Mossden::MenuMode::End);

    app().request(Mossden::Request::StartOver);
    app().handleRequests();
    EXPECT_FALSE(log.alive);
    EXPECT_FALSE(sound.isPaused());
    expectStartedOver();
    EXPECT_TRUE(renderFrames(1));
}

// The menu's start-over button asks from inside an input handler: the
// scene outlives its own handler call, and the frame's request point starts
// over.
TEST_F(FrameLoopTest, StartOverFromAnInputHandlerWaitsForTheDelivery) {
    app().setSceneIndex(2);
    probe->startOverOnRelease = true;
    ASSERT_TRUE(renderFrames(1));
    ASSERT_EQ(std::system("xdotool click 1"), 0);
    for (int i = 0; i < 100 && log.releases == 0; ++i) {
        ASSERT_TRUE(renderFrames(1));
        if (log.releases == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(log.releases, 1) << "the click did not arrive";
    EXPECT_TRUE(log.aliveAfterStartOver);
    EXPECT_FALSE(log.alive);
    expectStartedOver();
}

}  // namespace
