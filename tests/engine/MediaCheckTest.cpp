// The media check: every name in the catalog resolves on the started game
// (all resource groups loaded), meshes load as the game loads them with
// their materials present, and every sound file decodes.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <Ogre.h>
#include <OgreFontManager.h>
#include <OgreOverlayManager.h>
#include <OgreParticleSystemManager.h>

#include <algorithm>
#include <string>

#include "app/MediaCatalog.h"
#include "tests/engine/EngineEnvironment.h"

using Mossden::MediaEntry;
using Mossden::MediaKind;
using Mossden::Test::app;

namespace {

// True when any resource group declares a material of that name; the material is only looked up
// here, not loaded.
bool materialResolves(const std::string& name) {
    return Ogre::MaterialManager::getSingleton()
               .getByName(name, Ogre::RGN_AUTODETECT)
               .get() != nullptr;
}

// A cube map named "sky.png" is loaded from its six faces "sky_fr.png",
// "sky_bk.png", "sky_lf.png", "sky_rt.png", "sky_up.png" and "sky_dn.png".
bool textureExists(const std::string& name, Ogre::TextureType type) {
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    // The plain name is tried first. Only a cube map falls back to its six face files, and every
    // face must be present. For "sky.png", dot is 3, so the faces are "sky" + "_fr" + ".png" and
    // so on; a name without a dot fails.
    if (groups.resourceExistsInAnyGroup(name)) return true;
    if (type != Ogre::TEX_TYPE_CUBE_MAP) return false;
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    for (const char* face : {"_fr", "_bk", "_lf", "_rt", "_up", "_dn"})
        if (!groups.resourceExistsInAnyGroup(name.substr(0, dot) + face + name.substr(dot))) return false;
    return true;
}

// Every texture a material names must be a resource too: the engine only
// logs a missing one and draws the layer blank.
void expectTexturesExist(const std::string& material) {
    // An ASSERT in this void helper ends only the helper, so the calling test goes on with its
    // other checks.
    auto mat = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(mat) << material;
    for (auto* tech : mat->getTechniques())
        for (auto* pass : tech->getPasses())
            for (auto* unit : pass->getTextureUnitStates())
                for (unsigned f = 0; f < unit->getNumFrames(); ++f) {
                    const std::string tex = unit->getFrameTextureName(f);
                    EXPECT_TRUE(textureExists(tex, unit->getTextureType()))
                        << material << " names missing texture " << tex;
                }
}

// Decodes the whole file as the sound manager does (16-bit words).
long decodedBytes(const std::string& path, int& channels, long& rate) {
    OggVorbis_File vf;
    // Returns -1 when the file cannot be opened; channels and rate are written only after a
    // successful open.
    if (ov_fopen(path.c_str(), &vf) != 0) return -1;
    const vorbis_info* vi = ov_info(&vf, -1);
    channels = vi->channels;
    rate = vi->rate;
    char buffer[32768];
    long total = 0;
    int section = 0;
    for (;;) {
        // Arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples, at most 32768 bytes per
        // call.
        const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        // OV_HOLE marks a gap in the stream that decoding can carry on past, so it is skipped
        // rather than ending the loop.
        if (n == OV_HOLE) continue;
        // 0 is the end of the stream; any other negative value also stops the loop, and the bytes
        // counted so far are returned.
        if (n <= 0) break;
        total += n;
    }
    ov_clear(&vf);
    return total;
}

// One test per catalog entry, supplied by the instantiation below.
class MediaCheck : public ::testing::TestWithParam<MediaEntry> {};

TEST_P(MediaCheck, Resolves) {
    const MediaEntry& e = GetParam();
    const std::string name = e.name;
    auto& om = Ogre::OverlayManager::getSingleton();
    switch (e.kind) {
        case MediaKind::Material:
            ASSERT_TRUE(materialResolves(name)) << name;
            expectTexturesExist(name);
            break;
        case MediaKind::Overlay: {
            // Only the overlay's top-level containers are visited, and only those with a material
            // name have their textures checked.
            Ogre::Overlay* overlay = om.getByName(name);
            ASSERT_NE(overlay, nullptr) << name;
            for (auto* element : overlay->get2DElements())
                if (!element->getMaterialName().empty()) expectTexturesExist(element->getMaterialName());
            break;
        }
        case MediaKind::OverlayElement:
            EXPECT_TRUE(om.hasOverlayElement(name)) << name;
            break;
        case MediaKind::Font: {
            auto font = Ogre::FontManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
            ASSERT_TRUE(font) << name;
            // A font is checked by loading it, which builds its glyph texture; being declared is
            // not enough.
            font->load();
            EXPECT_TRUE(font->isLoaded()) << name;
            break;
        }
        case MediaKind::Texture:
            // Plain textures are checked only for presence in some group; cube-map faces are not
            // looked for here.
            EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name))
                << name;
            break;
        case MediaKind::Mesh: {
            // As the third scene loads its head: buffers the game can rewrite,
            // tangents built on load.
            auto mesh = Ogre::MeshManager::getSingleton().load(
                name, Ogre::RGN_DEFAULT, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY,
                Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true, true);
            ASSERT_TRUE(mesh) << name;
            // Points (a sky's stars) cast no shadow and have no edges.
            const bool points = std::any_of(mesh->getSubMeshes().begin(), mesh->getSubMeshes().end(), [](const Ogre::SubMesh* sub) {
                return sub->operationType == Ogre::RenderOperation::OT_POINT_LIST;
            });
            // A single point-list submesh exempts the whole mesh from the edge-list check.
            if (!points) {
                EXPECT_TRUE(mesh->isEdgeListBuilt()) << name << " has no edge list (no stencil shadow)";
            }
            unsigned short src = 0, dst = 0;
            // The suggest call fills src and dst; only on a false return are tangents built here,
            // and that build must not throw.
            if (!mesh->suggestTangentVectorBuildParams(Ogre::VES_TANGENT, src, dst)) {
                EXPECT_NO_THROW(mesh->buildTangentVectors(Ogre::VES_TANGENT, src, dst)) << name;
            }
            for (auto* sub : mesh->getSubMeshes()) {
                EXPECT_TRUE(materialResolves(sub->getMaterialName()))
                    << name << " uses unknown material '" << sub->getMaterialName() << "'";
                // Textures are checked only for materials that resolve, so a missing material is
                // reported once, not again by the helper's ASSERT.
                if (materialResolves(sub->getMaterialName())) expectTexturesExist(sub->getMaterialName());
            }
            // A zero bounding radius would mean the mesh has no extent; the entity is destroyed at
            // once so the shared scene manager keeps nothing between parameters.
            Ogre::Entity* entity = app().sceneManager()->createEntity(mesh);
            EXPECT_GT(entity->getBoundingRadius(), 0.0f);
            app().sceneManager()->destroyEntity(entity);
            break;
        }
        case MediaKind::ParticleTemplate: {
            // Scene-manager object names must be unique, so the instance gets a "MediaCheck/"
            // prefix apart from the template name.
            auto* ps = app().sceneManager()->createParticleSystem("MediaCheck/" + name, name);
            ASSERT_NE(ps, nullptr);
            EXPECT_TRUE(materialResolves(ps->getMaterialName())) << ps->getMaterialName();
            if (materialResolves(ps->getMaterialName())) expectTexturesExist(ps->getMaterialName());
            // Particle systems only run while attached to a node.
            Ogre::SceneNode* node = app().sceneManager()->getRootSceneNode()->createChildSceneNode();
            node->attachObject(ps);
            // Two seconds of simulation run in one call, in steps of the default interval, so an
            // emitter with any rate has produced particles.
            ps->fastForward(2.0f);
            EXPECT_GT(ps->getNumParticles(), 0u) << name << " emits nothing";
            // The system goes first, then its node, leaving the root node as it was.
            app().sceneManager()->destroyParticleSystem(ps);
            app().sceneManager()->destroySceneNode(node);
            break;
        }
        case MediaKind::Sound: {
            int channels = 0;
            long rate = 0;
            // soundDir is joined by plain concatenation, so it must end with its own separator.
            const long bytes = decodedBytes(app().files().soundDir + name, channels, rate);
            // Both a failed open (-1) and an empty decode (0) fail here.
            ASSERT_GT(bytes, 0) << app().files().soundDir + name << " does not decode";
            EXPECT_TRUE(channels == 1 || channels == 2) << name;
            EXPECT_TRUE(rate == 44100 || rate == 48000) << name;
            break;
        }
        case MediaKind::SceneFile:
            // Scene files are looked for only in the "General" group, unlike textures, which may
            // sit in any group.
            EXPECT_TRUE(
                Ogre::ResourceGroupManager::getSingleton().resourceExists("General", name))
                << name;
            break;
    }
}

