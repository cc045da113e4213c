#ifndef MOSSDEN_MENU_MENUWIDGETS_H
#define MOSSDEN_MENU_MENUWIDGETS_H

// What the overlay menu is made of, as data: its buttons, each with the
// action that pressing it takes, its sliders, and the tabs of its settings
// page. The menu (MossdenMenu.h) looks every element up by the labels
// below when it is first built, and reacts to actions, never to buttons.
//
// Adding a button: a row in MENU_BUTTONS (the label, the panel that holds
// it, its action and, in the start and in-game panel, the menus that show
// it), a MenuAction with its case in MossdenMenu::act, and the two overlay
// elements "<overlay>/<label>" and "<overlay>/<label>Hover" in the overlay
// script of its panel (media/overlays), with their materials and pictures.
#include <OgrePrerequisites.h>

#include <iterator>

#include "menu/MenuElements.h"
#include "menu/MenuMode.h"

namespace Mossden {

// What pressing a button does.
enum class MenuAction {
    Start,       // the start menu's way into the game
    Resume,      // close the menu and play on
    StartOver,   // back to the start menu's scene
    Quit,        // end the game
    ShowAbout,   // the about page in place of the settings
    ShowScreen,  // the settings page's Screen tab
    ShowLook,    // the settings page's Look & quality tab
    ApplySize,   // resize the window to the size slider's size
    Windowed,
    Fullscreen,
    ToggleInvert,  // invert the vertical look, and keep it
    QualityAuto,  // the measured level (Settings.h)
    QualityLow,
    QualityMedium,
    QualityHigh,
    Photo,  // photo mode over the paused scene
    WatchAgain,  // the end menu's way to watch the journey again
};

// The containers that hold buttons, each with its way of highlighting.
enum class ButtonPanel {
    // "Background": the start and in-game menus' buttons, which share
    // places. The hover picture replaces the plain one; only the hover form
    // acts, so that a click lands only on a button a move has highlighted;
    // the hover form clicks when it is first found under the cursor.
    Modes,
    // The end menu: as Modes, but both forms click.
    End,
    // "TextMain", the settings page: the hover picture is laid over the
    // plain one, both forms act, the plain form clicks.
    Settings,
    // "TextAbout", the about page: as Settings.
    About,
};

// Which of the start and in-game menus show a button of the Modes panel.
enum MenuSet : unsigned { IN_NONE = 0, IN_START = 1, IN_GAME = 2 };
constexpr MenuSet menuSetOf(MenuMode mode) {
    return mode == MenuMode::Start ? IN_START : mode == MenuMode::InGame ? IN_GAME : IN_NONE;
}

// A button that shows whether it is chosen (a tab, a toggle, a quality)
// dresses its plain form in the material "Menu/<label>On" when chosen and
// "Menu/<label>" when not.
struct ButtonSpec {
    const char* label;  // the plain form's label; the hover form's is label + "Hover"
    ButtonPanel panel;
    MenuAction action;
    unsigned menus = IN_NONE;  // Modes panel only: a MenuSet mask
};

// Every button of the menus, with the label of its elements in the
// overlay of its panel ("MossdenOverlays/Menu/<label>", or
// "MossdenOverlays/EndMenu/<label>" for the end menu).
inline constexpr ButtonSpec MENU_BUTTONS[] = {
    {"Start", ButtonPanel::Modes, MenuAction::Start, IN_START},
    {"StartAbout", ButtonPanel::Modes, MenuAction::ShowAbout, IN_START},
    {"StartExit", ButtonPanel::Modes, MenuAction::Quit, IN_START},
    {"Continue", ButtonPanel::Modes, MenuAction::Resume, IN_GAME},
    {"About", ButtonPanel::Modes, MenuAction::ShowAbout, IN_GAME},
    {"StartOver", ButtonPanel::Modes, MenuAction::StartOver, IN_GAME},
    {"Exit", ButtonPanel::Modes, MenuAction::Quit, IN_GAME},
    {"Photo", ButtonPanel::Modes, MenuAction::Photo, IN_GAME},

    {"TabScreen", ButtonPanel::Settings, MenuAction::ShowScreen},
    {"TabLook", ButtonPanel::Settings, MenuAction::ShowLook},
    {"Apply", ButtonPanel::Settings, MenuAction::ApplySize},
    {"Fullscreen", ButtonPanel::Settings, MenuAction::Fullscreen},
    {"Windowed", ButtonPanel::Settings, MenuAction::Windowed},
    {"Invert", ButtonPanel::Settings, MenuAction::ToggleInvert},
    {"QualityAuto", ButtonPanel::Settings, MenuAction::QualityAuto},
    {"QualityLow", ButtonPanel::Settings, MenuAction::QualityLow},
    {"QualityMedium", ButtonPanel::Settings, MenuAction::QualityMedium},
    {"QualityHigh", ButtonPanel::Settings, MenuAction::QualityHigh},

    {"Back", ButtonPanel::About, MenuAction::ShowScreen},

    {"Continue", ButtonPanel::End, MenuAction::Resume},
    {"StartOver", ButtonPanel::End, MenuAction::StartOver},
    {"Exit", ButtonPanel::End, MenuAction::Quit},
    {"WatchAgain", ButtonPanel::End, MenuAction::WatchAgain},
};
constexpr std::size_t MENU_BUTTON_COUNT = std::size(MENU_BUTTONS);

// How each menu looks, in the order of MenuMode: the overlay it shows and,
// for the start and in-game menus, the background's picture and whether the
// starry box shows.
struct MenuLook {
    MenuMode mode;
    bool endOverlay;
    bool starry;
    const char* background;  // material of "Background"
};
inline constexpr MenuLook MENU_LOOKS[] = {
    {MenuMode::Start, false, true, "Menu/StartBackgroundPic"},
    {MenuMode::InGame, false, false, "Menu/Background"},
    {MenuMode::End, true, false, nullptr},
};
static_assert(MENU_LOOKS[0].mode == MenuMode::Start && MENU_LOOKS[1].mode == MenuMode::InGame &&
                  MENU_LOOKS[2].mode == MenuMode::End,
              "MENU_LOOKS is indexed by MenuMode");

// A button as built: its row and its two elements.
struct MenuButton {
    const ButtonSpec* row = nullptr;
    ButtonPair pair;

