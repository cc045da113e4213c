/*
 * Writes and reads the journey text format. journeyHeader and formatJourneyStep produce the lines
 * JourneyRecorder writes. parseJourney reads them back through readRecordedLine: it checks the
 * header and the data version, then uses readStep to tell step lines from event lines and keeps
 * both in order. Any fault empties the journey and names the line where it happened.
 */
#include "app/JourneyRecording.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Mossden {

namespace {

// A frame never lasts longer than this in game time (the clock clamps real
// frames far below it); more is a damaged file.
constexpr double MAX_STEP_SECONDS = 1.0;

// "<frame> step <seconds>" into frame and step; false when the line is not
// one (it may still be an event).
bool readStep(const std::string& line, std::uint64_t& frame, double& step, bool& isStep) {
    // A line is a step line when the text after its first space is " step", either ending the line
    // or followed by a space. isStep lets the caller report a malformed step line as broken
    // instead of reading it as an event.
    const std::size_t space = line.find(' ');
    isStep = space != std::string::npos && line.compare(space, 5, " step") == 0 &&
             (line.size() == space + 5 || line[space + 5] == ' ');
    // " step" with nothing after it is a step line without a number.
    if (!isStep || line.size() == space + 5) return false;
    const char* text = line.c_str();
    char* end = nullptr;
    // strtoull would accept leading blanks and signs; requiring a digit first refuses them.
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    frame = std::strtoull(text, &end, 10);
    // The frame number must end exactly at the first space, so "12x step …" fails.
    if (end != text + space) return false;
    const char* number = text + space + 6;
    // Offset space + 6 skips " step "; a second space is refused because strtod would skip it
    // silently.
    if (*number == '\0' || *number == ' ') return false;
    step = std::strtod(number, &end);
    if (*end != '\0') return false;
    // NaN, infinities, negative steps and steps over a second are refused as damage.
    return std::isfinite(step) && step >= 0 && step <= MAX_STEP_SECONDS;
}

}  // namespace

std::string dataVersionText(std::uint64_t dataVersion) {
    char text[24];
    // The version is written as 16 zero-padded lowercase hex digits, for example 255 becomes
    // "00000000000000ff".
    std::snprintf(text, sizeof text, "%016" PRIx64, dataVersion);
    return text;
}

std::string journeyHeader(std::uint64_t dataVersion) {
    return std::string(JOURNEY_HEADER) + "\ndata " + dataVersionText(dataVersion) + "\n";
}

std::size_t formatJourneyStep(std::uint64_t frame, double step, char* line) {
    // %a writes the double in hexadecimal floating point, which strtod reads back bit for bit, so
    // a watched frame gets exactly the step that was played.
    const int written =
        std::snprintf(line, RECORDED_LINE_MAX, "%" PRIu64 " step %a\n", frame, step);
    if (written < 0) return 0;
    // snprintf returns the length it would have written; the clamp to the buffer less its
    // terminator makes a cut line report only the bytes it holds.
    return std::min(static_cast<std::size_t>(written), RECORDED_LINE_MAX - 1);
}

bool parseJourney(std::istream& in, std::uint64_t dataVersion, JourneyRecording& journey,
                  std::string& error) {
    journey = {};
    std::string line;
    std::size_t number = 0;
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        // Clearing the journey here means a failure never leaves part of a journey behind.
        journey = {};
        return false;
    };
    const auto next = [&] { return readRecordedLine(in, line, number); };
    if (next() != LineRead::Line || line != JOURNEY_HEADER)
        return fail("not a Mossden journey (no '" + std::string(JOURNEY_HEADER) + "' header)");
    const std::string dataLine = "data " + dataVersionText(dataVersion);
    if (next() != LineRead::Line || line.compare(0, 5, "data ") != 0)
        return fail("no data version");
    // The data line must match exactly. substr(5, 40) limits how much of a foreign line goes into
    // the message.
    if (line != dataLine)
        return fail("played with other data (" + line.substr(5, 40) + ", this game's is " +
                    dataVersionText(dataVersion) + ")");
    LineRead got = LineRead::Line;
    while ((got = next()) != LineRead::End) {
        if (got == LineRead::TooLong)
            return fail("longer than " + std::to_string(RECORDED_LINE_MAX) + " characters");
        if (got == LineRead::ZeroByte) return fail("holds a zero byte");
        std::uint64_t frame = 0;
        double step = 0;
        bool isStep = false;
        if (readStep(line, frame, step, isStep)) {
            // Step lines must count 0, 1, 2, …; steps.size() is the frame that is due next.
            if (frame != journey.steps.size())
                return fail("step of frame " + std::to_string(frame) + " where frame " +
                            std::to_string(journey.steps.size()) + " was due");
            // The check comes before the push, so at most JOURNEY_MAX_FRAMES steps are kept.
            if (journey.steps.size() >= JOURNEY_MAX_FRAMES)
                return fail("more than " + std::to_string(JOURNEY_MAX_FRAMES) + " frames");
            journey.steps.push_back(step);
            continue;
        }
        // A line that starts like a step line but fails readStep is not tried as an event.
        if (isStep) return fail("broken step");
        RecordedInput input;
        if (const char* fault = parseInputLine(line, input)) return fail(fault);
        // Only events of the last step read pass: after steps 0–2, an event must be of frame 2,
        // and an event before any step reports "none".
        if (input.frame + 1 != journey.steps.size())
            return fail("event of frame " + std::to_string(input.frame) +
                        " after the step of frame " +
                        (journey.steps.empty() ? std::string("none")
                                               : std::to_string(journey.steps.size() - 1)));
        if (journey.inputs.size() >= JOURNEY_MAX_FRAMES) return fail("too many events");
        journey.inputs.push_back(input);
    }
    // bad() is set only by read errors; reaching the end of the file is the normal way out of the
    // loop.
    if (in.bad()) return fail("could not be read");
    // A file with a header and a data line but no frames is refused.
    if (journey.steps.empty()) return fail("no frames");
    return true;
}

}  // namespace Mossden
