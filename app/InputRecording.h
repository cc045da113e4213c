#ifndef MOSSDEN_APP_INPUTRECORDING_H
#define MOSSDEN_APP_INPUTRECORDING_H

// The text format of an input recording, free of the engine and of the input back end so
// that it can be tested alone. A recording is a header line and one line per
// keyboard or mouse event, with the game frame it was delivered in:
//   mossden-input 1
//   <frame> key-down <key code> <text>
//   <frame> key-up <key code> <text>
//   <frame> move <x> <y> <z> <dx> <dy> <dz> <buttons>
//   <frame> press <button> <x> <y> <z> <dx> <dy> <dz> <buttons>
//   <frame> release <button> <x> <y> <z> <dx> <dy> <dz> <buttons>
// x, y, z are the mouse's absolute axes, dx, dy, dz the motion of the event,
// buttons the mask of held buttons. Frames never decrease.
// A journey (JourneyRecording.h) holds two more kinds, which come from no
// single device and so never appear in an input recording:
//   <frame> look <yaw> <pitch>   a turn of the view without a pointer (a
//                                pad's stick), in degrees, exactly, as C's %a
//   <frame> pause                the game paused on its own (the window lost
//                                the focus, the pad in use went away)
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Mossden {

enum class InputKind { KeyDown, KeyUp, Move, Press, Release, Look, Pause };

struct RecordedInput {
    std::uint64_t frame = 0;
    InputKind kind = InputKind::KeyDown;
    int key = 0;        // key events: key code (InputEvents.h), 0..255
    unsigned text = 0;  // key events: the character typed, 0 for none
    int button = 0;     // press and release: button id (InputEvents.h), 0..7
    int x = 0, y = 0, z = 0;
    int dx = 0, dy = 0, dz = 0;
    int buttons = 0;           // mouse events: bit n set while button n is held
    float yaw = 0, pitch = 0;  // look: degrees, as LookStep has them

    bool isKey() const { return kind == InputKind::KeyDown || kind == InputKind::KeyUp; }
    bool isMouse() const {
        return kind == InputKind::Move || kind == InputKind::Press || kind == InputKind::Release;
    }
};

inline constexpr const char* RECORDING_HEADER = "mossden-input 1";
// Longest line format() writes, with its newline and terminating zero.
inline constexpr std::size_t RECORDED_LINE_MAX = 160;

// Writes one event as a line (with its newline) into `line`, which holds
// RECORDED_LINE_MAX characters; returns the length. Does not allocate, so
// the game can record on its frame path.
std::size_t formatInput(const RecordedInput& input, char* line);

// How reading a line of a recording ended.
enum class LineRead { Line, End, TooLong, ZeroByte };
// Reads the next line of at most RECORDED_LINE_MAX characters into `line`
// (without its newline or a Windows ending) and counts it in `number`: a
// file without newlines is never read whole into one string.
LineRead readRecordedLine(std::istream& in, std::string& line, std::size_t& number);

// Reads one event line (without its newline); returns the fault, or
// nullptr. Formats that carry events among lines of their own use it.
const char* parseInputLine(const std::string& line, RecordedInput& input);

// Reads a whole recording. On success returns true with every event in
// `inputs`; otherwise false with `error` naming the line and the fault
// (missing header, unknown event, a number out of range or missing, trailing
// text, frames going back, an oversized line or file, a journey's own kind).
bool parseRecording(std::istream& in, std::vector<RecordedInput>& inputs, std::string& error);

}  // namespace Mossden

#endif