    // The hover picture replaces the plain one (rather than lying over it).
    bool swaps() const {
        return row->panel == ButtonPanel::Modes || row->panel == ButtonPanel::End;
    }
    // Whether a release over e takes this button's action.
    bool actsOn(const Ogre::OverlayElement* e) const {
        return swaps() ? e && e == pair.hover : pair.holds(e);
    }
};

// The pages on the panel's right half: the settings page's two tabs and
// the about page.
enum class MenuPage { Screen, Look, About };

// The settings page's tabs: the container of each tab's rows, and the
// action of the Settings button that opens it (and shows whether it is open).
struct SettingsTab {
    MenuPage page;
    const char* rows;  // container label in TextMain
    MenuAction opens;
};
inline constexpr SettingsTab SETTINGS_TABS[] = {
    {MenuPage::Screen, "ScreenRows", MenuAction::ShowScreen},
    {MenuPage::Look, "LookRows", MenuAction::ShowLook},
};
constexpr std::size_t SETTINGS_TAB_COUNT = std::size(SETTINGS_TABS);

// The settings page's sliders.
enum class SliderId { ViewMode, Volume, Sensitivity, FieldOfView };

struct SliderSpec {
    SliderId id;
    MenuPage page;        // the tab whose rows hold it
    const char* arrow;    // the arrow's label in TextMain (a button pair)
    const char* caption;  // the text area under the arrow; null for none
    const char* line;     // the line in TextMain its caption lies below; null without one
};
inline constexpr SliderSpec MENU_SLIDERS[] = {
    {SliderId::ViewMode, MenuPage::Screen, "ViewModeArrow", "ViewModeText", "ViewModeArrowLine"},
    {SliderId::Volume, MenuPage::Screen, "SoundArrow", nullptr, nullptr},
    {SliderId::Sensitivity, MenuPage::Look, "SensitivityArrow", "SensitivityText",
     "SensitivityArrowLine"},
    {SliderId::FieldOfView, MenuPage::Look, "FieldOfViewArrow", "FieldOfViewText",
     "FieldOfViewArrowLine"},
};
constexpr std::size_t MENU_SLIDER_COUNT = std::size(MENU_SLIDERS);
static_assert(MENU_SLIDERS[0].id == SliderId::ViewMode && MENU_SLIDERS[1].id == SliderId::Volume &&
                  MENU_SLIDERS[2].id == SliderId::Sensitivity &&
                  MENU_SLIDERS[3].id == SliderId::FieldOfView,
              "MENU_SLIDERS is indexed by SliderId");

// A slider: an arrow dragged along a line through the values 0 .. maxValue,
// one step of the line per value, with a caption under the arrow when it
// has one; a press on its track (the band from the arrow's top to the
// line, as long as the arrow's travel) takes the arrow there. Every slider
// is as long as the size slider's line and starts where its arrow does at
// 0; positions are in the line's pixels.
struct MenuSlider {
    const SliderSpec* row = nullptr;
    ButtonPair arrow;
    Ogre::OverlayElement* line = nullptr;  // "<arrow>Line" in TextMain
    Ogre::OverlayElement* caption = nullptr;  // an area of the shared text overlay, or null
    Ogre::Real captionTop = 0;                // pixels from the window's centre
    int value = 0;
    int maxValue = 0;
    float step = 0;             // pixels of the line per value
    bool held = false;          // the mouse holds the arrow
    float dragAccumulator = 0;  // pixels moved since the last step while held

    // Where the arrow's left lies for the value, with zeroLeft the left at 0.
    float left(int zeroLeft) const {
        return step * static_cast<float>(value) + static_cast<float>(zeroLeft);
    }
    // Puts the arrow, and the caption below it, at the value.
    void place(int zeroLeft) const;
    // One mouse movement of dx pixels while held; true when the value moved
    // to a new place inside its range (see dragSlider).
    bool drag(float dx);
    // Lets the arrow go.
    void release() {
        held = false;
        dragAccumulator = 0;
    }
};

}  // namespace Mossden

#endif
