/*
 * Checks the two screenshot helpers. screenshotName builds a file name from a broken-down local
 * time and a counter. encodePng turns packed RGB bytes into a PNG string, which is decoded again
 * with libpng's simplified reader and compared byte for byte.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/Screenshot.h"

using namespace Mossden;

TEST(Screenshot, NamesFollowTheLocalDateAndTime) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so the name has to add those offsets back, and
    // single-digit fields come out zero-padded to two digits.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 9;
    local.tm_hour = 7;
    local.tm_min = 5;
    local.tm_sec = 3;
    EXPECT_EQ(screenshotName(local, 1), "Mossden_2026-01-09_07-05-03.png");
    // A counter of 1 gives no suffix, while 2 and above are appended after an underscore.
    EXPECT_EQ(screenshotName(local, 2), "Mossden_2026-01-09_07-05-03_2.png");
    EXPECT_EQ(screenshotName(local, 12), "Mossden_2026-01-09_07-05-03_12.png");
}

TEST(Screenshot, EncodedPixelsReadBackUnchanged) {
    // Odd sizes: rows whose byte count is no multiple of four.
    constexpr unsigned W = 5, H = 3;
    std::vector<unsigned char> rgb(W * H * 3);
    // The cast keeps the low byte (i = 7 gives 270, stored as 14), so neighbouring bytes differ
    // and a swapped channel or shifted row would show.
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 37 + 11);
    std::string png;
    ASSERT_TRUE(encodePng(rgb.data(), W, H, png));
    ASSERT_GT(png.size(), 8u);
    // A PNG signature carries the letters at offsets 1 to 3, after a leading non-ASCII byte.
    EXPECT_EQ(png.compare(1, 3, "PNG"), 0);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    EXPECT_EQ(image.width, W);
    EXPECT_EQ(image.height, H);
    // Asking for RGB makes libpng hand back three bytes per pixel, so the buffer compares directly
    // with the input.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the same layout rgb was written in.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, rgb);

    EXPECT_FALSE(encodePng(rgb.data(), 0, H, png)) << "an empty picture is refused";
}
