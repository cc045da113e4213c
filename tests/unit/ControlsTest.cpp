#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/GamepadMapper.h"
#include "app/LookControl.h"
#include "app/ScanCodes.h"
#include "app/Settings.h"

using namespace Mossden;

TEST(LookControl, SensitivityInvertAndFieldOfViewShapeTheStep) {
    struct Case {
        float dx, dy;
        LookOptions options;
        float yaw, pitch;
    };
    const Case cases[] = {
        {10, 4, {}, -1.0f, -0.4f},                   // right turns right, down looks down
        {10, 4, {2.0f, false, 45.0f}, -2.0f, -0.8f},  // sensitivity multiplies both
        {10, 4, {1.0f, true, 45.0f}, -1.0f, 0.4f},    // invert flips only the vertical
        {10, 4, {1.0f, false, 67.5f}, -1.5f, -0.6f},  // a wider view turns further per pixel
        {0, 0, {4.0f, true, 75.0f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const LookStep step = lookStep(c.dx, c.dy, 0.1f, c.options);
        EXPECT_FLOAT_EQ(step.yaw, c.yaw);
        EXPECT_FLOAT_EQ(step.pitch, c.pitch);
    }
    Settings settings;
    settings.mouseSensitivity = 0.5f;
    settings.invertVerticalLook = true;
    settings.fieldOfView = 60.0f;
    const LookOptions options = LookOptions::from(settings);
    EXPECT_EQ(options.sensitivity, 0.5f);
    EXPECT_TRUE(options.invertVertical);
    EXPECT_EQ(options.fieldOfView, 60.0f);
    EXPECT_EQ(LookOptions{}.fieldOfView, Settings::DEFAULT_FIELD_OF_VIEW);
}

TEST(LookControl, SensitivitySliderIsLogarithmic) {
    EXPECT_FLOAT_EQ(sensitivityFromSlider(0.0f), Settings::MIN_SENSITIVITY);
    EXPECT_FLOAT_EQ(sensitivityFromSlider(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(sensitivityFromSlider(0.75f), 2.0f);
    EXPECT_FLOAT_EQ(sensitivityFromSlider(1.0f), Settings::MAX_SENSITIVITY);
    EXPECT_FLOAT_EQ(sensitivityFromSlider(-3.0f), Settings::MIN_SENSITIVITY);
    EXPECT_FLOAT_EQ(sensitivityFromSlider(7.0f), Settings::MAX_SENSITIVITY);
    for (const float position : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(sliderFromSensitivity(sensitivityFromSlider(position)), position, 1e-6f);
    EXPECT_FLOAT_EQ(sliderFromSensitivity(100.0f), 1.0f);
}

TEST(GamepadMapper, ButtonTable) {
    struct Case {
        int button;
        bool pressed, menuShown;
        std::optional<PadEvent> event;
    };
    const Case cases[] = {
        {0, true, false, PadEvent{PadAction::Primary, true}},
        {0, true, true, PadEvent{PadAction::MenuPress, true}},
        {0, false, false, std::nullopt},  // A held as the game started
        {1, true, false, PadEvent{PadAction::FlyTo, true}},
        {1, false, true, PadEvent{PadAction::FlyTo, false}},
        {6, true, false, PadEvent{PadAction::Menu, true}},  // Start
        {6, true, true, PadEvent{PadAction::Menu, true}},
        {2, true, false, std::nullopt},
        {4, true, true, PadEvent{PadAction::Screenshot, true}},  // Back
        {4, false, false, PadEvent{PadAction::Screenshot, false}},
        {-1, true, false, std::nullopt},
        {99, true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        GamepadMapper mapper;
        EXPECT_EQ(mapper.buttonChanged(c.button, c.pressed, c.menuShown), c.event) << c.button;
    }
}

// A pressed in the menu that starts the game is let go in play: the
// release belongs to the menu press, and the scene sees no stray release.
TEST(GamepadMapper, ReleaseMatchesItsPress) {
    GamepadMapper mapper;
    EXPECT_EQ(mapper.buttonChanged(0, true, true), (PadEvent{PadAction::MenuPress, true}));
    EXPECT_EQ(mapper.buttonChanged(0, false, false), (PadEvent{PadAction::MenuPress, false}));
    EXPECT_EQ(mapper.buttonChanged(0, true, false), (PadEvent{PadAction::Primary, true}));
    EXPECT_EQ(mapper.buttonChanged(0, false, true), (PadEvent{PadAction::Primary, false}));
    EXPECT_EQ(mapper.buttonChanged(0, false, true), std::nullopt);
}

TEST(GamepadMapper, RightTriggerFliesWithHysteresis) {
    GamepadMapper mapper;
    const int rt = PadLayout{}.rightTrigger;
    struct Step {
        int value;
        std::optional<PadEvent> event;
    };
    const Step steps[] = {
        {GamepadMapper::AXIS_MIN, std::nullopt},  // resting
        {0, std::nullopt},                        // half way
        {20000, PadEvent{PadAction::FlyTo, true}},
        {32767, std::nullopt},
        {12000, std::nullopt},  // between the thresholds: still held
        {5000, PadEvent{PadAction::FlyTo, false}},
        {-30000, std::nullopt},
        {99999, PadEvent{PadAction::FlyTo, true}},  // beyond the range counts as full
    };
    for (const auto& s : steps) EXPECT_EQ(mapper.axisMoved(rt, s.value), s.event) << s.value;
    // Other axes never give actions.
    EXPECT_EQ(mapper.axisMoved(0, 32767), std::nullopt);
    EXPECT_EQ(mapper.axisMoved(42, 32767), std::nullopt);
}

TEST(GamepadMapper, SticksHaveARadialDeadZone) {
    struct Case {
        int x, y;
        float fx, fy;
    };
    const int edge = static_cast<int>(GamepadMapper::STICK_DEAD_ZONE * GamepadMapper::AXIS_MAX);
    const Case cases[] = {
        {0, 0, 0.0f, 0.0f},
        {edge, 0, 0.0f, 0.0f},
        {edge * 7 / 10, edge * 7 / 10, 0.0f, 0.0f},  // a diagonal inside the circle
        {GamepadMapper::AXIS_MAX, 0, 1.0f, 0.0f},
        {0, GamepadMapper::AXIS_MIN, 0.0f, -1.0f},
        {GamepadMapper::AXIS_MAX, GamepadMapper::AXIS_MAX, 0.70710677f, 0.70710677f},
    };
    for (const auto& c : cases) {
        const auto s = GamepadMapper::stick(c.x, c.y);
        EXPECT_NEAR(s[0], c.fx, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(s[1], c.fy, 1e-5f) << c.x << "," << c.y;
    }
    // Just beyond the edge the output starts from nothing.
    EXPECT_LT(GamepadMapper::stick(edge + 400, 0)[0], 0.02f);
}

TEST(GamepadMapper, RightStickLooksAndLeftStickMovesTheMenuCursor) {
    GamepadMapper mapper;
    const PadLayout layout;
    EXPECT_FLOAT_EQ(mapper.look(0.5f, {}).yaw, 0.0f);
    mapper.axisMoved(layout.rightX, GamepadMapper::AXIS_MAX);
    mapper.axisMoved(layout.rightY, GamepadMapper::AXIS_MIN);  // stick pushed up
    LookStep step = mapper.look(0.5f, {});
    // Full right and up: clamped to the unit circle, half a second.
    const float full = GamepadMapper::LOOK_DEGREES_PER_SECOND * 0.5f * 0.70710677f;
    EXPECT_NEAR(step.yaw, -full, 1e-3f);
    EXPECT_NEAR(step.pitch, full, 1e-3f);
    step = mapper.look(0.5f, {2.0f, true, 45.0f});
    EXPECT_NEAR(step.yaw, -2 * full, 1e-3f);
    EXPECT_NEAR(step.pitch, -2 * full, 1e-3f);
    EXPECT_FLOAT_EQ(mapper.cursorMove(1.0f)[0], 0.0f);

    mapper.axisMoved(layout.leftX, GamepadMapper::AXIS_MIN);
    const auto move = mapper.cursorMove(0.1f);
    EXPECT_NEAR(move[0], -GamepadMapper::CURSOR_PIXELS_PER_SECOND * 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(move[1], 0.0f);
}

// Keys are read by their place on the board: SDL's scan codes become the
// game's codes (the numbers recordings keep), and back, so that the key in
// W's place is KC_W whatever the layout prints on it.
TEST(ScanCodes, PlacesMapBothWaysAndStrangersAreUnassigned) {
    const struct {
        int scancode;
        Mossden::KeyCode key;
    } places[] = {
        {SDL_SCANCODE_W, Mossden::KC_W},           {SDL_SCANCODE_A, Mossden::KC_A},
        {SDL_SCANCODE_S, Mossden::KC_S},           {SDL_SCANCODE_D, Mossden::KC_D},
        {SDL_SCANCODE_Q, Mossden::KC_Q},           {SDL_SCANCODE_ESCAPE, Mossden::KC_ESCAPE},
        {SDL_SCANCODE_RETURN, Mossden::KC_RETURN}, {SDL_SCANCODE_KP_ENTER, Mossden::KC_NUMPADENTER},
        {SDL_SCANCODE_LALT, Mossden::KC_LMENU},    {SDL_SCANCODE_RALT, Mossden::KC_RMENU},
        {SDL_SCANCODE_UP, Mossden::KC_UP},         {SDL_SCANCODE_PAGEDOWN, Mossden::KC_PGDOWN},
        {SDL_SCANCODE_SPACE, Mossden::KC_SPACE},   {SDL_SCANCODE_LSHIFT, Mossden::KC_LSHIFT},
    };
    for (const auto& p : places) {
        EXPECT_EQ(Mossden::keyCodeOfScancode(p.scancode), p.key) << p.scancode;
        EXPECT_EQ(Mossden::scancodeOfKeyCode(p.key), p.scancode) << p.key;
    }
    // The numbers themselves are the recordings' format.
    EXPECT_EQ(static_cast<int>(Mossden::KC_W), 0x11);
    EXPECT_EQ(static_cast<int>(Mossden::KC_RETURN), 0x1C);
    for (const int stranger : {-1, 0, int(SDL_SCANCODE_APP2), int(SDL_NUM_SCANCODES), 100000})
        EXPECT_EQ(Mossden::keyCodeOfScancode(stranger), Mossden::KC_UNASSIGNED) << stranger;
    EXPECT_EQ(Mossden::scancodeOfKeyCode(Mossden::KC_UNASSIGNED), 0);
    // Every game code that has a place maps back to it.
    for (int code = 1; code < 256; ++code) {
        const int scancode = Mossden::scancodeOfKeyCode(static_cast<Mossden::KeyCode>(code));
        if (scancode != 0) EXPECT_EQ(static_cast<int>(Mossden::keyCodeOfScancode(scancode)), code);
    }
}
