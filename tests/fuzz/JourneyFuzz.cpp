// Journeys (mossden --watch FILE, a file a friend may send) through the
// game's reader. The data version the reader expects is the one the
// journey's own data line names, when that is 16 hex digits, so that the
// frames of a real journey are reached; any other data line meets a fixed
// version and the refusal of other data. A refused journey names its line
// and leaves nothing; an accepted one holds finite steps of 0..1 s and
// events of the frames it has, in order, and the writer's text of it reads
// back to the very same journey.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "app/JourneyRecording.h"
#include "tests/fuzz/RecordedEvents.h"

using namespace Mossden;
using Mossden::Fuzz::require;

namespace {

constexpr std::uint64_t OTHER_DATA = 0x0123456789abcdefULL;

std::uint64_t dataVersionOf(const std::string& text) {
    const std::size_t at = text.find("\ndata ");
    if (at == std::string::npos || text.size() < at + 6 + 16) return OTHER_DATA;
    const std::string hex = text.substr(at + 6, 16);
    if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return OTHER_DATA;
    return std::strtoull(hex.c_str(), nullptr, 16);
}

bool sameStep(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::uint64_t version = dataVersionOf(text);
    std::istringstream in(text);
    JourneyRecording journey;
    std::string error;
    if (!parseJourney(in, version, journey, error)) {
        require(journey.steps.empty() && journey.inputs.empty() && error.rfind("line ", 0) == 0);
        return 0;
    }
    require(!journey.steps.empty());
    std::string written = journeyHeader(version);
    char line[RECORDED_LINE_MAX];
    std::size_t next = 0;
    for (std::uint64_t frame = 0; frame < journey.steps.size(); ++frame) {
        const double step = journey.steps[frame];
        require(std::isfinite(step) && step >= 0 && step <= 1);
        const std::size_t length = formatJourneyStep(frame, step, line);
        require(length > 0 && line[length - 1] == '\n');
        written.append(line, length);
        for (; next < journey.inputs.size() && journey.inputs[next].frame == frame; ++next)
            written += Mossden::Fuzz::checkedLine(journey.inputs[next]);
    }
    require(next == journey.inputs.size());  // every event of a frame with a step, in order

    std::istringstream again(written);
    JourneyRecording reread;
    require(parseJourney(again, version, reread, error));
    require(reread.steps.size() == journey.steps.size() &&
            reread.inputs.size() == journey.inputs.size());
    for (std::size_t i = 0; i < journey.steps.size(); ++i)
        require(sameStep(journey.steps[i], reread.steps[i]));
    for (std::size_t i = 0; i < journey.inputs.size(); ++i)
        require(Mossden::Fuzz::sameEvent(journey.inputs[i], reread.inputs[i]));
    return 0;
}
