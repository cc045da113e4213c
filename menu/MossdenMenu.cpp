/*
 * Runs the overlay menu. build looks up every element named in the tables of MenuWidgets.h once;
 * show and hide put the menu and its music up and down; the mouse handlers turn cursor positions
 * into highlights, slider drags and button actions. Positions in window pixels or cursor fractions
 * are turned into layout units through the interface scale before any panel is searched. A pressed
 * button reaches act, which either passes a request to the host or changes a copy of the settings,
 * hands it back through changeSettings and redraws the rows that show it. The end menu has its own
 * overlay and buttons, and a picture that update fades in.
 */
#include "menu/MossdenMenu.h"

#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>

#include "app/TextOverlay.h"
#include "audio/SoundManager.h"
#include "menu/MenuElements.h"
#include "menu/MenuSliders.h"

namespace Mossden {

namespace {

const char* const CURSOR_IMAGE = "pointer.png";
const char* const MUSIC = "thehumming.ogg";
const char* const CLICK = "button.ogg";
const char* const MENU_OVERLAY = "MossdenOverlays/Menu";
const char* const END_OVERLAY = "MossdenOverlays/EndMenu";
// Joined with "<width>x<height>" to name a material; setWindowSize moves the size slider to the
// window's size only when that material exists.
const char* const VIEW_MODE_MATERIAL_PREFIX = "Menu/ViewMode";

const char* const END_MATERIAL = "EndMenu/TheEnd";  // the end menu's own picture

// The sliders' captions: areas of the shared text overlay, placed in pixels
// from the window's centre, so that they follow the sliders' arrows.
constexpr Ogre::Real CAPTION_SIZE = 400;      // pixels, width and height
constexpr Ogre::Real VIEW_MODE_TEXT_TOP = 8;  // pixels below the centre
const Ogre::ColourValue CAPTION_COLOUR(0.28627452f, 0.105882354f, 0.2784314f, 1.0f);

}  // namespace

// Only ties each element slot to its table row, in table order, so buttons[i] and sliders[i]
// belong to MENU_BUTTONS[i] and MENU_SLIDERS[i]. Nothing of the engine is touched until build. The
// volume slider starts full.
MossdenMenu::MossdenMenu(MenuHost& host) : host(host) {
    for (std::size_t i = 0; i < MENU_BUTTON_COUNT; ++i) buttons[i].row = &MENU_BUTTONS[i];
    for (std::size_t i = 0; i < MENU_SLIDER_COUNT; ++i) sliders[i].row = &MENU_SLIDERS[i];
    MenuSlider& volume = slider(SliderId::Volume);
    volume.maxValue = MAX_VOLUME;
    volume.value = MAX_VOLUME;
}

// The engine owns every overlay, element and material the menu points at and
// may already be gone here: nothing of it is touched.
MossdenMenu::~MossdenMenu() = default;

// Runs from the first show. moveCursor, mouseMoved, mousePressed and mouseReleased return early
// while cursor is null, so creating the cursor is what marks the menu as built.
void MossdenMenu::build() {
    cursor = std::make_unique<MenuCursor>(CURSOR_IMAGE);
    // setWindowSize stores the size even before build, so a size that arrived earlier reaches the
    // cursor here.
    cursor->setWindowSize(windowWidth, windowHeight);
    cursor->setScale(interfaceLayout.scale().scale(), interfaceLayout.scale().pictureScale());

    std::vector<std::string> offered;
    host.collectVideoModes(offered);
    std::vector<std::string> rejected;
    // Texts that are not "<width>x<height>" are logged and left off the size slider, whose values
    // index videoModes.
    videoModes = sortVideoModes(offered, rejected);
    for (const auto& text : rejected)
        Ogre::LogManager::getSingleton().logMessage("Menu: screen size '" + text +
                                                    "' left out: not <width>x<height>");

    panels.menuOverlay = findOverlay(MENU_OVERLAY);
    panels.endOverlay = findOverlay(END_OVERLAY);
    const std::string menu = std::string(MENU_OVERLAY) + "/";
    const std::string end = std::string(END_OVERLAY) + "/";
    panels.background = findContainer(menu + "Background");
    panels.startBackground = findContainer(menu + "StartBackground");
    panels.starsBackground = findContainer(menu + "StarsBackground");
    panels.boxBackground = findContainer(menu + "BoxBackground");
    panels.textMain = findContainer(menu + "TextMain");
    panels.textAbout = findContainer(menu + "TextAbout");
    // The end menu's container has the same name as its overlay.
    panels.endMenu = findContainer(END_OVERLAY);
    for (std::size_t i = 0; i < SETTINGS_TAB_COUNT; ++i)
        panels.tabRows[i] = findContainer(menu + SETTINGS_TABS[i].rows);

    // The end picture's texture unit, and below it both units of every end button, are gathered so
    // that update can fade them in together.
    endUnits.push_back(firstTextureUnit(END_MATERIAL));
    for (MenuButton& button : buttons) {
        const bool inEnd = button.row->panel == ButtonPanel::End;
        button.pair = findPair(inEnd ? end : menu, button.row->label);
        // Highlights that click: the hover forms of the swapping panels,
        // the plain forms of the others, both forms in the end menu.
        if (!button.swaps() || inEnd) clickSet.insert(button.pair.plain);
        if (button.swaps()) clickSet.insert(button.pair.hover);
        if (inEnd) {
            endUnits.push_back(firstTextureUnit(button.pair.plain->getMaterialName()));
            endUnits.push_back(firstTextureUnit(button.pair.hover->getMaterialName()));
        }
    }

    // The sliders' captions are areas of the shared text overlay; the menu creates that overlay
    // only when none exists yet and holds it in ownTextOverlay.
    if (!TextOverlay::instance()) ownTextOverlay = std::make_unique<TextOverlay>();
    const Ogre::OverlayElement* sizeLine = findElement(menu + "ViewModeArrowLine");
    // Every slider's step comes from the size slider's line width, since all sliders are drawn as
    // long as that line.
    const float lineWidth = sizeLine->getWidth();
    // The captions lie as far below their lines as the size caption does.
    const Ogre::Real belowLine =
        VIEW_MODE_TEXT_TOP - panels.textMain->getTop() - sizeLine->getTop();
    // belowLine is the size caption's fixed top less the size line's top in window terms, and
    // adding it puts each caption the same distance under its own line. With TextMain at -100 and
    // the size line at 60, belowLine is 8 + 100 - 60 = 48, so a line at 140 gets its caption at
    // -100 + 140 + 48 = 88.
    for (MenuSlider& s : sliders) {
        s.arrow = findPair(menu, s.row->arrow);
        s.line = findElement(menu + s.row->arrow + "Line");
        if (!s.row->caption) continue;
        s.caption = createCaption(s.row->caption, CAPTION_SIZE, CAPTION_COLOUR);
        s.captionTop =
            panels.textMain->getTop() + findElement(menu + s.row->line)->getTop() + belowLine;
    }
    // The size arrow's hover form, where the overlay script places it, gives the left of value 0
    // for every slider.
    sliderLeft = static_cast<int>(slider(SliderId::ViewMode).arrow.hover->getLeft());
    // With n sizes the values run 0..n-1. With one size or none, maxValue is 0 or -1, sliderStep
    // gives 0, and the arrow stays put.
    slider(SliderId::ViewMode).maxValue = static_cast<int>(videoModes.size()) - 1;
    slider(SliderId::Sensitivity).maxValue = SENSITIVITY_STEPS;
    slider(SliderId::FieldOfView).maxValue = fieldOfViewSteps();
    for (MenuSlider& s : sliders) s.step = sliderStep(lineWidth, s.maxValue);
    // Applied again now that the elements it lays out have been found.
    interfaceLayout.apply(windowWidth, windowHeight);
}

// Pauses the game's sounds and starts the menu music, builds on the first call, then dresses the
// overlay for the mode from MENU_LOOKS. The start and in-game menus reopen on the Screen tab each
// time, with their sliders and toggles read again from the host.
void MossdenMenu::show(MenuMode shownMode) {
    mode = shownMode;
    SoundManager& sound = host.sound();
    sound.pauseAll();
    musicId = sound.loadSound(MUSIC, true);
    sound.play(musicId);

    if (!cursor) build();
    cursor->show();
    visible = true;

    const MenuLook& look = MENU_LOOKS[static_cast<std::size_t>(mode)];
    if (!look.endOverlay) {
        setShown(panels.starsBackground, look.starry);
        setShown(panels.boxBackground, look.starry);
        panels.background->setMaterialName(look.background);
        showPage(MenuPage::Screen);
        refreshSliders();
        refreshLookRows();
        markWindowMode();
    }
    // Done before the overlay shows, so that no button is still highlighted from the last visit.
    resetHighlights();
    (look.endOverlay ? panels.endOverlay : panels.menuOverlay)->show();
    // The Fullscreen and Windowed plain forms are shown in every mode; showPage hides them again
    // on the about page.
    for (MenuAction shownAlways : {MenuAction::Fullscreen, MenuAction::Windowed})
        for (const MenuButton& button : buttons)
            if (button.row->action == shownAlways) button.pair.plain->show();
}

// Undoes show: hides the cursor and the overlay, resumes the sounds show paused, and stops the
// music. The captions are hidden one by one because they live on the shared text overlay, which
// stays up without the menu. The end overlay is hidden only in end mode.
void MossdenMenu::hide() {
    visible = false;
    if (cursor) {
        cursor->hide();
        panels.menuOverlay->hide();
        for (const MenuSlider& s : sliders)
            if (s.caption) s.caption->hide();
    }
    SoundManager& sound = host.sound();
    sound.resumeAll();
    sound.stop(sound.loadSound(MUSIC, true));
    if (mode == MenuMode::End && panels.endOverlay) panels.endOverlay->hide();
}

// Returns every button and arrow to its plain look. Hover forms outside the end panel are hidden.
// In the start and in-game menus, a Modes plain form is shown when its menus mask shares a bit
// with the mode's MenuSet, so a row marked IN_START | IN_GAME shows in both. In end mode,
// resetPair restores the end buttons.
void MossdenMenu::resetHighlights() {
    for (const MenuButton& button : buttons)
        if (button.row->panel != ButtonPanel::End) button.pair.hover->hide();
    for (const MenuSlider& s : sliders) s.arrow.hover->hide();
    panels.startBackground->hide();
    const MenuSet shownSet = menuSetOf(mode);
    for (const MenuButton& button : buttons) {
        if (mode == MenuMode::End && button.row->panel == ButtonPanel::End)
            resetPair(button.pair);
        else if (mode != MenuMode::End && button.row->panel == ButtonPanel::Modes)
            setShown(button.pair.plain, (button.row->menus & shownSet) != 0);
    }
}

// The first call after build also moves the size slider to the window's own size, but only when a
// material "Menu/ViewMode<w>x<h>" exists and that text is among the offered sizes; 1280x720 then
// sets the value to the index of "1280x720" in videoModes. sizeInitialised keeps later resizes
// from moving the slider again.
void MossdenMenu::setWindowSize(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    interfaceLayout.apply(width, height);
    if (cursor) {
        cursor->setWindowSize(width, height);
        cursor->setScale(interfaceLayout.scale().scale(), interfaceLayout.scale().pictureScale());
        markWindowMode();
    }
    if (sizeInitialised || !cursor) return;
    sizeInitialised = true;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (Ogre::MaterialManager::getSingleton().resourceExists(VIEW_MODE_MATERIAL_PREFIX + size)) {
        const auto it = std::find(videoModes.begin(), videoModes.end(), size);
        if (it != videoModes.end())
            slider(SliderId::ViewMode).value = static_cast<int>(it - videoModes.begin());
    }
    refreshSliders();
}

// Places the size and volume arrows at their values and sets the sound's volume to value /
// MAX_VOLUME. While the size arrow is held only the size slider is redrawn, and while the volume
// arrow is held only the volume slider is.
void MossdenMenu::refreshSliders() {
    const MenuSlider& size = slider(SliderId::ViewMode);
    const MenuSlider& volume = slider(SliderId::Volume);
    if (!size.held) {
        volume.place(sliderLeft);
        host.sound().setVolume(static_cast<float>(volume.value) / static_cast<float>(MAX_VOLUME));
    }
    if (!volume.held) {
        size.place(sliderLeft);
        // With no sizes offered, value 0 is out of range and the caption is emptied.
        const bool known = size.value >= 0 && size.value < static_cast<int>(videoModes.size());
        TextOverlay::instance()->setCaption(size.row->caption,
                                            known ? videoModes[size.value] : "");
        // The caption lives on the shared text overlay, which stays up when
        // the menu goes: it shows only with its tab.
        if (visible && mode != MenuMode::End && panels.textMain->isVisible() &&
            page == size.row->page)
            size.caption->show();
    }
}

void MossdenMenu::refreshLookRows() {
    const Settings& settings = host.settings();
    MenuSlider& sensitivity = slider(SliderId::Sensitivity);
    sensitivity.value = stepOfSensitivity(settings.mouseSensitivity);
    sensitivity.place(sliderLeft);
    TextOverlay::instance()->setCaption(sensitivity.row->caption,
                                        sensitivityCaption(settings.mouseSensitivity));
    MenuSlider& fieldOfView = slider(SliderId::FieldOfView);
    fieldOfView.value = stepOfFieldOfView(settings.fieldOfView);
    fieldOfView.place(sliderLeft);
    TextOverlay::instance()->setCaption(fieldOfView.row->caption,
                                        fieldOfViewCaption(settings.fieldOfView));

    const auto& quality = settings.quality;
    for (const MenuButton& button : buttons) {
        bool chosen = false;
        switch (button.row->action) {
            case MenuAction::ToggleInvert:
                chosen = settings.invertVerticalLook;
                break;
            case MenuAction::QualityAuto:
                chosen = !quality;
                break;
            case MenuAction::QualityLow:
                chosen = quality == Settings::Quality::Low;
                break;
            case MenuAction::QualityMedium:
                chosen = quality == Settings::Quality::Medium;
                break;
            case MenuAction::QualityHigh:
                chosen = quality == Settings::Quality::High;
                break;
            default:
                continue;
        }
        const std::string material = std::string("Menu/") + button.row->label;
        markChosen(button.pair, material, chosen);
        // The invert toggle's hover form follows its state too, choosing "Menu/InvertOnHover" or
        // "Menu/InvertHover".
        if (button.row->action == MenuAction::ToggleInvert)
            button.pair.hover->setMaterialName(material + (chosen ? "OnHover" : "Hover"));
    }
}

// Asks the host each time instead of keeping a flag, so the marks hold however the window's mode
// changed: Fullscreen is chosen while the window covers the screen, Windowed otherwise.
void MossdenMenu::markWindowMode() {
    const bool fullscreen = host.fullscreen();
    for (const MenuButton& button : buttons) {
        const MenuAction action = button.row->action;
        if (action == MenuAction::Fullscreen || action == MenuAction::Windowed)
            markChosen(button.pair, std::string("Menu/") + button.row->label,
                       fullscreen == (action == MenuAction::Fullscreen));
    }
}

// Shows TextMain for either tab or TextAbout for the about page, shows only the open tab's rows,
// and marks the tab button that is open; the about page marks neither. On the about page no
// slider's page matches, so every caption is hidden.
void MossdenMenu::showPage(MenuPage shown) {
    page = shown;
    const bool settingsPage = shown != MenuPage::About;
    setShown(panels.textMain, settingsPage);
    setShown(panels.textAbout, !settingsPage);
    for (std::size_t i = 0; i < SETTINGS_TAB_COUNT; ++i) {
        const SettingsTab& tab = SETTINGS_TABS[i];
        setShown(panels.tabRows[i], shown == tab.page);
        for (const MenuButton& button : buttons)
            if (button.row->panel == ButtonPanel::Settings && button.row->action == tab.opens)
                markChosen(button.pair, std::string("Menu/") + button.row->label,
                           shown == tab.page);
    }
    // The captions live on the shared text overlay, outside the pages.
    for (const MenuSlider& s : sliders)
        if (s.caption) setShown(s.caption, shown == s.row->page);
    for (const MenuButton& button : buttons) {
        const MenuAction action = button.row->action;
        if (action != MenuAction::Fullscreen && action != MenuAction::Windowed) continue;
        setShown(button.pair.plain, settingsPage);
        button.pair.hover->hide();
    }
}

// Plays the click once per new element in each slot. lastHover holds the last element found in
// that slot, so staying over one element is silent, and an element outside clickSet updates the
// slot without a sound. A null element changes nothing.
void MossdenMenu::clickCheck(const Ogre::OverlayElement* element, HoverSlot slot) {
    if (!element || element == lastHover[slot]) return;
    if (clickSet.count(element)) {
        SoundManager& sound = host.sound();
        sound.playInstance(sound.loadSound(CLICK, false));
    }
    lastHover[slot] = element;
}

void MossdenMenu::moveCursor(int x, int y) {
    if (cursor) cursor->setPosition(x, y);
}

// Returns the first held slider. Presses only take hold while no slider is held, so there is at
// most one.
MenuSlider* MossdenMenu::heldSlider() {
    for (MenuSlider& s : sliders)
        if (s.held) return &s;
    return nullptr;
}

bool MossdenMenu::dragging() const {
    return std::any_of(sliders.begin(), sliders.end(), [](const MenuSlider& s) { return s.held; });
}

// In swapping panels showHover puts the hover picture in place of the plain one; in other panels
// the hover form is laid over it. An arrow's hover form is first moved to where the plain arrow
// stands now, so it follows the slider's value.
void MossdenMenu::highlight(ButtonPanel panel, const Ogre::OverlayElement* e, HoverSlot slot) {
    for (const MenuButton& button : buttons) {
        if (button.row->panel != panel || !button.pair.holds(e)) continue;
        if (button.swaps())
            showHover(button.pair);
        else
            button.pair.hover->show();
    }
    if (panel == ButtonPanel::Settings) {
        for (const MenuSlider& s : sliders) {
            if (!s.arrow.holds(e)) continue;
            s.arrow.hover->setPosition(s.arrow.plain->getLeft(), s.arrow.plain->getTop());
            s.arrow.hover->show();
        }
    }
    clickCheck(e, slot);
}

// Finds elements from the cursor's stored fractions. relX is used only to drag a held slider,
// whose arrow follows the mouse's motion while the cursor is hidden. In end mode only the end
// container is searched, and the sliders are ignored.
void MossdenMenu::mouseMoved(Ogre::Real relX) {
    if (!cursor) return;
    const Ogre::Real x = interfaceLayout.scale().toLayout(cursor->getX());
    const Ogre::Real y = interfaceLayout.scale().toLayout(cursor->getY());

    if (mode == MenuMode::End) {
        const Ogre::OverlayElement* e = panels.endMenu->findElementAt(x, y);
        resetHighlights();
        highlight(ButtonPanel::End, e, SLOT_END_AND_ABOUT);
        return;
    }

    if (MenuSlider* held = heldSlider()) {
        drag(*held, relX);
        return;
    }

    // Each panel is searched as it is before its own highlight changes.
    const Ogre::OverlayElement* e = panels.background->findElementAt(x, y);
    resetHighlights();
    highlight(ButtonPanel::Modes, e, SLOT_BUTTONS);
    highlight(ButtonPanel::About, panels.textAbout->findElementAt(x, y), SLOT_END_AND_ABOUT);
    highlight(ButtonPanel::Settings, panels.textMain->findElementAt(x, y), SLOT_SETTINGS);
}

// relX is converted from window pixels to layout pixels, the units of step. The look sliders are
// set again from the settings before each drag, so accumulated motion steps from the setting's
// nearest step: sensitivity at step 8 with a step of 30 pixels, after moves of 12, 12 and 12,
// becomes step 9. The change is passed with keep false, and the release keeps it.
void MossdenMenu::drag(MenuSlider& held, Ogre::Real windowRelX) {
    const Ogre::Real relX = interfaceLayout.scale().toLayoutPixels(windowRelX);
    const SliderId id = held.row->id;
    if (id == SliderId::ViewMode || id == SliderId::Volume) {
        if (held.drag(relX)) refreshSliders();
        return;
    }
    // The look sliders keep no value of their own: they step from the
    // settings and write back into them, live; the release saves them.
    Settings changed = host.settings();
    if (id == SliderId::Sensitivity) {
        held.value = stepOfSensitivity(changed.mouseSensitivity);
        if (!held.drag(relX)) return;
        changed.mouseSensitivity = sensitivityAtStep(held.value);
    } else {
        held.value = stepOfFieldOfView(changed.fieldOfView);
        if (!held.drag(relX)) return;
        changed.fieldOfView = fieldOfViewAtStep(held.value);
    }
    host.changeSettings(changed, false);
    refreshLookRows();
}

// A press on an arrow takes hold of it and hides the cursor until release. Otherwise, a press on a
// track of the open tab moves the arrow there and holds it.
void MossdenMenu::mousePressed(Ogre::Real x, Ogre::Real y) {
    // The settings page belongs to the start and in-game menus; its arrows
    // must not catch a press while the end menu is shown.
    if (!cursor || dragging() || mode == MenuMode::End) return;
    // Guards the divisions by the window size below.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const InterfaceScale& scale = interfaceLayout.scale();
    const Ogre::OverlayElement* e =
        panels.textMain->findElementAt(scale.toLayout(x / static_cast<Ogre::Real>(windowWidth)),
                                       scale.toLayout(y / static_cast<Ogre::Real>(windowHeight)));
    for (MenuSlider& s : sliders) {
        if (!s.arrow.holds(e)) continue;
        s.held = true;
        cursor->hide();
        return;
    }
    if (!panels.textMain->isVisible()) return;
    for (MenuSlider& s : sliders) {
        if (s.row->page != page) continue;
        // The track in its rows' pixels: the press as the line's own
        // container counts (relative units are pixels over the window's).
        Ogre::OverlayElement* arrow = s.arrow.plain;
        // The press in the rows' pixels: the layout fraction less the offset of the arrow's
        // container (derived left less own left), times the window size. With width 1000, a press
        // at 0.40 and an offset of 0.10, tx is 300.
        const Ogre::Real tx = (scale.toLayout(x / static_cast<Ogre::Real>(windowWidth)) -
                               (arrow->_getDerivedLeft() - arrow->_getLeft())) * static_cast<Ogre::Real>(windowWidth);
        const Ogre::Real ty = (scale.toLayout(y / static_cast<Ogre::Real>(windowHeight)) -
                               (arrow->_getDerivedTop() - arrow->_getTop())) * static_cast<Ogre::Real>(windowHeight);
        const Ogre::Real half = arrow->getWidth() / 2;
        const Ogre::Real travel = s.step * static_cast<float>(std::max(s.maxValue, 0));
        // The track runs across from sliderLeft to the end of the arrow at maxValue, and down from
        // the hover arrow's top to the bottom of the line.
        const bool across = tx >= sliderLeft && tx <= sliderLeft + travel + arrow->getWidth();
        const bool along = ty >= s.arrow.hover->getTop() && ty <= s.line->getTop() + s.line->getHeight();
        if (!across || !along) continue;
        // Value 0 is counted at the arrow's centre, so the press picks the step whose arrow centre
        // lies nearest. With sliderLeft 100, an arrow 20 wide and step 30, tx 175 gives (175 -
        // 110) / 30 = 2.17, which is step 2.
        jump(s, sliderValueAt(tx, sliderLeft + half, s.step, s.maxValue, s.value));
        // Held from there, as if the arrow had been taken where it now is.
        s.held = true;
        cursor->hide();
        return;
    }
}

// The size and volume sliders take the value directly. A look slider writes the step's value into
// the settings, and refreshLookRows reads its value back from them.
void MossdenMenu::jump(MenuSlider& s, int value) {
    const SliderId id = s.row->id;
    if (id == SliderId::ViewMode || id == SliderId::Volume) {
        s.value = value;
        refreshSliders();
        return;
    }
    Settings changed = host.settings();
    if (id == SliderId::Sensitivity)
        changed.mouseSensitivity = sensitivityAtStep(value);
    else
        changed.fieldOfView = fieldOfViewAtStep(value);
    host.changeSettings(changed, false);
    refreshLookRows();
}

// Letting go of a slider keeps all the settings, with volume taken from its slider. This also
// keeps the look changes that dragging passed without keep. The return stops the same release from
// also working a button.
void MossdenMenu::mouseReleased(Ogre::Real x, Ogre::Real y) {
    if (!cursor) return;
    if (MenuSlider* held = heldSlider()) {
        cursor->show();
        held->release();
        // A slider's value is kept once it is let go.
        Settings changed = host.settings();
        changed.volume = slider(SliderId::Volume).value;
        host.changeSettings(changed, true);
        return;
    }

    if (mode == MenuMode::End) {
        const InterfaceScale& scale = interfaceLayout.scale();
        release(ButtonPanel::End, panels.endMenu->findElementAt(scale.toLayout(cursor->getX()),
                                                                scale.toLayout(cursor->getY())));
        return;
    }

    if (windowWidth <= 0 || windowHeight <= 0) return;
    const InterfaceScale& scale = interfaceLayout.scale();
    const Ogre::Real px = scale.toLayout(x / static_cast<Ogre::Real>(windowWidth));
    const Ogre::Real py = scale.toLayout(y / static_cast<Ogre::Real>(windowHeight));
    // Each panel is searched after the last one's action: a page that one
    // opens or closes changes what lies under the cursor.
    release(ButtonPanel::Modes, panels.background->findElementAt(px, py));
    release(ButtonPanel::Settings, panels.textMain->findElementAt(px, py));
    release(ButtonPanel::About, panels.textAbout->findElementAt(px, py));
}

// The first matching button of the panel acts. In a swapping panel only the hover form acts, and
// that form shows only after a move has highlighted it.
void MossdenMenu::release(ButtonPanel panel, const Ogre::OverlayElement* e) {
    for (const MenuButton& button : buttons) {
        if (button.row->panel != panel || !button.actsOn(e)) continue;
        act(button.row->action);
        return;
    }
}

// Requests and page changes return without touching the settings. Windowed and Fullscreen call
// setWindowSize with the same size, which lays the interface out again and marks the two buttons.
// Settings changes leave the switch and are kept at once.
void MossdenMenu::act(MenuAction action) {
    Settings changed = host.settings();
    switch (action) {
        case MenuAction::Start:
            host.request(Request::Start);
            return;
        case MenuAction::Resume:
            host.request(Request::Resume);
            return;
        case MenuAction::Photo:
            host.request(Request::Photo);
            return;
        case MenuAction::StartOver:
            host.request(Request::StartOver);
            return;
        case MenuAction::Quit:
            host.request(Request::Quit);
            return;
        case MenuAction::WatchAgain:
            host.request(Request::WatchAgain);
            return;
        case MenuAction::ShowAbout:
            showPage(MenuPage::About);
            return;
        case MenuAction::ShowScreen:
            showPage(MenuPage::Screen);
            return;
        case MenuAction::ShowLook:
            showPage(MenuPage::Look);
            return;
        case MenuAction::ApplySize: {
            const int size = slider(SliderId::ViewMode).value;
            if (size >= 0 && size < static_cast<int>(videoModes.size()))
                host.setResolution(videoModes[size]);
            return;
        }
        case MenuAction::Windowed:
        case MenuAction::Fullscreen:
            host.setFullscreen(action == MenuAction::Fullscreen);
            setWindowSize(windowWidth, windowHeight);
            return;
        case MenuAction::ToggleInvert:
            changed.invertVerticalLook = !changed.invertVerticalLook;
            break;
        case MenuAction::QualityAuto:
            changed.quality.reset();
            break;
        case MenuAction::QualityLow:
            changed.quality = Settings::Quality::Low;
            break;
        case MenuAction::QualityMedium:
            changed.quality = Settings::Quality::Medium;
            break;
        case MenuAction::QualityHigh:
            changed.quality = Settings::Quality::High;
            break;
    }
    host.changeSettings(changed, true);
    refreshLookRows();
}

// Fades the end picture and buttons in over one second of frame time: endFade grows by each
// frame's time up to 1, and is applied as a manual alpha multiplied by each unit's texture alpha.
// With frames of 0.016 s it reaches 1 after 63 frames, after which update does nothing.
void MossdenMenu::update(const Ogre::FrameEvent& evt) {
    if (mode != MenuMode::End || endFade >= 1.0f) return;
    endFade = std::min(1.0f, endFade + evt.timeSinceLastFrame);
    for (Ogre::TextureUnitState* unit : endUnits)
        unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE, endFade);
}

}  // namespace Mossden
