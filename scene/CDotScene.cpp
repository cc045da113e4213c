/*
 * Builds an engine scene from an XML scene file. loadSceneFile reads the file through the resource
 * group manager and rejects text that is nested too deeply or malformed. It then walks the node
 * tree recursively, creating each scene node and the light, entity, billboard set, camera and
 * particle systems it carries, and afterwards applies the scene-wide config and hands the custom
 * and auto elements to the virtual hooks. The checks hasAttributes, hasNumbers and nameTaken log
 * one line through logSkipped and let the caller skip that element instead of failing the load.
 * The file name, group, node prefix and scene manager are stored at the start of each load and
 * read by the loaders and log lines that follow.
 */
#include "scene/CDotScene.h"

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreLogManager.h>
#include <OgreMatrix3.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreParticleSystem.h>
#include <OgreRenderQueue.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <tinyxml.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>

#include "scene/SkyMesh.h"

namespace Mossden {

namespace {

// Capacity passed to createBillboardSet for every set, whatever the number of billboard children
// it has.
constexpr size_t BILLBOARD_POOL_SIZE = 20;

// Largest magnitude accepted for a number in a scene file, and for an entry
// of a node's world transform. The engine asserts on NaN positions and on
// bounding boxes whose corners overflowed (inf - inf); 1e15 leaves room for
// meshes far larger than any we make before a float overflows.
constexpr Ogre::Real MAX_MAGNITUDE = 1e15f;
// Shorter quaternions cannot be normalised into a rotation.
constexpr Ogre::Real MIN_QUATERNION_NORM = 1e-6f;

// Rejects NaN, infinities and magnitudes above MAX_MAGNITUDE: 2e15 and -2e15 fail, while 1e15
// itself passes.
bool usable(Ogre::Real value) { return std::isfinite(value) && std::fabs(value) <= MAX_MAGNITUDE; }

// Covers the three rows and four columns of the affine matrix, rotation and scale in the first
// three columns and translation in the fourth; one bad entry fails the whole transform.
bool usableTransform(const Ogre::Affine3& m) {
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 4; ++column)
            if (!usable(m[row][column])) return false;
    return true;
}

// Writes only while the engine's log manager exists; lines logged before it is created or after it
// is gone are dropped.
void logLine(const std::string& text) {
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr()) log->logMessage(text);
}

// Accepts a null parent and returns null, so chains such as child(child(root, a), b) need no
// checks in between.
const TiXmlElement* child(const TiXmlElement* element, const char* name) {
    return element ? element->FirstChildElement(name) : nullptr;
}

// The callers here run hasNumbers on the same element first, so the values read are finite and
// bounded.
Ogre::Vector3 readXyz(const TiXmlElement* element) {
    return Ogre::Vector3(readRealAttribute("x", element), readRealAttribute("y", element),
                         readRealAttribute("z", element));
}

// Alpha is always 1; an "a" attribute is never read.
Ogre::ColourValue readRgb(const TiXmlElement* element) {
    return Ogre::ColourValue(readRealAttribute("r", element), readRealAttribute("g", element),
                             readRealAttribute("b", element), 1);
}

// "Switched on first; exactly "false" switches it off": absent means on.
bool notFalse(const TiXmlElement* element, const char* name) {
    // The comparison is exact and case-sensitive, so "False", "0" or "no" all count as on.
    const char* text = element->Attribute(name);
    return !text || std::strcmp(text, "false") != 0;
}

// Engine shadow-technique codes of the "technique" texts; -1 for others.
int shadowTechniqueCode(const std::string& technique) {
    // Only these exact upper-case texts match; "none" or "texture_modulative" give -1.
    if (technique == "NONE") return Ogre::SHADOWTYPE_NONE;
    if (technique == "TEXTURE_MODULATIVE") return Ogre::SHADOWTYPE_TEXTURE_MODULATIVE;
    if (technique == "STENCIL_MODULATIVE") return Ogre::SHADOWTYPE_STENCIL_MODULATIVE;
    if (technique == "STENCIL_ADDITIVE") return Ogre::SHADOWTYPE_STENCIL_ADDITIVE;
    return -1;
}

}  // namespace

