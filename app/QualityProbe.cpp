#include "app/QualityProbe.h"

#include <GL/gl.h>
#include <Ogre.h>
#include <tinyxml.h>

#include <chrono>
#include <stdexcept>

#include "app/SceneSequence.h"
#include "scene/CDotScene.h"
#include "scenes/first/Scene1.h"

namespace Mossden {

namespace {

// Where the frames look from: this many points spread along the flight.
constexpr std::size_t VIEWPOINTS = 6;

// The world file as the flight sees it, with the flight's track points
// (its "custom" element's CameraTrack) kept for the viewpoints.
class WorldFile : public CDotScene {
public:
    using CDotScene::CDotScene;
    void loadCustom(TiXmlElement* element) override {
        const TiXmlElement* track = element ? element->FirstChildElement("CameraTrack") : nullptr;
        for (const TiXmlElement* e = track ? track->FirstChildElement("translate") : nullptr; e;
             e = e->NextSiblingElement("translate"))
            track_.emplace_back(Ogre::Real(readIntAttribute("x", e)),
                                Ogre::Real(readIntAttribute("y", e)),
                                Ogre::Real(readIntAttribute("z", e)));
    }
    const std::vector<Ogre::Vector3>& track() const { return track_; }
    const std::string& failure() const { return loadFailure; }

private:
    std::vector<Ogre::Vector3> track_;
};

}  // namespace

void applyViewQuality(Ogre::Viewport* viewport, Ogre::SceneManager* sceneManager,
                      Ogre::ShadowTechnique sceneShadows, Settings::Quality quality) {
    // Materials may carry cheaper techniques for the lower levels under
    // schemes of these names; the others fall back to their default one.
    static const char* const SCHEMES[] = {"Low", "Medium",
                                          Ogre::MaterialManager::DEFAULT_SCHEME_NAME.c_str()};
    if (viewport) viewport->setMaterialScheme(SCHEMES[static_cast<int>(quality)]);
    // Nothing in the scenes casts a shadow, but the stencil technique still
    // draws every lit object once more per light.
    if (sceneManager)
        sceneManager->setShadowTechnique(
            quality == Settings::Quality::High ? sceneShadows : Ogre::SHADOWTYPE_NONE);
}

QualityProbe::QualityProbe(Ogre::Root* root, const Ogre::Camera& like, int width, int height,
                           std::string worldFile)
    : root(root),
      size{width, height},
      worldFile(std::move(worldFile)),
      // The first visit of each viewpoint at each level warms up: what is
      // first seen there is loaded and its programs compiled then, a cost
      // the game pays once, not every frame.
      schedule(QualitySchedule::FRAMES_PER_LEVEL, static_cast<int>(VIEWPOINTS),
               static_cast<int>(VIEWPOINTS)) {
    const Ogre::RenderSystemCapabilities* capabilities = root->getRenderSystem()->getCapabilities();
    if (!capabilities || !capabilities->hasCapability(Ogre::RSC_HWRENDER_TO_TEXTURE))
        throw std::runtime_error("the renderer cannot draw into a texture");
    if (width <= 0 || height <= 0)
        throw std::runtime_error("the window has no size (" + std::to_string(width) + "x" +
                                 std::to_string(height) + ")");
    try {
        setUp(like);
    } catch (...) {
        release();
        throw;
    }
}

void QualityProbe::setUp(const Ogre::Camera& like) {
    const int width = size[0], height = size[1];
    sceneManager = root->createSceneManager();
    camera = sceneManager->createCamera("QualityProbeCamera");
    camera->addListener(&sky);
    camera->setNearClipDistance(Scene1::CAMERA_NEAR_CLIP);
    camera->setFarClipDistance(like.getFarClipDistance());
    camera->setFOVy(like.getFOVy());
    camera->setAspectRatio(Ogre::Real(width) / Ogre::Real(height));
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    node->setFixedYawAxis(true);
    node->attachObject(camera);
    texture = Ogre::TextureManager::getSingleton().createManual(
        "MossdenQualityProbe", Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME,
        Ogre::TEX_TYPE_2D, static_cast<Ogre::uint>(width), static_cast<Ogre::uint>(height), 0,
        Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
    target = texture->getBuffer()->getRenderTarget();
    // Drawn only when a step asks, never with the game's own targets.
    target->setAutoUpdated(false);
    viewport = target->addViewport(camera);
    viewport->setOverlaysEnabled(false);
    viewport->setClearEveryFrame(true);
    // As the game's view has it before a scene file chooses.
    sceneManager->setShadowTechnique(Ogre::SHADOWTYPE_STENCIL_ADDITIVE);
    preparer.begin(SceneSequence::indexOf(SceneName::MossWorld), false);
}

QualityProbe::~QualityProbe() { release(); }

void QualityProbe::release() {
    if (target) target->removeAllViewports();
    if (texture) Ogre::TextureManager::getSingleton().remove(texture);
    if (sceneManager) root->destroySceneManager(sceneManager);
    target = nullptr;
    texture.reset();
    sceneManager = nullptr;
}

void QualityProbe::step() {
    if (done()) return;
    if (!preparer.done()) {
        preparer.step(PREPARE_BUDGET_MS);
        return;
    }
    if (!built) {
        buildWorld();
        return;
    }
    drawFrame();
}

void QualityProbe::buildWorld() {
    built = true;
    WorldFile world(sceneManager);
    if (!world.loadSceneFile(worldFile, "General", sceneManager))
        throw std::runtime_error("cannot build " + world.failure());
    worldShadows = sceneManager->getShadowTechnique();
    viewport->setBackgroundColour(world.backgroundColour());
    // Pairs of a point on the flight and one a little further on, to look at.
    const std::vector<Ogre::Vector3>& track = world.track();
    for (std::size_t i = 0; i < VIEWPOINTS && track.size() >= 2; ++i) {
        const std::size_t at = i * (track.size() - 1) / VIEWPOINTS;
        viewpoints.push_back(track[at]);
        viewpoints.push_back(track[at + 1]);
    }
    if (viewpoints.empty()) viewpoints = {Ogre::Vector3::ZERO, Ogre::Vector3::NEGATIVE_UNIT_Z};
}

void QualityProbe::drawFrame() {
    const Settings::Quality level = schedule.level();
    applyViewQuality(viewport, sceneManager, worldShadows, level);
    Scene1::applyWorldQuality(sceneManager, level);
    const std::size_t view =
        2 * (static_cast<std::size_t>(schedule.view()) % (viewpoints.size() / 2));
    Ogre::SceneNode* node = camera->getParentSceneNode();
    node->setPosition(viewpoints[view]);
    if (viewpoints[view + 1] != viewpoints[view])
        node->lookAt(viewpoints[view + 1], Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    // What the game's own frame left to draw is not this frame's.
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    target->update(false);
    // The driver queues the drawing; the frame's cost is known once it is done.
    glFinish();
    schedule.record(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
}

}  // namespace Mossden
