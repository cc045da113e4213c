// The menu's tables: rows that the menu could build but never show or
// press, or that would find another row's elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/MediaCatalog.h"
#include "menu/MenuWidgets.h"

using namespace Mossden;

TEST(MenuTables, EveryButtonCanShowAndHasElementsOfItsOwn) {
    std::set<std::pair<bool, std::string>> elements;  // (in the end overlay, label)
    for (const ButtonSpec& button : MENU_BUTTONS) {
        SCOPED_TRACE(button.label);
        // Only the start and in-game buttons share places, one set shown at a time.
        if (button.panel == ButtonPanel::Modes)
            EXPECT_NE(button.menus & (IN_START | IN_GAME), 0u);
        else
            EXPECT_EQ(button.menus, IN_NONE);
        const bool inEnd = button.panel == ButtonPanel::End;
        EXPECT_TRUE(elements.insert({inEnd, button.label}).second);
        EXPECT_TRUE(elements.insert({inEnd, std::string(button.label) + "Hover"}).second);
    }
    for (const SliderSpec& slider : MENU_SLIDERS) {
        SCOPED_TRACE(slider.arrow);
        EXPECT_TRUE(elements.insert({false, slider.arrow}).second);
        EXPECT_TRUE(elements.insert({false, std::string(slider.arrow) + "Hover"}).second);
        EXPECT_EQ(slider.caption == nullptr, slider.line == nullptr);
        EXPECT_NE(slider.page, MenuPage::About);
    }
}

TEST(MenuTables, EveryTabHasOneButtonThatOpensIt) {
    for (const SettingsTab& tab : SETTINGS_TABS) {
        int opening = 0;
        for (const ButtonSpec& button : MENU_BUTTONS)
            opening += button.panel == ButtonPanel::Settings && button.action == tab.opens;
        EXPECT_EQ(opening, 1) << tab.rows;
    }
}

// The media check resolves what the catalog names on the engine: a button
// left out of it would first fail when the menu is built.
TEST(MenuTables, TheMediaCatalogNamesEveryButtonAndArrow) {
    const auto listed = [](const std::string& name) {
        return std::any_of(MEDIA_CATALOG, MEDIA_CATALOG + MEDIA_CATALOG_SIZE,
                           [&](const MediaEntry& e) {
                               return e.kind == MediaKind::OverlayElement && e.name == name;
                           });
    };
    std::vector<std::string> names;
    for (const ButtonSpec& button : MENU_BUTTONS) {
        const std::string overlay =
            button.panel == ButtonPanel::End ? "MossdenOverlays/EndMenu/" : "MossdenOverlays/Menu/";
        names.push_back(overlay + button.label);
    }
    for (const SliderSpec& slider : MENU_SLIDERS)
        names.push_back(std::string("MossdenOverlays/Menu/") + slider.arrow);
    for (const std::string& name : names) {
        EXPECT_TRUE(listed(name)) << name;
        EXPECT_TRUE(listed(name + "Hover")) << name;
    }
}
