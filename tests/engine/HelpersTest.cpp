// Geometry helpers on the real engine: mesh extraction, picking, detour
// paths, sphere meshes and markers, re-parenting. Private scene managers.
#include <Ogre.h>
#include <gtest/gtest.h>

#include <limits>
#include <list>

#include "bench/RockField.h"
#include "scene/Helpers.h"
#include "tests/engine/SceneTestSupport.h"

using namespace SceneTest;
using namespace Mossden;

namespace {

// Tolerance for the float comparisons below, since transformed positions and distances don't land
// exactly on round numbers.
const Ogre::Real EPS = 1e-4f;

// A unit quad in the XY plane whose front faces +Z.
const std::string& quadMesh() {
    static const std::string name = "SceneTest/Quad.mesh";
    // The indices 0,1,2 and 0,2,3 wind counter-clockwise when seen from +Z, so the quad's front
    // normal is (0,0,1), which the picking tests expect. makeMesh runs on every call; only the
    // name is static.
    makeMesh(name, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 1, 2, 0, 2, 3}});
    return name;
}

// Everything a cast writes, with values no cast produces.
struct Outputs {
    // Every default is a value that a real cast can't produce. A field still holding it after a
    // cast shows the cast never wrote to that field.
    Ogre::Vector3 point{-1, -2, -3};
    Ogre::Vector3 normal{-4, -5, -6};
    // This pointer is only compared and never dereferenced.
    Ogre::Entity* entity = reinterpret_cast<Ogre::Entity*>(0x1);
    Ogre::Real distance = -7;
    bool result = false;
    bool operator==(const Outputs& o) const {
        return point == o.point && normal == o.normal && entity == o.entity &&
               distance == o.distance && result == o.result;
    }
    // True only when the cast returned false and left all four outputs at their sentinels.
    bool untouched() const { return *this == Outputs{}; }
};

// Both casts share one signature, so the conditional picks a function to call on the same outputs.
// Because of this, the cached and the extracting results can be compared field by field.
Outputs cast(RayPicker& picker, const Ogre::Vector3& origin, const Ogre::Vector3& direction,
             bool extracting = false) {
    Outputs o;
    o.result = (extracting ? castRayExtracting : castRay)(picker, origin, direction, o.point,
                                                          o.normal, o.entity, o.distance);
    return o;
}

class Picking : public ::testing::Test {
protected:
    // Each entity gets its own child node of the root, with the transform applied before the
    // refresh. A cast made right after placing therefore sees the entity where it was put.
    Ogre::Entity* place(const std::string& name, const std::string& mesh,
                        const Ogre::Vector3& position,
                        const Ogre::Vector3& scale = Ogre::Vector3::UNIT_SCALE,
                        const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY) {
        Ogre::Entity* entity = manager->createEntity(name, mesh);
        Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode();
        node->attachObject(entity);
        node->setPosition(position);
        node->setScale(scale);
        node->setOrientation(orientation);
        refresh();
        return entity;
    }
    // World bounds follow the nodes only when the scene is updated.
    void refresh() { manager->getRootSceneNode()->_update(true, false); }

    // Declared before the picker: members are built in declaration order, so the picker gets a
    // live manager and is destroyed before it.
    PrivateSceneManager manager;
    RayPicker picker{manager.get()};
};

}  // namespace

