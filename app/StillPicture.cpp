/*
 * While the screen is still, keeps a copy of the window's picture in a render texture and draws
 * that on a full-window overlay panel instead of the scene, with the live overlay (LIVE_OVERLAY)
 * drawn over it. Each frame, frame hashes what shapes the picture (the backdrop value, the size
 * and every other overlay's visible elements). When that hash differs from the kept one, the
 * texture is rendered once more. A separate hash of the live overlay lets the window skip drawing
 * entirely while nothing changes, for up to MAX_UNDRAWN. The listener callbacks swap overlays
 * around each update. A failure to make the texture sets broken, and frame then only stops.
 */
#include "app/StillPicture.h"

#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <cstring>
#include <iostream>

namespace Mossden {

namespace {

const char* const NAME = "Mossden/StillPicture";  // texture, material and overlay
const char* const PANEL = "Mossden/StillPicture/Panel";

// FNV-1a, over the bytes of the values that make a picture.
class Hash {
public:
    // Each byte is XORed in and then multiplied, wrapping at 64 bits.
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // Adds the raw bytes of a plain value; for a pointer that is its address, so a material counts
    // by identity.
    template <class T>
    void add(const T& plain) {
        add(&plain, sizeof plain);
    }
    // The length goes in first, so "ab" then "c" hashes differently from "a" then "bc".
    void add(const std::string& text) {
        add(text.size());
        add(text.data(), text.size());
    }
    // 0 is what stop() stores as "nothing kept", so a real hash is never 0 and the first still
    // frame after a stop always refreshes.
    std::uint64_t get() const { return value == 0 ? 1 : value; }  // 0 means none

private:
    std::uint64_t value = 14695981039346656037ull;
};

// A hidden element adds only its name and visibility. A visible one adds its position, size,
// material, caption and colour, then those of its children.
void addElement(Hash& hash, Ogre::OverlayElement* element) {
    hash.add(element->getName());
    hash.add(element->isVisible());
    if (!element->isVisible()) return;
    hash.add(element->_getDerivedLeft());
    hash.add(element->_getDerivedTop());
    hash.add(element->_getWidth());
    hash.add(element->_getHeight());
    hash.add(element->getMaterial().get());
    hash.add(element->getCaption());
    const Ogre::ColourValue colour = element->getColour();
    hash.add(colour);
    if (!element->isContainer()) return;
    for (const auto& child : static_cast<Ogre::OverlayContainer*>(element)->getChildren())
        addElement(hash, child.second);
}

}  // namespace

StillPicture::~StillPicture() { release(); }

void StillPicture::setEnabled(bool on) {
    enabled = on;
    // Turning it off stops at once, so the window is drawn in full again.
    if (!on) stop();
}

void StillPicture::frame(Ogre::RenderWindow* renderWindow, bool still, double backdrop) {
    // A new or missing window drops everything made for the old one.
    if (renderWindow != window) release();
    // Each of these cases falls back to drawing the window normally.
    if (!enabled || broken || !still || !renderWindow || renderWindow->getNumViewports() == 0) {
        stop();
        return;
    }
    window = renderWindow;
    Ogre::Viewport* source = window->getViewport(0);
    // On failure, prepare's release has already gone through stop, so this frame is drawn
    // normally.
    if (!prepare(source)) return;
    const std::uint64_t now = signature(backdrop);
    // The first still frame after a stop always refreshes, because kept is 0 then.
    const bool refresh = now != kept;
    if (refresh) {
        // The texture is drawn with the window's viewport's look, before the
        // window in this frame (render textures come first).
        Ogre::Viewport* copy = target->getViewport(0);
        copy->setCamera(source->getCamera());
        copy->setMaterialScheme(source->getMaterialScheme());
        copy->setBackgroundColour(source->getBackgroundColour());
        copy->setClearEveryFrame(true, source->getClearBuffers());
        copy->setVisibilityMask(source->getVisibilityMask());
        copy->setSkiesEnabled(source->getSkiesEnabled());
        copy->setShadowsEnabled(source->getShadowsEnabled());
        kept = now;
        ++refreshCount;
    }
    // The texture is active only on a refresh frame, so it is rendered once and then kept.
    target->setActive(refresh);
    shown = true;
    const std::uint64_t live = liveSignature();
    const auto clock = std::chrono::steady_clock::now();
    // The window is skipped only when the picture was not refreshed, the live overlay is unchanged
    // and the last draw was less than MAX_UNDRAWN ago, so it is still drawn at least that often.
    const bool same = !refresh && live == keptLive && clock - lastDrawn < MAX_UNDRAWN;
    drawWindow(!same);
    if (same) {
        // lastDrawn is not moved on a skipped frame, so the MAX_UNDRAWN timer keeps running.
        ++undrawnCount;
    } else {
        keptLive = live;
        lastDrawn = clock;
    }
}

void StillPicture::drawWindow(bool draw) {
    if (window) window->setActive(draw);
}

std::uint64_t StillPicture::liveSignature() const {
    Hash hash;
    // Without that overlay the hash is just its starting value.
    if (Ogre::Overlay* cursor = Ogre::OverlayManager::getSingleton().getByName(LIVE_OVERLAY)) {
        hash.add(cursor->isVisible());
        for (Ogre::OverlayContainer* element : cursor->get2DElements()) addElement(hash, element);
    }
    return hash.get();
}

std::uint64_t StillPicture::signature(double backdrop) const {
    Hash hash;
    hash.add(backdrop);
    hash.add(width);
    hash.add(height);
    for (const auto& [name, overlay] : Ogre::OverlayManager::getSingleton().getOverlayIterator()) {
        // The live overlay has its own hash, and the picture overlay is shown and hidden by this
        // class itself, so both are left out of the picture's hash.
        if (name == LIVE_OVERLAY || overlay == pictureOverlay) continue;
        hash.add(name);
        hash.add(overlay->isVisible());
        if (!overlay->isVisible()) continue;
        hash.add(overlay->getZOrder());
        for (Ogre::OverlayContainer* element : overlay->get2DElements()) addElement(hash, element);
    }
    return hash.get();
}

bool StillPicture::prepare(Ogre::Viewport* source) {
    // At least one pixel each way, so the texture always has a size.
    const auto w = static_cast<unsigned>(std::max(1, source->getActualWidth()));
    const auto h = static_cast<unsigned>(std::max(1, source->getActualHeight()));
    // The texture is reused while the size is unchanged; any other size rebuilds everything.
    if (target && w == width && h == height) return true;
    release();
    window = source->getTarget() ? static_cast<Ogre::RenderWindow*>(source->getTarget()) : nullptr;
    try {
        texture = Ogre::TextureManager::getSingleton().createManual(
            NAME, Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, w, h, 0, Ogre::PF_A8R8G8B8,
            Ogre::TU_RENDERTARGET);
        target = texture->getBuffer()->getRenderTarget();
        // Updated automatically, but inactive until a refresh turns it on.
        target->setAutoUpdated(true);
        target->setActive(false);
        Ogre::Viewport* copy = target->addViewport(source->getCamera());
        // Overlays are on for the copy, so the menus go into the kept picture.
        copy->setOverlaysEnabled(true);
        // Listening to the texture lets the cursor and the picture overlay be hidden while it
        // renders.
        target->addListener(this);

        material = Ogre::MaterialManager::getSingleton().create(NAME, Ogre::RGN_INTERNAL);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        // No lighting or depth test, so the panel shows the texture as it is, over everything.
        pass->setLightingEnabled(false);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        Ogre::TextureUnitState* unit = pass->createTextureUnitState();
        unit->setTexture(texture);
        unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
        // Texel for pixel: no filtering to pay for.
        unit->setTextureFiltering(Ogre::TFO_NONE);

        Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
        auto* panel =
            static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", PANEL));
        // Relative metrics from 0 to 1 cover the whole viewport.
        panel->setMetricsMode(Ogre::GMM_RELATIVE);
        panel->setPosition(0, 0);
        panel->setDimensions(1, 1);
        panel->setMaterialName(NAME, Ogre::RGN_INTERNAL);
        pictureOverlay = overlays.create(NAME);
        pictureOverlay->add2D(panel);
        // Listening to the window lets the overlays be swapped around each of its updates.
        window->addListener(this);
    } catch (const Ogre::Exception& e) {
        std::cout << "Menus are drawn in full every frame: no picture texture of " << w << "x" << h
                  << " (" << e.getDescription() << ")" << std::endl;
        // release removes whatever was made before the throw; broken keeps frame from trying
        // again.
        release();
        broken = true;
        return false;
    }
    // The size is stored only after success, so a failed attempt leaves 0 by 0.
    width = w;
    height = h;
    return true;
}

void StillPicture::stop() {
    shown = false;
    // Zeroing the kept hashes forces a refresh and a draw when the screen is next still.
    kept = keptLive = 0;
    drawWindow(true);
    if (target) target->setActive(false);
}

void StillPicture::release() {
    stop();
    if (window) window->removeListener(this);
    window = nullptr;
    if (pictureOverlay) {
        Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
        overlays.destroy(pictureOverlay);
        overlays.destroyOverlayElement(PANEL);
        pictureOverlay = nullptr;
    }
    if (material) {
        Ogre::MaterialManager::getSingleton().remove(material);
        material.reset();
    }
    if (target) target->removeListener(this);
    target = nullptr;
    if (texture) {
        Ogre::TextureManager::getSingleton().remove(texture);
        texture.reset();
    }
    // A zero size makes the next prepare rebuild.
    width = height = 0;
}

void StillPicture::preRenderTargetUpdate(const Ogre::RenderTargetEvent& evt) {
    Ogre::Overlay* cursor = Ogre::OverlayManager::getSingleton().getByName(LIVE_OVERLAY);
    // Both the texture and the window report here, since this object listens to both.
    if (evt.source == target) {
        // The kept picture has no pointer, and not itself.
        hiddenCursor = cursor && cursor->isVisible() ? cursor : nullptr;
        if (hiddenCursor) hiddenCursor->hide();
        pictureOverlay->hide();
        return;
    }
    // The window is changed only while the picture is shown.
    if (evt.source != window || !shown) return;
    // The window: the kept picture, and the pointer over it.
    hidden.clear();
    for (const auto& [name, overlay] : Ogre::OverlayManager::getSingleton().getOverlayIterator())
        if (overlay->isVisible() && overlay != cursor) {
            overlay->hide();
            hidden.push_back(overlay);
        }
    pictureOverlay->show();
    Ogre::Viewport* viewport = window->getViewport(0);
    // The viewport's scene is left out while the window draws the kept picture; savedWorld keeps
    // what leaveOut returns so that the update's end can restore it.
    savedWorld = ViewportWorld::leaveOut(viewport);
}

// Undoes preRenderTargetUpdate's changes for the same source: the cursor for the texture, and for
// the window the overlays and the viewport's world.
void StillPicture::postRenderTargetUpdate(const Ogre::RenderTargetEvent& evt) {
    if (evt.source == target) {
        if (hiddenCursor) hiddenCursor->show();
        hiddenCursor = nullptr;
        return;
    }
    if (evt.source != window || !shown) return;
    pictureOverlay->hide();
    for (Ogre::Overlay* overlay : hidden) overlay->show();
    hidden.clear();
    Ogre::Viewport* viewport = window->getViewport(0);
    savedWorld.restore(viewport);
}

}  // namespace Mossden
