#ifndef MOSSDEN_APP_FADER_H
#define MOSSDEN_APP_FADER_H

#include <OgrePrerequisites.h>

namespace Ogre {
class Overlay;
}

// Receiver of the fader's completion calls.
class FaderCallback {
public:
    virtual ~FaderCallback() = default;
    virtual void fadeInCallback() {}
    virtual void fadeOutCallback() {}
};

namespace Mossden {

// Darkens and clears the whole picture through the full-screen overlay
// "Overlays/FadeInOut", whose material's first texture unit gets a manual
// alpha (its texture is never sampled): 1 covers the picture, 0 leaves it
// clear. A scene that drives the
// alpha itself holds it (hold) frame by frame.
class Fader {
public:
    static constexpr int FADE_NONE = 0;
    static constexpr int FADE_IN = 1;
    static constexpr int FADE_OUT = 2;

    explicit Fader(FaderCallback* callback);

    void startFadeIn(double seconds);   // alpha 1 -> 0, then the overlay hides
    void startFadeOut(double seconds);  // alpha 0 -> 1, the overlay stays shown
    void fade(double dt);               // dt: seconds since the last frame

    // Holds the picture at value (0 clear .. 1 covered) until a fade starts:
    // a running fade stops without its completion call, and the overlay shows.
    void hold(double value);
    // Gives the texture unit the manual alpha, as the fades do every frame,
    // without changing the fader's own alpha.
    void applyAlpha(double value);

    double alpha() const { return currentAlpha; }
    int operation() const { return currentOperation; }
    double currentDuration() const {
        return elapsed;
    }  // fade-in: seconds left; fade-out: seconds done
    double totalDuration() const { return duration; }  // seconds
    // Null when the scripts lack them (the fader then does nothing).
    Ogre::Overlay* overlay() const { return fadeOverlay; }
    Ogre::TextureUnitState* textureUnit() const { return unit; }
    // The overlay is there and shown.
    bool covering() const;

private:
    double currentAlpha = 0.0;
    double elapsed = 0.0;
    double duration = 0.0;
    FaderCallback* callback = nullptr;
    Ogre::TextureUnitState* unit = nullptr;
    Ogre::Overlay* fadeOverlay = nullptr;
    int currentOperation = FADE_NONE;
};

}  // namespace Mossden

#endif
