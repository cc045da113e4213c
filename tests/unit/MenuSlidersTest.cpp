/*
 * Exercises the arithmetic behind the menu's sliders without a window. It orders video mode texts
 * and sets bad ones aside, and works out the pixel length of one slider step. It turns drags and
 * presses on a track into values clamped to 0..maxValue. It also maps look sensitivity and field
 * of view to and from arrow steps and their captions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu/MenuSliders.h"

using namespace Mossden;

TEST(VideoModes, SortedByWidthAsNumbersKeepingTheOrderOfEqualWidths) {
    std::vector<std::string> rejected;
    // Compared as text, 1024 would come before 800; as numbers 800 comes first. The three 1280
    // widths keep their input order (1024, 720, 800), since heights are not compared.
    const auto sorted = sortVideoModes(
        {"1280x1024", "1024x768", "1280x720", "800x600", "1920x1080", "1280x800"}, rejected);
    EXPECT_EQ(sorted, (std::vector<std::string>{"800x600", "1024x768", "1280x1024", "1280x720",
                                                "1280x800", "1920x1080"}));
    EXPECT_TRUE(rejected.empty());
}

TEST(VideoModes, SpacesAreRemovedAndMalformedTextsLeftOut) {
    // Texts the render system could hand over; none of the bad ones may stop
    // the sort, and each is named so the menu can report it.
    std::vector<std::string> rejected;
    // Spaces are stripped before the check, so '1024 x  768' comes out as 1024x768. Rejected texts
    // are listed as given and in input order, including the empty one, a signed width, an exponent
    // and an oversized width.
    const auto sorted = sortVideoModes({"1024 x  768", "wide", "x600", "800x", "-800x600",
                                        "99999999999x600", "640x480", "", "1e3x700"},
                                       rejected);
    EXPECT_EQ(sorted, (std::vector<std::string>{"640x480", "1024x768"}));
    EXPECT_EQ(rejected, (std::vector<std::string>{"wide", "x600", "800x", "-800x600",
                                                  "99999999999x600", "", "1e3x700"}));
}

TEST(SliderStep, LineLengthOverTheNumberOfSteps) {
    // The step is the line length divided by maxValue, for example 300 / 2 = 150. With maxValue
    // zero or below the result is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(sliderStep(300, 2), 150);  // three screen sizes
    EXPECT_FLOAT_EQ(sliderStep(240, 10), 24);  // volume 0..10
    EXPECT_FLOAT_EQ(sliderStep(300, 0), 0);    // a single size: the arrow stays
    EXPECT_FLOAT_EQ(sliderStep(300, -1), 0);   // no size at all
}

TEST(DragSlider, StepsOnceTheMovementExceedsTheStepAndClampsAtTheEnds) {
    struct Case {
        const char* what;
        int value;
        float accumulator;
        float dx;
        float step;
        int maxValue;
        bool refreshed;
        int valueAfter;
        float accumulatorAfter;
    };
    // The accumulator must exceed the step strictly: 0 + 150 against 150 does not move, while 100
    // + 51 = 151 does. A move goes one step only and resets the accumulator to 0. At either end
    // the value holds, and the accumulator is still cleared. A zero step never moves and also
    // clears it.
    const Case cases[] = {
        {"short of a step", 0, 0, 150, 150, 2, false, 0, 150},
        {"just past a step", 0, 100, 51, 150, 2, true, 1, 0},
        {"left past a step", 2, -100, -60, 150, 2, true, 1, 0},
        {"one step per move however far", 0, 0, 1000, 150, 2, true, 1, 0},
        {"right end holds", 2, 0, 151, 150, 2, false, 2, 0},
        {"volume below 0 holds", 0, 0, -25, 24, 10, false, 0, 0},
        {"volume 9 to 10", 9, 0, 25, 24, 10, true, 10, 0},
        {"single size never moves", 0, 0, 500, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        int value = c.value;
        float accumulator = c.accumulator;
        // dragSlider changes the accumulator and the value through its arguments, and returns true
        // only when the value changed.
        EXPECT_EQ(dragSlider(accumulator, c.dx, c.step, c.maxValue, value), c.refreshed) << c.what;
        EXPECT_EQ(value, c.valueAfter) << c.what;
        EXPECT_FLOAT_EQ(accumulator, c.accumulatorAfter) << c.what;
    }
}

TEST(SliderValueAt, APressOnTheTrackPicksTheNearestStep) {
    struct Case {
        const char* what;
        float x;
        float step;
        int maxValue;
        int value;
    };
    // Value 0 lies at 50, as the size slider's line starts.
    const Case cases[] = {
        {"on value 0", 50, 24, 10, 0},
        {"just short of half a step", 61.9f, 24, 10, 0},
        {"just past half a step", 62.1f, 24, 10, 1},
        {"three quarters along", 230, 24, 10, 8},
        {"on the last value", 290, 24, 10, 10},
        {"left of the line", 38, 24, 10, 0},
        {"right of the line", 302, 24, 10, 10},
        {"middle of three sizes", 170, 120, 2, 1},
        {"single size stays", 290, 0, 0, 3},
    };
    // The value is (x - 50) / step rounded to the nearest and clamped. So 11.9 / 24 ≈ 0.496 gives
    // 0, 12.1 / 24 gives 1, 180 / 24 = 7.5 rounds up to 8, and 252 / 24 = 10.5 clamps to 10. The
    // last argument, 3, comes back when the step is zero.
    for (const Case& c : cases) EXPECT_EQ(sliderValueAt(c.x, 50, c.step, c.maxValue, 3), c.value) << c.what;
}

// The look sliders' arrow positions and the values they stand for: the ends,
// the defaults in place, the logarithmic spacing, and values from a settings
// file that fall between steps or outside the range.
TEST(LookSliders, StepsAndValuesMatch) {
    struct Case {
        float sensitivity;
        int step;
        float atStep;
        const char* caption;
    };
    // Sensitivity runs from 0.25 at step 0 to 4 at step 16, with 1.0 at step 8. So 1.1 lands on
    // step 9, worth 0.25 × 2^2.25 ≈ 1.189, and values outside 0.25..4 go to the end steps.
    const Case sensitivities[] = {
        {0.25f, 0, 0.25f, "0.25\u00d7"},    {1.0f, 8, 1.0f, "1.00\u00d7"},
        {2.0f, 12, 2.0f, "2.00\u00d7"},     {4.0f, 16, 4.0f, "4.00\u00d7"},
        {1.1f, 9, 1.189207f, "1.19\u00d7"}, {0.1f, 0, 0.25f, "0.25\u00d7"},
        {9.0f, 16, 4.0f, "4.00\u00d7"},
    };
    for (const Case& c : sensitivities) {
        const int step = stepOfSensitivity(c.sensitivity);
        EXPECT_EQ(step, c.step) << c.sensitivity;
        EXPECT_NEAR(sensitivityAtStep(step), c.atStep, 1e-5f) << c.sensitivity;
        EXPECT_EQ(sensitivityCaption(sensitivityAtStep(step)), c.caption) << c.sensitivity;
    }
    // Each step multiplies by the same factor.
    for (int step = 1; step <= SENSITIVITY_STEPS; ++step)
        EXPECT_NEAR(sensitivityAtStep(step) / sensitivityAtStep(step - 1),
                    std::pow(16.0f, 1.0f / 16), 1e-5f);

    EXPECT_EQ(fieldOfViewSteps(), 8);
    struct FovCase {
        float degrees;
        int step;
        float atStep;
        const char* caption;
    };
    // Field of view runs from 35 to 75 degrees in 8 steps of 5, picking the nearest step. 52.4
    // lies 3.48 steps above 35 and gives 50; 53 lies 3.6 steps above and gives 55.
    const FovCase fields[] = {
        {35, 0, 35, "35\u00b0"},    {45, 2, 45, "45\u00b0"}, {75, 8, 75, "75\u00b0"},
        {52.4f, 3, 50, "50\u00b0"}, {53, 4, 55, "55\u00b0"}, {10, 0, 35, "35\u00b0"},
        {120, 8, 75, "75\u00b0"},
    };
    for (const FovCase& c : fields) {
        const int step = stepOfFieldOfView(c.degrees);
        EXPECT_EQ(step, c.step) << c.degrees;
        EXPECT_FLOAT_EQ(fieldOfViewAtStep(step), c.atStep) << c.degrees;
        EXPECT_EQ(fieldOfViewCaption(fieldOfViewAtStep(step)), c.caption) << c.degrees;
    }
    // Steps outside 0..8 are clamped as well.
    EXPECT_FLOAT_EQ(fieldOfViewAtStep(-1), 35);
    EXPECT_FLOAT_EQ(fieldOfViewAtStep(99), 75);
}
