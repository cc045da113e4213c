#ifndef MOSSDEN_APP_PHOTOBOUNDS_H
#define MOSSDEN_APP_PHOTOBOUNDS_H

// Where photo mode's free camera may go: within a sphere around where the
// player was, and never into what is solid. Engine-free: what is solid is
// asked of a segment test the caller hands in, so the rule can be checked
// with a plane or a box as well as with a scene's meshes.
#include <OgreVector.h>

#include <optional>

namespace Mossden {

class PhotoBounds {
public:
    // Units the camera stops short of a solid surface, so that the near clip
    // plane (0.4 units away) never cuts into it.
    static constexpr Ogre::Real SURFACE_MARGIN = 1.0f;

    // A radius of 0 or less keeps the camera at the centre.
    PhotoBounds(const Ogre::Vector3& centre, Ogre::Real radius) : centre(centre), radius(radius > 0 ? radius : 0) {}

    // The point of the sphere nearest to point (point itself when inside).
    Ogre::Vector3 clamp(const Ogre::Vector3& point) const;
    bool contains(const Ogre::Vector3& point) const;

    // Where the camera may go when it was at `from` (an allowed place) and
    // is asked to be at `wanted`: wanted clamped into the sphere, then
    // pulled back along the way from `from` to stop SURFACE_MARGIN short of
    // the first solid surface on it. firstHit(a, b) gives the fraction
    // (0..1) of the way from a to b at which the segment first meets a solid
    // surface, or nothing when it meets none.
    template <class FirstHit>
    Ogre::Vector3 constrain(const Ogre::Vector3& from, const Ogre::Vector3& wanted, FirstHit&& firstHit) const {
        const Ogre::Vector3 target = clamp(wanted);
        const std::optional<Ogre::Real> hit = target == from ? std::nullopt : firstHit(from, target);
        return hit ? stopShort(from, target, *hit) : target;
    }

    // The point on the way from `from` to `to` SURFACE_MARGIN before the
    // fraction `hit` of it, never behind `from`.
    static Ogre::Vector3 stopShort(const Ogre::Vector3& from, const Ogre::Vector3& to, Ogre::Real hit);

    const Ogre::Vector3& middle() const { return centre; }
    Ogre::Real reach() const { return radius; }

private:
    Ogre::Vector3 centre;
    Ogre::Real radius;
};

}  // namespace Mossden

#endif
