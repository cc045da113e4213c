#ifndef MOSSDEN_APP_PHOTOMODE_H
#define MOSSDEN_APP_PHOTOMODE_H

// Photo mode: the game stands still (the game clock pauses, the scene gets
// no frames), every overlay is hidden but a one-line hint, and a free camera
// (the engine's camera man) flies within PhotoBounds around where the
// player was: mouse or right stick to look, W A S D to move (Shift faster,
// Page Up/Down up and down), Q and E to roll, the wheel for the field of
// view. F12 or Enter saves the picture at the window's size, X or
// Shift+F12 at twice it; both are rendered off screen without any overlay,
// so the hint is never in them. Esc (or P) leaves, and the camera, its field
// of view and the game time are exactly as they were on entering.
//
// The camera is moved off its node onto one of photo mode's own while the
// mode is on, so the scene's nodes are never touched. The application
// enters and leaves at its request point (Request::Photo, LeavePhoto) and
// leaves before any scene change; while the mode is on the input chain
// hands it every event.
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/InputEvents.h"
#include "app/LookControl.h"
#include "app/PhotoBounds.h"
#include "menu/MenuMode.h"

namespace Ogre {
class Overlay;
}
namespace OgreBites {
class CameraMan;
}

namespace Mossden {

class GameClock;
class RayPicker;
class Screenshot;
class SceneServices;

class PhotoMode : public KeyListener, public MouseListener {
public:
    static constexpr KeyCode KEY = KC_P;               // enters in play, leaves in the mode
    static constexpr KeyCode DOUBLE_SIZE_KEY = KC_X;   // saves at twice the window's size
    static constexpr Ogre::Real REACH = 300.0f;        // units from where the player was (eye height 130)
    static constexpr Ogre::Real TOP_SPEED = 80.0f;     // units per second; Shift moves 20 times faster
    static constexpr Ogre::Real ROLL_DEGREES_PER_SECOND = 45.0f;
    static constexpr Ogre::Real FOV_DEGREES_PER_NOTCH = 2.5f;
    static constexpr Ogre::Real MIN_FOV_DEGREES = 10.0f;
    static constexpr Ogre::Real MAX_FOV_DEGREES = 100.0f;
    static constexpr int WHEEL_NOTCH = 120;  // the mouse's wheel units per notch

    // The clock, the screenshot writer and the services (for requests) are
    // the application's and outlive the mode.
    PhotoMode(GameClock& clock, Screenshot& screenshot, SceneServices& services);
    ~PhotoMode() override;
    PhotoMode(const PhotoMode&) = delete;
    PhotoMode& operator=(const PhotoMode&) = delete;

    // Starts the mode with camera, as the window's viewport shows it;
    // `returnTo` is the menu to show again on leaving (none: back to play).
    // False, with a line, when the camera is not in a scene.
    bool enter(Ogre::Camera* camera, Ogre::Viewport* viewport, std::optional<MenuMode> returnTo);
    // Ends the mode and puts everything back; gives the menu to show again.
    // Does nothing when the mode is off.
    std::optional<MenuMode> leave();
    bool active() const { return photoNode != nullptr; }

    // Once per rendered frame while active, realSeconds after the frame
    // before (the game clock stands still): the free camera moves and is
    // kept in bounds, and a picture asked for is taken.
    void frame(double realSeconds);
    // Takes a picture at `scale` times the window's size at the next frame.
    void askPicture(int scale) { pictureScale = scale; }
    // Renders the picture at once off screen and starts saving it; false,
    // with a line, when it cannot be rendered or read.
    bool takePicture(int scale);

    // A gamepad's look turn.
    void applyLook(const LookStep& step);

    bool keyPressed(const KeyEvent& evt) override;
    bool keyReleased(const KeyEvent& evt) override;
    bool mouseMoved(const MouseEvent& evt) override;
    bool mousePressed(const MouseEvent& evt, MouseButtonID id) override;
    bool mouseReleased(const MouseEvent& evt, MouseButtonID id) override;

    // What tests look at: the node that carries the camera in the mode, and
    // the bounds it stays in (both null when the mode is off).
    Ogre::SceneNode* node() const { return photoNode; }
    const PhotoBounds* bounds() const { return area ? &*area : nullptr; }
    // Keeps the node in bounds after it moved (frame calls it).
    void keepInBounds();

private:
    void showOverlays(bool show);

    GameClock& clock;
    Screenshot& screenshot;
    SceneServices& services;
    Ogre::Camera* camera = nullptr;
    Ogre::Viewport* windowViewport = nullptr;
    Ogre::SceneNode* cameraParent = nullptr;  // the scene's node the camera goes back to
    Ogre::SceneNode* photoNode = nullptr;     // ours, while the mode is on
    Ogre::Radian savedFov;
    std::optional<MenuMode> menuToReturnTo;
    std::unique_ptr<OgreBites::CameraMan> freeCamera;
    std::unique_ptr<RayPicker> picker;  // what is solid: every entity's front faces
    std::optional<PhotoBounds> area;
    Ogre::Vector3 allowed = Ogre::Vector3::ZERO;    // the node's last place in bounds
    std::vector<Ogre::Overlay*> hiddenOverlays;     // shown again on leaving
    int pictureScale = 0;                           // a picture asked for; 0: none
    bool rollLeft = false, rollRight = false, shiftHeld = false;
};

}  // namespace Mossden

#endif
