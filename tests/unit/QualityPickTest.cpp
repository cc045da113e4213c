#include <gtest/gtest.h>

#include "app/QualityPick.h"

using namespace Mossden;
using Q = Settings::Quality;

TEST(QualityPick, PercentileIsTheNearestRank) {
    struct Case {
        std::vector<double> samples;
        double fraction;
        double expected;
    };
    const std::vector<double> twenty = {20, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                                        10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const Case cases[] = {
        {{}, 0.95, 0},     {{7}, 0.95, 7},
        {{7}, 0, 7},       {twenty, 0.95, 19},  // the one slow frame in twenty is the 5% left out
        {twenty, 1.0, 20}, {twenty, 0.5, 10},
        {twenty, 0.0, 1},  {{5, 5, 5, 40}, 0.95, 40},  // with few frames a slow one counts
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(percentile(c.samples, c.fraction), c.expected) << c.fraction;
}

TEST(QualityPick, PicksTheRichestLevelWhoseHeaviestViewFitsTheBudget) {
    // The p95 (single frames' spread) does not decide; the heaviest view does.
    auto frames = [](double high, double medium, double low) {
        return std::vector<LevelFrames>{{Q::High, high * 0.7, high * 1.3, high},
                                        {Q::Medium, medium * 0.7, medium * 1.3, medium},
                                        {Q::Low, low * 0.7, low * 1.3, low}};
    };
    struct Case {
        std::vector<LevelFrames> measured;
        Q picked;
    };
    const Case cases[] = {
        // this machine at 1024x768 and at 1920x1080
        {frames(11.9, 11.0, 10.2), Q::High},
        {frames(29.8, 26.0, 24.0), Q::Low},
        {frames(13.0, 9, 8), Q::High},  // the budget itself holds
        {frames(13.1, 12.9, 8), Q::Medium},
        {frames(20, 14, 12), Q::Low},
        {frames(20, 14, 30), Q::Low},  // nothing holds: the cheapest
        // order in the list does not matter, a level not measured is not picked
        {{{Q::Low, 2, 4, 3}, {Q::High, 4, 8, 6}}, Q::High},
        {{{Q::Medium, 2, 4, 3}}, Q::Medium},
        {{}, Q::Low},
    };
    for (const Case& c : cases) {
        const Q picked = pickQuality(c.measured);
        EXPECT_EQ(picked, c.picked) << autoQualityLine(c.measured, picked, 1, 1);
    }
}

TEST(QualityPick, SummaryAndLine) {
    // Three views; the slow single frames fall on the cheap ones, and the
    // dearest view's typical frame is 10 ms.
    const LevelFrames high = summariseFrames(
        Q::High, {{4, 4, 4, 4, 14, 4, 12}, {6, 6, 6, 6, 6, 6, 5.5}, {10, 10, 10, 9, 10, 11, 10}});
    EXPECT_DOUBLE_EQ(high.meanMs, 7.5);
    EXPECT_DOUBLE_EQ(high.p95Ms, 12);
    EXPECT_DOUBLE_EQ(high.heaviestViewMs, 10);
    const LevelFrames none = summariseFrames(Q::Low, {});
    EXPECT_EQ(none.meanMs, 0);
    EXPECT_EQ(none.heaviestViewMs, 0);
    EXPECT_EQ(autoQualityLine({high, {Q::Medium, 7.04, 9.96, 8.96}, {Q::Low, 5.4, 10.7, 7}},
                              Q::High, 1024, 768),
              "Quality auto: high mean 7.5 ms p95 12.0 ms heaviest view 10.0 ms, medium mean 7.0 "
              "ms p95 10.0 ms heaviest view 9.0 ms, low mean 5.4 ms p95 10.7 ms heaviest view 7.0 "
              "ms; picked high at 1024x768");
}

TEST(QualityPick, MeasuresAgainWhenTheAreaChangesByHalfOrMore) {
    struct Case {
        int width, height;
        bool again;
    };
    const Case cases[] = {
        {1024, 768, false}, {1280, 720, false},                      // area x1.17
        {1254, 941, true},                                           // x1.5
        {1920, 1080, true}, {836, 627, true},                        // /1.5
        {900, 700, false},  {640, 480, true},   {768, 1024, false},  // turned on its side
        {0, 768, false},    {1024, 0, false},                        // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(measureAgainAt(1024, 768, c.width, c.height), c.again)
            << c.width << "x" << c.height;
    EXPECT_TRUE(measureAgainAt(0, 0, 1024, 768));  // never measured
}

TEST(QualityPick, ScheduleTakesTheLevelsInRoundsAndDropsTheWarmUps) {
    // Four timed frames a level, two warm-up rounds, two views.
    QualitySchedule schedule(4, 2, 2);
    std::vector<std::pair<Q, int>> seen;
    // The warm-up rounds are slow (programs compile) and must not count;
    // then view 0 costs High 10, view 1 costs High 20 (Medium and Low less).
    const double times[] = {50, 60, 70, 40, 40, 40, 10, 7, 4, 20, 14, 8, 12, 9, 6, 24, 18, 12};
    for (const double ms : times) {
        ASSERT_FALSE(schedule.done());
        EXPECT_TRUE(schedule.results().empty());
        seen.emplace_back(schedule.level(), schedule.view());
        schedule.record(ms);
    }
    EXPECT_TRUE(schedule.done());
    const std::pair<Q, int> expected[] = {{Q::High, 0},   {Q::Medium, 0}, {Q::Low, 0}, {Q::High, 1},
                                          {Q::Medium, 1}, {Q::Low, 1},    {Q::High, 0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
    EXPECT_EQ(seen.back(), std::make_pair(Q::Low, 1));
    const auto& results = schedule.results();
    ASSERT_EQ(results.size(), 3u);
    const double means[] = {16.5, 12, 7.5}, p95s[] = {24, 18, 12}, heaviest[] = {20, 14, 8};
    const Q levels[] = {Q::High, Q::Medium, Q::Low};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].level, levels[i]);
        EXPECT_DOUBLE_EQ(results[i].meanMs, means[i]);
        EXPECT_DOUBLE_EQ(results[i].p95Ms, p95s[i]);
        EXPECT_DOUBLE_EQ(results[i].heaviestViewMs, heaviest[i]);
    }
    schedule.record(1);  // after the end: nothing changes
    EXPECT_EQ(schedule.results().size(), 3u);
}