TEST_F(Picking, FrontFacesOnlyAndMissesLeaveOutputs) {
    // Scaled by 5, the quad spans -5..5 in x and y at z=-10, facing the origin.
    Ogre::Entity* wall = place("wall", quadMesh(), {0, 0, -10}, {5, 5, 1});
    struct Case {
        const char* name;
        Ogre::Vector3 origin, direction;
        bool hit;
        Ogre::Real distance;
        Ogre::Vector3 point;
    };
    // Distance is counted in lengths of the direction: with (0,0,-2) the wall at z=-10 is reached
    // at 5. A ray coming from behind (z=-20, going +Z) meets only the back face and must count as
    // a miss.
    const Case cases[] = {
        {"straight", {0, 0, 0}, {0, 0, -1}, true, 10, {0, 0, -10}},
        {"long direction", {0, 0, 0}, {0, 0, -2}, true, 5, {0, 0, -10}},
        {"off centre", {3, 4, 0}, {0, 0, -1}, true, 10, {3, 4, -10}},
        {"back face", {0, 0, -20}, {0, 0, 1}, false, 0, {}},
        {"beside", {10, 0, 0}, {0, 0, -1}, false, 0, {}},
        {"away", {0, 0, 0}, {0, 0, 1}, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outputs o = cast(picker, c.origin, c.direction);
        // A miss must report false and also leave every output untouched.
        if (!c.hit) {
            EXPECT_TRUE(o.untouched());
            continue;
        }
        EXPECT_TRUE(o.result);
        EXPECT_EQ(o.entity, wall);
        EXPECT_NEAR(o.distance, c.distance, EPS);
        EXPECT_TRUE(o.point.positionEquals(c.point, EPS));
        EXPECT_TRUE(o.normal.positionEquals({0, 0, 1}, EPS));
    }
    // A scene with no entities gives no hit and no writes.
    PrivateSceneManager empty;
    RayPicker nothing(empty.get());
    EXPECT_TRUE(cast(nothing, {0, 0, 0}, {0, 0, -1}).untouched());
}

// A near triangle of a later entity beats a far one of an entity whose box
// comes first; an entity whose box lies beyond the best hit is not examined.
TEST_F(Picking, NearestTriangleWinsOverNearestBox) {
    // Its box starts at 2 (a triangle facing away), its front quad is at 30.
    const std::string deep = "SceneTest/Deep.mesh";
    // Vertices 4,5,6 run clockwise seen from +Z, so a ray from the origin sees only the back of
    // that triangle. The box then reaches z=-2 while the first front face sits at z=-30.
    makeMesh(deep,
             {{-1, -1, -30},
              {1, -1, -30},
              {1, 1, -30},
              {-1, 1, -30},
              {-1, -1, -2},
              {-1, 1, -2},
              {1, -1, -2}},
             {{0, 1, 2, 0, 2, 3, 4, 5, 6}});
    // Although "far" was placed first and its box begins at distance 2, the quad at 10 must win.
    Ogre::Entity* far = place("far", deep, {0, 0, 0});
    Ogre::Entity* near = place("near", quadMesh(), {0, 0, -10});
    Outputs o = cast(picker, {0, 0, 0}, {0, 0, -1});
    EXPECT_EQ(o.entity, near);
    EXPECT_NEAR(o.distance, 10, EPS);
    // At z=-40 the quad lies behind the deep mesh's front face, so the answer switches to that
    // face at distance 30.
    near->getParentSceneNode()->setPosition(0, 0, -40);
    refresh();
    o = cast(picker, {0, 0, 0}, {0, 0, -1});
    EXPECT_EQ(o.entity, far);
    EXPECT_NEAR(o.distance, 30, EPS);
}

// The cached, hierarchy-driven cast and the brute-force one agree to the
// bit on rocks that spin, are scaled unevenly and mirrored, and on a skinned
// entity, for hits and misses alike.
TEST_F(Picking, CachedCastMatchesExtraction) {
    std::vector<RockField::Rock> rocks =
        RockField::build(manager.get(), "pickRock", 6, 20, 24, 3, 3);
    const std::vector<RockField::Ray> rays = RockField::rays(rocks, 600, 17);
    int hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        // Every hundredth ray the rocks are spun again, so the cached cast is checked after the
        // scene changes, not only on a fixed scene.
        if (i % 100 == 0) RockField::spin(manager.get(), rocks, 0.5f * i);
        const Outputs fast = cast(picker, rays[i].origin, rays[i].direction);
        const Outputs slow = cast(picker, rays[i].origin, rays[i].direction, true);
        // operator== is exact, so hits must match to the bit, and misses must leave the same
        // sentinels in both.
        ASSERT_TRUE(fast == slow) << "ray " << i << ": " << fast.distance << " vs "
                                  << slow.distance;
        hits += slow.result;
    }
    // Ensures that enough rays hit for the agreement to be tested on hits, not mostly on misses.
    EXPECT_GT(hits, 200);
}

