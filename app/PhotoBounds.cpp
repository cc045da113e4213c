/*
 * Geometry for photo mode's camera: clamp pulls a point onto the sphere, contains allows for its
 * rounding, and stopShort backs a move off a surface by SURFACE_MARGIN.
 */
#include "app/PhotoBounds.h"

#include <algorithm>

namespace Mossden {

Ogre::Vector3 PhotoBounds::clamp(const Ogre::Vector3& point) const {
    const Ogre::Vector3 offset = point - centre;
    const Ogre::Real distance = offset.length();
    if (distance <= radius) return point;
    // Scales the offset down to the radius. With radius 0, any point away from the centre becomes
    // the centre.
    return centre + offset * (radius / distance);
}

bool PhotoBounds::contains(const Ogre::Vector3& point) const {
    // A point clamp put on the sphere may lie a rounding error outside it.
    return point.distance(centre) <= radius * (1 + 1e-5f) + 1e-4f;
}

Ogre::Vector3 PhotoBounds::stopShort(const Ogre::Vector3& from, const Ogre::Vector3& to, Ogre::Real hit) {
    const Ogre::Vector3 way = to - from;
    const Ogre::Real length = way.length();
    if (length <= 0) return from;
    // Length 10 and hit 0.5: 5 - 1 = 4 units, so 40% of the way. Hit 0.05 gives -0.5, clamped to
    // 0, which is from.
    const Ogre::Real allowed = std::clamp(hit * length - SURFACE_MARGIN, Ogre::Real(0), length);
    return from + way * (allowed / length);
}

}  // namespace Mossden
