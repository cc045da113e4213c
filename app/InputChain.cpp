/*
 * Routes each keyboard and mouse event, and each look turn and pause from a device without a
 * pointer, to exactly one of photo mode, the overlay menu or the scene, and asks the host for the
 * application's own requests. The tap, when set, records each event before any routing, so a
 * recording holds what photo mode or the menu took too. Photo mode comes first, then the
 * screenshot key, then the menu, then the scene.
 */
#include "app/InputChain.h"

#include "app/InputRecorder.h"
#include "app/PhotoMode.h"
#include "menu/MenuHost.h"
#include "menu/MossdenMenu.h"
#include "scene/MossdenScene.h"

namespace Mossden {

bool InputChain::photoActive() const { return photo && photo->active(); }

bool InputChain::keyPressed(const Mossden::KeyEvent& evt) {
    if (tap) tap->seen(recordedKey(evt, true));
    // Checked before the screenshot key, so while photo mode is on that key goes to photo mode.
    if (photoActive()) return photo->keyPressed(evt);
    if (evt.key == SCREENSHOT_KEY) {
        host.request(Request::Screenshot);
        return true;
    }
    // Checked before the menu sees the key, and only on the end menu.
    if (menu.shown() && menu.mode == MenuMode::End && evt.key == WATCH_AGAIN_KEY) {
        host.request(Request::WatchAgain);
        return true;
    }
    if (menu.shown()) return menu.keyPressed(evt);
    // Reached only with the menu hidden; without a scene or photo mode the key falls through to
    // the scene.
    if (evt.key == PhotoMode::KEY && scene && photo) {
        // The application decides whether the scene allows it.
        host.request(Request::Photo);
        return true;
    }
    // With no scene the event still counts as handled.
    return scene ? scene->keyPressed(evt) : true;
}

bool InputChain::keyReleased(const Mossden::KeyEvent& evt) {
    if (tap) tap->seen(recordedKey(evt, false));
    if (photoActive()) photo->keyReleased(evt);
    // Releases reach the scene even when photo mode took them, so nothing stays held.
    return scene ? scene->keyReleased(evt) : true;
}

bool InputChain::mouseMoved(const Mossden::MouseEvent& evt) {
    if (tap) tap->seen(recordedMouse(evt, InputKind::Move, Mossden::MB_Left));
    if (photoActive()) return photo->mouseMoved(evt);
    if (menu.shown()) return menu.mouseMoved(evt);
    return scene ? scene->mouseMoved(evt) : true;
}

bool InputChain::mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    if (tap) tap->seen(recordedMouse(evt, InputKind::Press, id));
    if (photoActive()) return photo->mousePressed(evt, id);
    if (menu.shown()) return menu.mousePressed(evt, id);
    return scene ? scene->mousePressed(evt, id) : true;
}

bool InputChain::mouseReleased(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    if (tap) tap->seen(recordedMouse(evt, InputKind::Release, id));
    if (photoActive()) photo->mouseReleased(evt, id);
    else if (menu.shown()) menu.mouseReleased(evt, id);
    // The scene gets the release after photo mode or the menu.
    return scene ? scene->mouseReleased(evt, id) : true;
}

void InputChain::look(const LookStep& step) {
    if (tap) {
        RecordedInput input;
        input.kind = InputKind::Look;
        input.yaw = step.yaw;
        input.pitch = step.pitch;
        tap->seen(input);
    }
    if (photoActive())
        photo->applyLook(step);
    else if (scene)
        scene->applyLook(step);
}

void InputChain::pause() {
    if (tap) {
        RecordedInput input;
        input.kind = InputKind::Pause;
        tap->seen(input);
    }
    // Same request as Escape: a pause opens the menu.
    host.request(Request::OpenMenu);
}

}  // namespace Mossden
