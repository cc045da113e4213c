/*
 * Checks PhotoBounds, which keeps a moving camera inside a sphere around a centre and short of
 * anything a hit test reports as solid. constrain takes the current and wanted positions and a
 * function that returns the fraction of the way at which the first solid is met, or nothing. The
 * tests feed it either flat ground at y = 0 or no solid at all. clamp and stopShort are also
 * checked on their own for empty reaches and ways.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/PhotoBounds.h"

using Mossden::PhotoBounds;
using Ogre::Vector3;

namespace {

// Solid ground: everything below y = 0, met from above.
std::optional<Ogre::Real> groundHit(const Vector3& from, const Vector3& to) {
    if (from.y < 0 || to.y >= 0 || from.y == to.y) return std::nullopt;
    // The fraction is where y crosses zero; going from y 50 to -500 it is 50 / 550.
    return from.y / (from.y - to.y);
}

std::optional<Ogre::Real> nothingSolid(const Vector3&, const Vector3&) { return std::nullopt; }

void expectNear(const Vector3& got, const Vector3& expected, const char* what) {
    EXPECT_LT(got.distance(expected), 1e-3f) << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

}  // namespace

TEST(PhotoBounds, KeepsTheCameraInsideTheSphereAndAboveTheGround) {
    const PhotoBounds bounds(Vector3(0, 50, 0), 300);
    struct Case {
        const char* what;
        Vector3 from, wanted, expected;
        bool ground;
    };
    // A far target comes back along its radius: (3000, 4000) from the centre is 5000 long and
    // shrinks to 300, giving (180, 290). A dive stops 1 unit back along its own way, so the
    // slanted one meeting the ground at x = 10 ends at (10 - 0.7071, 0.7071). A start nearer the
    // ground than that unit stays where it is.
    const Case cases[] = {
        {"free move inside", {0, 50, 0}, {10, 60, -20}, {10, 60, -20}, true},
        {"far along x stops on the sphere", {0, 50, 0}, {1000, 50, 0}, {300, 50, 0}, true},
        {"far away diagonally comes back along the radius", {0, 50, 0}, {3000, 4050, 0}, {180, 290, 0}, true},
        {"straight down stops a margin above the ground", {0, 50, 0}, {0, -500, 0}, {0, 1, 0}, true},
        {"down without ground goes to the sphere", {0, 50, 0}, {0, -500, 0}, {0, -250, 0}, false},
        {"closer than the margin to the ground does not move down", {0, 0.5f, 0}, {0, -3, 0}, {0, 0.5f, 0}, true},
        {"sideways along the ground slides", {0, 2, 0}, {40, 2, 0}, {40, 2, 0}, true},
        {"a slanted dive stops on its own line", {0, 10, 0}, {20, -10, 0}, {10 - 0.7071f, 0.7071f, 0}, true},
        {"back up from the ground is free", {0, 1, 0}, {0, 80, 0}, {0, 80, 0}, true},
    };
    for (const Case& c : cases) {
        const Vector3 got = c.ground ? bounds.constrain(c.from, c.wanted, groundHit)
                                     : bounds.constrain(c.from, c.wanted, nothingSolid);
        expectNear(got, c.expected, c.what);
        EXPECT_TRUE(bounds.contains(got)) << c.what;
        if (c.ground) {
            EXPECT_GE(got.y, 0) << c.what;
        }
    }
}

// A long walk of wild steps never leaves the sphere nor goes under the
// ground, wherever it is pushed.
TEST(PhotoBounds, NoSequenceOfMovesEscapes) {
    // The centre is off the origin, and the pushes reach a million units and grow each round.
    // ASSERT stops at the first escape.
    const PhotoBounds bounds(Vector3(5, 20, -7), 300);
    Vector3 at(5, 20, -7);
    const Vector3 pushes[] = {{0, -1000, 0}, {5000, 0, 0}, {0, 0, -9000}, {-300, -300, 300}, {1e6f, -1e6f, 1e6f}};
    for (int round = 0; round < 4; ++round)
        for (const Vector3& push : pushes) {
            at = bounds.constrain(at, at + push * (round + 1), groundHit);
            ASSERT_TRUE(bounds.contains(at));
            ASSERT_GE(at.y, 0);
        }
}

TEST(PhotoBounds, DegenerateReachAndWays) {
    // A negative reach becomes 0, so clamp returns the centre. stopShort returns its start both
    // for a way of zero length and for a hit at fraction 0.
    const PhotoBounds none(Vector3(1, 2, 3), -5);
    EXPECT_EQ(none.reach(), 0);
    expectNear(none.clamp(Vector3(100, 2, 3)), Vector3(1, 2, 3), "no reach keeps the centre");
    expectNear(PhotoBounds::stopShort(Vector3(4, 4, 4), Vector3(4, 4, 4), 0.5f), Vector3(4, 4, 4),
               "a way of no length");
    expectNear(PhotoBounds::stopShort(Vector3(0, 0, 0), Vector3(10, 0, 0), 0.0f), Vector3(0, 0, 0),
               "a hit at the start");
}
