// The third scene's clocks and limits: spin table, landing turn, flight
// clock, hop and pitch limits.
#include <gtest/gtest.h>

#include <OgreMath.h>

#include <limits>

#include "scenes/third/FogClouds.h"
#include "scenes/third/Motion.h"
#include "scenes/third/PolylinePath.h"
#include "scenes/third/ThirdSceneOwner.h"

using namespace Mossden;

// Each case pairs a spin row with the rate spinRate must report. spinTurn over 2 s must then be a
// turn of 2 × rate degrees about Z; row 1 at -4.5°/s gives -9°.
TEST(ThirdMotion, SpinRowsTurnAboutZAtTheirRate) {
    struct Case {
        int row;
        float degreesPerSecond;
    };
    for (const Case& c : {Case{12, 0.0f}, Case{1, -4.5f}, Case{8, 4.5f}, Case{0, 1.5f}, Case{2, -1.5f},
                          Case{21, 1.5f}, Case{22, -4.5f}}) {
        SCOPED_TRACE(c.row);
        const SpinRow row = spinRow(c.row);
        EXPECT_FLOAT_EQ(spinRate(row), c.degreesPerSecond);
        const Ogre::Quaternion q = spinTurn(row, 2.0f);
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        q.ToAngleAxis(angle, axis);
        // A zero turn's axis carries no meaning, so only its angle is checked.
        if (c.degreesPerSecond == 0) {
            EXPECT_NEAR(angle.valueDegrees(), 0, 1e-3);
            continue;
        }
        // A turn about +Z by the rate, or about -Z by its opposite.
        EXPECT_NEAR(std::abs(axis.z), 1, 1e-5);
        // Multiplying by axis.z folds the axis sign into the angle. ToAngleAxis may report -4.5°/s
        // over 2 s as 9° about -Z, and 9 × -1 gives the expected -9.
        EXPECT_NEAR(angle.valueDegrees() * axis.z, 2.0f * c.degreesPerSecond, 1e-3);
    }
}

TEST(ThirdMotion, TurnClockCompletesFasterAndFaster) {
    TurnClock clock;
    clock.start();
    float progress = 0;
    int frames = 0;
    // The 1000-frame bound makes a clock that never finishes fail instead of hanging.
    while (progress <= 1 && frames < 1000) {
        progress = clock.step(0.01f);
        ++frames;
    }
    // time = t + t^2 / 2 reaches 1.5 after about 1.0 s.
    EXPECT_NEAR(frames * 0.01f, 1.0f, 0.02f);
    // The expected values show a step moves time at the old speed before raising it. Starting at
    // speed 1, one 0.5 s step gives 0.5 of the 1.5 total, and only then is speed 1 + 0.5.
    clock.start();
    EXPECT_FLOAT_EQ(clock.step(0.5f), 0.5f / 1.5f);
    EXPECT_FLOAT_EQ(clock.speed, 1.5f);
}

TEST(ThirdMotion, FlightOfFiveThousandUnitsTakesAboutOneAndAHalfSeconds) {
    FlightClock clock;
    // The test expects 5000 units to take a duration of 5.
    clock.start(5000);
    EXPECT_FLOAT_EQ(clock.duration, 5);
    float p = 0, seconds = 0;
    while (p < 1 && seconds < 10) {
        p = clock.step(1.0f / 60);
        seconds += 1.0f / 60;
    }
    // t + 1.5 t^2 = 5 at t = 1.52 s; progress is read before each step.
    EXPECT_NEAR(seconds, 1.54f, 0.03f);
    EXPECT_FLOAT_EQ(p, 1);
}

TEST(ThirdMotion, FlightProgressIsClampedAndAZeroFlightIsDone) {
    FlightClock clock;
    clock.start(100);
    clock.step(1);
    // Overshooting the flight keeps progress clamped at 1, while remaining() goes below zero.
    EXPECT_FLOAT_EQ(clock.step(1), 1.0f);
    EXPECT_LT(clock.remaining(), 0);
    FlightClock none;
    none.start(0);
    // A zero-length flight must report completion on its first step.
    EXPECT_FLOAT_EQ(none.step(0.016f), 1.0f);
}

TEST(ThirdMotion, HopProgress) {
    EXPECT_FLOAT_EQ(hopProgress(0), 0);
    EXPECT_FLOAT_EQ(hopProgress(0.75f), 0.5f);
    // Inputs past the end are clamped to 1.
    EXPECT_FLOAT_EQ(hopProgress(3), 1);
}

