#ifndef MOSSDEN_APP_VIEWPORTWORLD_H
#define MOSSDEN_APP_VIEWPORTWORLD_H

// What a viewport draws of the world besides its clear colour and the
// overlays: the objects its mask lets through, the sky and the shadows.
// Kept while the viewport draws none of it, and given back after.
#include <OgreViewport.h>

namespace Mossden {

struct ViewportWorld {
    Ogre::uint32 mask = 0xFFFFFFFF;
    bool skies = true, shadows = true;

    // What the viewport draws now; from then on it draws none of the world.
    static ViewportWorld leaveOut(Ogre::Viewport* viewport) {
        const ViewportWorld drawn{viewport->getVisibilityMask(), viewport->getSkiesEnabled(),
                                  viewport->getShadowsEnabled()};
        viewport->setVisibilityMask(0);
        viewport->setSkiesEnabled(false);
        viewport->setShadowsEnabled(false);
        return drawn;
    }
    void restore(Ogre::Viewport* viewport) const {
        viewport->setVisibilityMask(mask);
        viewport->setSkiesEnabled(skies);
        viewport->setShadowsEnabled(shadows);
    }
};

}  // namespace Mossden

#endif
