/*
 * Draws the mouse cursor as one overlay panel whose material is unlit, ignores depth and blends by
 * alpha, sized as fractions of the window. The constructor reuses or creates that material, builds
 * the panel and overlay, then loads the picture through setImage. setImage, setWindowSize and
 * setScale all end in updateSize, which turns the texture's pixels into window fractions using the
 * drawn scale and the picture set's scale. setPosition maps pixel coordinates into the same
 * fractions, so both depend on the window size given to setWindowSize.
 */
#include "menu/MenuCursor.h"

#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <algorithm>

#include "menu/InterfaceScale.h"

namespace Mossden {

namespace {
const char* const OVERLAY_NAME = "MouseCursor";
const char* const PANEL_NAME = "MouseCursor";
const char* const MATERIAL_NAME = "MouseCursor/default";
const char* const GROUP = "General";
}  // namespace

MenuCursor::MenuCursor(const std::string& imageName) {
    Ogre::MaterialPtr created =
        Ogre::MaterialManager::getSingleton().getByName(MATERIAL_NAME, GROUP);
    // Looking the material up first lets a later cursor reuse the one an earlier cursor made
    // instead of creating the name twice.
    if (!created) created = Ogre::MaterialManager::getSingleton().create(MATERIAL_NAME, GROUP);
    material = created.get();
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    // An overlay picture must not be lit or depth-tested: the menu scene has
    // no light, and the cursor is drawn over everything.
    pass->setLightingEnabled(false);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);

    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    panel =
        static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", PANEL_NAME));
    panel->setMaterialName(MATERIAL_NAME);
    panel->setPosition(0, 0);
    overlay = overlays.create(OVERLAY_NAME);
    overlay->setZOrder(Z_ORDER);
    overlay->add2D(panel);
    overlay->show();
    setImage(imageName);
}

void MenuCursor::setImage(const std::string& imageName) {
    baseImage = InterfaceScale::baseName(imageName);
    std::string name = InterfaceScale::pictureName(baseImage, wantedSet);
    textureScale = wantedSet;
    // The base name is assumed present; only a scaled variant is checked before loading.
    if (name != baseImage && !Ogre::ResourceGroupManager::getSingleton().resourceExists(GROUP, name)) {
        // A damaged installation: the scale-1 picture, enlarged, still points.
        if (missing.insert(name).second)
            Ogre::LogManager::getSingleton().logMessage("Interface: picture '" + name +
                                                        "' is missing; its smaller form is shown");
        name = baseImage;
        textureScale = 1;
    }
    Ogre::TexturePtr loaded = Ogre::TextureManager::getSingleton().load(name, GROUP);
    texture = loaded.get();
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    // Reusing unit 0 on later calls keeps one texture unit rather than adding one per picture
    // change.
    Ogre::TextureUnitState* unit = pass->getNumTextureUnitStates() > 0
                                       ? pass->getTextureUnitState(0)
                                       : pass->createTextureUnitState();
    unit->setTexture(loaded);
    unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    updateSize();
}

void MenuCursor::setWindowSize(int width, int height) {
    // Clamping to 1 keeps the divisions in updateSize and setPosition away from zero.
    windowWidth = static_cast<Ogre::Real>(std::max(width, 1));
    windowHeight = static_cast<Ogre::Real>(std::max(height, 1));
    updateSize();
}

void MenuCursor::setScale(Ogre::Real scale, int pictureScale) {
    drawnScale = scale;
    // A new picture set needs a reload; setImage already ends in updateSize, hence the early
    // return.
    if (pictureScale != wantedSet) {
        wantedSet = pictureScale;
        setImage(baseImage);
        return;
    }
    updateSize();
}

void MenuCursor::updateSize() {
    if (!texture) return;
    // The picture's own pixels over its set's scale: its size at scale 1.
    const Ogre::Real grow = drawnScale / static_cast<Ogre::Real>(textureScale);
    panel->setDimensions(static_cast<Ogre::Real>(texture->getWidth()) * grow / windowWidth,
                         static_cast<Ogre::Real>(texture->getHeight()) * grow / windowHeight);
}

void MenuCursor::setPosition(int px, int py) {
    // x and y keep the unclamped fraction; only the panel's placement is held to the 0..1 range.
    x = static_cast<Ogre::Real>(px) / windowWidth;
    y = static_cast<Ogre::Real>(py) / windowHeight;
    panel->setPosition(std::clamp(x, Ogre::Real(0), Ogre::Real(1)),
                       std::clamp(y, Ogre::Real(0), Ogre::Real(1)));
}

void MenuCursor::show() { panel->show(); }

void MenuCursor::hide() { panel->hide(); }

bool MenuCursor::isVisible() const { return panel->isVisible(); }

}  // namespace Mossden
