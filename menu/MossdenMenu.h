#ifndef MOSSDEN_MENU_MOSSDENMENU_H
#define MOSSDEN_MENU_MOSSDENMENU_H

#include <OgreFrameListener.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/InputEvents.h"
#include "menu/InterfaceLayout.h"
#include "menu/MenuCursor.h"
#include "menu/MenuElements.h"
#include "menu/MenuHost.h"
#include "menu/MenuMode.h"
#include "menu/MenuWidgets.h"

namespace Ogre {
class Overlay;
class OverlayContainer;
class OverlayElement;
class TextureUnitState;
}  // namespace Ogre

namespace Mossden {

class TextOverlay;

// The menu's two overlays and the containers its pages are made of.
struct MenuPanels {
    Ogre::Overlay* menuOverlay = nullptr;
    Ogre::Overlay* endOverlay = nullptr;
    Ogre::OverlayContainer* background = nullptr;
    Ogre::OverlayContainer* startBackground = nullptr;
    Ogre::OverlayContainer* starsBackground = nullptr;
    Ogre::OverlayContainer* boxBackground = nullptr;
    Ogre::OverlayContainer* textMain = nullptr;
    Ogre::OverlayContainer* textAbout = nullptr;
    Ogre::OverlayContainer* endMenu = nullptr;
    // The settings tabs' rows, in TextMain, in the order of SETTINGS_TABS.
    std::array<Ogre::OverlayContainer*, SETTINGS_TAB_COUNT> tabRows{};
};

// The one overlay menu, owned by the application: the start menu over the
// menu scene, the in-game menu that Escape opens over a game scene and the
// end menu of the last scene. It draws its own cursor, highlights the button
// under it by swapping the button for its hover picture, plays its own music
// while shown (every other sound is paused meanwhile), and offers an about
// page and a settings page in two tabs: window mode, screen size and volume;
// mouse sensitivity, invert vertical look, field of view and quality.
//
// While it shows, the input chain (app/InputChain.h) hands it every event
// before the scene: it moves its cursor, drags its sliders, acts on its
// buttons by asking the host (MenuHost.h) for requests and settings, and
// Escape asks to resume play (the start menu stays until the player starts).
// Its buttons, sliders and tabs are the tables of MenuWidgets.h; everything
// it shows comes from the overlay scripts "MossdenOverlays/Menu" and
// "MossdenOverlays/EndMenu". The first show looks all their elements up and
// fails with the engine's error if one is missing.
class MossdenMenu : public KeyListener, public MouseListener {
public:
    static constexpr int MAX_VOLUME = 10;  // volume steps; the master gain is volume / 10

    // The three places that remember the last highlighted element, so that a
    // click sounds once per newly highlighted button.
    enum HoverSlot { SLOT_BUTTONS = 0, SLOT_END_AND_ABOUT = 1, SLOT_SETTINGS = 2, SLOT_COUNT = 3 };

    explicit MossdenMenu(MenuHost& host);
    ~MossdenMenu() override;
    MossdenMenu(const MossdenMenu&) = delete;
    MossdenMenu& operator=(const MossdenMenu&) = delete;

    void show(MenuMode shownMode);
    void hide();
    // Window size in pixels, after every change of the window's size or
    // mode: also marks the window mode chosen. The first call also puts the
    // size slider at that size when it is one of the known sizes (materials
    // "Menu/ViewMode<size>").
    void setWindowSize(int width, int height);
    // Runs instead of the scene's update while the menu is over a game scene:
    // fades the end menu in, the first time it shows.
    void update(const Ogre::FrameEvent& evt);
    // x, y: the mouse's absolute position in window pixels.
    void moveCursor(int x, int y);
    // relX: the mouse's horizontal movement in pixels (drags the sliders).
    void mouseMoved(Ogre::Real relX);
    // x, y: the mouse's absolute position; any button.
    void mousePressed(Ogre::Real x, Ogre::Real y);
    // x, y: the mouse's absolute position; left button only.
    void mouseReleased(Ogre::Real x, Ogre::Real y);
    // The volume step (0 .. MAX_VOLUME) the volume slider shows; the sound
    // follows when the menu next shows or the slider moves.
    void setVolume(int volume) { slider(SliderId::Volume).value = volume; }

