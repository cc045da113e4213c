#ifndef MOSSDEN_APP_INPUTRECORDER_H
#define MOSSDEN_APP_INPUTRECORDER_H

// Records every keyboard and mouse event with its game frame
// (MOSSDEN_RECORD): it sits between the devices and the scene they point
// at, writes each event and passes it on unchanged.
#include "app/InputEvents.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/InputRecording.h"

namespace Mossden {

class GameClock;

// An event as a recording's line holds it (frame 0: the caller sets it).
RecordedInput recordedKey(const KeyEvent& evt, bool down);
RecordedInput recordedMouse(const MouseEvent& evt, InputKind kind, MouseButtonID button);

class InputRecorder : public Mossden::KeyListener, public Mossden::MouseListener {
public:
    // Opens `path` for writing; ok() tells whether that worked.
    InputRecorder(const std::string& path, const GameClock& clock);
    // Closes the file; says once on standard output if a write failed.
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file != nullptr; }
    // Hands what was recorded since the last call to the system, so that a
    // run that is killed leaves whole lines behind.
    void flush();
    // Where the recorded events go on to (a scene, or nothing).
    void forwardTo(Mossden::KeyListener* keys, Mossden::MouseListener* mice);

    bool keyPressed(const Mossden::KeyEvent& evt) override;
    bool keyReleased(const Mossden::KeyEvent& evt) override;
    bool mouseMoved(const Mossden::MouseEvent& evt) override;
    bool mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) override;
    bool mouseReleased(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) override;

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void write(RecordedInput input);

    std::string path;
    const GameClock& clock;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool writeFailed = false;
    bool unflushed = false;
    Mossden::KeyListener* keyTarget = nullptr;
    Mossden::MouseListener* mouseTarget = nullptr;
};

}  // namespace Mossden

#endif
