/*
 * Loads a journey recording from disk and plays it back frame by frame. deliver() hands the key,
 * mouse and pause events due by the current frame to listeners, through replay devices clocked by
 * tape. deliverLooks() passes look turns separately, and endFrame() calls tape's advanceFrame only
 * while the journey is unfinished. wait() paces playback against real time at the chosen speed. It
 * re-anchors when the speed or rate changes, or when playback falls too far behind.
 */
#include "app/JourneyPlayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Mossden {

namespace {

// Splits a journey's events: looks go one way, and keys, mouse events and pauses go the other,
// each keeping the file's order.
std::vector<RecordedInput> eventsOf(const JourneyRecording& journey, bool looks) {
    std::vector<RecordedInput> chosen;
    std::copy_if(journey.inputs.begin(), journey.inputs.end(), std::back_inserter(chosen),
                 [looks](const RecordedInput& input) { return (input.kind == InputKind::Look) == looks; });
    return chosen;
}

}  // namespace

std::optional<JourneyRecording> JourneyPlayer::load(const std::string& path, std::uint64_t dataVersion,
                                                    std::string& error) {
    std::error_code ec;
    // The error_code overload does not throw, and a failed status reads as missing.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        error = "'" + path + "' is missing";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "'" + path + "' is not a file";
        return std::nullopt;
    }
    // Binary mode passes carriage returns through, so readRecordedLine's own handling of Windows
    // endings applies on every platform.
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

// The replay devices get no events of their own: the player hands them one
// at a time, so that keys and the mouse keep their recorded order.
JourneyPlayer::JourneyPlayer(const JourneyRecording& journey)
    : steps(journey.steps),
      events(eventsOf(journey, false)),
      looks(eventsOf(journey, true)),
      keyboard({}, tape),
      mouse({}, tape) {}

void JourneyPlayer::deliver(KeyListener* keys, MouseListener* mice, const std::function<void()>& paused) {
    if (finished()) return;
    keyboard.setEventCallback(keys);
    mouse.setEventCallback(mice);
    // The replay mouse holds no events of its own, so capture() here only clears the last frame's
    // relative motion.
    mouse.capture();  // the motion shown is this frame's only
    for (; nextEvent < events.size() && events[nextEvent].frame <= frame(); ++nextEvent) {
        const RecordedInput& input = events[nextEvent];
        if (input.isKey())
            keyboard.play(input);
        else if (input.isMouse())
            mouse.play(input);
        else if (input.kind == InputKind::Pause && paused)
            paused();
    }
}

void JourneyPlayer::deliverLooks(const std::function<void(const LookStep&)>& look) {
    // The index advances even when the callback is empty, so looks never pile up for a later
    // frame.
    for (; nextLook < looks.size() && looks[nextLook].frame <= frame(); ++nextLook)
        if (look) look(LookStep{looks[nextLook].yaw, looks[nextLook].pitch});
}

void JourneyPlayer::endFrame() {
    if (!finished()) tape.advanceFrame(0);
}

void JourneyPlayer::setSpeed(int speed) {
    // A speed not in SPEEDS, or equal to the current one, is ignored. A real change clears the
    // anchor, so wait() restarts its timing.
    if (speed == currentSpeed || std::find(std::begin(SPEEDS), std::end(SPEEDS), speed) == std::end(SPEEDS))
        return;
    currentSpeed = speed;
    anchored = false;
}

int JourneyPlayer::nextSpeed() const {
    const auto* at = std::find(std::begin(SPEEDS), std::end(SPEEDS), currentSpeed);
    // Cycles through SPEEDS, going back to the first after the last, or when the current speed is
    // not in the list.
    return at == std::end(SPEEDS) || at + 1 == std::end(SPEEDS) ? SPEEDS[0] : at[1];
}

double JourneyPlayer::wait(double now, double rate) {
    const double perSecond = currentSpeed * rate;
    // Catches zero, negative and NaN rates, which return no wait.
    if (!(perSecond > 0)) return 0;
    if (!anchored || perSecond != anchorRate) {
        anchored = true;
        anchor = now;
        played = 0;
        anchorRate = perSecond;
    }
    // Counts the step played this frame; due is when that much playback should have finished. With
    // speed 2 and rate 30, perSecond is 60, so once played reaches 3, due is anchor + 0.05 s; at
    // now = anchor + 0.02, the wait is 0.03 s.
    played += step();
    const double due = anchor + played / perSecond;
    behind = now > due;
    // When playback is too far behind, the timeline restarts at now instead of running frames with
    // no wait to catch up.
    if (now > due + MAX_BEHIND_SECONDS) {
        anchor = now;
        played = 0;
        return 0;
    }
    // Never negative: a late frame waits zero.
    return std::max(0.0, due - now);
}

}  // namespace Mossden
