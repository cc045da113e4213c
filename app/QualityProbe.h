#ifndef MOSSDEN_APP_QUALITYPROBE_H
#define MOSSDEN_APP_QUALITYPROBE_H

// The Auto quality level's measurement on the engine: the moss world, built
// in a scene manager of its own, drawn off screen into a render texture of
// the window's size at each level in turn (QualitySchedule), one frame per
// game frame so that whatever shows stays responsive, each frame timed to
// the end of its drawing. What the times mean is QualityPick's.
#include <OgreCommon.h>
#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QualityPick.h"
#include "app/ScenePreparer.h"
#include "scene/SkyMesh.h"

namespace Mossden {

// A level's look on a view: the viewport's material scheme (cheaper
// techniques on the lower levels) and the shadows (High keeps the scene's
// own, sceneShadows; the others draw none).
void applyViewQuality(Ogre::Viewport* viewport, Ogre::SceneManager* sceneManager,
                      Ogre::ShadowTechnique sceneShadows, Settings::Quality quality);

class QualityProbe {
public:
    // How long a game frame spends loading the world's meshes and
    // materials, before the world is built and the frames are drawn.
    static constexpr double PREPARE_BUDGET_MS = 4.0;

    // Sets up the render texture (width x height), the camera (like's field
    // of view and far plane) and the scene manager; the world comes in the
    // steps. Throws std::exception (engine errors among them) when this
    // renderer cannot draw into a texture or the texture cannot be made.
    QualityProbe(Ogre::Root* root, const Ogre::Camera& like, int width, int height,
                 std::string worldFile = "first_scene.xml");
    ~QualityProbe();
    QualityProbe(const QualityProbe&) = delete;
    QualityProbe& operator=(const QualityProbe&) = delete;

    // The measurement's next piece: some loading, the world's build, or one
    // frame drawn and timed. Throws std::exception when the world file
    // cannot be built or drawing fails.
    void step();
    bool done() const { return schedule.done(); }
    const std::vector<LevelFrames>& results() const { return schedule.results(); }
    int width() const { return size[0]; }
    int height() const { return size[1]; }

private:
    void setUp(const Ogre::Camera& like);
    void release();
    void buildWorld();
    void drawFrame();

    Ogre::Root* root;
    int size[2];
    std::string worldFile;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::TexturePtr texture;
    Ogre::RenderTexture* target = nullptr;
    Ogre::Viewport* viewport = nullptr;
    SkyFollower sky;
    ScenePreparer preparer;
    bool built = false;
    Ogre::ShadowTechnique worldShadows = Ogre::SHADOWTYPE_NONE;
    std::vector<Ogre::Vector3> viewpoints;  // along the flight, and the point each looks at
    QualitySchedule schedule;
};

}  // namespace Mossden

#endif
