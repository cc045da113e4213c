#ifndef MOSSDEN_TESTS_FUZZ_RECORDEDEVENTS_H
#define MOSSDEN_TESTS_FUZZ_RECORDEDEVENTS_H

// What the input recording's and the journey's targets both check of the
// events a reader accepted: each lies within the ranges the game's input
// code takes for granted, and the writer gives it one whole line that reads
// back to the very same event.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/InputRecording.h"

namespace Mossden::Fuzz {

inline void require(bool condition) {
    if (!condition) std::abort();
}

inline bool sameEvent(const RecordedInput& a, const RecordedInput& b) {
    // The turns bit for bit: %a is exact, and a journey plays again only
    // when every turn is the one recorded.
    return a.frame == b.frame && a.kind == b.kind && a.key == b.key && a.text == b.text &&
           a.button == b.button && a.x == b.x && a.y == b.y && a.z == b.z && a.dx == b.dx &&
           a.dy == b.dy && a.dz == b.dz && a.buttons == b.buttons &&
           std::memcmp(&a.yaw, &b.yaw, sizeof a.yaw) == 0 &&
           std::memcmp(&a.pitch, &b.pitch, sizeof a.pitch) == 0;
}

// Checks the event's ranges and its line; returns the line, newline included.
inline std::string checkedLine(const RecordedInput& input) {
    if (input.isKey()) {
        require(input.key >= 0 && input.key <= 255 && input.text <= 0x10FFFF);
    } else if (input.isMouse()) {
        require(input.button >= 0 && input.button <= 7 && input.buttons >= 0 &&
                input.buttons <= 255);
        for (int axis : {input.x, input.y, input.z, input.dx, input.dy, input.dz})
            require(axis >= -1'000'000 && axis <= 1'000'000);
    } else if (input.kind == InputKind::Look) {
        require(std::isfinite(input.yaw) && std::fabs(input.yaw) <= 360.0f);
        require(std::isfinite(input.pitch) && std::fabs(input.pitch) <= 360.0f);
    }
    char line[RECORDED_LINE_MAX];
    const std::size_t length = formatInput(input, line);
    require(length > 0 && line[length - 1] == '\n');
    RecordedInput again;
    require(parseInputLine(std::string(line, length - 1), again) == nullptr);
    require(sameEvent(input, again));
    return std::string(line, length);
}

}  // namespace Mossden::Fuzz

#endif
