/*
 * Holds the slider methods that touch engine elements or use the shared drag rule of
 * MenuSliders.h.
 */
#include "menu/MenuWidgets.h"

#include <OgreOverlayElement.h>

#include "menu/MenuSliders.h"

namespace Mossden {

void MenuSlider::place(int zeroLeft) const {
    const float at = left(zeroLeft);
    placeArrow(arrow, at);
    if (caption) caption->setPosition(at, captionTop);
}

bool MenuSlider::drag(float dx) { return dragSlider(dragAccumulator, dx, step, maxValue, value); }

}  // namespace Mossden
