#ifndef MOSSDEN_APP_ENGINECORE_H
#define MOSSDEN_APP_ENGINECORE_H

// The engine's own singletons, created in the order the engine needs and
// destroyed in reverse by member order: the overlay system before the root
// (a text area holds its font, and a font released after the root's
// shutdown removes a texture that is gone), the root (which shuts down and
// destroys its render window) before the game window it draws into, and
// that before our log manager.
#include <OgreConfigOptionMap.h>

#include <memory>
#include <string>

namespace Ogre {
class LogManager;
class OverlaySystem;
class RenderWindow;
class Root;
class SceneManager;
}  // namespace Ogre

namespace Mossden {

namespace Platform {
class SdlWindow;
}

class EngineCore {
public:
    // Our own log manager (unless one exists) keeps the engine log out of
    // standard output; the overlay system must exist before the resource
    // groups are parsed, so it comes with the root.
    EngineCore(const std::string& pluginsCfgPath, const std::string& ogreCfgPath);
    ~EngineCore();
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    Ogre::Root& root() const { return *rootObject; }
    Ogre::OverlaySystem& overlaySystem() const { return *overlays; }
    // Feeds the overlays into the scene manager's rendering; undone on
    // destruction.
    void attachOverlays(Ogre::SceneManager* sceneManager);
    // Makes the game window (SDL's) with the size, mode and options of the
    // render system's configuration, and the engine's render window in it.
    // Call once, after the root's initialise(false). Throws when the window
    // cannot be made.
    // A windowed window that would not fit the desktop is made smaller
    // (fitWindowToDesktop).
    Ogre::RenderWindow* createWindow(const std::string& title);
    // The game window, null before createWindow.
    Platform::SdlWindow* gameWindow() const { return window.get(); }

private:
    // Names each file the engine opens for the out-of-memory line.
    class LoadingNote;
    // A window that does not fit the desktop's usable area with its frame
    // takes the largest offered size that does, with one line saying so,
    // and moves into that area.
    void fitWindowToDesktop(const Ogre::ConfigOptionMap& options);

    std::unique_ptr<Ogre::LogManager> logManager;  // null when someone else made one
    std::unique_ptr<Platform::SdlWindow> window;
    std::unique_ptr<Ogre::Root> rootObject;
    std::unique_ptr<Ogre::OverlaySystem> overlays;
    std::unique_ptr<LoadingNote> loadingNote;  // set on the root's resource groups
    Ogre::SceneManager* overlaidManager = nullptr;
};

}  // namespace Mossden

#endif
