/*
 * Matches a requested video mode text against the modes the render system offers, and finds a
 * window size that fits the room there is. Sizes are read from mode texts such as "1024 x 768 @
 * 60Hz" by dropping the refresh part and the spaces. Any text that gives no positive size counts
 * as no size.
 */
#include "app/VideoModeCheck.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "app/DataPaths.h"

namespace Mossden {

namespace {

// "1024 x 768 @ 60Hz" -> 1024, 768: spaces and the part after '@' go.
std::optional<std::pair<int, int>> modeSize(const std::string& mode) {
    // With no '@' the whole text is kept.
    std::string size = mode.substr(0, mode.find('@'));
    size.erase(std::remove(size.begin(), size.end(), ' '), size.end());
    const auto parsed = parseSizeText(size);
    // A zero or negative width or height is not a size.
    if (!parsed || parsed->first <= 0 || parsed->second <= 0) return std::nullopt;
    return parsed;
}

// An offered mode as a player reads it: "1366x768", whatever padding the
// render system's own text has ("1366 x  768").
std::string shown(const std::string& mode) {
    const auto size = modeSize(mode);
    return size ? std::to_string(size->first) + "x" + std::to_string(size->second) : mode;
}

}  // namespace

VideoModeChoice checkVideoMode(const std::string& requested, const std::vector<std::string>& offered) {
    const auto wanted = modeSize(requested);
    if (offered.empty()) {
        if (wanted) return {requested, ""};
        return {requested, "Video Mode \"" + requested + "\" is not a size; nothing to replace it with"};
    }
    if (!wanted)
        return {offered.front(), "Video Mode \"" + requested + "\" is not a usable size; using " + shown(offered.front())};
    const std::string* nearest = nullptr;
    long best = std::numeric_limits<long>::max();
    for (const auto& mode : offered) {
        const auto size = modeSize(mode);
        if (!size) continue;
        // Closeness is the sum of the width and height differences. For 1280x720, an offered
        // 1280x768 is 48 away and 1366x768 is 86+48=134, so 1280x768 is chosen.
        const long distance = std::labs(long(size->first) - wanted->first) + std::labs(long(size->second) - wanted->second);
        // The strict comparison keeps the earliest of equally near modes.
        if (distance < best) {
            best = distance;
            nearest = &mode;
        }
    }
    if (!nearest)
        return {offered.front(), "Video Mode \"" + requested + "\": no offered mode has a size; using " + shown(offered.front())};
    // A distance of zero means the exact size is offered, so there is nothing to note.
    if (best == 0) return {*nearest, ""};
    return {*nearest, "Video Mode \"" + requested + "\" is not offered; using " + shown(*nearest)};
}

}  // namespace Mossden

namespace Mossden {

std::optional<std::pair<int, int>> fittingWindowSize(int width, int height, int roomWidth, int roomHeight,
                                                     const std::vector<std::string>& offered) {
    // With no room known, or a size that already fits, no other size is proposed.
    if (roomWidth <= 0 || roomHeight <= 0 || (width <= roomWidth && height <= roomHeight)) return std::nullopt;
    std::optional<std::pair<int, int>> best;
    for (const auto& mode : offered) {
        const auto size = modeSize(mode);
        if (!size || size->first > roomWidth || size->second > roomHeight) continue;
        // Among the modes that fit, the largest area wins; with equal areas the earliest is kept.
        if (!best || long(size->first) * size->second > long(best->first) * best->second) best = size;
    }
    if (best) return best;
    // When no offered mode fits, the size is clamped to the room: 1920x1080 in a 1600x900 room
    // gives 1600x900.
    return std::make_pair(std::min(width, roomWidth), std::min(height, roomHeight));
}

}  // namespace Mossden