// Only the manager is set here; file name, prefix and group stay empty until loadSceneFile stores
// them.
CDotScene::CDotScene(Ogre::SceneManager* sceneManager) : sceneManager(sceneManager) {}

CDotScene::~CDotScene() = default;

// The default hooks ignore their element; loadCustom may be handed null.
void CDotScene::loadCustom(TiXmlElement*) {}

void CDotScene::loadAuto(TiXmlElement*) {}

void CDotScene::logElement(const TiXmlElement* element, const std::string& text) const {
    logLine("[dotSceneLoader] " + sceneFileName + " line " + std::to_string(element->Row()) +
            ": <" + element->ValueStr() + "> " + text);
}

void CDotScene::logSkipped(const TiXmlElement* element, const std::string& why) const {
    logElement(element, why + "; element skipped");
}

// Stops at the first absent name, so an element missing several attributes logs only that first
// one.
bool CDotScene::hasAttributes(const TiXmlElement* element,
                              std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        if (!element->Attribute(name)) {
            logSkipped(element, std::string("has no \"") + name + "\"");
            return false;
        }
    }
    return true;
}

// Scans only the objects attached to this node; an object of the same name on another node is not
// seen here.
bool CDotScene::nameTaken(const TiXmlElement* element, const Ogre::SceneNode* node,
                          const std::string& name) const {
    for (const Ogre::MovableObject* object : node->getAttachedObjects()) {
        if (object->getName() == name) {
            logSkipped(element, "is named \"" + name + "\" like another object of its node");
            return true;
        }
    }
    return false;
}

// Each value is tested as readRealAttribute reads it, and the loop stops at the first failure, so
// a bad element gives one log line.
bool CDotScene::hasNumbers(const TiXmlElement* element, std::initializer_list<const char*> names,
                           bool required) const {
    for (const char* name : names) {
        const char* text = element->Attribute(name);
        if (!text) {
            // With required false an absent attribute passes and the caller keeps its own default.
            if (!required) continue;
            logSkipped(element, std::string("has no \"") + name + "\"");
            return false;
        }
        if (!usable(readRealAttribute(name, element))) {
            logSkipped(element, std::string("has \"") + name + "\" = \"" + text +
                                    "\", not a number within +-1e15");
            return false;
        }
    }
    return true;
}

