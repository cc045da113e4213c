/*
 * Tests the game clock, which turns real frame times into game time, together with the timers that
 * read it, the parsers for its settings, and the log line stamper. ClockSettings is given as
 * {scale, fixed step in milliseconds}. stepFor computes one frame's game step, advanceFrame adds
 * that step and counts a frame, and advance adds time without counting one. A GameTimer reads the
 * game time passed since it was made or reset.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameClock.h"
#include "app/LineStamper.h"

using Mossden::ClockSettings;
using Mossden::GameClock;
using Mossden::GameTimer;

// Real time is capped at 0.25 s before scaling, so 3 s at scale 4 gives 1.0. Negative time gives
// 0. A fixed step replaces real time and is not scaled, so 20 ms at scale 4 gives 0.02.
TEST(GameClock, StepFollowsScaleCapAndFixedStep) {
    struct Case {
        const char* what;
        ClockSettings settings;
        double real, step;
    };
    const Case cases[] = {
        {"real time at scale 1", {1.0, 0.0}, 0.016, 0.016},
        {"scaled", {4.0, 0.0}, 0.016, 0.064},
        {"a stall counts as a quarter second", {1.0, 0.0}, 3.0, 0.25},
        {"the cap comes before the scale", {4.0, 0.0}, 3.0, 1.0},
        {"exactly at the cap", {1.0, 0.0}, 0.25, 0.25},
        {"time going back adds nothing", {1.0, 0.0}, -0.5, 0.0},
        {"fixed step ignores real time", {4.0, 20.0}, 3.0, 0.02},
        {"fixed step ignores a zero frame", {1.0, 16.0}, 0.0, 0.016},
    };
    for (const Case& c : cases) {
        const GameClock clock(c.settings);
        EXPECT_DOUBLE_EQ(clock.stepFor(c.real), c.step) << c.what;
    }
}

// Scale 2: 0.010 s becomes 20 ms, and 1.0 s is capped to 0.25 and doubled to 500 ms. advance then
// adds 30.5 ms unscaled, so early reads 550.5 ms, shown truncated as 550, and late reads 530.5 ms.
TEST(GameClock, TimersReadGameTimeSinceTheirReset) {
    GameClock clock({2.0, 0.0});
    GameTimer early(clock);
    clock.advanceFrame(0.010);  // 20 ms of game time
    GameTimer late(clock);
    clock.advanceFrame(1.0);  // capped: 500 ms
    clock.advance(0.0305);    // between frames (tests): not a frame
    EXPECT_EQ(clock.frame(), 2u);
    EXPECT_EQ(early.getMilliseconds(), 550u);
    EXPECT_EQ(late.getMilliseconds(), 530u);
    EXPECT_EQ(late.getMicroseconds(), 530500u);
    early.reset();
    EXPECT_EQ(early.getMilliseconds(), 0u);
    // A negative advance leaves game time where it was.
    clock.advance(-1.0);  // never backwards
    EXPECT_EQ(late.getMicroseconds(), 530500u);
}

// Photo mode stops the clock: frames still count, game time and its timers
// stand still under any settings, and move on from where they stood.
TEST(GameClock, PausedClockStandsStillAndResumes) {
    // While paused, advanceFrame returns 0 and game time stays put, yet the frame count still goes
    // from 1 to 3. After resuming, the step is the usual stepFor, and the timer counts only time
    // since then.
    for (const ClockSettings settings : {ClockSettings{1.0, 0.0}, ClockSettings{3.0, 0.0}, ClockSettings{1.0, 20.0}}) {
        GameClock clock(settings);
        clock.advanceFrame(0.1);
        const auto before = clock.microseconds();
        const GameTimer timer(clock);
        clock.setPaused(true);
        EXPECT_EQ(clock.advanceFrame(0.1), 0.0);
        clock.advanceFrame(5.0);
        EXPECT_EQ(clock.microseconds(), before);
        EXPECT_EQ(timer.getMicroseconds(), 0u);
        EXPECT_EQ(clock.frame(), 3u);
        clock.setPaused(false);
        EXPECT_DOUBLE_EQ(clock.advanceFrame(0.1), clock.stepFor(0.1));
        EXPECT_EQ(timer.getMicroseconds(), clock.microseconds() - before);
    }
}

// One text feeds both parsers. The scale accepts 0.5 up to 100, and the step accepts 1 up to 1000
// but not 0.5. Zero, negatives, non-finite values, blanks, null and trailing text give nothing for
// either.
TEST(ClockKnobs, AcceptOnlyPlainNumbersInRange) {
    struct Case {
        const char* text;
        std::optional<double> scale, step;
    };
    const Case cases[] = {
        {"1", 1.0, 1.0},       {"4", 4.0, 4.0},         {"0.5", 0.5, {}},  {"100", 100.0, 100.0},
        {"16.5", 16.5, 16.5},  {"1000", {}, 1000.0},    {"1001", {}, {}},  {nullptr, {}, {}},
        {"", {}, {}},          {"x", {}, {}},           {"4x", {}, {}},    {"0", {}, {}},
        {"-2", {}, {}},        {"0.05", {}, {}},        {"101", {}, 101.0}, {"nan", {}, {}},
        {"inf", {}, {}},       {"1e999", {}, {}},       {" ", {}, {}},
    };
    for (const auto& c : cases) {
        const char* shown = c.text ? c.text : "(null)";
        EXPECT_EQ(Mossden::parseTimeScale(c.text), c.scale) << shown;
        EXPECT_EQ(Mossden::parseFixedStep(c.text), c.step) << shown;
    }
}

// A fixed 20 ms step over three frames gives game 0.060 at frame 3. A stamp is taken when a line
// begins, not on each write, so "two" and " halves" share the frame 3 stamp across a flush and a
// frame. The empty line, begun after the frame, shows 0.080 and frame 4.
TEST(LineStamper, EveryLineStartsWithRealAndGameTimeAndFrame) {
    std::ostringstream sink;
    GameClock clock({1.0, 20.0});
    for (int i = 0; i < 3; ++i) clock.advanceFrame(0.0);
    Mossden::LineStamper stamper(sink.rdbuf(), clock, Mossden::LineStamper::RealClock::now());
    std::ostream out(&stamper);
    out << "Scene 2 starts\n" << "two" << std::flush;
    clock.advanceFrame(0.0);
    out << " halves\n\n";
    const std::string text = sink.str();
    const std::regex lines(
        R"(\[real \d+\.\d{3} game 0\.060 frame 3\] Scene 2 starts\n)"
        R"(\[real \d+\.\d{3} game 0\.060 frame 3\] two halves\n)"
        R"(\[real \d+\.\d{3} game 0\.080 frame 4\] \n)");
    EXPECT_TRUE(std::regex_match(text, lines)) << text;
}
