#ifndef MOSSDEN_APP_MOSSDENAPP_H
#define MOSSDEN_APP_MOSSDENAPP_H

#include <OgreFrameListener.h>
#include <OgreTrays.h>
#include <OgreWindowEventUtilities.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppFiles.h"
#include "app/EngineView.h"
#include "app/Fader.h"
#include "app/FrameBookkeeping.h"
#include "app/GamepadInput.h"
#include "app/GameClock.h"
#include "app/InputChain.h"
#include "app/InputDevices.h"
#include "app/Journeys.h"
#include "app/PhotoMode.h"
#include "app/QualityProbe.h"
#include "app/Request.h"
#include "app/ScenePreparer.h"
#include "app/SceneServices.h"
#include "app/SceneSequence.h"
#include "app/PlayerSettings.h"
#include "app/Screenshot.h"
#include "app/Settings.h"
#include "app/StillPicture.h"
#include "app/StampedOutput.h"
#include "audio/SoundManager.h"
#include "menu/MossdenMenu.h"

namespace OgreBites {
class CameraMan;
}

namespace Mossden {

class MossdenScene;

// The one application object, a façade over parts that own themselves: the
// engine core (EngineCore), the input devices (InputDevices), the scene
// sequence (SceneSequence), the game clock, the fader and the overlay menu.
// It keeps the names and operations that the scenes, the menu and the tests
// use, and the frame loop.
// Frame order (written down here and nowhere else), per rendered frame:
//   frameStarted:          window messages, game clock (the measured step,
//                          or the watched journey's once real time has
//                          caught up with it), fader, whether a still
//                          menu's kept picture stands for the frame
//   frameRenderingQueued:  scene switch (the current scene finished, or the
//                          dark picture after Start has been shown),
//                          the journey's next frame,
//                          close/quit check,
//                          keyboard then mouse capture: the events go down
//                          the input chain, menu first, then the scene (while
//                          watching: the devices' keys to the watching's
//                          controls, the journey's events down the chain),
//                          the menu asked for when the window lost the focus
//                          in play,
//                          requests: everything the menu and the scenes asked
//                          for (Request.h), handled here and nowhere else,
//                          pointer grab,
//                          trays, 50 ms scene tick, sound manager,
//                          photo mode's camera (photo mode), or menu update
//                          (menu over a playable scene), or scene update,
//                          preparing the next scene while the current one ends,
//                          the journey's frame ends (kept at the journey's
//                          end; watching over when its frames are)
class MossdenApp : public FaderCallback,
                   public Ogre::FrameListener,
                   public OgreBites::WindowEventListener,
                   public OgreBites::TrayListener {
public:
    // One per process: main's (or a test's). Starts the sound system.
    MossdenApp();
    ~MossdenApp() override;
    MossdenApp(const MossdenApp&) = delete;
    MossdenApp& operator=(const MossdenApp&) = delete;

    void fadeInCallback() override {}
    void fadeOutCallback() override {}

    // Finds the data, applies the start-scene argument, sets up and runs
    // the render loop. Engine exceptions pass through.
    void go(int argc, char** argv);
    // go without the render loop: data search, start argument and setup.
    // Tests use it to get the real application and render frames by hand.
    bool start(int argc, char** argv);
    void prepareScenes();
    // Builds the scene after the current one in SceneSequence::ORDER (the
    // start menu after the last).
    void nextScene();
    bool setup();
    bool configure();
    void chooseSceneManager();
    void createCamera();
    void createFrameListener();
    void createViewports();
    void setupResources();
    void loadResources();
    void reportUnusablePrograms();
    // The shaders that cannot be used on this renderer, by source file.
    static std::map<std::string, std::set<std::string>> unusablePrograms();

    bool frameStarted(const Ogre::FrameEvent& evt) override;
    bool frameRenderingQueued(const Ogre::FrameEvent& evt) override;
    bool frameEnded(const Ogre::FrameEvent& evt) override;
    void windowResized(Ogre::RenderWindow* rw) override;
    void windowClosed(Ogre::RenderWindow* rw) override;

    // Notes a request (Request.h); handleRequests acts on it.
    void request(Request request) { requests.push(request); }
    // The frame's request point: acts on every request noted since the last
    // call, in order. The frame loop calls it after the input; tests call it
    // after handing events to the input chain themselves.
    void handleRequests();
    // Everything the devices deliver goes through it (menu first, then the
    // scene); tests hand it events of their own.
    InputChain& inputChain() { return chain; }
    // What the scenes are built with.
    SceneServices& sceneServices() { return services; }
    void setResolution(const std::string& sizeText);
    // The player's quality level: kept with the settings and applied to the
    // scenes at once (keeping settings whose level changed applies it too).
    void setQuality(Settings::Quality quality);
    // Gives every scene of the sequence the quality level of the settings;
    // nextScene calls it once a scene is built.
    void applyQuality();
    // Whether the Auto level's measurement is asked for or running.
    bool measuringQuality() const {
        return !player.current().quality && (autoQuality.wanted || autoQuality.probe);
    }
    void setFullscreen(bool fullscreen);
    // Whether the game window covers the screen now.
    bool isFullscreen() const;
    // Alt+Enter: full screen to windowed and back.
    void toggleFullscreen();
    void collectVideoModes(std::vector<std::string>& modes) const;
    void collectFsaaValues(std::vector<std::string>& values) const;

    // The scene that gets the frames and the input, or null.
    MossdenScene* currentScene() const { return sequence.current(); }

    // Tears everything down: fader, trays, input, scenes, engine. Call it
    // before the end of main: engine plugins are unloaded libraries whose
    // static data is already gone when a static object's destructor runs.
    // Safe to call more than once.
    void shutdown();

    // Makes a scene (or nothing) the one that gets what the menu leaves of
    // the input.
    void pointInputAt(MossdenScene* scene);
    // What the devices' key events go to (the input chain once they exist).
    Mossden::KeyListener* keyListener() const;
    // Whether the pointer is grabbed to the window now.
    bool pointerGrabbed() const;

    // What tests and benches look at and set up; the frame loop owns them.
    Fader* fader() const { return screenFader.get(); }
    // Game time: advanced once per frame in frameStarted; every timer of the
    // game logic reads it (see GameClock.h).
    GameClock& clock() { return gameClock; }
    MossdenMenu& menu() { return overlayMenu; }
    PhotoMode& photoMode() { return photo; }
    StillPicture& stillPicture() { return still; }
    SceneSequence& scenes() { return sequence; }
    const ScenePreparer& preparer() const { return scenePreparer; }
    // The position in SceneSequence::ORDER the game is at (SceneSequence::index).
    int sceneIndex() const { return sequence.index(); }
    void setSceneIndex(int index) { sequence.setIndex(index); }
    Ogre::Root* root() const { return view.root(); }
    Ogre::Camera* camera() const { return view.camera(); }
    Ogre::SceneManager* sceneManager() const { return view.sceneManager(); }
    Ogre::RenderWindow* window() const { return view.window(); }
    OgreBites::CameraMan* cameraMan() const { return view.cameraMan(); }
    const AppFiles& files() const { return paths; }
    // The player's settings (tests change them directly) and what goes with
    // them: their file, the window size, the video modes.
    Settings& settings() { return player.current(); }
    PlayerSettings& playerSettings() { return player; }
    const std::string& resolution() const { return player.resolution(); }
    FrameBookkeeping& frames() { return frame; }

    // Watches the journey recorded in path from its first frame (Journeys.h);
    // false, with one line naming the file and the fault, when it cannot be
    // played: the game goes on as it was.
    bool beginWatch(const std::string& path);
    Journeys& journeys() { return journeyDesk; }

    // The devices' keyboard and mouse (real or replayed; owned by the input
    // part below), null before the window opens and once it is closed.
    Mossden::Mouse* mouse() const;
    Mossden::Keyboard* keyboard() const;

private:
    // What the scenes and the menu may use of the application (SceneServices.h,
    // MenuHost.h), and nothing else of it.
    class Services : public SceneServices, public MenuHost {
    public:
        explicit Services(MossdenApp& app) : app(app) {}
        Fader* fader() override { return app.screenFader.get(); }
        const GameClock& clock() const override { return app.gameClock; }
        const Settings& settings() const override { return app.player.current(); }
        void request(Request request) override { app.request(request); }
        SoundManager& sound() override { return SoundManager::getInstance(); }
        void changeSettings(const Settings& changed, bool keep) override;
        void setResolution(const std::string& sizeText) override { app.setResolution(sizeText); }
        void setFullscreen(bool fullscreen) override { app.setFullscreen(fullscreen); }
        bool fullscreen() const override { return app.isFullscreen(); }
        void collectVideoModes(std::vector<std::string>& modes) const override { app.collectVideoModes(modes); }

    private:
        MossdenApp& app;
    };
    // The parts the application is made of, in the order they are built;
    // what needs the engine goes before the engine does (shutdown).
    AppFiles paths;
    PlayerSettings player;
    GameClock gameClock;
    std::unique_ptr<StampedOutput> stamped;  // MOSSDEN_STAMP=1
    FrameBookkeeping frame{gameClock};
    EngineView view;
    std::unique_ptr<Fader> screenFader;
    SceneSequence sequence;
    ScenePreparer scenePreparer;  // the next scene, while the current one ends
    Services services{*this};
    RequestQueue requests;
    MossdenMenu overlayMenu{services};

    // What a gamepad's events go to: the current scene and menu, and the
    // devices of the moment.
    struct PadTarget : GamepadInput::Target {
        explicit PadTarget(MossdenApp& app) : app(app) {}
        InputChain& input() override { return app.chain; }
        MossdenMenu& menu() override { return app.overlayMenu; }
        Mossden::Keyboard* keyboard() override { return app.keyboard(); }
        Mossden::Mouse* mouse() override { return app.mouse(); }
        void padLost() override {
            if (app.currentScene() && SceneSequence::playable(app.sceneIndex()) && !app.overlayMenu.shown())
                app.chain.pause();
        }
        MossdenApp& app;
    };
    PadTarget padTarget{*this};
    // A gamepad's events, from the pads SDL opened (tests feed it their own).
    GamepadInput gamepad{padTarget};

public:
    // Saves the settings at once when they differ from the file's; a failed
    // write gives one line and the game goes on.
    void keepSettings();
    // The player's vertical field of view, in degrees, into the settings and
    // onto the camera at once (not saved: keepSettings does that).
    void setFieldOfView(float degrees);

private:
    void handle(Request request);
    // Shows the menu in `mode` with its cursor where the mouse is.
    void openMenu(MenuMode mode);
    void startOver();
    // Photo mode over a playable scene, from play or from its menu; leaving
    // shows that menu again, or goes back to play.
    void enterPhoto();
    void leavePhoto();
    // Where journeys are kept, and what they are played with.
    void configureJourneys();
    // The frame's end for the journeys: keeping, or the watching's end.
    void journeyFrameEnds();
    // Back from watching to the end menu over the scene as it stands.
    void endWatching();
    void checkConfiguredVideoMode(const std::string& source);  // source: the file named in a note
    void destroyInput();
    // The engine's window, the camera and the interface take the game
    // window's size as it is now.
    void followWindowSize();
    // Asks for the menu when another window took the focus in play; true
    // while the focus is elsewhere.
    bool noticeFocus();
    void grabPointerInPlay(bool focusLost);
    // One frame of the render loop: drawn, or run without its picture while
    // a watched journey catches up with its pace.
    bool runFrame(Ogre::Root& root);
   // Test knobs read once by start() from the environment:
    // MOSSDEN_TIME_SCALE and MOSSDEN_FIXED_STEP set how the clock advances
    // (game time runs faster or in fixed steps, the game logic is the same);
    // MOSSDEN_FRAME_STATS=<file> records the real frame times per scene,
    // the frames that build a scene apart, and writes their summary there
    // when go() ends; MOSSDEN_RECORD and
    // MOSSDEN_REPLAY record or play back the input (InputDevices.h);
    // MOSSDEN_STAMP=1 stamps every line of standard output (LineStamper.h);
    // MOSSDEN_FREE_CAMERA_DEBUG=1 gives the scenes a free camera (the
    // engine's camera man) fed with their input and moved every frame.
    void readTestKnobs();
    // Unloads the meshes, skeletons, materials and textures that no scene
    // object refers to any more: what only the scenes before used.
    void releaseUnusedResources();
    void loadUserSettings();
    // Auto's level until its measurement is done: the renderer's
    // (firstQuality); and the measurement asked for.
    void startAutoQuality();
    // At each frame's end: the Auto level's measurement goes one step; once
    // done, one line says what it found and the scenes get the level picked.
    // When it cannot run, one line says why and the renderer's level stays.
    void measureQuality();
    bool applySettingsToEngineConfig();
    void writeEngineConfig() const;

    // The Auto level's measurement: asked for (at the next frame's end),
    // running, or done at a window size.
    struct AutoQuality {
        bool wanted = false;
        std::unique_ptr<QualityProbe> probe;
        int width = 0, height = 0;  // the size last measured at; 0 before
        bool failed = false;        // cannot run here: not tried again
    } autoQuality;
    InputSettings inputSettings;           // what start() read, until the devices open
    std::unique_ptr<InputDevices> input;
    bool focusSeen = false;                 // the window had the focus once
    std::chrono::steady_clock::time_point lastPicture;  // when runFrame last drew
    InputChain chain{overlayMenu, services};
    Journeys journeyDesk{requests, chain};
    Screenshot screenshot;  // the screenshot key's picture, taken at the next frame
    PhotoMode photo{gameClock, screenshot, services};
    StillPicture still;  // a still menu's picture, drawn once
};

}  // namespace Mossden

#endif
