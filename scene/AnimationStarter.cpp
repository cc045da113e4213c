/*
 * Plays each listed entity's animations once: update moves entries from pending to running when
 * the accumulated time reaches their start time, then advances every running entity's states by dt
 * until one of them has ended.
 */
#include "scene/AnimationStarter.h"

#include <OgreAnimationState.h>
#include <OgreEntity.h>

#include "scene/Helpers.h"

namespace Mossden {

void AnimationStarter::update(Ogre::Real dt) {
    elapsed += dt;
    for (auto it = pending.begin(); it != pending.end();) {
        // An entity due at 1.0 s that elapsed reaches at 1.02 also gets the full dt below in this
        // same update.
        if (it->second <= elapsed) {
            running.push_back(it->first);
            startAllAnimations(it->first, false);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = running.begin(); it != running.end();) {
        Ogre::AnimationStateSet* states = (*it)->getAllAnimationStates();
        bool ended = false;
        if (states) {
            for (const auto& [name, state] : states->getAnimationStates()) {
                if (state->hasEnded()) {
                    ended = true;  // the other states stay where they are
                    break;
                }
                state->addTime(dt);
            }
        }
        it = ended ? running.erase(it) : std::next(it);
    }
}

}  // namespace Mossden
