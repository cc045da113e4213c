#ifndef MOSSDEN_APP_GAMEPADINPUT_H
#define MOSSDEN_APP_GAMEPADINPUT_H

#include "app/GamepadMapper.h"
#include "app/InputEvents.h"

namespace Mossden {

class MossdenScene;
class InputChain;
class MossdenMenu;

// A gamepad drives the game through the same doors as the keyboard and the
// mouse: its actions (GamepadMapper) become the key and button events the
// scenes already handle (A holds W, B or the right trigger holds the left
// button, Start presses Escape, Back the screenshot key), delivered through the input chain (menu
// first); the right stick turns the view through the scene's look, and over
// a menu the left stick moves the menu's cursor and A presses at it.
// Without a pad nothing calls it.
class GamepadInput : public PadListener {
public:
    // Where the pad's events go, asked anew at every event: the application
    // changes scenes and devices under it.
    struct Target {
        virtual ~Target() = default;
        virtual InputChain& input() = 0;
        virtual MossdenMenu& menu() = 0;
        virtual Keyboard* keyboard() = 0;
        virtual Mouse* mouse() = 0;
        // The pad in use went away: in play, the game pauses.
        virtual void padLost() = 0;
    };

    explicit GamepadInput(Target& target) : target(target) {}

    void padButton(int button, bool pressed) override;
    void padAxis(int axis, int value) override;
    void padUnplugged() override;

    // Once per frame, after the devices' events: the sticks' turn or cursor
    // movement for dt game seconds.
    void frame(float dt);

private:
    void act(const PadEvent& event);
    // A mouse event at the menu cursor (or the mouse's own place) with the
    // given relative movement.
    void mouseAt(float x, float y, float relX, float relY, int pressed);

    Target& target;
    GamepadMapper mapper;
};

}  // namespace Mossden

#endif