bool CDotScene::loadSceneFile(const std::string& fileName, const std::string& groupName,
                              Ogre::SceneManager* sceneManager, std::string nodePrefix) {
    // Stored before anything can fail, so every log line and loadFailure of this call names the
    // new file, and loadFailure stays empty after a successful load.
    sceneFileName = fileName;
    loadFailure.clear();
    this->groupName = groupName;
    this->nodePrefix = std::move(nodePrefix);
    this->sceneManager = sceneManager;

    TiXmlDocument document;
    std::string text;
    try {
        // Any std::exception from opening or reading the resource, engine exceptions included,
        // becomes a false return instead of propagating.
        Ogre::DataStreamPtr stream =
            Ogre::ResourceGroupManager::getSingleton().openResource(fileName, groupName);
        text = stream->getAsString();
        stream->close();
    } catch (const std::exception& e) {
        logLine("[dotSceneLoader] Error creating TiXmlDocument");
        loadFailure = fileName + ": " + e.what();
        logLine("[dotSceneLoader] " + loadFailure);
        return false;
    }
    // The depth is measured on the raw text, so a file nested too deeply is refused before TinyXML
    // parses it.
    if (xmlNestingDepth(text) > maxSceneFileDepth) {
        logLine("[dotSceneLoader] The TiXmlDocument reported an error");
        loadFailure = fileName + ": elements nested deeper than " +
                      std::to_string(maxSceneFileDepth) + " levels";
        logLine("[dotSceneLoader] " + loadFailure);
        return false;
    }
    // TIXML_DEFAULT_ENCODING lets TinyXML detect the encoding from the text itself.
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        logLine("[dotSceneLoader] The TiXmlDocument reported an error");
        loadFailure =
            fileName + " line " + std::to_string(document.ErrorRow()) + ": " + document.ErrorDesc();
        logLine("[dotSceneLoader] " + loadFailure);
        return false;
    }
    TiXmlElement* root = document.RootElement();
    // A missing root, or one named anything but scene, fails the load before any node or setting
    // has been created.
    if (!root || root->ValueStr() != "scene") {
        logLine("[dotSceneLoader]Error: Invalid .scene File. Missing <scene>");
        loadFailure = fileName + ": the root element is not <scene>";
        return false;
    }

    Ogre::SceneNode* rootNode = sceneManager->getRootSceneNode();
    // Nodes are built before the config is applied; each top-level node hangs from the manager's
    // root and builds its own children recursively.
    if (const TiXmlElement* nodes = child(root, "nodes")) loadNodes(child(nodes, "node"), rootNode);

    // Without config the manager keeps its earlier ambient light, shadows, sky and fog, and
    // background keeps the value of the last config seen.
    if (const TiXmlElement* config = child(root, "config")) {
        loadConfig(config);
    } else {
        logLine("[dotSceneLoader] " + sceneFileName +
                ": no <config>; ambient light, shadows, sky box and fog unchanged");
    }

    // loadCustom runs on every successful load, with null when there is no custom element, while
    // loadAuto runs only when an auto element exists; both elements belong to the local document
    // and are destroyed when this function returns.
    loadCustom(root->FirstChildElement("custom"));
    if (TiXmlElement* autoElement = root->FirstChildElement("auto")) loadAuto(autoElement);
    return true;
}

void CDotScene::loadPlayableSceneFile(const std::string& fileName, const std::string& groupName,
                                      Ogre::SceneManager* sceneManager) {
    // Loads with no node prefix; a false return becomes an ERR_INVALIDPARAMS exception carrying
    // loadFailure, and engine exceptions thrown while building pass through unchanged.
    if (!loadSceneFile(fileName, groupName, sceneManager, ""))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Cannot play scene file " + loadFailure,
                    "CDotScene::loadPlayableSceneFile");
}

void CDotScene::loadNodes(const TiXmlElement* element, Ogre::SceneNode* parent) {
    // Follows only siblings named node; other elements between them are passed over.
    for (; element; element = element->NextSiblingElement("node")) loadNode(element, parent);
}

