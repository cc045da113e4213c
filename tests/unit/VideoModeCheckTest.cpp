#include <gtest/gtest.h>

#include "app/VideoModeCheck.h"

using Mossden::checkVideoMode;
using Mossden::fittingWindowSize;

// A bad mode in the engine configuration never reaches the window system:
// it is replaced by an offered one and the reason is said.
TEST(VideoModeCheck, BadModesBecomeTheNearestOffered) {
    const std::vector<std::string> offered = {" 800 x  600", "1024 x  768", "1920 x 1080 @ 60Hz"};
    struct Case {
        const char* requested;
        const char* mode;
        bool noted;
    };
    const Case cases[] = {
        {"1024 x 768", "1024 x  768", false},
        {"1024x768", "1024 x  768", false},
        {"1920 x 1080", "1920 x 1080 @ 60Hz", false},
        {"0 x 0", " 800 x  600", true},
        {"1000 x 700", "1024 x  768", true},
        {"4000 x 3000", "1920 x 1080 @ 60Hz", true},
        {"", " 800 x  600", true},
        {"big", " 800 x  600", true},
        {"-1024 x 768", " 800 x  600", true},
        {"99999999999 x 1", " 800 x  600", true},
    };
    for (const auto& c : cases) {
        const auto choice = checkVideoMode(c.requested, offered);
        EXPECT_EQ(choice.mode, c.mode) << c.requested;
        EXPECT_EQ(!choice.note.empty(), c.noted) << c.requested;
        if (c.noted) {
            EXPECT_NE(choice.note.find(std::string("\"") + c.requested + "\""), std::string::npos);
            // The size it takes as a player reads sizes, not the render
            // system's padded text.
            const std::string size = choice.mode.substr(0, choice.mode.find(" @"));
            const std::string plain = std::to_string(std::stoi(size)) + "x" +
                                      std::to_string(std::stoi(size.substr(size.find('x') + 1)));
            const std::string ending = "; using " + plain;
            EXPECT_TRUE(choice.note.size() > ending.size() &&
                        choice.note.compare(choice.note.size() - ending.size(), ending.size(), ending) == 0)
                << choice.note;
        }
    }
}

TEST(VideoModeCheck, WithoutOfferedModesAGoodSizeIsKept) {
    EXPECT_EQ(checkVideoMode("1280 x 720", {}).mode, "1280 x 720");
    EXPECT_TRUE(checkVideoMode("1280 x 720", {}).note.empty());
    EXPECT_FALSE(checkVideoMode("0 x 0", {}).note.empty());
}

// A window with its frame must lie inside the desktop's usable area: a size
// that does not fit becomes the largest offered one that does.
TEST(VideoModeCheck, AWindowTooLargeForTheDesktopTakesTheLargestOfferedSizeThatFits) {
    // What Xwayland offers on a 1366x768 output.
    const std::vector<std::string> offered = {"1366 x  768", "1280 x  720", "1024 x  768", "1024 x  576",
                                              " 800 x  600", " 640 x  480", "broken"};
    struct Case {
        const char* what;
        int width, height, roomWidth, roomHeight;
        std::optional<std::pair<int, int>> size;
    };
    const Case cases[] = {
        {"fits", 1024, 768, 1366, 768, std::nullopt},
        {"fits exactly", 1366, 741, 1366, 741, std::nullopt},
        {"a frame 27 high on 1366x768", 1024, 768, 1366, 741, std::make_pair(1280, 720)},
        {"a frame on every side", 1366, 768, 1364, 700, std::make_pair(1024, 576)},
        {"only the room's own size fits", 1024, 768, 600, 400, std::make_pair(600, 400)},
        {"nothing known of the room", 1024, 768, 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingWindowSize(c.width, c.height, c.roomWidth, c.roomHeight, offered), c.size) << c.what;
    EXPECT_EQ(fittingWindowSize(1024, 768, 900, 700, {}), std::make_pair(900, 700)) << "nothing offered";
}