    bool shown() const { return visible; }
    // Shown, and its picture changes only when the player does something
    // (the end menu's fade-in is over).
    bool still() const { return visible && (mode != MenuMode::End || endFade >= 1.0f); }

    // The events the input chain hands it while it shows.
    // Escape asks to resume play; the start menu stays until the player starts.
    bool keyPressed(const KeyEvent& evt) override {
        if (evt.key == KC_ESCAPE && mode != MenuMode::Start) host.request(Request::Resume);
        return true;
    }
    bool keyReleased(const KeyEvent&) override { return true; }
    bool mouseMoved(const MouseEvent& evt) override {
        moveCursor(evt.state.X.abs, evt.state.Y.abs);
        mouseMoved(Ogre::Real(evt.state.X.rel));
        return true;
    }
    // Any button presses; only the left button releases.
    bool mousePressed(const MouseEvent& evt, MouseButtonID) override {
        mousePressed(Ogre::Real(evt.state.X.abs), Ogre::Real(evt.state.Y.abs));
        return true;
    }
    bool mouseReleased(const MouseEvent& evt, MouseButtonID id) override {
        if (id == MB_Left) mouseReleased(Ogre::Real(evt.state.X.abs), Ogre::Real(evt.state.Y.abs));
        return true;
    }

    MenuSlider& slider(SliderId id) { return sliders[static_cast<std::size_t>(id)]; }
    const MenuSlider& slider(SliderId id) const { return sliders[static_cast<std::size_t>(id)]; }

    // The menu's state. The application and the scenes read `visible` and
    // `mode`; the rest is public for inspection.
    MenuMode mode = MenuMode::InGame;
    int windowWidth = 0;   // pixels
    int windowHeight = 0;  // pixels
    bool sizeInitialised = false;
    bool visible = false;
    MenuPage page = MenuPage::Screen;     // the start and in-game menus open on Screen
    float endFade = 0.0f;                 // opacity of the end menu, 0..1; once 1 it stays
    std::unique_ptr<MenuCursor> cursor;   // made by the first show
    std::vector<std::string> videoModes;  // "<width>x<height>", by width; the size slider's values
    int sliderLeft = 0;                   // every arrow's left at slider value 0, pixels
    int musicId = -1;                     // sound id of the menu's music

    MenuPanels panels;  // found by the first show
    std::array<MenuButton, MENU_BUTTON_COUNT>
        buttons{};  // as MENU_BUTTONS; found by the first show
    std::array<MenuSlider, MENU_SLIDER_COUNT> sliders{};  // as MENU_SLIDERS

    std::array<const Ogre::OverlayElement*, SLOT_COUNT> lastHover{};
    std::set<const Ogre::OverlayElement*> clickSet;
    // First units of the end menu's materials (its own and its buttons'),
    // which it fades in.
    std::vector<Ogre::TextureUnitState*> endUnits;

private:
    MenuHost& host;

    void build();
    void resetHighlights();
    // The size and volume sliders, but the one held (which has just moved).
    void refreshSliders();
    // The look rows as the application's settings are now.
    void refreshLookRows();
    // Full screen or Windowed marked chosen, as the window is now.
    void markWindowMode();
    MenuSlider* heldSlider();
    bool dragging() const;
    // One mouse movement of relX window pixels while the slider is held.
    void drag(MenuSlider& held, Ogre::Real relX);
    // The slider at value, as a drag there would leave it (a press on the
    // track).
    void jump(MenuSlider& s, int value);
    // Highlights the buttons of the panel that hold e (found under the
    // cursor) and runs the click check for e in slot.
    void highlight(ButtonPanel panel, const Ogre::OverlayElement* e, HoverSlot slot);
    // Takes the action of the button of the panel that a release over e presses.
    void release(ButtonPanel panel, const Ogre::OverlayElement* e);
    void act(MenuAction action);
    void showPage(MenuPage shown);
    void clickCheck(const Ogre::OverlayElement* element, HoverSlot slot);

    // The shared text overlay that shows the captions, when the menu was
    // the first to need it.
    std::unique_ptr<TextOverlay> ownTextOverlay;
    // The interface's scale for the window size: the overlays keep their
    // layout pixels, so pointer positions are mapped into them.
    InterfaceLayout interfaceLayout;
};

}  // namespace Mossden

#endif