void CDotScene::loadNode(const TiXmlElement* element, Ogre::SceneNode* parent) {
    if (!hasAttributes(element, {"name"})) return;  // and its whole subtree
    // Two loads with different prefixes give distinct node names; a name already in the manager
    // makes createChildSceneNode throw to the caller of loadSceneFile.
    const std::string fullName = nodePrefix + element->Attribute("name");
    Ogre::SceneNode* node = parent->createChildSceneNode(fullName);

    // Only the first position, rotation, angleRotation and scale children are read; a part that
    // fails its checks keeps the engine default while the others still apply.
    if (const TiXmlElement* e = child(element, "position")) {
        if (hasNumbers(e, {"x", "y", "z"}, true)) node->setPosition(readXyz(e));
    }
    if (const TiXmlElement* e = child(element, "rotation")) {
        if (hasNumbers(e, {"qx", "qy", "qz", "qw"}, true)) {
            // The engine's quaternion constructor takes w first, so qw leads here although it is
            // checked last.
            const Ogre::Quaternion q(readRealAttribute("qw", e), readRealAttribute("qx", e),
                                     readRealAttribute("qy", e), readRealAttribute("qz", e));
            // The quaternion is used without normalising; only near-zero ones, such as all four
            // components 0, are refused.
            if (q.Norm() >= MIN_QUATERNION_NORM)
                node->setOrientation(q);
            else
                logSkipped(e, "is not a rotation (zero quaternion)");
        }
    }
    // When both rotation and angleRotation are present, this one is applied second and replaces
    // the quaternion; its angles are optional, so an absent angle is whatever readRealAttribute
    // gives for a missing attribute.
    if (const TiXmlElement* e = child(element, "angleRotation")) {
        if (hasNumbers(e, {"x", "y", "z"}, false)) {
            // Yaw about Y, then pitch about X, then roll about Z (Ry * Rx * Rz).
            Ogre::Matrix3 rotation;
            // Angles are passed in the order y, x, z, in degrees; y="90" alone turns the node a
            // quarter turn about Y.
            rotation.FromEulerAnglesYXZ(Ogre::Degree(readRealAttribute("y", e)),
                                        Ogre::Degree(readRealAttribute("x", e)),
                                        Ogre::Degree(readRealAttribute("z", e)));
            node->setOrientation(Ogre::Quaternion(rotation));
        }
    }
    if (const TiXmlElement* e = child(element, "scale")) {
        if (hasNumbers(e, {"x", "y", "z"}, true)) node->setScale(readXyz(e));
    }
    // Scales multiply down the tree: a deep chain of large ones overflows.
    if (!usableTransform(node->_getFullTransform())) {
        logElement(element,
                   "would have a world transform beyond +-1e15; its position, "
                   "rotation and scale are ignored");
        // The test above uses the world transform, which includes every ancestor: a child with
        // scale 1e8 under a parent with scale 1e8 gets entries near 1e16 and is reset, leaving it
        // at its parent's world transform, which was checked when the parent was built.
        node->setPosition(Ogre::Vector3::ZERO);
        node->setOrientation(Ogre::Quaternion::IDENTITY);
        node->setScale(Ogre::Vector3::UNIT_SCALE);
    }
    // The name is checked before loadLight creates anything; readStringAttribute is used because
    // the name may be absent, in which case loadLight logs and skips the light.
    if (const TiXmlElement* e = child(element, "light")) {
        if (!nameTaken(e, node, readStringAttribute("name", e)))
            if (Ogre::Light* light = loadLight(e, sceneManager)) node->attachObject(light);
    }
    // Only the first entity, billboard set and camera child is loaded, but every particleSystem
    // child is.
    if (const TiXmlElement* e = child(element, "entity")) loadEntity(e, node);
    if (const TiXmlElement* e = child(element, "billboardSet")) loadBillboardSet(e, node);
    if (const TiXmlElement* e = child(element, "camera")) loadCamera(e, node);
    for (const TiXmlElement* e = child(element, "particleSystem"); e;
         e = e->NextSiblingElement("particleSystem"))
        loadParticleSystem(e, node);
    // Children are built last, so their world-transform check sees this node's final transform.
    loadNodes(child(element, "node"), node);
}