TEST(ExtractMeshData, SharedAndOwnVerticesAndTransform) {
    PrivateSceneManager manager;
    const std::vector<Ogre::Vector3> quad = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // With own vertices each submesh holds its own four, giving 8 in total. The second submesh's
    // 0,2,3 become 4,6,7 once offset by the first submesh's count.
    makeMesh("SceneTest/Own.mesh", quad, {{0, 1, 2}, {0, 2, 3}}, true);
    // The first submesh has four indices, and only the whole triangle 0,1,2 survives from it.
    makeMesh("SceneTest/Partial.mesh", quad, {{0, 1, 2, 3}, {3, 2, 1}});
    struct Case {
        const char* mesh;
        size_t vertices;
        std::vector<Ogre::uint32> indices;
    };
    const Case cases[] = {
        {"SceneTest/TwoPart.mesh", 4, {0, 1, 2, 0, 2, 3}},
        {"SceneTest/Own.mesh", 8, {0, 1, 2, 4, 6, 7}},
        {"SceneTest/Partial.mesh", 4, {0, 1, 2, 3, 2, 1}},  // the fourth index is dropped
    };
    // Makes the shared-vertex mesh before the loop creates an entity from it by name; its returned
    // name is used again below.
    twoPartMesh();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        const MeshData data =
            extractMeshData(manager->createEntity(c.mesh), Ogre::Vector3::ZERO,
                            Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE);
        EXPECT_EQ(data.vertices.size(), c.vertices);
        EXPECT_EQ(data.indices, c.indices);
    }
    // Scale first, then rotation, then translation.
    const MeshData moved =
        extractMeshData(manager->createEntity(twoPartMesh()), {1, 2, 3},
                        Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y), {2, 1, 1});
    EXPECT_TRUE(
        moved.vertices[1].positionEquals({1, 1, 1}, EPS));  // (1,-1,0) -> (2,-1,0) -> (0,-1,-2)
    // A null entity yields empty mesh data and does not fail.
    EXPECT_TRUE(extractMeshData(nullptr, {}, {}, {}).vertices.empty());
}

