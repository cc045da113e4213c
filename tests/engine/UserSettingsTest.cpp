#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Settings.h"
#include "tests/engine/EngineEnvironment.h"

namespace fs = std::filesystem;
using namespace Mossden;
using namespace Mossden::Test;

namespace {

Settings kept() {
    std::vector<std::string> notes;
    const Settings settings = loadSettings(app().playerSettings().path(), notes);
    EXPECT_TRUE(notes.empty()) << notes.front();
    return settings;
}

}  // namespace

// The start wrote the player's files into the player's folder (the test's
// own XDG_CONFIG_HOME), the engine configuration in the engine's layout.
TEST(UserSettings, StartKeepsThePlayersFilesInTheirFolder) {
    const fs::path folder = fs::path(std::getenv("XDG_CONFIG_HOME")) / "mossden";
    EXPECT_EQ(fs::path(app().playerSettings().path()), folder / "settings.cfg");
    EXPECT_EQ(fs::path(app().files().userOgreCfg), folder / "ogre.cfg");
    std::ifstream engineConfig(app().files().userOgreCfg);
    std::string first;
    std::getline(engineConfig, first);
    EXPECT_EQ(first, "Render System=" + app().root()->getRenderSystem()->getName());
    EXPECT_EQ(kept().screenSize, app().resolution());
    // The folder started empty: the quality is Auto, kept as such, and the
    // scenes have the level its measurement at the start picked; the camera
    // has the player's field of view.
    EXPECT_EQ(kept().quality, std::nullopt);
    EXPECT_EQ(app().settings().quality, std::nullopt);
    // (Tests before may have resized the window: measured again.)
    ASSERT_TRUE(finishQualityMeasurement());
    EXPECT_EQ(app().playerSettings().appliedQuality(), app().playerSettings().wantedQuality());
    EXPECT_NEAR(app().camera()->getFOVy().valueDegrees(), app().settings().fieldOfView, 1e-4f);
}

// Volume, size and window mode are saved as soon as the menu changes them;
// the volume once its slider is let go.
TEST(UserSettings, MenuChangesAreSavedAtOnce) {
    const std::string before = app().resolution();
    MossdenMenu& menu = app().menu();
    Mossden::MenuSlider& volume = menu.slider(Mossden::SliderId::Volume);
    volume.value = 3;
    volume.held = true;
    ASSERT_TRUE(renderFrames(1));
    EXPECT_EQ(kept().volume, Settings::MAX_VOLUME) << "saved while dragging";
    menu.mouseReleased(0, 0);  // lets the slider go
    EXPECT_EQ(kept().volume, 3);

    app().setResolution("800x600");
    EXPECT_EQ(kept().screenSize, "800x600");
    app().setFullscreen(false);
    EXPECT_EQ(kept().fullscreen, std::optional<bool>(false));

    volume.value = Settings::MAX_VOLUME;
    volume.held = true;
    menu.mouseReleased(0, 0);
    app().setResolution(before);
    ASSERT_TRUE(renderFrames(2));
    EXPECT_EQ(kept().volume, Settings::MAX_VOLUME);
    EXPECT_EQ(kept().screenSize, before);
}

// Auto measures again at a window size far from the measured one (area
// x1.5 or /1.5), not at one near it, and never over a level of the player's.
TEST(UserSettings, AutoMeasuresAgainWhenTheWindowSizeChangesALot) {
    const std::string before = app().resolution();
    // The window takes a new size when the display says so, a frame or
    // a few later.
    auto resize = [](const std::string& size) {
        app().setResolution(size);
        for (int i = 0; i < 50; ++i) {
            const Ogre::Viewport* vp = app().window()->getViewport(0);
            if (std::to_string(vp->getActualWidth()) + "x" +
                    std::to_string(vp->getActualHeight()) ==
                size)
                return true;
            if (!renderFrames(1)) return false;
        }
        return false;
    };
    ASSERT_EQ(app().settings().quality, std::nullopt);
    ASSERT_EQ(before, "1024x768");
    // Far from the start's measurement (and from none at all).
    ASSERT_TRUE(resize("640x480"));
    EXPECT_TRUE(app().measuringQuality());
    ASSERT_TRUE(finishQualityMeasurement());
    EXPECT_EQ(app().playerSettings().appliedQuality(), app().playerSettings().wantedQuality());
    ASSERT_TRUE(resize("600x450"));  // x0.88
    EXPECT_FALSE(app().measuringQuality());
    ASSERT_TRUE(resize(before));
    EXPECT_TRUE(app().measuringQuality());
    ASSERT_TRUE(finishQualityMeasurement());

    app().settings().quality = Settings::Quality::Medium;
    app().keepSettings();
    ASSERT_TRUE(resize("640x480"));
    EXPECT_FALSE(app().measuringQuality());
    EXPECT_EQ(app().playerSettings().appliedQuality(), Settings::Quality::Medium);
    // Auto again, back at the size it was measured at: that level holds.
    app().settings().quality.reset();
    app().keepSettings();
    ASSERT_TRUE(resize(before));
    EXPECT_FALSE(app().measuringQuality());
    EXPECT_EQ(kept().quality, std::nullopt);
}