Ogre::Light* CDotScene::loadLight(const TiXmlElement* element, Ogre::SceneManager* manager) {
    if (!hasAttributes(element, {"name"})) return nullptr;
    // Created in the manager passed in, which loadNode gives as the current sceneManager; a light
    // name already used there is an engine error for the caller.
    Ogre::Light* light = manager->createLight(element->Attribute("name"));

    if (const char* type = element->Attribute("type")) {
        const std::string t = type;
        // radPoint is accepted as another spelling of point.
        if (t == "point" || t == "radPoint")
            light->setType(Ogre::Light::LT_POINT);
        else if (t == "directional")
            light->setType(Ogre::Light::LT_DIRECTIONAL);
        else if (t == "spot")
            light->setType(Ogre::Light::LT_SPOTLIGHT);
        // any other text keeps the type the engine gave the new light
    } else {
        // An absent type means point, unlike an unrecognised type, which keeps the engine's
        // default.
        light->setType(Ogre::Light::LT_POINT);
    }

    if (const TiXmlElement* e = child(element, "colourDiffuse")) {
        if (hasNumbers(e, {"r", "g", "b"}, true)) light->setDiffuseColour(readRgb(e));
    }
    if (const TiXmlElement* e = child(element, "colourSpecular")) {
        if (hasNumbers(e, {"r", "g", "b"}, true)) light->setSpecularColour(readRgb(e));
    }
    const TiXmlElement* attenuation = child(element, "lightAttenuation");
    // All four attenuation values are optional, but one present and unusable value skips the whole
    // attenuation.
    if (attenuation &&
        hasNumbers(attenuation, {"range", "constant", "linear", "quadratic"}, false)) {
        const TiXmlElement* e = attenuation;
        // Absent values keep the light's current ones: range="50" alone changes only the range and
        // leaves constant, linear and quadratic as they were.
        auto valueOr = [e](const char* name, Ogre::Real current) {
            return e->Attribute(name) ? readRealAttribute(name, e) : current;
        };
        light->setAttenuation(valueOr("range", light->getAttenuationRange()),
                              valueOr("constant", light->getAttenuationConstant()),
                              valueOr("linear", light->getAttenuationLinear()),
                              valueOr("quadratic", light->getAttenuationQuadric()));
    }
    if (const TiXmlElement* e = child(element, "position")) {
        if (hasNumbers(e, {"x", "y", "z"}, false)) light->setPosition(readXyz(e));
    }
    // Both default to on when the attribute is absent; only the exact text false turns them off.
    light->setCastShadows(notFalse(element, "castShadows"));
    light->setVisible(notFalse(element, "visible"));
    return light;
}

void CDotScene::loadEntity(const TiXmlElement* element, Ogre::SceneNode* node) {
    // Checked before createEntity, so a skipped element creates nothing in the manager.
    if (!hasAttributes(element, {"name", "meshFile"}) ||
        nameTaken(element, node, element->Attribute("name")))
        return;
    const std::string meshFile = element->Attribute("meshFile");
    // Nothing is caught here, so an unknown mesh or a name already in use throws to the caller of
    // loadSceneFile.
    Ogre::Entity* entity = sceneManager->createEntity(element->Attribute("name"), meshFile);

    entity->setCastShadows(notFalse(element, "castShadows"));

    // The engine keeps one slot per group up to RENDER_QUEUE_MAX and indexes
    // them without checking: a larger id would write past that table.
    const int queue = readIntAttribute("renderQueueGroup", element);
    // For example -1, or any value above RENDER_QUEUE_MAX, is logged and the entity keeps the
    // group it was created with.
    if (queue >= 0 && queue <= Ogre::RENDER_QUEUE_MAX)
        entity->setRenderQueueGroup(static_cast<Ogre::uint8>(queue));
    else
        logElement(element, "renderQueueGroup " + std::to_string(queue) + " is outside 0.." +
                                std::to_string(Ogre::RENDER_QUEUE_MAX) + "; group left unchanged");

    // Applies to every part of the entity; subentity materials below then override single parts.
    if (const char* material = element->Attribute("materialName"))
        entity->setMaterialName(material);

    // Unlike castShadows, only the exact text true shows the entity: visible="yes" hides it, and
    // an absent attribute leaves it as created.
    if (const char* visible = element->Attribute("visible"))
        entity->setVisible(std::strcmp(visible, "true") == 0);

    // The attribute must be present and not false, so an absent attribute builds nothing.
    if (element->Attribute("buldTanget") && notFalse(element, "buldTanget")) {
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(
            meshFile, Ogre::RGN_DEFAULT, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY,
            Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true, true);
        unsigned short source = 0;
        unsigned short destination = 0;
        // suggestTangentVectorBuildParams returns true when the mesh already has tangents, so they
        // are built only for a mesh without them, into the source and destination it picked.
        if (!mesh->suggestTangentVectorBuildParams(Ogre::VES_TANGENT, source, destination))
            mesh->buildTangentVectors(Ogre::VES_TANGENT, source, destination, false, false, false);
    }

    if (const TiXmlElement* subentities = child(element, "subentities")) {
        for (const TiXmlElement* e = child(subentities, "subentity"); e;
             e = e->NextSiblingElement("subentity")) {
            // A subentity without index is logged and skipped; the rest are still read.
            if (!hasAttributes(e, {"index"})) continue;
            // A negative index becomes a huge one, which the engine rejects.
            Ogre::SubEntity* sub = entity->getSubEntity(
                static_cast<size_t>(Ogre::StringConverter::parseInt(e->Attribute("index"))));
            // Without materialName the part keeps the material the entity gave it.
            if (const char* material = e->Attribute("materialName")) sub->setMaterialName(material);
        }
    }

    node->attachObject(entity);
}

