#include "app/InputChain.h"

#include "app/InputRecorder.h"
#include "menu/MenuHost.h"
#include "menu/MossdenMenu.h"
#include "scene/MossdenScene.h"

namespace Mossden {

bool InputChain::keyPressed(const Mossden::KeyEvent& evt) {
    if (tap) tap->seen(recordedKey(evt, true));
    if (evt.key == SCREENSHOT_KEY) {
        host.request(Request::Screenshot);
        return true;
    }
    if (menu.shown() && menu.mode == MenuMode::End && evt.key == WATCH_AGAIN_KEY) {
        host.request(Request::WatchAgain);
        return true;
    }
    if (menu.shown()) return menu.keyPressed(evt);
    return scene ? scene->keyPressed(evt) : true;
}

bool InputChain::keyReleased(const Mossden::KeyEvent& evt) {
    if (tap) tap->seen(recordedKey(evt, false));
    return scene ? scene->keyReleased(evt) : true;
}

bool InputChain::mouseMoved(const Mossden::MouseEvent& evt) {
    if (tap) tap->seen(recordedMouse(evt, InputKind::Move, Mossden::MB_Left));
    if (menu.shown()) return menu.mouseMoved(evt);
    return scene ? scene->mouseMoved(evt) : true;
}

bool InputChain::mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    if (tap) tap->seen(recordedMouse(evt, InputKind::Press, id));
    if (menu.shown()) return menu.mousePressed(evt, id);
    return scene ? scene->mousePressed(evt, id) : true;
}

bool InputChain::mouseReleased(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    if (tap) tap->seen(recordedMouse(evt, InputKind::Release, id));
    if (menu.shown()) menu.mouseReleased(evt, id);
    return scene ? scene->mouseReleased(evt, id) : true;
}

}  // namespace Mossden