TEST(ThirdMotion, PitchLimits) {
    struct Case {
        float degrees;
        bool outside;
    };
    // The pitch limits are asymmetric: 159° up is allowed but 161° is not, and -16° is allowed but
    // -18° is not.
    for (const Case& c : {Case{0, false}, Case{90, false}, Case{159, false}, Case{161, true},
                          Case{-16, false}, Case{-18, true}}) {
        SCOPED_TRACE(c.degrees);
        const Ogre::Quaternion q(Ogre::Degree(c.degrees), Ogre::Vector3::UNIT_X);
        EXPECT_EQ(pitchOutsideLimits(q), c.outside);
    }
}

// The phase trace names every phase; a value outside the enum is reported
// loudly (a failed assertion in debug builds) instead of read as some phase.
TEST(ThirdPhases, NamesAndABadValue) {
    EXPECT_STREQ(phaseName(Scene3Phase::Intro), "Intro");
    EXPECT_STREQ(phaseName(Scene3Phase::Finale), "Finale");
    const char* name = nullptr;
    // In debug builds EXPECT_DEBUG_DEATH runs the call in a child process, so name stays null
    // here. In release builds it runs in this process and must return "?".
    EXPECT_DEBUG_DEATH(name = phaseName(static_cast<Scene3Phase>(42)), "bad phase 42 in phaseName");
    if (name) {
        EXPECT_STREQ(name, "?");  // release builds go on
    }
}

TEST(ThirdPolylinePath, ParametersFollowArcLength) {
    PolylinePath path;
    // An empty path gives ZERO for any parameter.
    EXPECT_EQ(path.position(0.5f), Ogre::Vector3::ZERO);
    path.add({0, 0, 0});
    EXPECT_EQ(path.position(0.7f), Ogre::Vector3::ZERO);  // one point: everywhere
    path.add({10, 0, 0});
    path.add({10, 30, 0});
    // Segments of 10 and 30 make 40 in total. Each point's parameter is its running length over
    // the total: 10/40 = 0.25.
    EXPECT_FLOAT_EQ(path.totalLength(), 40);
    ASSERT_EQ(path.entries().size(), 3u);
    EXPECT_FLOAT_EQ(path.entries()[1].parameter, 0.25f);
    EXPECT_FLOAT_EQ(path.entries()[2].parameter, 1.0f);
    struct Case {
        float s;
        Ogre::Vector3 expected;
    };
    // Positions follow arc length. 0.625 × 40 = 25 units, 15 past the corner at (10,0,0), gives
    // (10,15,0). Parameters -1 and 7 clamp to the ends.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{0.125f, {5, 0, 0}}, Case{0.25f, {10, 0, 0}},
                          Case{0.625f, {10, 15, 0}}, Case{1, {10, 30, 0}}, Case{-1, {0, 0, 0}},
                          Case{7, {10, 30, 0}}}) {
        SCOPED_TRACE(c.s);
        EXPECT_TRUE(path.position(c.s).positionEquals(c.expected, 1e-4f));
    }
    // clear empties both the points and the total length.
    path.clear();
    EXPECT_FLOAT_EQ(path.totalLength(), 0);
    EXPECT_TRUE(path.entries().empty());
}

TEST(ThirdPolylinePath, RepeatedPointsKeepTheLastOne) {
    // findPath ends its routes with the target repeated: zero-length steps.
    PolylinePath path;
    path.add({0, 0, 0});
    path.add({0, 0, 8});
    // The duplicate adds a zero-length step that shares parameter 1, and position(1) must still
    // land on the point.
    path.add({0, 0, 8});
    EXPECT_TRUE(path.position(1).positionEquals({0, 0, 8}));
    // The total length is 8, so 0.5 lies 4 units along.
    EXPECT_TRUE(path.position(0.5f).positionEquals({0, 0, 4}));
}

TEST(ThirdMotion, FogPuffsFadeOutAsTheEyeComesWithinTheirWidth) {
    struct Case {
        float distance, width, opacity;
    };
    // A 1500-wide puff is clear within 900 (0.6 of its width) and fully opaque at its width or
    // beyond; 1200, midway between, gives 0.5. A width of zero or less, a NaN distance and an
    // infinite distance all give 0.
    for (const Case& c : {Case{0, 1500, 0}, Case{900, 1500, 0}, Case{1200, 1500, 0.5f}, Case{1500, 1500, 1},
                          Case{90000, 1500, 1}, Case{100, 0, 0}, Case{100, -5, 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1500, 0},
                          Case{std::numeric_limits<float>::infinity(), 1500, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.distance << " from a puff " << c.width << " wide");
        EXPECT_NEAR(FogClouds::opacity(c.distance, c.width), c.opacity, 1e-6);
    }
    // Smooth: nearer is never more opaque.
    float before = 0;
    // Steps of 10 sample the whole range, including both ends of the fade.
    for (float d = 0; d < 2000; d += 10) {
        const float now = FogClouds::opacity(d, 1500);
        EXPECT_GE(now, before) << d;
        before = now;
    }
}