void CDotScene::loadBillboardSet(const TiXmlElement* element, Ogre::SceneNode* node) {
    // The set is named after its node, so the name check uses the node's name: an object already
    // attached under that name makes the set skip.
    if (!hasAttributes(element, {"materialName"}) ||
        !hasNumbers(element, {"width", "height"}, true) ||
        nameTaken(element, node, node->getName()))
        return;
    Ogre::BillboardSet* set =
        sceneManager->createBillboardSet(node->getName(), BILLBOARD_POOL_SIZE);
    set->setMaterialName(element->Attribute("materialName"));
    // Dimensions are truncated toward zero: width 2.7 becomes 2, and 0.5 becomes 0.
    set->setDefaultDimensions(std::trunc(readRealAttribute("width", element)),
                              std::trunc(readRealAttribute("height", element)));
    set->setVisible(true);
    node->attachObject(set);

    for (const TiXmlElement* b = child(element, "billboard"); b;
         b = b->NextSiblingElement("billboard")) {
        // A billboard whose position or colour is absent or fails the checks still appears, at the
        // set's origin or in white.
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::ColourValue colour = Ogre::ColourValue::White;
        if (const TiXmlElement* e = child(b, "position")) {
            if (hasNumbers(e, {"x", "y", "z"}, true)) position = readXyz(e);
        }
        if (const TiXmlElement* e = child(b, "colourDiffuse")) {
            if (hasNumbers(e, {"r", "g", "b"}, true)) colour = readRgb(e);
        }
        set->createBillboard(position, colour);
    }
}

void CDotScene::loadCamera(const TiXmlElement* element, Ogre::SceneNode* node) {
    if (!hasAttributes(element, {"name"}) || nameTaken(element, node, element->Attribute("name")))
        return;
    // The camera takes only its name from the file; where it sits comes from the node it is
    // attached to.
    node->attachObject(sceneManager->createCamera(element->Attribute("name")));
}

void CDotScene::loadParticleSystem(const TiXmlElement* element, Ogre::SceneNode* node) {
    if (!hasAttributes(element, {"name", "file"}) ||
        nameTaken(element, node, element->Attribute("name")))
        return;
    // The file attribute is passed as the second argument of createParticleSystem.
    node->attachObject(
        sceneManager->createParticleSystem(element->Attribute("name"), element->Attribute("file")));
}

