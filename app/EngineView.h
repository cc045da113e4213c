#ifndef MOSSDEN_APP_ENGINEVIEW_H
#define MOSSDEN_APP_ENGINEVIEW_H

// What the application sees the game through: the engine core, its window,
// the scene manager, the player's camera on its own node, the trays, and
// (for debugging) the engine's camera man moving that node. Made step by
// step as the engine allows (start, window, manager, camera, viewport,
// trays) and torn down in reverse by shutdown().
#include <OgreCommon.h>

#include <memory>
#include <string>

#include "app/ViewportWorld.h"
#include "scene/SkyMesh.h"

namespace Ogre {
class Camera;
class RenderWindow;
class Root;
class SceneManager;
class SceneNode;
}  // namespace Ogre
namespace OgreBites {
class CameraMan;
class TrayListener;
class TrayManager;
}  // namespace OgreBites

namespace Mossden {

namespace Platform {
class SdlWindow;
}

class EngineCore;

class EngineView {
public:
    EngineView();
    ~EngineView();
    EngineView(const EngineView&) = delete;
    EngineView& operator=(const EngineView&) = delete;

    // The engine's root, log and overlays (EngineCore).
    Ogre::Root& start(const std::string& pluginsCfgPath, const std::string& ogreCfgPath);
    // The game window, with the size and mode the render system's
    // configuration names, and the engine's window in it.
    Ogre::RenderWindow* openWindow(const std::string& title);
    void createSceneManager();
    // Whether createCamera gives the camera a camera man (a debugging aid).
    void setFreeCamera(bool wanted) { freeCameraWanted = wanted; }
    // The player's camera on a node of its own, moved by the camera man when
    // one was wanted.
    void createCamera(Ogre::Real nearClip, Ogre::Real farClip);
    // One viewport over the whole window, for the camera.
    void createViewport();
    // Whether the viewport draws the world (scene, sky, shadows) or only its
    // clear colour and the overlays: nothing of the world shows through a
    // black layer over all of it, and drawing it there costs a frame's work.
    void showWorld(bool shown);
    bool worldShown() const { return !worldHidden; }
    OgreBites::TrayManager& createTrays(OgreBites::TrayListener* listener);
    // Clearing the scene takes the camera's node with it: a new one, which
    // the camera man moves too.
    void renewCameraNode();

    void releaseTrays();
    void releaseCameraMan();
    // Trays, camera man and engine, in that order; the engine core destroys
    // the window, the scene manager and the camera with it. Safe to call
    // more than once.
    void shutdown();

    Ogre::Root* root() const { return rootObject; }
    Ogre::RenderWindow* window() const { return renderWindow; }
    // The game window the engine draws into (SDL's), null before openWindow.
    Platform::SdlWindow* gameWindow() const;
    Ogre::SceneManager* sceneManager() const { return manager; }
    Ogre::Camera* camera() const { return playerCamera; }
    OgreBites::CameraMan* cameraMan() const { return freeCamera.get(); }
    OgreBites::TrayManager* trays() const { return trayManager.get(); }
    // The shadows the current scene set up; High keeps them.
    Ogre::ShadowTechnique sceneShadows() const { return shadows; }
    void noteSceneShadows(Ogre::ShadowTechnique technique) { shadows = technique; }

private:
    // Keeps a scene's sky mesh on the camera; declared before the engine so
    // that it outlives the camera it listens to.
    SkyFollower skyFollower;
    std::unique_ptr<EngineCore> engine;
    Ogre::Root* rootObject = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    Ogre::SceneManager* manager = nullptr;
    Ogre::Camera* playerCamera = nullptr;
    Ogre::SceneNode* cameraNode = nullptr;  // carries "PlayerCam" for the camera man
    // Made after the engine and gone before it.
    std::unique_ptr<OgreBites::TrayManager> trayManager;
    std::unique_ptr<OgreBites::CameraMan> freeCamera;
    Ogre::ShadowTechnique shadows = Ogre::SHADOWTYPE_NONE;
    bool freeCameraWanted = false;
    // While the world is hidden: what the viewport drew before.
    bool worldHidden = false;
    ViewportWorld savedWorld;
};

}  // namespace Mossden

#endif
