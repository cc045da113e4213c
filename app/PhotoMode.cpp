/*
 * Runs photo mode by moving the scene's camera onto a node of its own at the same place, pausing
 * the game clock and hiding every visible overlay but the hint; leave undoes each step and gives
 * back the menu to show again. While active, frame drives the camera man with clamped real time,
 * applies Q/E roll, keeps the node inside the PhotoBounds sphere and short of what the ray picker
 * hits, then takes any picture asked for. Keys become requests to SceneServices rather than acting
 * at once. A picture renders the same camera into a throwaway render texture at one or two times
 * the viewport's size and hands it to Screenshot.
 */
#include "app/PhotoMode.h"

#include <Ogre.h>
#include <OgreCameraMan.h>
#include <OgreFontManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <OgreRenderTexture.h>

#include <algorithm>
#include <iostream>

#include "app/GameClock.h"
#include "app/SceneServices.h"
#include "app/Screenshot.h"
#include "scene/CameraManInput.h"
#include "scene/RayPicker.h"

namespace Mossden {

namespace {

const char* const HINT_OVERLAY = "Mossden/PhotoHint";
const char* const HINT_PANEL = "Mossden/PhotoHintPanel";
const char* const HINT_TEXT = "Mossden/PhotoHintText";
const char* const HINT_FONT = "MossdenMenu/ViewModeFont";
const char* const HINT =
    "Photo mode: mouse looks, WASD moves, Q/E roll, wheel zooms - F12 or Enter saves, X twice the size - Esc returns";
const char* const PICTURE_TEXTURE = "Mossden/PhotoPicture";
// Relative to the window: a line low on the left, in the menu's font.
constexpr Ogre::Real HINT_X = 0.01f;
constexpr Ogre::Real HINT_Y = 0.96f;
constexpr Ogre::Real HINT_CHAR_HEIGHT = 0.025f;
constexpr unsigned short HINT_Z_ORDER = 640;
constexpr int MAX_SCALE = 2;

// The overlay that carries the hint, made on first use; the overlay manager
// owns it.
Ogre::Overlay* hintOverlay() {
    Ogre::OverlayManager* manager = Ogre::OverlayManager::getSingletonPtr();
    if (!manager) return nullptr;
    // Found by name on later calls, so the panel and text are made only once.
    if (Ogre::Overlay* existing = manager->getByName(HINT_OVERLAY)) return existing;
    Ogre::Overlay* overlay = manager->create(HINT_OVERLAY);
    auto* panel = static_cast<Ogre::OverlayContainer*>(manager->createOverlayElement("Panel", HINT_PANEL));
    // The panel spans the window in relative units; the text sits at 0.01, 0.96 and is 0.98 wide.
    panel->setDimensions(1, 1);
    panel->setPosition(0, 0);
    Ogre::OverlayElement* text = manager->createOverlayElement("TextArea", HINT_TEXT);
    text->setPosition(HINT_X, HINT_Y);
    text->setDimensions(1 - 2 * HINT_X, HINT_CHAR_HEIGHT);
    // A text area does not load its font itself (TextOverlay.cpp).
    if (Ogre::FontPtr font = Ogre::FontManager::getSingleton().getByName(HINT_FONT)) {
        font->load();
        text->setParameter("font_name", HINT_FONT);
    }
    text->setParameter("char_height", Ogre::StringConverter::toString(HINT_CHAR_HEIGHT));
    text->setColour(Ogre::ColourValue(0.95f, 0.95f, 0.9f, 0.85f));
    text->setCaption(HINT);
    panel->addChild(text);
    overlay->add2D(panel);
    overlay->setZOrder(HINT_Z_ORDER);
    return overlay;
}

}  // namespace

PhotoMode::PhotoMode(GameClock& clock, Screenshot& screenshot, SceneServices& services)
    : clock(clock), screenshot(screenshot), services(services) {}

PhotoMode::~PhotoMode() = default;

bool PhotoMode::enter(Ogre::Camera* playerCamera, Ogre::Viewport* viewport, std::optional<MenuMode> returnTo) {
    // Already on: the camera, node and saved state of the first entry are kept.
    if (active()) return true;
    if (!playerCamera || !viewport || !playerCamera->getParentSceneNode()) {
        std::cout << "Photo mode not available: the camera is not in a scene" << std::endl;
        return false;
    }
    camera = playerCamera;
    windowViewport = viewport;
    cameraParent = camera->getParentSceneNode();
    menuToReturnTo = returnTo;
    // Kept so the wheel's zoom is undone on leaving.
    savedFov = camera->getFOVy();
    Ogre::SceneManager* manager = camera->getSceneManager();
    // Ours carries the camera exactly where the scene's node held it.
    photoNode = manager->getRootSceneNode()->createChildSceneNode(cameraParent->_getDerivedPosition(),
                                                                   cameraParent->_getDerivedOrientation());
    photoNode->setScale(cameraParent->_getDerivedScale());
    cameraParent->detachObject(camera);
    photoNode->attachObject(camera);
    allowed = photoNode->getPosition();
    // The sphere is centred where the camera started, which is also the first allowed place.
    area.emplace(allowed, REACH);
    picker = std::make_unique<RayPicker>(manager);
    freeCamera = std::make_unique<OgreBites::CameraMan>(photoNode);
    freeCamera->setStyle(OgreBites::CS_FREELOOK);
    // Yaw about the camera's own up: on an asteroid "up" is anywhere.
    freeCamera->setFixedYaw(false);
    freeCamera->setTopSpeed(TOP_SPEED);
    clock.setPaused(true);
    showOverlays(false);
    // Clears a picture, roll or Shift left over from the last time the mode was on.
    pictureScale = 0;
    rollLeft = rollRight = shiftHeld = false;
    std::cout << "Photo mode" << std::endl;
    return true;
}

std::optional<MenuMode> PhotoMode::leave() {
    if (!active()) return std::nullopt;
    // The camera goes back to the scene's node before ours is destroyed.
    photoNode->detachObject(camera);
    cameraParent->attachObject(camera);
    camera->setFOVy(savedFov);
    freeCamera.reset();
    picker.reset();
    area.reset();
    camera->getSceneManager()->destroySceneNode(photoNode);
    photoNode = nullptr;
    showOverlays(true);
    clock.setPaused(false);
    std::cout << "Photo mode ends" << std::endl;
    return menuToReturnTo;
}

void PhotoMode::showOverlays(bool show) {
    Ogre::OverlayManager* manager = Ogre::OverlayManager::getSingletonPtr();
    if (!manager) return;
    Ogre::Overlay* hint = hintOverlay();
    if (show) {
        // Only overlays that this mode hid are shown again; ones hidden before entering stay
        // hidden.
        for (Ogre::Overlay* overlay : hiddenOverlays) overlay->show();
        hiddenOverlays.clear();
        if (hint) hint->hide();
        return;
    }
    hiddenOverlays.clear();
    for (auto it = manager->getOverlayIterator(); it.hasMoreElements();) {
        Ogre::Overlay* overlay = it.getNext();
        // The hint is skipped so it is not recorded among the overlays to show again.
        if (overlay != hint && overlay->isVisible()) {
            hiddenOverlays.push_back(overlay);
            overlay->hide();
        }
    }
    if (hint) hint->show();
}

void PhotoMode::frame(double realSeconds) {
    if (!active()) return;
    Ogre::FrameEvent evt{};
    evt.timeSinceLastFrame = evt.timeSinceLastEvent =
        static_cast<Ogre::Real>(std::clamp(realSeconds, 0.0, GameClock::MAX_REAL_FRAME_SECONDS));
    freeCamera->frameRendered(evt);
    // Both keys held cancel out (1 - 1 = 0); Q alone for 0.1 s rolls 4.5 degrees.
    const Ogre::Real roll = (rollLeft ? 1.0f : 0.0f) - (rollRight ? 1.0f : 0.0f);
    if (roll != 0) photoNode->roll(Ogre::Degree(roll * ROLL_DEGREES_PER_SECOND * evt.timeSinceLastFrame));
    keepInBounds();
    // Taken after keepInBounds, so the picture is from the place the camera was held to.
    if (pictureScale > 0) {
        takePicture(pictureScale);
        pictureScale = 0;
    }
}

void PhotoMode::keepInBounds() {
    if (!active()) return;
    // Where the camera man moved the node this frame, maybe out of bounds or through a wall.
    const Ogre::Vector3 wanted = photoNode->getPosition();
    auto firstHit = [this](const Ogre::Vector3& from, const Ogre::Vector3& to) -> std::optional<Ogre::Real> {
        Ogre::Vector3 hit, normal;
        Ogre::Entity* entity = nullptr;
        Ogre::Real distance = 0;
        // The ray's direction is the whole segment, so only hits with distance at most 1 lie on
        // it.
        if (castRay(*picker, from, to - from, hit, normal, entity, distance) && distance <= 1) return distance;
        return std::nullopt;
    };
    // Tested from the last allowed place, so a move can never start from inside a wall; the node
    // is only moved when it was constrained.
    allowed = area->constrain(allowed, wanted, firstHit);
    if (allowed != wanted) photoNode->setPosition(allowed);
}

bool PhotoMode::takePicture(int scale) {
    if (!active()) return false;
    // A scale of 3 becomes 2; a 1280x720 viewport at 2 gives 2560x1440.
    scale = std::clamp(scale, 1, MAX_SCALE);
    const unsigned width = static_cast<unsigned>(windowViewport->getActualWidth() * scale);
    const unsigned height = static_cast<unsigned>(windowViewport->getActualHeight() * scale);
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    Ogre::TexturePtr texture;
    bool saved = false;
    try {
        // The same camera into a texture of the picture's size: rendered
        // anew at that size, not the window's picture scaled up; no
        // overlays, so no hint.
        texture = textures.createManual(PICTURE_TEXTURE, Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME,
                                        Ogre::TEX_TYPE_2D, width, height, 0, Ogre::PF_X8R8G8B8, Ogre::TU_RENDERTARGET);
        Ogre::RenderTexture* target = texture->getBuffer()->getRenderTarget();
        // Not auto-updated, so the texture is drawn only by the explicit update below, not by the
        // render loop.
        target->setAutoUpdated(false);
        Ogre::Viewport* viewport = target->addViewport(camera);
        viewport->setOverlaysEnabled(false);
        viewport->setBackgroundColour(windowViewport->getBackgroundColour());
        // Same background and material scheme as the window, so the picture looks as the screen
        // does.
        viewport->setMaterialScheme(windowViewport->getMaterialScheme());
        viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL);
        target->update();
        saved = screenshot.saveToPictures(*target);
    } catch (const Ogre::Exception& e) {
        std::cout << "Photo not saved: a " << width << "x" << height << " picture cannot be rendered ("
                  << e.getDescription() << ")" << std::endl;
    }
    // Removed whether or not saving worked, so the fixed name is free for the next picture.
    if (texture) textures.remove(texture);
    return saved;
}

