/*
 * Runs the fader's timed alpha changes. The constructor looks up the overlay and its material's
 * first texture unit; startFadeIn and startFadeOut set a direction and a length; fade, called each
 * frame, turns elapsed over duration into the alpha and writes it to the unit, making the
 * completion call at either end. hold stops a fade and sets the alpha directly. A failed lookup is
 * printed, and the pointers not yet filled stay null, so later calls skip what they would touch.
 */
#include "app/Fader.h"

#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <cmath>
#include <iostream>

namespace Mossden {

namespace {
constexpr double MIN_FADE_SECONDS = 0.000001;
constexpr double DEFAULT_FADE_SECONDS = 1.0;
}  // namespace

// Errors never leave the constructor. If the overlay lookup fails, the unit has already been
// found, so fade still writes alpha to it with no overlay to show.
Fader::Fader(FaderCallback* callback) : callback(callback) {
    try {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(
            "Materials/OverlayMaterial", Ogre::RGN_AUTODETECT);
        if (!material) {
            OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                        "material Materials/OverlayMaterial not found", "Fader");
        }
        // The engine only asserts on missing indices: check them here.
        Ogre::Technique* technique =
            material->getNumTechniques() ? material->getTechnique(0) : nullptr;
        Ogre::Pass* pass = technique && technique->getNumPasses() ? technique->getPass(0) : nullptr;
        if (!pass || pass->getNumTextureUnitStates() == 0) {
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                        "material Materials/OverlayMaterial has no first texture unit", "Fader");
        }
        unit = pass->getTextureUnitState(0);
        fadeOverlay = Ogre::OverlayManager::getSingleton().getByName("Overlays/FadeInOut");
        if (!fadeOverlay) {
            OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "overlay Overlays/FadeInOut not found",
                        "Fader");
        }
        fadeOverlay->hide();
    } catch (const Ogre::Exception& e) {
        std::cout << e.getFullDescription() << std::endl;
    } catch (...) {
        std::cout << "An unknown exception has occured while setting up the fader." << std::endl;
    }
}

// Fade-in counts elapsed down from duration, so the alpha starts at 1 and falls to 0. A negative
// length counts as its size, and a length near zero as one second.
void Fader::startFadeIn(double seconds) {
    seconds = std::fabs(seconds);
    if (seconds < MIN_FADE_SECONDS) seconds = DEFAULT_FADE_SECONDS;
    currentAlpha = 1.0;
    duration = elapsed = seconds;
    currentOperation = FADE_IN;
    if (fadeOverlay) fadeOverlay->show();
}

void Fader::startFadeOut(double seconds) {
    // A zero length would divide by zero in fade(); treat it as fade-in does.
    seconds = std::fabs(seconds);
    if (seconds < MIN_FADE_SECONDS) seconds = DEFAULT_FADE_SECONDS;
    // Fade-out counts elapsed up from 0, so the alpha climbs from 0 to 1.
    currentAlpha = 0.0;
    duration = seconds;
    elapsed = 0.0;
    currentOperation = FADE_OUT;
    if (fadeOverlay) fadeOverlay->show();
}

void Fader::hold(double value) {
    currentOperation = FADE_NONE;
    if (fadeOverlay) fadeOverlay->show();
    currentAlpha = value;
    applyAlpha(value);
}

bool Fader::covering() const { return fadeOverlay && fadeOverlay->isVisible(); }

void Fader::applyAlpha(double value) {
    if (!unit) return;
    unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT,
                            static_cast<Ogre::Real>(value));
}

void Fader::fade(double dt) {
    // Without a texture unit the fade never advances and never makes its completion call.
    if (currentOperation == FADE_NONE || !unit) return;
    if (currentOperation == FADE_IN)
        elapsed -= dt;
    else
        elapsed += dt;
    // A 2 second fade-in with a 0.5 s frame gives elapsed 1.5 and alpha 0.75.
    currentAlpha = elapsed / duration;
    // Applied before clamping: the last frame of a fade gets a value just
    // outside 0..1, which the blend clamps anyway.
    applyAlpha(currentAlpha);
    if (currentAlpha < 0.0) {
        currentAlpha = 0.0;
        // A finished fade-in hides the overlay, so covering() turns false.
        if (fadeOverlay) fadeOverlay->hide();
        currentOperation = FADE_NONE;
        if (callback) callback->fadeInCallback();
    }
    if (currentAlpha > 1.0) {
        currentAlpha = 1.0;
        // A finished fade-out leaves the overlay shown, so the picture stays covered until a
        // fade-in or a hold.
        currentOperation = FADE_NONE;
        if (callback) callback->fadeOutCallback();
    }
}

}  // namespace Mossden
