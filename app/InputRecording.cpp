/*
 * Reads and writes the line format of input recordings. formatInput turns one event into a line in
 * a fixed-size buffer, and parseInputLine checks one line field by field through the Fields
 * scanner against the bounds below. parseRecording drives readRecordedLine over a stream: it
 * requires the header, skips blank lines, and rejects look and pause events and frames that go
 * back. Any fault stops the parse with a message naming the line, and the partly filled vector is
 * emptied.
 */
#include "app/InputRecording.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Mossden {

namespace {

// A recording of an hour at 60 frames with ten events a frame is far below
// this; anything larger is not one of ours.
constexpr std::size_t MAX_EVENTS = 4'000'000;
// Bounds every mouse axis and motion value read back, absolute or relative, to plus or minus a
// million.
constexpr long long MAX_AXIS = 1'000'000;  // pixels, either way
constexpr int MAX_KEY = 255;
constexpr int MAX_BUTTON = 7;
constexpr long long MAX_TEXT = 0x10FFFF;  // the last Unicode code point
// (1 << 8) - 1 = 255, a mask with one bit for each of the eight buttons 0..7.
constexpr long long MAX_BUTTON_MASK = (1 << (MAX_BUTTON + 1)) - 1;
// A look step is a frame's turn: more than a whole turn is no step of ours.
constexpr double MAX_LOOK_DEGREES = 360.0;

struct KindName {
    InputKind kind;
    const char* name;
};
// Both directions use this table: nameOf when writing, and a scan by name in parseInputLine when
// reading. The names appear in recorded files, so they must stay unique and unchanged.
constexpr KindName KIND_NAMES[] = {{InputKind::KeyDown, "key-down"}, {InputKind::KeyUp, "key-up"},
                                   {InputKind::Move, "move"},        {InputKind::Press, "press"},
                                   {InputKind::Release, "release"},  {InputKind::Look, "look"},
                                   {InputKind::Pause, "pause"}};

const char* nameOf(InputKind kind) {
    for (const KindName& k : KIND_NAMES)
        if (k.kind == kind) return k.name;
    // Reached only for a kind missing from the table.
    return "?";
}

// Splits a line into fields at spaces; reads integers in a range.
class Fields {
public:
    // Keeps a pointer into the line's characters, so the string must outlive the Fields and stay
    // unchanged while it is used.
    explicit Fields(const std::string& line) : rest(line.c_str()) {}

    bool word(std::string& out) {
        skipSpaces();
        const char* start = rest;
        while (*rest && *rest != ' ') ++rest;
        out.assign(start, rest);
        // An empty word means the line ran out before a word was found.
        return !out.empty();
    }
    bool number(long long low, long long high, long long& out) {
        skipSpaces();
        if (!*rest) return false;
        char* end = nullptr;
        // Cleared first, so that ERANGE from strtoll (set for a value beyond long long) is told
        // apart from a stale errno.
        errno = 0;
        const long long value = std::strtoll(rest, &end, 10);
        // The number must end at a space or at the line's end, so "12x" is refused rather than
        // read as 12. A failed read leaves rest where it was.
        if (errno != 0 || end == rest || (*end && *end != ' ') || value < low || value > high)
            return false;
        rest = end;
        out = value;
        return true;
    }
    // A float as %a (or any strtod text) writes it, finite and within bound.
    bool degrees(double bound, float& out) {
        skipSpaces();
        if (!*rest) return false;
        char* end = nullptr;
        // strtod reads the hexadecimal floats that %a writes, so a float stored through a double
        // and %a comes back bit for bit.
        const double value = std::strtod(rest, &end);
        if (end == rest || (*end && *end != ' ') || !std::isfinite(value) ||
            std::fabs(value) > bound)
            return false;
        rest = end;
        out = static_cast<float>(value);
        return true;
    }
    bool atEnd() {
        skipSpaces();
        return !*rest;
    }

private:
    void skipSpaces() {
        while (*rest == ' ') ++rest;
    }
    const char* rest;
};

bool readMouse(Fields& fields, RecordedInput& input) {
    // Seven values in line order: x, y, z, dx, dy, dz, then the held-button mask. The mask first
    // passes the axis bound and then must also fit 0..255.
    long long v[7];
    for (long long& value : v)
        if (!fields.number(-MAX_AXIS, MAX_AXIS, value)) return false;
    if (v[6] < 0 || v[6] > MAX_BUTTON_MASK) return false;
    input.x = static_cast<int>(v[0]);
    input.y = static_cast<int>(v[1]);
    input.z = static_cast<int>(v[2]);
    input.dx = static_cast<int>(v[3]);
    input.dy = static_cast<int>(v[4]);
    input.dz = static_cast<int>(v[5]);
    input.buttons = static_cast<int>(v[6]);
    return true;
}

}  // namespace

