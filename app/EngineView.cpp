/*
 * Wraps EngineCore with the view the game draws: window, scene manager, camera, viewport and
 * trays. Each step uses what an earlier one made: start, openWindow, createSceneManager,
 * createCamera, createViewport, then createTrays. showWorld swaps the world out of the single
 * viewport and back, keeping what it removed in savedWorld. shutdown releases the trays and the
 * free camera before the engine and clears every raw pointer, and the destructor runs it too.
 */
#include "app/EngineView.h"

#include <Ogre.h>
#include <OgreCameraMan.h>
#include <OgreTrays.h>

#include "app/EngineCore.h"

namespace Mossden {

EngineView::EngineView() = default;

EngineView::~EngineView() { shutdown(); }

Ogre::Root& EngineView::start(const std::string& pluginsCfgPath, const std::string& ogreCfgPath) {
    engine = std::make_unique<EngineCore>(pluginsCfgPath, ogreCfgPath);
    rootObject = &engine->root();
    return *rootObject;
}

Platform::SdlWindow* EngineView::gameWindow() const { return engine ? engine->gameWindow() : nullptr; }

Ogre::RenderWindow* EngineView::openWindow(const std::string& title) {
    // false keeps the root from making its own window; EngineCore::createWindow makes it instead.
    rootObject->initialise(false);
    renderWindow = engine->createWindow(title);
    return renderWindow;
}

void EngineView::createSceneManager() {
    manager = rootObject->createSceneManager();
    engine->attachOverlays(manager);
}

void EngineView::createCamera(Ogre::Real nearClip, Ogre::Real farClip) {
    playerCamera = manager->createCamera("PlayerCam");
    playerCamera->addListener(&skyFollower);
    playerCamera->setNearClipDistance(nearClip);
    playerCamera->setFarClipDistance(farClip);
    cameraNode = manager->getRootSceneNode()->createChildSceneNode();
    cameraNode->attachObject(playerCamera);
    // The free camera exists only when freeCameraWanted was set before this call.
    if (freeCameraWanted) freeCamera = std::make_unique<OgreBites::CameraMan>(cameraNode);
}

void EngineView::createViewport() {
    // Covers the whole window at z-order 0, the one viewport that showWorld later looks up by
    // index 0.
    Ogre::Viewport* vp = renderWindow->addViewport(playerCamera, 0, 0, 0, 1, 1);
    vp->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
    // Stencil too: a software renderer clears depth and stencil together in
    // one fill, while depth alone is a masked write of every pixel.
    vp->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL);
    // From the viewport's pixel size: a 1024 by 768 window gives about 1.333.
    playerCamera->setAspectRatio(Ogre::Real(vp->getActualWidth()) / Ogre::Real(vp->getActualHeight()));
    worldHidden = false;
}

void EngineView::showWorld(bool shown) {
    // Returns when the request already matches the state: showWorld(true) while worldHidden is
    // false does nothing, so a repeated call never overwrites savedWorld.
    if (!renderWindow || renderWindow->getNumViewports() == 0 || shown != worldHidden) return;
    Ogre::Viewport* vp = renderWindow->getViewport(0);
    if (shown)
        savedWorld.restore(vp);
    else
        savedWorld = ViewportWorld::leaveOut(vp);
    worldHidden = !shown;
}

OgreBites::TrayManager& EngineView::createTrays(OgreBites::TrayListener* listener) {
    trayManager = std::make_unique<OgreBites::TrayManager>("InterfaceName", renderWindow, listener);
    trayManager->hideCursor();
    // Empty names are blank rows, which puts Filtering and Poly Mode at indexes 9 and 10, set just
    // below.
    const Ogre::StringVector rows = {"cam.pX", "cam.pY", "cam.pZ", "",          "cam.oW",   "cam.oX",
                                     "cam.oY", "cam.oZ", "",       "Filtering", "Poly Mode"};
    OgreBites::ParamsPanel* details = trayManager->createParamsPanel(OgreBites::TL_NONE, "DetailsPanel", 200, rows);
    details->setParamValue(9, "Bilinear");
    details->setParamValue(10, "Solid");
    details->getOverlayElement()->hide();
    return *trayManager;
}

void EngineView::renewCameraNode() {
    // The camera goes onto a fresh child of the root node, and the free camera, if any, is moved
    // to follow it.
    cameraNode = manager->getRootSceneNode()->createChildSceneNode();
    cameraNode->attachObject(playerCamera);
    if (freeCamera) freeCamera->setCamera(cameraNode);
}

void EngineView::releaseTrays() { trayManager.reset(); }

void EngineView::releaseCameraMan() { freeCamera.reset(); }

void EngineView::shutdown() {
    // Trays and the free camera go before the engine that owns the window and nodes they use; a
    // second call finds nothing left to release.
    releaseTrays();
    releaseCameraMan();
    renderWindow = nullptr;
    manager = nullptr;
    playerCamera = nullptr;
    cameraNode = nullptr;
    rootObject = nullptr;
    engine.reset();
}

}  // namespace Mossden