// Skinned entities give their current pose, and picking follows it.
TEST_F(Picking, SkinnedEntitiesInTheirPose) {
    auto& skeletons = Ogre::SkeletonManager::getSingleton();
    const std::string skeletonName = "SceneTest/Lift.skeleton";
    // The skeleton lives in the global skeleton manager, so it is created only if no earlier run
    // in the process has made it.
    if (!skeletons.resourceExists(skeletonName, Ogre::RGN_DEFAULT)) {
        Ogre::SkeletonPtr skeleton = skeletons.create(skeletonName, Ogre::RGN_DEFAULT, true);
        Ogre::Bone* bone = skeleton->createBone("Root", 0);
        // Stores the rest pose before any animation exists, so the keyframe at time 0 equals the
        // unposed mesh.
        skeleton->setBindingPose();
        Ogre::NodeAnimationTrack* track =
            skeleton->createAnimation("Lift", 1)->createNodeTrack(0, bone);
        track->createNodeKeyFrame(0);
        // At time 1 the single bone is raised by 1.5, and with it every vertex bound to it.
        track->createNodeKeyFrame(1)->setTranslate({0, 1.5f, 0});
    }
    // Binds vertices 0..3 fully (weight 1) to bone 0. Shared vertex data takes the assignment on
    // the mesh; own vertices take it on each submesh.
    auto skin = [&](Ogre::Mesh* mesh) {
        mesh->setSkeletonName(skeletonName);
        for (unsigned i = 0; i < 4; ++i) {
            Ogre::VertexBoneAssignment assignment{i, 0, 1.0f};
            if (mesh->sharedVertexData)
                mesh->addBoneAssignment(assignment);
            else
                for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
                    mesh->getSubMesh(s)->addBoneAssignment(assignment);
        }
    };
    const std::vector<Ogre::Vector3> quad = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (bool own : {false, true}) {
        SCOPED_TRACE(own ? "own vertices" : "shared vertices");
        const std::string meshName = own ? "SceneTest/SkinOwn.mesh" : "SceneTest/SkinShared.mesh";
        makeMesh(meshName, quad, {{0, 1, 2}, {0, 2, 3}}, own, skin);
        Ogre::Entity* still = place(meshName + "still", meshName, {0, 0, -10});
        const MeshData rest = extractMeshData(
            still, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE);
        // The entity without an active animation extracts the quad unchanged.
        EXPECT_TRUE(rest.vertices[0].positionEquals({-1, -1, 0}, EPS));

        Ogre::Entity* lifted = place(meshName + "lifted", meshName, {10, 0, -10});
        Ogre::AnimationState* lift = lifted->getAnimationState("Lift");
        lift->setEnabled(true);
        lift->setLoop(false);  // a looping state would wrap time 1 back to 0
        lift->setTimePosition(1);
        const MeshData pose = extractMeshData(
            lifted, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE);
        // Vertex 0 at (-1,-1,0) plus the 1.5 lift gives (-1,0.5,0).
        EXPECT_TRUE(pose.vertices[0].positionEquals({-1, 0.5f, 0}, EPS));
        // The query knows the rest pose's box (y -1..1); the pose spans y
        // 0.5..2.5. Below 0.5 only the rest pose would be hit.
        const Outputs high = cast(picker, {10, 0.75f, 0}, {0, 0, -1});
        EXPECT_TRUE(high.result);
        EXPECT_EQ(high.entity, lifted);
        EXPECT_TRUE(high == cast(picker, {10, 0.75f, 0}, {0, 0, -1}, true));
        const Outputs low = cast(picker, {10, -0.75f, 0}, {0, 0, -1});
        // At y=-0.75 the ray passes through the rest-pose box but below the posed quad, so both
        // casts must miss.
        EXPECT_TRUE(low.untouched());
        EXPECT_TRUE(low == cast(picker, {10, -0.75f, 0}, {0, 0, -1}, true));
        // Both entities are removed so that the second pass's casts at x=10 can hit only the new
        // entity.
        manager->destroyEntity(still);
        manager->destroyEntity(lifted);
    }
}

TEST_F(Picking, FindPathAroundObstacles) {
    const Ogre::Vector3 start(0, 0, 0), target(0, 0, -10000);
    std::vector<Ogre::Vector3> clear;
    // Nothing is in the way, so the path is just start and target.
    findPath(picker, start, target, clear);
    EXPECT_EQ(clear, (std::vector<Ogre::Vector3>{start, target}));

    // A 2000-wide wall half way: one detour beside it, target twice.
    place("wall", quadMesh(), {0, 0, -5000}, {1000, 1000, 1});
    // A list here and a vector above: findPath accepts either container.
    std::list<Ogre::Vector3> detour;
    findPath(picker, start, target, detour);
    // Start, the side point, then the target twice: once ending the detour's nested path and once
    // ending the outer one.
    ASSERT_EQ(detour.size(), 4u);
    const Ogre::Vector3 side = *std::next(detour.begin());
    // The first candidate: the hit point, 2000 out along the engine's perpendicular.
    const Ogre::Vector3 expected =
        Ogre::Vector3(0, 0, -5000) + (target - start).perpendicular().normalisedCopy() * 2000;
    EXPECT_TRUE(side.positionEquals(expected, 1e-2f)) << side;
    EXPECT_EQ(detour.front(), start);
    EXPECT_EQ(detour.back(), target);
    EXPECT_EQ(*std::next(detour.begin(), 2), target);
    // pathDepth must be back to 0 after a call, or the nesting limit would carry over into the
    // next path.
    EXPECT_EQ(pathDepth, 0);

    // A path that continues from where the last one ended does not repeat it.
    std::vector<Ogre::Vector3> continued{start};
    // The new target lies behind the start, away from the wall. The existing start is kept and
    // only the target is added, giving 2 entries.
    findPath(picker, start, {0, 0, 10000}, continued);
    EXPECT_EQ(continued.size(), 2u);
}

