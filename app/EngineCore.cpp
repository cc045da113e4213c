/*
 * Builds the engine's singletons for one run and the game window they draw into. The constructor
 * makes the log manager if none exists, then the root, the archive guard, the plugins, the overlay
 * system and a loading listener, in that order. createWindow later reads the render system's
 * options to size the SDL window and put the engine's render window inside it. attachOverlays
 * records a scene manager so the destructor can unhook the overlays and the listener before the
 * members are destroyed.
 */
#include "app/EngineCore.h"

#include <OgreLogManager.h>
#include <OgreOverlaySystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>

#include <cstdio>

#include <fstream>
#include <iostream>
#include <vector>

#include "app/DataGuard.h"
#include "app/EnginePlugins.h"
#include "app/VideoModeCheck.h"
#include "platform/OutOfMemory.h"
#include "platform/SdlWindow.h"

namespace Mossden {

namespace {

constexpr const char* LOG_FILE = "Ogre.log";
constexpr int DEFAULT_WIDTH = 1024;
constexpr int DEFAULT_HEIGHT = 768;

// An option the render system does not offer reads as empty, which each caller treats as not set.
std::string option(const Ogre::ConfigOptionMap& options, const std::string& name) {
    const auto it = options.find(name);
    return it == options.end() ? std::string() : it->second.currentValue;
}

}  // namespace

class EngineCore::LoadingNote : public Ogre::ResourceLoadingListener {
public:
    // Returning an empty stream lets the engine open the file itself; only the name is recorded
    // for the out-of-memory line.
    Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String&, Ogre::Resource*) override {
        OutOfMemory::setLoading(name);
        return Ogre::DataStreamPtr();  // the engine opens it as always
    }
};

EngineCore::EngineCore(const std::string& pluginsCfgPath, const std::string& ogreCfgPath) {
    if (!Ogre::LogManager::getSingletonPtr()) {
        logManager = std::make_unique<Ogre::LogManager>();
        // Made the default log, with debugger output off and file output on.
        logManager->createLog(LOG_FILE, true, false, false);
    }
    // Plugins load from the engine's own folder only, whatever the file says.
    rootObject = std::make_unique<Ogre::Root>("", ogreCfgPath, LOG_FILE);
    // Runs right after the root, whose constructor has registered the stock file-system factory
    // that guardArchives replaces, and before any resource location is added.
    DataGuard::guardArchives();
    std::vector<std::string> notes;
    std::ifstream pluginsCfg(pluginsCfgPath);
    // Plugin names are read against the engine's own folder; each note about the file is printed
    // with the file's path.
    const std::vector<std::string> plugins = readPluginConfig(pluginsCfg, enginePluginFolder(), notes);
    for (const auto& note : notes) std::cout << pluginsCfgPath << ": " << note << std::endl;
    loadEnginePlugins(*rootObject, plugins);
    overlays = std::make_unique<Ogre::OverlaySystem>();
    loadingNote = std::make_unique<LoadingNote>();
    Ogre::ResourceGroupManager::getSingleton().setLoadingListener(loadingNote.get());
}

EngineCore::~EngineCore() {
    // Cleared first: loadingNote is destroyed before the root and its resource groups, which would
    // otherwise keep its pointer.
    Ogre::ResourceGroupManager::getSingleton().setLoadingListener(nullptr);
    if (overlaidManager) overlaidManager->removeRenderQueueListener(overlays.get());
}

Ogre::RenderWindow* EngineCore::createWindow(const std::string& title) {
    const Ogre::ConfigOptionMap& options = rootObject->getRenderSystem()->getConfigOptions();
    // "1024 x 768" (a colour depth may follow).
    int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    // Only the first two numbers are read, so 1280 x 720 followed by a colour depth gives 1280 by
    // 720; a missing or malformed option, or a size of zero, falls back to 1024 by 768.
    if (std::sscanf(option(options, "Video Mode").c_str(), "%d x %d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        width = DEFAULT_WIDTH;
        height = DEFAULT_HEIGHT;
    }
    const bool fullscreen = option(options, "Full Screen") == "Yes";
    window = std::make_unique<Platform::SdlWindow>(title, width, height, fullscreen);
    if (!fullscreen) fitWindowToDesktop(options);
    // Read back from the window, since the fitting step may have changed the size.
    const auto [actualWidth, actualHeight] = window->size();
    Ogre::NameValuePairList params;
    // The engine draws into a window of its own inside SDL's, as the
    // engine's own framework does; it is resized with SDL's.
    params["parentWindowHandle"] = Ogre::StringConverter::toString(window->nativeHandle());
    if (const std::string vsync = option(options, "VSync"); !vsync.empty()) params["vsync"] = vsync == "Yes" ? "true" : "false";
    if (const std::string fsaa = option(options, "FSAA"); !fsaa.empty()) params["FSAA"] = fsaa;
    if (option(options, "sRGB Gamma Conversion") == "Yes") params["gamma"] = "true";
    // Full screen is false here: the engine window is a child of the SDL window, which already
    // holds the mode.
    return rootObject->createRenderWindow(title, static_cast<unsigned>(actualWidth), static_cast<unsigned>(actualHeight),
                                          false, &params);
}

void EngineCore::fitWindowToDesktop(const Ogre::ConfigOptionMap& options) {
    const Platform::SdlWindow::Area room = window->room();
    const auto [width, height] = window->size();
    std::vector<std::string> offered;
    if (const auto it = options.find("Video Mode"); it != options.end())
        offered.assign(it->second.possibleValues.begin(), it->second.possibleValues.end());
    const auto fitting = fittingWindowSize(width, height, room.width, room.height, offered);
    // When fittingWindowSize gives no size, the window stays as made and nothing is printed.
    if (!fitting) return;
    std::cout << "Window " << width << "x" << height << " does not fit the desktop with its frame (room for "
              << room.width << "x" << room.height << "); " << fitting->first << "x" << fitting->second << " instead"
              << std::endl;
    window->setMode(false, fitting->first, fitting->second);
    window->centreIn(room);
}

void EngineCore::attachOverlays(Ogre::SceneManager* sceneManager) {
    sceneManager->addRenderQueueListener(overlays.get());
    // Only the last scene manager is remembered, so the destructor removes the overlays from that
    // one alone.
    overlaidManager = sceneManager;
}

}  // namespace Mossden
