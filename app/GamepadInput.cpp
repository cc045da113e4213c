/*
 * Delivers the mapper's pad events to the current input chain as key and left-button events. Each
 * frame it also turns the sticks into cursor moves over a menu or look turns in play. The mapper's
 * state is updated before any check for a scene, so a press seen without a scene can still be
 * released later.
 */
#include "app/GamepadInput.h"

#include "app/InputChain.h"

#include <algorithm>
#include <cmath>

#include "menu/MenuCursor.h"
#include "menu/MossdenMenu.h"
#include "scene/MossdenScene.h"

namespace Mossden {

namespace {
// What mouseAt delivers.
constexpr int MOVE = 0;
constexpr int PRESS = 1;
constexpr int RELEASE = 2;
}  // namespace

void GamepadInput::padButton(int button, bool pressed) {
    if (const auto event = mapper.buttonChanged(button, pressed, target.menu().visible)) act(*event);
}

void GamepadInput::padAxis(int axis, int value) {
    if (const auto event = mapper.axisMoved(axis, value)) act(*event);
}

void GamepadInput::padUnplugged() {
    // What the pad held down is let go, and its sticks rest.
    const PadLayout layout;
    // Releasing A gives the release of whatever A's press produced, if it is still held.
    padButton(layout.buttonA, false);
    // Setting the trigger to rest gives FlyTo let go if the trigger was down.
    padAxis(layout.rightTrigger, GamepadMapper::AXIS_MIN);
    // Centred sticks stop both look turns and cursor moves on the next frame.
    for (const int axis : {layout.leftX, layout.leftY, layout.rightX, layout.rightY}) padAxis(axis, 0);
    target.padLost();
}

void GamepadInput::act(const PadEvent& event) {
    InputChain& input = target.input();
    // With no scene the event is dropped; the mapper has already recorded it.
    if (!input.currentScene()) return;
    auto key = [&](Mossden::KeyCode code) {
        const Mossden::KeyEvent keyEvent(target.keyboard(), code, 0);
        if (event.pressed)
            input.keyPressed(keyEvent);
        else
            input.keyReleased(keyEvent);
    };
    switch (event.action) {
    case PadAction::Primary: key(Mossden::KC_W); break;
    case PadAction::Menu: key(Mossden::KC_ESCAPE); break;
    case PadAction::Screenshot: key(InputChain::SCREENSHOT_KEY); break;
    case PadAction::FlyTo:
    case PadAction::MenuPress: {
        const MossdenMenu& menu = target.menu();
        // Over a menu the press lands at the menu's cursor; in play where the
        // mouse is (the scenes aim at the view's centre anyway).
        if (menu.visible && menu.cursor)
            mouseAt(menu.cursor->getX() * menu.windowWidth, menu.cursor->getY() * menu.windowHeight, 0, 0,
                    event.pressed ? PRESS : RELEASE);
        else if (Mossden::Mouse* mouse = target.mouse())
            mouseAt(static_cast<float>(mouse->getMouseState().X.abs),
                    static_cast<float>(mouse->getMouseState().Y.abs), 0, 0, event.pressed ? PRESS : RELEASE);
        break;
    }
    }
}

void GamepadInput::mouseAt(float x, float y, float relX, float relY, int what) {
    InputChain& input = target.input();
    Mossden::Mouse* mouse = target.mouse();
    if (!input.currentScene() || !mouse) return;
    // Starts from the mouse's own state and replaces only the positions; 639.6 rounds to 640.
    Mossden::MouseState state = mouse->getMouseState();
    state.X.abs = static_cast<int>(std::lround(x));
    state.Y.abs = static_cast<int>(std::lround(y));
    state.X.rel = static_cast<int>(std::lround(relX));
    state.Y.rel = static_cast<int>(std::lround(relY));
    const Mossden::MouseEvent evt(mouse, state);
    // Every press and release goes to the left button.
    if (what == PRESS)
        input.mousePressed(evt, Mossden::MB_Left);
    else if (what == RELEASE)
        input.mouseReleased(evt, Mossden::MB_Left);
    else
        input.mouseMoved(evt);
}

void GamepadInput::frame(float dt) {
    MossdenScene* scene = target.input().currentScene();
    // A zero step, as a paused clock gives, moves nothing.
    if (!scene || dt <= 0) return;
    const MossdenMenu& menu = target.menu();
    if (menu.visible) {
        const auto move = mapper.cursorMove(dt);
        if ((move[0] == 0 && move[1] == 0) || !menu.cursor) return;
        // Clamped to the window: 1275 + 12 in a 1280-wide window gives 1280.
        const float x = std::clamp(menu.cursor->getX() * menu.windowWidth + move[0], 0.0f,
                                   static_cast<float>(menu.windowWidth));
        const float y = std::clamp(menu.cursor->getY() * menu.windowHeight + move[1], 0.0f,
                                   static_cast<float>(menu.windowHeight));
        mouseAt(x, y, move[0], move[1], MOVE);
        return;
    }
    // In play only the right stick is read; the left stick moves nothing.
    const LookStep step = mapper.look(dt, scene->currentLookOptions());
    if (step.yaw != 0 || step.pitch != 0) target.input().look(step);
}

}  // namespace Mossden
