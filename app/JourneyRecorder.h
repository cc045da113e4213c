#ifndef MOSSDEN_APP_JOURNEYRECORDER_H
#define MOSSDEN_APP_JOURNEYRECORDER_H

// Records a journey as it is played (JourneyRecording.h): each frame's game
// step and the input events the frame handed the input chain. The lines go
// to "<path>.part" through a buffered file as they come, without allocating
// on the frame path; only a journey that reaches its end replaces the file
// at path, by a rename, so that a game killed on the way leaves the journey
// kept before as it was. Free of the engine.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/InputChain.h"

namespace Mossden {

class JourneyRecorder : public InputTap {
public:
    JourneyRecorder() = default;
    ~JourneyRecorder() override;
    JourneyRecorder(const JourneyRecorder&) = delete;
    JourneyRecorder& operator=(const JourneyRecorder&) = delete;

    // Starts a new journey (a journey under way is dropped). False, with
    // note naming the file and why, when it cannot be written.
    bool begin(const std::string& path, std::uint64_t dataVersion, std::string& note);
    bool recording() const { return file != nullptr; }
    // Frames recorded so far.
    std::uint64_t frames() const { return frameCount; }

    // The next frame, of `step` game seconds; the events seen from now on
    // belong to it. Events before a journey's first frame are not kept.
    void frame(double step);
    void seen(const RecordedInput& input) override;

    // The journey reached its end: its file replaces the one at path. False,
    // with note, when a write failed; the file at path is then untouched.
    bool finish(std::string& note);
    // Drops the journey under way: its partial file goes.
    void abandon();

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void write(const char* line, std::size_t length);
    std::string partPath() const { return path + ".part"; }

    std::string path;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::uint64_t frameCount = 0;
    bool writeFailed = false;
};

}  // namespace Mossden

#endif
