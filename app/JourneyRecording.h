#ifndef MOSSDEN_APP_JOURNEYRECORDING_H
#define MOSSDEN_APP_JOURNEYRECORDING_H

// The text format of a journey's recording: everything it takes to play a
// whole journey again exactly, free of the engine so that it can be tested
// alone. A header, the version of the data it was played with (the hash of
// the data's manifest: a journey through other data would go elsewhere),
// then for each frame one step line, followed by the input events the frame
// delivered in the input recording's format (InputRecording.h):
//   mossden-journey 1
//   data <16 hex digits>
//   <frame> step <game seconds of the frame, exactly, as C's %a>
//   <frame> key-down ...
// Frames count from 0 at the journey's first frame; step lines come once
// per frame, in order, and an event belongs to a frame with a step line.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "app/InputRecording.h"

namespace Mossden {

inline constexpr const char* JOURNEY_HEADER = "mossden-journey 1";
// Frames a recording may hold: a journey of hours at a high frame rate.
inline constexpr std::size_t JOURNEY_MAX_FRAMES = 20'000'000;

struct JourneyRecording {
    std::vector<double> steps;          // game seconds of frame i
    std::vector<RecordedInput> inputs;  // in the order they came
};

// The header and data lines, each with its newline.
std::string journeyHeader(std::uint64_t dataVersion);
// One step line (with its newline) into `line`, which holds
// RECORDED_LINE_MAX characters; returns the length. Does not allocate.
std::size_t formatJourneyStep(std::uint64_t frame, double step, char* line);
// The data version as the data line writes it.
std::string dataVersionText(std::uint64_t dataVersion);

// Reads a whole journey played with the data of dataVersion. On success
// returns true with its frames and events; otherwise false with `error`
// naming the line and the fault (unknown header, other data, a broken or
// oversized line, a step out of order or not a finite step of 0..1 s, an
// event of a frame without a step).
bool parseJourney(std::istream& in, std::uint64_t dataVersion, JourneyRecording& journey, std::string& error);

}  // namespace Mossden

#endif
