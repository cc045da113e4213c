/*
 * Writes a journey's lines into a fully buffered part file as its frames and events arrive, and
 * turns that file into the kept journey only in finish. begin opens the part file and writes the
 * header, frame writes a step line and advances frameCount, and seen stamps each event with the
 * last frame's number. The first failed write is remembered and reported by finish, which flushes,
 * syncs, closes and renames, removing the part file on any failure. abandon and the destructor
 * close the file and delete the part file.
 */
#include "app/JourneyRecorder.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "app/JourneyRecording.h"

namespace Mossden {

namespace {

// Written in large pieces: a frame's line or two never reach the disk alone.
constexpr std::size_t WRITE_BUFFER_BYTES = 1 << 16;

}  // namespace

JourneyRecorder::~JourneyRecorder() { abandon(); }

bool JourneyRecorder::begin(const std::string& target, std::uint64_t dataVersion, std::string& note) {
    // abandon must run before path changes: it removes the part file named after the old path.
    abandon();
    path = target;
    frameCount = 0;
    writeFailed = false;
    file.reset(std::fopen(partPath().c_str(), "w"));
    if (!file) {
        note = "The journey is not recorded: cannot write '" + partPath() + "': " + std::strerror(errno);
        return false;
    }
    // setvbuf has to come before the first write on the stream; the 64 KiB buffer keeps each
    // frame's lines from reaching the disk one by one.
    std::setvbuf(file.get(), nullptr, _IOFBF, WRITE_BUFFER_BYTES);
    const std::string header = journeyHeader(dataVersion);
    write(header.data(), header.size());
    return true;
}

void JourneyRecorder::write(const char* line, std::size_t length) {
    // After the first short write, later writes are skipped, so finish sees the failure and keeps
    // nothing.
    if (!writeFailed && std::fwrite(line, 1, length, file.get()) != length) writeFailed = true;
}

void JourneyRecorder::frame(double step) {
    if (!file) return;
    char line[RECORDED_LINE_MAX];
    // The line carries frameCount before the increment, so the first step line is frame 0.
    write(line, formatJourneyStep(frameCount, step, line));
    ++frameCount;
}

void JourneyRecorder::seen(const RecordedInput& input) {
    // With frameCount 0 no step line exists yet, and an event would have no frame to belong to.
    if (!file || frameCount == 0) return;
    // Pictures were taken while playing: watching the journey takes none of
    // them again (the screenshot key changes nothing else).
    if (input.isKey() && input.key == InputChain::SCREENSHOT_KEY) return;
    RecordedInput kept = input;
    // An event belongs to the frame whose step line came last: after the step of frame 3,
    // frameCount is 4 and the event gets frame 3, as parseJourney requires.
    kept.frame = frameCount - 1;
    char line[RECORDED_LINE_MAX];
    write(line, formatInput(kept, line));
}

bool JourneyRecorder::finish(std::string& note) {
    if (!file) {
        note = "No journey is being recorded";
        return false;
    }
    const std::string part = partPath();
    // fsync puts the content on disk before the rename makes the kept name point at it.
    bool ok = !writeFailed && std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    // release hands the FILE over so FileCloser does not close it a second time; a failed close
    // also counts as a failed write.
    const int closed = std::fclose(file.release());
    ok = ok && closed == 0;
    if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
        note = "The journey is not kept: cannot rename '" + part + "' to '" + path + "': " + std::strerror(errno);
        std::remove(part.c_str());
        return false;
    }
    if (!ok) {
        note = "The journey is not kept: writing '" + part + "' failed";
        std::remove(part.c_str());
        return false;
    }
    return true;
}

void JourneyRecorder::abandon() {
    if (!file) return;
    file.reset();
    std::remove(partPath().c_str());
}

}  // namespace Mossden