std::string entryName(const ::testing::TestParamInfo<MediaEntry>& info) {
    // Test names allow only letters, digits and underscores; the index prefix keeps names unique
    // when entries collapse to the same text. Index 3 with "sky.png" gives "3_sky_png".
    std::string n = std::to_string(info.index) + "_" + info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Catalog, MediaCheck,
                         ::testing::ValuesIn(Mossden::MEDIA_CATALOG,
                                             Mossden::MEDIA_CATALOG + Mossden::MEDIA_CATALOG_SIZE),
                         entryName);

}  // namespace

// The world's shaders compile on this renderer, and its broad surfaces draw
// with them at every level: falling back to the fixed pipeline would keep
// the look and quietly lose the frame time they save.
TEST(MediaCheckShaders, CompileAndDrawTheWorld) {
    ASSERT_TRUE(app().root());
    // Each program that failed to compile adds its own failure, and the test goes on to check the
    // materials.
    for (const auto& file : Mossden::MossdenApp::unusablePrograms())
        ADD_FAILURE() << file.first << " does not compile: see Ogre.log";
    auto& materials = Ogre::MaterialManager::getSingleton();
    // The active scheme is saved here and restored at the end, so later tests draw under the
    // scheme they started with.
    const std::string kept = materials.getActiveScheme();
    for (const char* scheme : {"Low", "Medium", Ogre::MaterialManager::DEFAULT_SCHEME_NAME.c_str()}) {
        materials.setActiveScheme(scheme);
        for (const char* name : {"FirstScene/Moss", "FirstScene/MossCushion", "FirstScene/Grass", "FirstScene/Stem",
                                 "FirstScene/Leaf", "FirstScene/Flower"}) {
            Ogre::MaterialPtr material = materials.getByName(name, Ogre::RGN_AUTODETECT);
            ASSERT_TRUE(material) << name;
            // Loading compiles the techniques, so getBestTechnique chooses among those this
            // renderer supports, under the scheme set above.
            material->load();
            // The level count is taken for the scheme being checked, since each scheme can have
            // its own distance levels.
            for (unsigned short lod = 0; lod < material->getNumLodLevels(scheme); ++lod) {
                Ogre::Technique* technique = material->getBestTechnique(lod);
                ASSERT_TRUE(technique) << name;
                // Only the first pass is checked, and it must have both a vertex and a fragment
                // program.
                EXPECT_TRUE(technique->getPass(0)->hasVertexProgram() && technique->getPass(0)->hasFragmentProgram())
                    << name << " at " << scheme << ", level " << lod << " draws with the fixed pipeline";
            }
        }
    }
    materials.setActiveScheme(kept);
}