TEST_F(Picking, FindPathNestsAtMostNineteenDetours) {
    // A target inside a closed ball: every leg towards it is blocked again.
    const Ogre::Vector3 start(0, 0, 0), target(0, 0, -10000);
    createSphereMesh("SceneTest/Ball.mesh", 500);
    place("ball", "SceneTest/Ball.mesh", target);
    std::vector<Ogre::Vector3> path;
    findPath(picker, start, target, path);
    // Each blocked leg nests one more detour until the limit of 19 is reached. After that every
    // level adds the target as it returns.
    ASSERT_EQ(path.size(), 40u);  // start, 19 detours, target 20 times
    for (size_t i = 20; i < path.size(); ++i) EXPECT_EQ(path[i], target);
    EXPECT_EQ(pathDepth, 0);
}

TEST(SphereMesh, LayoutAndContents) {
    const std::string name = "SceneTest/SphereLayout.mesh";
    Ogre::MeshPtr mesh = createSphereMesh(name, 5);
    EXPECT_TRUE(mesh->isLoaded());
    EXPECT_EQ(mesh->getGroup(), Ogre::RGN_DEFAULT);
    ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
    EXPECT_TRUE(mesh->getSubMesh(0)->useSharedVertices);
    // The counts fit a 17 by 17 vertex grid: vertex 0 is the top pole (0,5,0) and vertex 288 is
    // the bottom (0,-5,0).
    EXPECT_EQ(mesh->sharedVertexData->vertexCount, 289u);
    const Ogre::IndexData* indices = mesh->getSubMesh(0)->indexData;
    EXPECT_EQ(indices->indexCount, 1632u);
    EXPECT_EQ(indices->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
    EXPECT_EQ(mesh->getBounds(), Ogre::AxisAlignedBox(-5, -5, -5, 5, 5, 5));
    EXPECT_FLOAT_EQ(mesh->getBoundingSphereRadius(), 5);

    // Read through the declaration: with stencil shadows on, the engine moves
    // positions into a buffer of their own when the mesh loads.
    const Ogre::VertexData* data = mesh->sharedVertexData;
    // Finds the element's buffer and reads count floats at vertex * stride + element offset. If
    // the semantic is missing it returns zeros, so the checks fail instead of reading a null
    // element.
    auto read = [data](Ogre::VertexElementSemantic semantic, size_t vertex, size_t count) {
        const Ogre::VertexElement* element =
            data->vertexDeclaration->findElementBySemantic(semantic);
        std::vector<float> values(count);
        if (!element) return values;
        Ogre::HardwareVertexBufferSharedPtr buffer =
            data->vertexBufferBinding->getBuffer(element->getSource());
        buffer->readData(vertex * buffer->getVertexSize() + element->getOffset(),
                         count * sizeof(float), values.data());
        return values;
    };
    EXPECT_EQ(read(Ogre::VES_POSITION, 0, 3), (std::vector<float>{0, 5, 0}));
    EXPECT_EQ(read(Ogre::VES_NORMAL, 0, 3), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(read(Ogre::VES_TEXTURE_COORDINATES, 0, 2), (std::vector<float>{0, 0}));
    // Vertex 18 is one step along both grid axes, hence 1/16 for each texture coordinate.
    EXPECT_EQ(read(Ogre::VES_TEXTURE_COORDINATES, 18, 2),
              (std::vector<float>{1 / 16.0f, 1 / 16.0f}));
    const std::vector<float> last = read(Ogre::VES_POSITION, 288, 3);
    EXPECT_NEAR(last[0], 0, EPS);
    EXPECT_NEAR(last[1], -5, EPS);
    EXPECT_NEAR(last[2], 0, EPS);
    std::vector<Ogre::uint16> firstIndices(6);
    // 12 bytes are the first six 16-bit indices, which make the first two triangles.
    indices->indexBuffer->readData(0, 12, firstIndices.data());
    EXPECT_EQ(firstIndices, (std::vector<Ogre::uint16>{17, 0, 16, 17, 1, 0}));
    // The local handle is dropped before the mesh leaves the manager, so its name is free again.
    mesh.reset();
    Ogre::MeshManager::getSingleton().remove(name, Ogre::RGN_DEFAULT);
}

TEST_F(Picking, SphereMarkers) {
    // sphereMarkerCount is global, so names are built from its value before the calls, not from
    // zero.
    const int before = sphereMarkerCount;
    createSphereMarker({0, 0, -100}, 10, manager.get());
    createSphereMarker({50, 0, -100}, 3, manager.get());
    EXPECT_EQ(sphereMarkerCount, before + 2);
    // The first marker created here carries the number before+1.
    const std::string name = std::to_string(before + 1) + "MANUALSPHERE";
    Ogre::Entity* marker = manager->getEntity(name);
    EXPECT_FALSE(marker->getCastShadows());
    EXPECT_EQ(marker->getMesh()->getName(), name);
    // The marker's node hangs directly under the root, and the marker's centre is that node's
    // position.
    EXPECT_EQ(marker->getParentSceneNode()->getParentSceneNode(), manager->getRootSceneNode());
    EXPECT_EQ(marker->getParentSceneNode()->getPosition(), Ogre::Vector3(0, 0, -100));
    refresh();
    // Its name starts with a digit, so it counts as a hit.
    const Outputs o = cast(picker, {0, 0, 0}, {0, 0, -1});
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.entity, marker);
    // The tessellated sphere's near surface is about 100 - 10 = 90 away, hence the loose
    // tolerance.
    EXPECT_NEAR(o.distance, 90, 0.1f);
}

TEST(NodeHelpers, MoveToParentAndLocalToWorld) {
    PrivateSceneManager manager;
    Ogre::SceneNode* root = manager->getRootSceneNode();
    Ogre::SceneNode* parent = root->createChildSceneNode(Ogre::Vector3(10, 0, 0));
    parent->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    Ogre::SceneNode* node = root->createChildSceneNode(Ogre::Vector3(1, 2, 3));
    const Ogre::Quaternion own(Ogre::Degree(30), Ogre::Vector3::UNIT_X);
    node->setOrientation(own);
    // Parent at (10,0,0) turned 90 degrees about Y: world (10,0,-5) is (0,0,-5) from the parent,
    // which maps back to local (5,0,0).
    moveToParent(parent, node, {10, 0, -5});
    EXPECT_EQ(node->getParent(), parent);
    // Re-parenting takes the node off the root, leaving only the parent there.
    EXPECT_EQ(root->numChildren(), 1u);
    EXPECT_TRUE(node->_getDerivedPosition().positionEquals({10, 0, -5}, EPS));
    // The node keeps its own local orientation; the parent's rotation is not subtracted from it.
    EXPECT_TRUE(node->getOrientation().equals(own, Ogre::Radian(1e-4f)));
    // The new parent's scale is not applied to the position.
    parent->setScale(2, 2, 2);
    moveToParent(parent, node, {10, 0, -5});
    // With the parent scaled by 2, a compensating local position would be (2.5,0,0). It stays
    // (5,0,0).
    EXPECT_TRUE(node->getPosition().positionEquals({5, 0, 0}, EPS));

    const Ogre::Vector3 point(1, 2, 3);
    EXPECT_TRUE(
        localToWorld(node, point).positionEquals(node->convertLocalToWorldPosition(point), EPS));
    // Scale by 2 gives (2,0,0), the 90-degree Y turn gives (0,0,-2), and adding (10,0,0) gives
    // (10,0,-2).
    EXPECT_TRUE(localToWorld(parent, {1, 0, 0}).positionEquals({10, 0, -2}, EPS));
}
