#include "app/MossdenApp.h"

#include "app/InputEvents.h"
#include <Ogre.h>
#include <OgreCameraMan.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "app/DataGuard.h"
#include "app/DataPaths.h"
#include "app/RendererCheck.h"
#include "audio/SoundManager.h"
#include "platform/CommandLine.h"
#include "platform/CrashReport.h"
#include "platform/OutOfMemory.h"
#include "platform/Platform.h"
#include "platform/SdlWindow.h"
#include "scene/MossdenScene.h"

namespace Mossden {

namespace {

constexpr int TICK_MS = 50;
constexpr int MIPMAPS = 5;
// Real time a frame may spend loading the next scene, while a menu waits or
// a scene ends (the first scene's fall, dim but moving): what a 60 Hz frame
// leaves over, so that the picture keeps its pace. A single piece (one mesh,
// one material) may take longer; what is not ready when the scene changes
// is loaded by the frame that builds it.
constexpr double PREPARE_MS_PER_FRAME = 8.0;
constexpr Ogre::Real NEAR_CLIP = 0.4f;
constexpr Ogre::Real FAR_CLIP = 1500000.0f;
// Frames between Start and building the first scene: the dark picture is
// rendered and shown before the long build begins.
constexpr int START_DARK_FRAMES = 4;
static_assert(Settings::MAX_VOLUME == MossdenMenu::MAX_VOLUME, "the settings file keeps the menu's volume steps");

std::string sizeText(unsigned width, unsigned height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

MossdenApp::MossdenApp() {
    SoundManager::getInstance().initialise();
    chain.setPhotoMode(&photo);
}

MossdenApp::~MossdenApp() { shutdown(); }

void MossdenApp::shutdown() {
    screenshot.finish();  // a picture still being written is reported
    photo.leave();        // the camera goes back to its node before the engine goes
    still.release();
    screenFader.reset();
    view.releaseTrays();
    destroyInput();
    sequence.clear();
    view.releaseCameraMan();
    // A scene half prepared holds engine resources.
    scenePreparer.clear();
    autoQuality = {};
    view.shutdown();
}

void MossdenApp::go(int argc, char** argv) {
    if (!start(argc, argv)) return;
    // The engine's own render loop, and the display's pace in menus: a menu
    // changes only when the player does something, and a frame more than
    // the display shows is work for nothing. In play the swap keeps to the
    // display where it can (vsync).
    using Clock = std::chrono::steady_clock;
    Ogre::Root* root = view.root();
    root->getRenderSystem()->_initRenderTargets();
    root->clearEventTimes();
    const Clock::duration interval =
        FrameBookkeeping::refreshInterval(view.gameWindow() ? view.gameWindow()->refreshRate() : 0);
    OutOfMemory::setActivity("playing");
    for (Clock::time_point began = Clock::now(); !root->endRenderingQueued() && runFrame(*root);) {
        // A file opened in a frame is named only while that frame lasts.
        OutOfMemory::setLoading(std::string());
        // The Auto quality's measurement times frames of its own between the
        // game's: a sleep between would time the renderer's threads waking.
        if (overlayMenu.shown() && !measuringQuality()) {
            const Clock::time_point ended = Clock::now();
            if (ended < began + interval) {
                std::this_thread::sleep_until(began + interval);
                frame.waited(Clock::now() - ended);
            }
        }
        began = Clock::now();
    }
    OutOfMemory::setActivity("shutting down");
    frame.writeStats();
}

bool MossdenApp::runFrame(Ogre::Root& root) {
    // A journey watched faster than this machine draws would only slow
    // down: a frame that begins late runs its events, game time and scenes
    // as any frame does and leaves out the drawing, so that the watching
    // keeps its pace and its game is the same at every speed. A picture at
    // least this often keeps it moving on the screen.
    constexpr std::chrono::milliseconds LONGEST_WITHOUT_PICTURE{40};
    const auto now = std::chrono::steady_clock::now();
    if (journeyDesk.watchingLate() && now - lastPicture < LONGEST_WITHOUT_PICTURE)
        return root._fireFrameStarted() && root._fireFrameRenderingQueued() && root._fireFrameEnded();
    lastPicture = now;
    return root.renderOneFrame();
}

bool MossdenApp::start(int argc, char** argv) {
    const std::vector<std::string> candidates = dataCandidates(argc > 0 && argv[0] ? argv[0] : "");
    const std::string dataRoot = findDataRoot(candidates);
    std::cout << "Data from " << (dataRoot.empty() ? "the working directory" : dataRoot) << std::endl;
    paths.soundDir = requireDataPath(dataRoot, "media/sound/", true);
    paths.resourcesCfg = requireDataPath(dataRoot, "cfg/resources.cfg");
    paths.pluginsCfg = requireDataPath(dataRoot, "cfg/plugins.cfg");
    paths.ogreCfg = requireDataPath(dataRoot, "cfg/ogre.cfg");
    DataGuard::check(dataRoot);
    loadUserSettings();
    SoundManager::getInstance().setFolder(paths.soundDir);
    const StartArguments arguments = startArguments(argc, argv);
    sequence.setIndex(arguments.scene - 1);
    readTestKnobs();
    configureJourneys();
    if (!setup()) return false;
    // The start menu's own request to show itself is overtaken by watching.
    if (!arguments.watch.empty() && beginWatch(arguments.watch)) requests.drain([](Request) {});
    return true;
}

bool MossdenApp::setup() {
    view.start(paths.pluginsCfg, paths.ogreCfg);
    setupResources();
    if (!configure()) return false;
    chooseSceneManager();
    createCamera();
    createViewports();
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(MIPMAPS);
    loadResources();
    prepareScenes();
    createFrameListener();
    pointInputAt(sequence.current());
    return true;
}

void MossdenApp::setupResources() {
    Ogre::ConfigFile cf;
    cf.load(paths.resourcesCfg, "\t:=", true);
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& section : cf.getSettingsBySection()) {
        for (const auto& setting : section.second)
            rgm.addResourceLocation(setting.second, setting.first, section.first, false);
    }
}

bool MossdenApp::configure() {
    try {
        if (!view.root()->restoreConfig())
            std::cout << paths.ogreCfg << ": names no render system; the engine's defaults are used" << std::endl;
    } catch (const Ogre::Exception& e) {
        // An option the render system does not know stops the restore; say
        // which and fall back to the first render system's defaults.
        Ogre::LogManager::getSingleton().logMessage("ogre.cfg: " + e.getDescription());
        std::cout << "Ignoring part of " << paths.ogreCfg << ": " << e.getDescription() << std::endl;
    }
    if (!view.root()->getRenderSystem()) {
        const auto& systems = view.root()->getAvailableRenderers();
        if (systems.empty())
            OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR, "no render system is available",
                        "MossdenApp::configure");
        view.root()->setRenderSystem(systems.front());
    }
    checkConfiguredVideoMode(applySettingsToEngineConfig() ? player.path() : paths.ogreCfg);
    RendererCheck::probeDisplay();
    view.openWindow("Mossden");
    RendererCheck::require(*view.root()->getRenderSystem());
    startAutoQuality();
    view.root()->getRenderSystem()->setConfigOption("FSAA", "0");
    writeEngineConfig();
    return true;
}

void MossdenApp::chooseSceneManager() { view.createSceneManager(); }

void MossdenApp::createCamera() {
    view.createCamera(NEAR_CLIP, FAR_CLIP);
    setFieldOfView(player.current().fieldOfView);
}

void MossdenApp::createViewports() { view.createViewport(); }

void MossdenApp::loadResources() {
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    reportUnusablePrograms();
}

void MossdenApp::prepareScenes() {
    screenFader = std::make_unique<Fader>(this);
    view.sceneManager()->setShadowTechnique(Ogre::SHADOWTYPE_STENCIL_ADDITIVE);
    nextScene();
}

void MossdenApp::createFrameListener() {
    Platform::SdlWindow& gameWindow = *view.gameWindow();
    input = std::make_unique<InputDevices>(gameWindow, gameClock, std::move(inputSettings));
    input->setAltShortcut(KC_RETURN, [this] { toggleFullscreen(); });
    input->setPadListener(journeyDesk.watching() ? nullptr : &gamepad);
    followWindowSize();

    view.createTrays(this);

    view.root()->addFrameListener(this);

    overlayMenu.show(MenuMode::InGame);
    overlayMenu.hide();
    Ogre::Viewport* vp = view.window()->getViewport(0);
    overlayMenu.setWindowSize(vp->getActualWidth(), vp->getActualHeight());
    collectVideoModes(player.videoModes());
    setResolution(sizeText(vp->getActualWidth(), vp->getActualHeight()));
    // Test drivers wait for this line: input sent before it would be lost.
    std::cout << "Mossden ready" << std::endl;
}

void MossdenApp::pointInputAt(MossdenScene* scene) {
    chain.setScene(scene);
    if (input && journeyDesk.watching())
        input->pointAt(journeyDesk.controlKeys(), journeyDesk.controlMouse());
    else if (input)
        input->pointAt(&chain, &chain);
}

Mossden::KeyListener* MossdenApp::keyListener() const { return input ? input->keyListener() : nullptr; }

Mossden::Mouse* MossdenApp::mouse() const { return input ? input->mouse() : nullptr; }

Mossden::Keyboard* MossdenApp::keyboard() const { return input ? input->keyboard() : nullptr; }

bool MossdenApp::pointerGrabbed() const { return input && input->pointerGrabbed(); }

bool MossdenApp::noticeFocus() {
    MossdenScene* scene = sequence.current();
    const bool inPlay = scene && SceneSequence::playable(sequence.index()) && !overlayMenu.shown() &&
                        !journeyDesk.watching();
    const InputDevices::Focus focus = input ? input->focus() : InputDevices::Focus::Unknown;
    if (focus == InputDevices::Focus::Ours) focusSeen = true;
    // Another window took the focus (the player switched away, or the game
    // was minimised): pause as Escape does. Before the window ever had the
    // focus a window manager may not have handed it over yet.
    const bool focusLost = focusSeen && focus == InputDevices::Focus::Elsewhere;
    if (focusLost && inPlay) {
        std::cout << "Focus lost: the game pauses" << std::endl;
        chain.pause();
    }
    return focusLost;
}

void MossdenApp::grabPointerInPlay(bool focusLost) {
    // The pointer is grabbed only while the player looks around in a scene.
    input->grabPointer(sequence.current() && SceneSequence::playable(sequence.index()) && !overlayMenu.shown() &&
                       !focusLost && !journeyDesk.watching());
}

void MossdenApp::nextScene() {
    frame.cancelDarkFrames();  // a Start still waiting is overtaken
    photo.leave();             // before the scene's nodes go
    sequence.setIndex(sequence.index() + 1);
    frame.sceneWasBuilt();
    if (sequence.current()) {
        pointInputAt(nullptr);
        sequence.clear();
        view.sceneManager()->clearScene();
        // clearScene took the camera's node with it; give the camera a new
        // one and tell the camera man.
        view.renewCameraNode();
    }
    if (sequence.index() > SceneSequence::LAST_INDEX) {
        // Nothing follows the last scene: go back to the start menu.
        std::cout << "No scene after index " << SceneSequence::LAST_INDEX << "; back to the overlayMenu." << std::endl;
        sequence.setIndex(0);
    }
    const int sceneIndex = sequence.index();
    std::cout << "Scene " << sceneIndex << " starts" << std::endl;
    CrashReport::setScene(sceneIndex);
    SoundManager& sound = SoundManager::getInstance();
    sound.beginSceneLoad();
    pointInputAt(sequence.build(sceneIndex, view.sceneManager(), view.cameraMan(), services));
    // Every scene frames its view with the player's field of view, whatever
    // the one before left on the camera.
    setFieldOfView(player.current().fieldOfView);
    // Behind everything, where no sky covers it, the colour the scene chose.
    if (view.window() && view.window()->getNumViewports() > 0 && currentScene())
        view.window()->getViewport(0)->setBackgroundColour(currentScene()->backgroundColour());
    sound.endSceneLoad();
    if (sceneIndex == SceneSequence::indexOf(SceneName::MossWorld)) {
        // A journey starts here, recorded or watched: the scenes' tick counts
        // from it, and a journey begun in play is recorded from this frame.
        frame.tickTimer().reset();
        if (gameClock.frame() > 0) journeyDesk.journeyBegins(frame.exactStep());
    }
    scenePreparer.clear();
    // What the scene's file (or the application before it) chose for
    // shadows; High keeps it.
    view.noteSceneShadows(view.sceneManager()->getShadowTechnique());
    applyQuality();
    releaseUnusedResources();
}

void MossdenApp::releaseUnusedResources() {
    // Run once the new scene is built: what it shares with the scene before
    // is referenced again and stays loaded; the rest is only the managers'.
    // Materials go before textures: a loaded material holds its textures.
    Ogre::MeshManager::getSingleton().unloadUnreferencedResources();
    Ogre::SkeletonManager::getSingleton().unloadUnreferencedResources();
    Ogre::MaterialManager::getSingleton().unloadUnreferencedResources();
    Ogre::TextureManager::getSingleton().unloadUnreferencedResources();
    // The allocator keeps freed pages for later use; the scene's meshes and
    // sounds were tens of megabytes that the next scene may never need.
    malloc_trim(0);
}

void MossdenApp::setQuality(Settings::Quality quality) {
    player.current().quality = quality;
    keepSettings();
    applyQuality();
}

void MossdenApp::applyQuality() {
    const Settings::Quality quality = player.wantedQuality();
    player.noteApplied(quality);
    applyViewQuality(view.window() && view.window()->getNumViewports() > 0 ? view.window()->getViewport(0) : nullptr,
                     view.sceneManager(), view.sceneShadows(), quality);
    for (int slot = 0; slot <= SceneSequence::LAST_INDEX; ++slot)
        if (MossdenScene* scene = sequence[slot]) scene->applyQuality(quality);
}

void MossdenApp::handleRequests() {
    requests.drain([this](Request r) { handle(r); });
}

void MossdenApp::handle(Request request) {
    // A watched journey never leaves itself: these came from its recorded
    // menu clicks, which a window of another size may place elsewhere.
    const bool leaving = request == Request::Start || request == Request::StartOver || request == Request::Quit ||
                         request == Request::WatchAgain;
    if (journeyDesk.watching() && leaving) {
        std::cout << "Ignoring request " << static_cast<int>(request) << " of the watched journey" << std::endl;
        return;
    }
    switch (request) {
    case Request::Start:
        overlayMenu.hide();
        if (screenFader) {
            screenFader->startFadeOut(1.0);
            screenFader->fade(999.0);
        }
        frame.startDarkFrames(START_DARK_FRAMES);
        return;
    case Request::Resume: overlayMenu.hide(); return;
    case Request::StartOver: startOver(); return;
    case Request::OpenMenu:
        photo.leave();  // the focus went elsewhere in photo mode: pause as in play
        if (MossdenScene* scene = chain.currentScene()) {
            openMenu(scene->pauseMenu());
            scene->menuOpened();
        }
        return;
    case Request::Quit: frame.setRunEnds(true); return;
    case Request::Screenshot:
        screenshot.ask(overlayMenu.cursor.get());
        still.drawNextFrame();  // the picture is read from the window's next frame
        return;
    case Request::Photo: enterPhoto(); return;
    case Request::LeavePhoto: leavePhoto(); return;
    case Request::PhotoPicture: photo.askPicture(1); return;
    case Request::PhotoPictureDouble: photo.askPicture(2); return;
    case Request::WatchAgain: beginWatch(journeyDesk.againPath()); return;
    case Request::StopWatching:
        if (journeyDesk.watching()) endWatching();
        return;
    }
    std::cout << "Request " << static_cast<int>(request) << " has no handler" << std::endl;
}

void MossdenApp::openMenu(MenuMode mode) {
    overlayMenu.show(mode);
    // A watched journey's menu opens where its own mouse was.
    const Mossden::Mouse* pointer = mouse();
    const Mossden::MouseState* state = journeyDesk.watchedMouse();
    if (!state && pointer) state = &pointer->getMouseState();
    if (state) overlayMenu.moveCursor(state->X.abs, state->Y.abs);
}

void MossdenApp::enterPhoto() {
    const bool playing = chain.currentScene() && SceneSequence::playable(sequence.index()) && !frame.runEnds();
    if (!playing || photo.active() || !view.window() || view.window()->getNumViewports() == 0) return;
    const std::optional<MenuMode> menuShown =
        overlayMenu.shown() ? std::optional<MenuMode>(overlayMenu.mode) : std::nullopt;
    overlayMenu.hide();
    if (!photo.enter(view.camera(), view.window()->getViewport(0), menuShown) && menuShown) openMenu(*menuShown);
}

void MossdenApp::leavePhoto() {
    if (const std::optional<MenuMode> menuShown = photo.leave()) openMenu(*menuShown);
}

void MossdenApp::Services::changeSettings(const Settings& changed, bool keep) {
    // Auto chosen anew measures anew; a level of the player's ends any
    // measuring.
    if (!changed.quality && app.player.current().quality) app.autoQuality.wanted = true;
    if (changed.quality) app.autoQuality = {};
    app.player.current() = changed;
    // The view follows the field of view live, while its slider is dragged.
    app.setFieldOfView(changed.fieldOfView);
    if (keep) app.keepSettings();
}

void MossdenApp::startOver() {
    frame.cancelDarkFrames();
    SoundManager::getInstance().stopAll();
    sequence.setIndex(SceneSequence::indexOf(SceneName::MossWorld) - 1);
    nextScene();
    overlayMenu.hide();
    pointInputAt(sequence.current());
}

bool MossdenApp::frameStarted(const Ogre::FrameEvent& evt) {
    frame.frameBegins(sequence.index());
    if (journeyDesk.watching()) {
        const double step = journeyDesk.watchStep();
        gameClock.advanceFrameBy(step);
        frame.setStep(step);
    } else {
        frame.setStep(gameClock.advanceFrame(evt.timeSinceLastFrame));
    }
    if (screenFader) screenFader->fade(frame.step());
    view.showWorld(!screenFader || !screenFader->covering() || screenFader->alpha() < 1.0);
    // A running fade (game time runs under the in-game menu) changes the
    // picture every frame: keeping it would cost a copy more than drawing.
    const bool fading = screenFader && screenFader->operation() != Fader::FADE_NONE;
    still.frame(view.window(), overlayMenu.still() && !photo.active() && !fading,
                screenFader ? screenFader->alpha() : 0.0);
    return true;
}

bool MossdenApp::frameRenderingQueued(const Ogre::FrameEvent& realEvt) {
    Ogre::FrameEvent evt = realEvt;  // in game time
    evt.timeSinceLastFrame = frame.step();
    evt.timeSinceLastEvent = frame.step();
    // This frame's picture is rendered and not yet shown: a screenshot asked
    // for in the frame before is taken now.
    screenshot.frame(view.window(), frame.step());
    // The one place where scenes change (besides Start over, at the request
    // point): a scene that finished, or Start once its dark frames are shown.
    if (frame.darkFramesOver())
        nextScene();
    else if (sequence.current() && sequence.current()->isFinished())
        nextScene();
    journeyDesk.frameBegins(frame.exactStep());
    if (!view.window() || view.window()->isClosed()) return false;
    if (frame.runEnds()) return false;
    if (Platform::quitRequested()) {
        // Say why the game ends: an interrupt or termination is otherwise silent.
        std::cout << "Ending on a quit signal" << std::endl;
        return false;
    }
    if (!input) return false;
    input->capture();
    if (input->closeRequested()) {
        windowClosed(view.window());
        return false;
    }
    journeyDesk.deliver();  // while watching, the journey's events instead
    // The desktop gave the window another size (a toggle, the window
    // manager): everything follows the size it has now.
    if (input->takeNewSize()) followWindowSize();
    const bool focusLost = noticeFocus();
    handleRequests();
    grabPointerInPlay(focusLost);
    // Photo mode's camera moves in real time: game time stands still.
    const double realStep = std::min(double(realEvt.timeSinceLastFrame), GameClock::MAX_REAL_FRAME_SECONDS);
    if (journeyDesk.watching())
        journeyDesk.deliverLooks();
    else
        gamepad.frame(static_cast<float>(photo.active() ? realStep : frame.step()));
    view.trays()->frameRendered(realEvt);
    if (frame.tickTimer().getMilliseconds() > TICK_MS) {
        if (MossdenScene* scene = sequence.current()) scene->tick(static_cast<int>(frame.tickTimer().getMilliseconds()));
        frame.tickTimer().reset();
    }
    SoundManager::getInstance().update(evt.timeSinceLastFrame);
    if (photo.active())
        photo.frame(realStep);
    else if (overlayMenu.shown() && SceneSequence::playable(sequence.index()))
        overlayMenu.update(evt);
    else if (MossdenScene* scene = sequence.current())
        scene->update(evt);
    if (OgreBites::CameraMan* free = view.cameraMan()) free->frameRendered(evt);
    if (MossdenScene* scene = sequence.current(); scene && scene->isEnding() && sequence.index() < SceneSequence::LAST_INDEX) {
        scenePreparer.begin(sequence.index() + 1);
        scenePreparer.step(PREPARE_MS_PER_FRAME);
    } else if (overlayMenu.shown() && (!SceneSequence::playable(sequence.index()) || overlayMenu.mode == MenuMode::End)) {
        // The start menu and the end menu (Start over) wait for the player:
        // the first scene comes in small pieces, so that the pointer stays
        // smooth.
        scenePreparer.begin(SceneSequence::indexOf(SceneName::MossWorld));
        scenePreparer.step(PREPARE_MS_PER_FRAME);
    }
    journeyFrameEnds();
    return true;
}

bool MossdenApp::frameEnded(const Ogre::FrameEvent& evt) {
    measureQuality();
    return true;
}

void MossdenApp::windowClosed(Ogre::RenderWindow* rw) {
    if (rw == view.window()) destroyInput();
}

void MossdenApp::destroyInput() { input.reset(); }

}  // namespace Mossden