void PhotoMode::applyLook(const LookStep& step) {
    if (!active()) return;
    photoNode->yaw(Ogre::Degree(step.yaw));
    photoNode->pitch(Ogre::Degree(step.pitch));
}

bool PhotoMode::keyPressed(const KeyEvent& evt) {
    switch (evt.key) {
    case KC_ESCAPE:
    // P or Esc asks to leave; the application leaves at its request point.
    case KEY: services.request(Request::LeavePhoto); return true;
    case KC_F12:
    case KC_RETURN:
    case KC_NUMPADENTER:
        // Shift doubles the size with F12 and Enter as well.
        services.request(shiftHeld ? Request::PhotoPictureDouble : Request::PhotoPicture);
        return true;
    case DOUBLE_SIZE_KEY: services.request(Request::PhotoPictureDouble); return true;
    case KC_Q: rollLeft = true; return true;
    case KC_E: rollRight = true; return true;
    case KC_LSHIFT:
    // Not returned: the camera man also gets Shift, which makes it move faster.
    case KC_RSHIFT: shiftHeld = true; break;
    default: break;
    }
    if (freeCamera) injectKeyDown(*freeCamera, evt);
    return true;
}

bool PhotoMode::keyReleased(const KeyEvent& evt) {
    switch (evt.key) {
    case KC_Q: rollLeft = false; return true;
    case KC_E: rollRight = false; return true;
    case KC_LSHIFT:
    case KC_RSHIFT: shiftHeld = false; break;
    default: break;
    }
    // Roll keys stop here; other keys, Shift among them, reach the camera man.
    if (freeCamera) injectKeyUp(*freeCamera, evt);
    return true;
}

bool PhotoMode::mouseMoved(const MouseEvent& evt) {
    if (!active()) return true;
    // The camera man looks with the motion; the wheel is ours.
    freeCamera->mouseMoved(bitesMotionEvent(evt));
    // Integer division drops part notches: rel 240 gives 2 notches, so a 60 degree view becomes
    // 55; rel 100 does nothing. Positive motion narrows the view.
    const int notches = evt.state.Z.rel / WHEEL_NOTCH;
    if (notches != 0) {
        const Ogre::Real degrees = camera->getFOVy().valueDegrees() - notches * FOV_DEGREES_PER_NOTCH;
        // Kept between 10 and 100 degrees.
        camera->setFOVy(Ogre::Degree(std::clamp(degrees, MIN_FOV_DEGREES, MAX_FOV_DEGREES)));
    }
    return true;
}

// Buttons do nothing in the mode but are still taken here.
bool PhotoMode::mousePressed(const MouseEvent&, MouseButtonID) { return true; }

bool PhotoMode::mouseReleased(const MouseEvent&, MouseButtonID) { return true; }

}  // namespace Mossden
