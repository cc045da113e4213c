#ifndef MOSSDEN_APP_INPUTCHAIN_H
#define MOSSDEN_APP_INPUTCHAIN_H

// The one place where input is routed: every keyboard, mouse and gamepad
// event goes to the overlay menu first whenever it shows, and to the current
// scene otherwise. Releases reach the scene in both cases, so that nothing
// it holds down stays held behind the menu. The screenshot key is the
// application's before anyone's: it asks for a picture wherever it is
// pressed; the end menu's key to watch the journey again is the
// application's too. Photo mode, while on, takes every event before all of
// them (and the scene still gets the releases); in play its key asks for it.
// A tap, when set, sees every event first (a journey's recording), look
// turns and the game's own pauses among them.
#include "app/InputEvents.h"
#include "app/InputRecording.h"
#include "app/LookControl.h"

namespace Mossden {

class MossdenScene;
class MenuHost;
class MossdenMenu;
class PhotoMode;

// Sees every event the chain is handed, before anyone acts on it.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void seen(const RecordedInput& input) = 0;
};

class InputChain : public Mossden::KeyListener, public Mossden::MouseListener {
public:
    InputChain(MossdenMenu& menu, MenuHost& host) : menu(menu), host(host) {}

    static constexpr KeyCode SCREENSHOT_KEY = KC_F12;
    // On the end menu: watch the journey again.
    static constexpr KeyCode WATCH_AGAIN_KEY = KC_W;

    // The scene that gets what the menu does not take (null: nothing).
    void setScene(MossdenScene* current) { scene = current; }
    MossdenScene* currentScene() const { return scene; }
    // Photo mode (null: none), which takes the input while it is active.
    void setPhotoMode(PhotoMode* mode) { photo = mode; }

    // A look turn from a device without a pointer (a gamepad's stick): to
    // photo mode while it is on, else to the scene.
    void look(const LookStep& step);
    // The game pauses on its own, as Escape pauses it: the window lost the
    // focus, or the pad in use went away.
    void pause();
    // What sees the events from now on (null: nothing).
    void setTap(InputTap* next) { tap = next; }

    bool keyPressed(const Mossden::KeyEvent& evt) override;
    bool keyReleased(const Mossden::KeyEvent& evt) override;
    bool mouseMoved(const Mossden::MouseEvent& evt) override;
    bool mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) override;
    bool mouseReleased(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) override;

private:
    MossdenMenu& menu;
    MenuHost& host;  // where the application's own keys ask
    MossdenScene* scene = nullptr;
    PhotoMode* photo = nullptr;

    bool photoActive() const;
    InputTap* tap = nullptr;
};

}  // namespace Mossden

#endif
