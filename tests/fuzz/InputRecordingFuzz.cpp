// Input recordings (MOSSDEN_REPLAY) through the game's reader. A refused
// file names its line and leaves no events; an accepted one holds only
// keyboard and mouse events, their frames never going back, and the
// writer's text of them reads back to the same events.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputRecording.h"
#include "tests/fuzz/RecordedEvents.h"

using namespace Mossden;
using Mossden::Fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<RecordedInput> inputs;
    std::string error;
    if (!parseRecording(in, inputs, error)) {
        require(inputs.empty() && (error.rfind("line ", 0) == 0 || error.rfind("empty", 0) == 0));
        return 0;
    }
    std::string written = std::string(RECORDING_HEADER) + "\n";
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        require(inputs[i].isKey() || inputs[i].isMouse());
        require(i == 0 || inputs[i - 1].frame <= inputs[i].frame);
        written += Mossden::Fuzz::checkedLine(inputs[i]);
    }
    std::istringstream again(written);
    std::vector<RecordedInput> reread;
    require(parseRecording(again, reread, error) && reread.size() == inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i)
        require(Mossden::Fuzz::sameEvent(inputs[i], reread[i]));
    return 0;
}
