#include "app/JourneyPlayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Mossden {

namespace {

std::vector<RecordedInput> eventsOf(const JourneyRecording& journey, bool keys) {
    std::vector<RecordedInput> chosen;
    std::copy_if(journey.inputs.begin(), journey.inputs.end(), std::back_inserter(chosen),
                 [keys](const RecordedInput& input) { return input.isKey() == keys; });
    return chosen;
}

}  // namespace

std::optional<JourneyRecording> JourneyPlayer::load(const std::string& path, std::uint64_t dataVersion,
                                                    std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        error = "'" + path + "' is missing";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "'" + path + "' is not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "'" + path + "' cannot be read";
        return std::nullopt;
    }
    JourneyRecording journey;
    std::string fault;
    if (!parseJourney(in, dataVersion, journey, fault)) {
        error = "'" + path + "' " + fault;
        return std::nullopt;
    }
    return journey;
}

JourneyPlayer::JourneyPlayer(const JourneyRecording& journey)
    : steps(journey.steps), keyboard(eventsOf(journey, true), tape), mouse(eventsOf(journey, false), tape) {}

void JourneyPlayer::deliver(KeyListener* keys, MouseListener* mice) {
    if (finished()) return;
    keyboard.setEventCallback(keys);
    mouse.setEventCallback(mice);
    keyboard.capture();
    mouse.capture();
}

void JourneyPlayer::endFrame() {
    if (!finished()) tape.advanceFrame(0);
}

void JourneyPlayer::setSpeed(int speed) {
    if (speed == currentSpeed || std::find(std::begin(SPEEDS), std::end(SPEEDS), speed) == std::end(SPEEDS))
        return;
    currentSpeed = speed;
    anchored = false;
}

int JourneyPlayer::nextSpeed() const {
    const auto* at = std::find(std::begin(SPEEDS), std::end(SPEEDS), currentSpeed);
    return at == std::end(SPEEDS) || at + 1 == std::end(SPEEDS) ? SPEEDS[0] : at[1];
}

double JourneyPlayer::wait(double now, double rate) {
    const double perSecond = currentSpeed * rate;
    if (!(perSecond > 0)) return 0;
    if (!anchored || perSecond != anchorRate) {
        anchored = true;
        anchor = now;
        played = 0;
        anchorRate = perSecond;
    }
    played += step();
    const double due = anchor + played / perSecond;
    if (now > due + MAX_BEHIND_SECONDS) {
        anchor = now;
        played = 0;
        return 0;
    }
    return std::max(0.0, due - now);
}

}  // namespace Mossden