const char* parseInputLine(const std::string& line, RecordedInput& input) {
    Fields fields(line);
    long long frame = 0;
    // The frame may not be negative, and a value past INT64_MAX fails strtoll's range check.
    if (!fields.number(0, INT64_MAX, frame)) return "no frame number";
    input.frame = static_cast<std::uint64_t>(frame);
    std::string name;
    if (!fields.word(name)) return "no event";
    const KindName* kind = nullptr;
    for (const KindName& k : KIND_NAMES)
        if (name == k.name) kind = &k;
    if (!kind) return "unknown event";
    input.kind = kind->kind;
    long long value = 0;
    switch (input.kind) {
        case InputKind::KeyDown:
        case InputKind::KeyUp:
            if (!fields.number(0, MAX_KEY, value)) return "key code missing or not 0..255";
            input.key = static_cast<int>(value);
            if (!fields.number(0, MAX_TEXT, value)) return "key text missing or not a character";
            input.text = static_cast<unsigned>(value);
            break;
        // Press and release read their button and then fall through to the same seven mouse fields
        // a move has. For example, "12 press 0 100 200 0 0 0 0 1" gives frame 12, button 0, x 100,
        // y 200 and held mask 1.
        case InputKind::Press:
        case InputKind::Release:
            if (!fields.number(0, MAX_BUTTON, value)) return "button missing or not 0..7";
            input.button = static_cast<int>(value);
            [[fallthrough]];
        case InputKind::Move:
            if (!readMouse(fields, input)) return "mouse state missing or out of range";
            break;
        case InputKind::Look:
            if (!fields.degrees(MAX_LOOK_DEGREES, input.yaw) ||
                !fields.degrees(MAX_LOOK_DEGREES, input.pitch))
                return "look turn missing or not -360..360 degrees";
            break;
        case InputKind::Pause:
            break;
    }
    // Rejects extra fields, so a move line carrying a button number is an error rather than being
    // ignored.
    if (!fields.atEnd()) return "trailing text";
    return nullptr;
}

std::size_t formatInput(const RecordedInput& input, char* line) {
    int written = 0;
    if (input.isKey()) {
        written = std::snprintf(line, RECORDED_LINE_MAX, "%" PRIu64 " %s %d %u\n", input.frame,
                                nameOf(input.kind), input.key, input.text);
    } else if (input.kind == InputKind::Look) {
        written = std::snprintf(line, RECORDED_LINE_MAX, "%" PRIu64 " %s %a %a\n", input.frame,
                                nameOf(input.kind), static_cast<double>(input.yaw),
                                static_cast<double>(input.pitch));
    } else if (input.kind == InputKind::Pause) {
        written = std::snprintf(line, RECORDED_LINE_MAX, "%" PRIu64 " %s\n", input.frame,
                                nameOf(input.kind));
    } else {
        // Only press and release carry a button field. For a move it stays empty, so the line
        // matches what parseInputLine expects for a move.
        char button[16] = "";
        if (input.kind != InputKind::Move)
            std::snprintf(button, sizeof button, " %d", input.button);
        written = std::snprintf(line, RECORDED_LINE_MAX, "%" PRIu64 " %s%s %d %d %d %d %d %d %d\n",
                                input.frame, nameOf(input.kind), button, input.x, input.y, input.z,
                                input.dx, input.dy, input.dz, input.buttons);
    }
    // On an encoding error, nothing is reported as written.
    if (written < 0) return 0;
    // snprintf returns the length it would have written, so the result is clamped to what the
    // buffer holds, not counting its terminating zero.
    return std::min(static_cast<std::size_t>(written), RECORDED_LINE_MAX - 1);
}

LineRead readRecordedLine(std::istream& in, std::string& line, std::size_t& number) {
    line.clear();
    // Reading one character at a time lets the length limit apply before a long line is stored.
    int c = in.get();
    if (c == std::char_traits<char>::eof()) return LineRead::End;
    // Counted as soon as a line starts, so the first line is 1 and error messages name the line
    // that failed.
    ++number;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
        if (line.size() >= RECORDED_LINE_MAX) return LineRead::TooLong;
        if (c == '\0') return LineRead::ZeroByte;
        line.push_back(static_cast<char>(c));
    }
    // Dropping a trailing carriage return lets files with Windows line endings parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::Line;
}

bool parseRecording(std::istream& in, std::vector<RecordedInput>& inputs, std::string& error) {
    inputs.clear();
    std::string line;
    std::size_t number = 0;
    // Every fault after the header goes through here, so the caller never receives a partial list
    // of events.
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        inputs.clear();
        return false;
    };
    LineRead got = readRecordedLine(in, line, number);
    if (got == LineRead::End) {
        // An empty stream gets a message without a line number, because no line was read.
        error = "empty, no '" + std::string(RECORDING_HEADER) + "' header";
        return false;
    }
    if (got != LineRead::Line || line != RECORDING_HEADER) {
        return fail("not a Mossden input recording (no '" + std::string(RECORDING_HEADER) +
                    "' header)");
    }
    std::uint64_t lastFrame = 0;
    while ((got = readRecordedLine(in, line, number)) != LineRead::End) {
        if (got == LineRead::TooLong)
            return fail("longer than " + std::to_string(RECORDED_LINE_MAX) + " characters");
        if (got == LineRead::ZeroByte) return fail("holds a zero byte");
        // Lines that are empty or hold only spaces are skipped and do not count toward the event
        // limit.
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        // Checked before parsing, so the vector stops growing at MAX_EVENTS.
        if (inputs.size() >= MAX_EVENTS)
            return fail("more than " + std::to_string(MAX_EVENTS) + " events");
        RecordedInput input;
        if (const char* fault = parseInputLine(line, input)) return fail(fault);
        if (!input.isKey() && !input.isMouse()) return fail("an event only a journey holds");
        // Equal frames are allowed, since several events can arrive in one frame; only a frame
        // smaller than the last one fails.
        if (input.frame < lastFrame)
            return fail("frame " + std::to_string(input.frame) + " goes back");
        lastFrame = input.frame;
        inputs.push_back(input);
    }
    // Reaching the end of the stream sets only eof and fail, so bad() here means a read error, not
    // a normal end.
    if (in.bad()) return fail("could not be read");
    return true;
}

}  // namespace Mossden