// The sky as a mesh round the camera, drawn first. A sky that cannot be
// made leaves the scene without one, with a line saying why.
void CDotScene::loadSkyMesh(const TiXmlElement* element) {
    if (!hasAttributes(element, {"meshFile"})) return;
    // Both names are fixed, so a sky mesh left by an earlier load makes this one skip.
    if (sceneManager->hasSceneNode(SKY_MESH_NODE) || sceneManager->hasEntity(SKY_MESH_ENTITY)) {
        logSkipped(element, "comes after another sky mesh");
        return;
    }
    Ogre::Entity* sky = nullptr;
    try {
        // Only engine exceptions are turned into a log line and no sky; other exception types pass
        // to the caller.
        sky = sceneManager->createEntity(SKY_MESH_ENTITY, readStringAttribute("meshFile", element));
    } catch (const Ogre::Exception& e) {
        logSkipped(element, "has a mesh that cannot be used (" + e.getDescription() + "); no sky");
        return;
    }
    sky->setCastShadows(false);
    sky->setQueryFlags(0);  // rays through the world's gaps find nothing, as with a sky box
    sky->setRenderQueueGroup(Ogre::RENDER_QUEUE_SKIES_EARLY);
    // Points (stars) come after the surfaces they shine over.
    for (Ogre::SubEntity* part : sky->getSubEntities())
        if (part->getSubMesh()->operationType == Ogre::RenderOperation::OT_POINT_LIST)
            part->setRenderQueueGroup(Ogre::RENDER_QUEUE_SKIES_EARLY + 1);
    // The node hangs from the root, not from a file node, and gets no nodePrefix, so the file's
    // node transforms and prefixes do not reach the sky.
    sceneManager->getRootSceneNode()->createChildSceneNode(SKY_MESH_NODE)->attachObject(sky);
}

void CDotScene::loadConfig(const TiXmlElement* element) {
    if (const TiXmlElement* e = child(element, "ambientLight")) {
        if (hasNumbers(e, {"r", "g", "b"}, true)) {
            sceneManager->setAmbientLight(readRgb(e));
        }
    }
    if (const TiXmlElement* e = child(element, "shadow")) {
        if (hasAttributes(e, {"technique"})) {
            const std::string technique = e->Attribute("technique");
            // An unknown technique, lower-case names included, is reported on standard output
            // rather than the engine log, and the scene falls back to no shadows.
            int code = shadowTechniqueCode(technique);
            if (code < 0) {
                std::cout << "[ERROR] Wrong shadow technique: " << technique << std::endl;
                code = Ogre::SHADOWTYPE_NONE;
            }
            sceneManager->setShadowTechnique(static_cast<Ogre::ShadowTechnique>(code));
        }
    }
    if (const TiXmlElement* e = child(element, "skyBox")) {
        // An absent rotation, one that fails its checks, or a near-zero quaternion leaves the sky
        // box unrotated.
        Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
        if (const TiXmlElement* r = child(e, "rotation")) {
            if (hasNumbers(r, {"qx", "qy", "qz", "qw"}, false)) {
                const Ogre::Quaternion q(readRealAttribute("qw", r), readRealAttribute("qx", r),
                                         readRealAttribute("qy", r), readRealAttribute("qz", r));
                if (q.Norm() >= MIN_QUATERNION_NORM)
                    orientation = q;
                else
                    logSkipped(r, "is not a rotation (zero quaternion)");
            }
        }
        sceneManager->setSkyBox(true, readStringAttribute("materialName", e),
                                static_cast<Ogre::Real>(readIntAttribute("distance", e)),
                                readBoolAttribute("drawFirst", e), orientation, Ogre::RGN_DEFAULT);
    }
    if (const TiXmlElement* e = child(element, "skyMesh")) loadSkyMesh(e);
    // Reset at every config, so a file without background gives black even after a file that named
    // a colour.
    background = Ogre::ColourValue::Black;
    if (const TiXmlElement* e = child(element, "background"))
        if (hasNumbers(e, {"r", "g", "b"}, true)) {
            background = readRgb(e);
            // saturate clamps each channel to 0..1: r=1.5 becomes 1 and -0.2 becomes 0.
            background.saturate();
        }
    const TiXmlElement* fog = child(element, "fog");
    // All four fog values are optional but must be usable when present; one bad value drops the
    // fog element and the manager keeps its earlier fog.
    if (fog && !hasNumbers(fog, {"r", "g", "b", "density"}, false)) fog = nullptr;
    // Exponential-squared fog needs only colour and density; the 0 and 1 are the linear start and
    // end, which only linear fog uses.
    if (fog) sceneManager->setFog(Ogre::FOG_EXP2, readRgb(fog), readRealAttribute("density", fog), 0, 1);
}

}  // namespace Mossden
