#ifndef MOSSDEN_SCENES_THIRD_FOGCLOUDS_H
#define MOSSDEN_SCENES_THIRD_FOGCLOUDS_H

// The field's fog clouds are a few puffs each, billboards about as wide as
// an asteroid, and every pixel a puff covers is blended. Near the eye one
// puff covers the whole window, several layers of them cost a software
// renderer more than the asteroids behind them, and a flat puff seen from
// inside its own width only shows its edge sweeping past. So before each
// view is drawn a puff fades out as the eye comes within its width and is
// left out, at no cost, nearer than GONE of it. The haze is thin: a cloud
// the eye is in changes the picture little.
#include <OgreColourValue.h>
#include <OgreSceneManager.h>

#include <vector>

namespace Mossden {

class FogClouds : public Ogre::SceneManager::Listener {
public:
    // Of a puff's width: nearer than GONE it is left out, from CLEAR on it
    // has its full opacity, in between it fades smoothly.
    static constexpr float GONE = 0.6f;
    static constexpr float CLEAR = 1.0f;
    // The opacity of a puff of this width whose centre is this far from the
    // eye (a puff without width is never seen, however far).
    static float opacity(float distance, float width);

    // Listens to the scene manager's views until it is destroyed; the scene
    // manager outlives it.
    explicit FogClouds(Ogre::SceneManager* sceneManager);
    ~FogClouds() override;
    FogClouds(const FogClouds&) = delete;
    FogClouds& operator=(const FogClouds&) = delete;

    // Takes the puffs of a billboard set of the scene, as the scene file
    // made them; the set must stay until clear() or the end of this.
    void add(Ogre::BillboardSet* cloud);
    // Forgets every cloud (before the scene's content goes).
    void clear() { puffs.clear(); }
    // Fades every puff for an eye at this world position.
    void fadeFor(const Ogre::Vector3& eye);

    void preFindVisibleObjects(Ogre::SceneManager* source, Ogre::SceneManager::IlluminationRenderStage irs,
                               Ogre::Viewport* viewport) override;

private:
    struct Puff {
        Ogre::BillboardSet* cloud;
        Ogre::Billboard* billboard;
        Ogre::ColourValue colour;  // as the scene file gave it
        float width, height;       // the puff's own size
        bool ownSize;              // whether it had a size other than its set's
    };
    Ogre::SceneManager* sceneManager;
    std::vector<Puff> puffs;
};

}  // namespace Mossden

#endif
