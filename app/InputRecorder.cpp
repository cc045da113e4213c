/*
 * Turns each keyboard and mouse event into a RecordedInput, writes it as one text line stamped
 * with the clock's current frame, and then hands the unchanged event on to the forwarded listener.
 * The constructor opens the file and writes the header. A write failure is only noted: it stops
 * all further writing and is reported once by the destructor. flush() pushes buffered lines out
 * only when something has been written since the last flush.
 */
#include "app/InputRecorder.h"

#include <iostream>

#include "app/GameClock.h"
#include "app/InputRecording.h"

namespace Mossden {

RecordedInput recordedKey(const KeyEvent& evt, bool down) {
    RecordedInput input;
    input.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    // Masked to the 0..255 range the recording parser accepts for key codes.
    input.key = static_cast<int>(evt.key) & 0xFF;
    input.text = evt.text;
    return input;
}

RecordedInput recordedMouse(const MouseEvent& evt, InputKind kind, MouseButtonID button) {
    RecordedInput input;
    input.kind = kind;
    // Masked to 0..7, the button range the parser accepts.
    input.button = static_cast<int>(button) & 7;
    input.x = evt.state.X.abs;
    input.y = evt.state.Y.abs;
    input.z = evt.state.Z.abs;
    input.dx = evt.state.X.rel;
    input.dy = evt.state.Y.rel;
    input.dz = evt.state.Z.rel;
    input.buttons = evt.state.buttons;
    return input;
}

InputRecorder::InputRecorder(const std::string& path, const GameClock& clock)
    : path(path), clock(clock), file(std::fopen(path.c_str(), "w")) {
    // A failed header write marks the recording as failed, so write() adds no events after it.
    if (file && std::fprintf(file.get(), "%s\n", RECORDING_HEADER) < 0) writeFailed = true;
}

InputRecorder::~InputRecorder() {
    if (file && std::fflush(file.get()) != 0) writeFailed = true;
    if (writeFailed) std::cout << "Could not write the input recording '" << path << "' completely" << std::endl;
}

void InputRecorder::flush() {
    if (!unflushed || !file) return;
    unflushed = false;
    if (std::fflush(file.get()) != 0) writeFailed = true;
}

void InputRecorder::forwardTo(Mossden::KeyListener* keys, Mossden::MouseListener* mice) {
    keyTarget = keys;
    mouseTarget = mice;
}

void InputRecorder::write(RecordedInput input) {
    // After the first failed write nothing more is written, so the file never gains lines after a
    // gap.
    if (!file || writeFailed) return;
    // Stamped here, so the helper functions above can leave the frame at 0.
    input.frame = clock.frame();
    char line[RECORDED_LINE_MAX];
    const std::size_t length = formatInput(input, line);
    if (std::fwrite(line, 1, length, file.get()) != length) writeFailed = true;
    unflushed = true;
}

bool InputRecorder::keyPressed(const Mossden::KeyEvent& evt) {
    write(recordedKey(evt, true));
    // With no target, the event counts as handled and the device goes on delivering.
    return keyTarget ? keyTarget->keyPressed(evt) : true;
}

bool InputRecorder::keyReleased(const Mossden::KeyEvent& evt) {
    write(recordedKey(evt, false));
    return keyTarget ? keyTarget->keyReleased(evt) : true;
}

bool InputRecorder::mouseMoved(const Mossden::MouseEvent& evt) {
    // A move carries no button: MB_Left only fills the field, and formatInput leaves that field
    // out for moves.
    write(recordedMouse(evt, InputKind::Move, Mossden::MB_Left));
    return mouseTarget ? mouseTarget->mouseMoved(evt) : true;
}

bool InputRecorder::mousePressed(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    write(recordedMouse(evt, InputKind::Press, id));
    return mouseTarget ? mouseTarget->mousePressed(evt, id) : true;
}

bool InputRecorder::mouseReleased(const Mossden::MouseEvent& evt, Mossden::MouseButtonID id) {
    write(recordedMouse(evt, InputKind::Release, id));
    return mouseTarget ? mouseTarget->mouseReleased(evt, id) : true;
}

}  // namespace Mossden
