/*
 * Keeps one overlay with one full-screen panel and hands out pixel-placed text areas on it, each
 * found again by its id through the overlay manager. The constructor makes itself the current
 * instance, and the static showLine and hideLine calls reach that instance through it. If
 * construction throws, the parts already made are destroyed and the previous instance is current
 * again. The destructor only clears the current pointer, because the overlay manager keeps the
 * overlay and the areas.
 */
#include "app/TextOverlay.h"

#include <OgreException.h>
#include <OgreFont.h>
#include <OgreFontManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <iostream>

namespace Mossden {

namespace {
const char* const OVERLAY_NAME = "overlay1";
const char* const PANEL_NAME = "container1";
const char* const FONT_NAME = "MossdenMenu/ViewModeFont";
const char* const CHAR_HEIGHT = "16";  // layout pixels
}  // namespace

// Null until a constructor has got past its first lines, and null again once the current instance
// is destroyed, so the static calls do nothing then.
TextOverlay* TextOverlay::current = nullptr;
const Ogre::ColourValue TextOverlay::NOTE_COLOUR(0.9f, 0.9f, 0.85f, 0.8f);

TextOverlay::TextOverlay() {
    // Kept so that a failed construction leaves the current pointer as it was before.
    TextOverlay* const previous = current;
    current = this;
    try {
        overlayManager = Ogre::OverlayManager::getSingletonPtr();
        if (!overlayManager)
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "no overlay system", "TextOverlay");
        overlay = overlayManager->create(OVERLAY_NAME);
        // Relative metrics by default: 1 x 1 at (0, 0) covers the screen.
        panel = static_cast<Ogre::OverlayContainer*>(
            overlayManager->createOverlayElement("Panel", PANEL_NAME));
        panel->setDimensions(1, 1);
        panel->setPosition(0, 0);
        overlay->setZOrder(Z_ORDER);
        overlay->add2D(panel);
        overlay->show();
    } catch (...) {
        // Leave nothing half-built behind, so that the names stay free.
        if (panel) overlayManager->destroyOverlayElement(panel);
        if (overlay) overlayManager->destroy(overlay);
        // Only after the cleanup, so the static calls never reach a half-built instance.
        current = previous;
        throw;
    }
}

TextOverlay::~TextOverlay() {
    if (current == this) current = nullptr;
}

void TextOverlay::createTextArea(const std::string& id, const std::string& caption, Ogre::Real x,
                                 Ogre::Real y, Ogre::Real width, Ogre::Real height,
                                 const Ogre::ColourValue& colour) {
    Ogre::OverlayElement* area = overlayManager->createOverlayElement("TextArea", id);
    area->setDimensions(width, height);
    // Width and height are set again once the metrics are pixels, so that the values given are
    // read as pixels.
    area->setMetricsMode(Ogre::GMM_PIXELS);
    area->setPosition(x, y);
    area->setWidth(width);
    area->setHeight(height);
    // The text area does not load its font; with the font unloaded it has no
    // glyphs, sizes the caption wrongly and draws nothing.
    if (Ogre::FontPtr font = Ogre::FontManager::getSingleton().getByName(FONT_NAME)) font->load();
    area->setParameter("font_name", FONT_NAME);
    area->setParameter("char_height", CHAR_HEIGHT);
    area->setColour(colour);
    area->setCaption(caption);
    panel->addChild(area);
}

void TextOverlay::setCaption(const std::string& id, const std::string& caption) {
    overlayManager->getOverlayElement(id)->setCaption(caption);
}

void TextOverlay::showLine(const std::string& id, const std::string& text, const Place& place) {
    if (!current) return;
    try {
        if (!current->overlayManager->hasOverlayElement(id))
            current->createTextArea(id, text, place.x, place.y, place.width, place.height, NOTE_COLOUR);
        Ogre::OverlayElement* line = current->overlayManager->getOverlayElement(id);
        line->setCaption(text);
        line->show();
    } catch (const Ogre::Exception& e) {
        std::cout << "The line \"" << text << "\" is not shown: " << e.getDescription() << std::endl;
    }
}

void TextOverlay::hideLine(const std::string& id) {
    if (current && current->overlayManager->hasOverlayElement(id))
        current->overlayManager->getOverlayElement(id)->hide();
}

}  // namespace Mossden
