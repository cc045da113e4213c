#ifndef MOSSDEN_APP_STILLPICTURE_H
#define MOSSDEN_APP_STILLPICTURE_H

// A menu over a picture that stands still costs one copy a frame: while the
// game says nothing moves but the pointer (a menu shown, nothing fading),
// everything but the pointer is drawn once into a texture of the window's
// size and the window shows that texture, until an overlay changes (an
// element shown, hidden, moved, recaptioned or recoloured, another picture
// on it), the backdrop value changes or the window's size does. The scene
// behind a menu is then not drawn again each frame; the pointer stays live
// over the kept picture. A frame in which neither the picture nor the
// pointer changed is not drawn at all, for up to MAX_UNDRAWN: the window
// keeps showing the last one.
#include <OgrePrerequisites.h>
#include <OgreRenderTargetListener.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ViewportWorld.h"

namespace Ogre {
class Overlay;
class RenderTexture;
class RenderWindow;
class Viewport;
}  // namespace Ogre

namespace Mossden {

class StillPicture : public Ogre::RenderTargetListener {
public:
    // The overlays that stay live over the kept picture: the menu's pointer.
    static constexpr const char* LIVE_OVERLAY = "MouseCursor";
    // However still the picture, the window is drawn again this often (a
    // desktop that lost the window's picture gets it back).
    static constexpr std::chrono::milliseconds MAX_UNDRAWN{250};

    StillPicture() = default;
    ~StillPicture() override;
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // Once a frame, before it is rendered. still: nothing on the screen
    // moves by itself this frame but the pointer. backdrop: a value that
    // changes whenever something the overlays do not show changes the
    // picture (the fader's alpha).
    void frame(Ogre::RenderWindow* window, bool still, double backdrop);
    // Lets go of the texture, its material and overlay, and the window;
    // before the engine goes. frame() makes them again when needed.
    void release();

    // Whether the window shows the kept picture this frame.
    bool showing() const { return shown; }
    // How many times the picture was drawn into the texture.
    std::size_t refreshes() const { return refreshCount; }
    // How many frames left the window as it was.
    std::size_t undrawnFrames() const { return undrawnCount; }
    // The next frame is drawn whatever changed: something reads the window.
    void drawNextFrame() { lastDrawn = {}; }
    // Off: every frame is drawn in full (tests compare both).
    void setEnabled(bool on);

private:
    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& evt) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& evt) override;
    // The texture at the window viewport's size, with its material and
    // overlay; false (with one line, once) when it cannot be made.
    bool prepare(Ogre::Viewport* source);
    void stop();
    std::uint64_t signature(double backdrop) const;
    std::uint64_t liveSignature() const;
    void drawWindow(bool draw);

    bool enabled = true;
    bool broken = false;  // the texture could not be made: draw in full
    bool shown = false;
    std::size_t refreshCount = 0;
    std::size_t undrawnCount = 0;
    std::uint64_t kept = 0;      // the signature of the kept picture; 0 for none
    std::uint64_t keptLive = 0;  // the pointer's, as last drawn
    std::chrono::steady_clock::time_point lastDrawn{};
    Ogre::RenderWindow* window = nullptr;
    Ogre::TexturePtr texture;
    Ogre::MaterialPtr material;
    Ogre::RenderTexture* target = nullptr;
    Ogre::Overlay* pictureOverlay = nullptr;
    unsigned width = 0, height = 0;
    // What the window's update hid, to show again after it.
    std::vector<Ogre::Overlay*> hidden;
    ViewportWorld savedWorld;
    Ogre::Overlay* hiddenCursor = nullptr;  // the pointer, hidden while the kept picture is drawn
};

}  // namespace Mossden

#endif
