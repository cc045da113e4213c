#ifndef MOSSDEN_APP_INPUTCHAIN_H
#define MOSSDEN_APP_INPUTCHAIN_H

// The one place where input is routed: every keyboard, mouse and gamepad
// event goes to the overlay menu first whenever it shows, and to the current
// scene otherwise. Releases reach the scene in both cases, so that nothing
// it holds down stays held behind the menu.
#include "app/InputEvents.h"

class MossdenScene;

namespace Mossden {

class MossdenMenu;

class InputChain : public Mossden::KeyListener, public Mossden::MouseListener {
public:
    explicit InputChain(MossdenMenu& menu) : menu(menu) {}

    // The scene that gets what the menu does not take (null: nothing).
    void setScene(MossdenScene* current) { scene = current; }
    MossdenScene* currentScene() const { return scene; }

    bool keyPressed(const Mossden::KeyEvent& evt) override;
    bool keyReleased(const Mossden::KeyEvent& evt) override;
    bool mouseMoved(const Mossden::MouseEvent& evt) override;
    bool mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) override;
    bool mouseReleased(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) override;

private:
    MossdenMenu& menu;
    MossdenScene* scene = nullptr;
};

}  // namespace Mossden

#endif
