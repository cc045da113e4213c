/*
 * Takes a picture of the frame the player asks for and saves it as a PNG. ask only sets a flag and
 * hides the cursor and the note. frame, called once the picture is rendered, reads it back through
 * save, shows the cursor again, collects a finished write and ages the note. save reads the pixels
 * on the calling thread and hands them to one std::async worker that encodes and writes them.
 * Before a new worker starts, finish waits for the last one, so at most one write is in flight and
 * its outcome is reported from the frame thread.
 */
#include "app/Screenshot.h"

#include <OgrePixelFormat.h>
#include <OgreRenderTarget.h>
#include <OgreRenderWindow.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>

#include "app/TextOverlay.h"
#include "app/UserPaths.h"
#include "menu/MenuCursor.h"

namespace Mossden {

namespace {

const char* const NOTE_ID = "Mossden/ScreenshotNote";
// Where the note sits, in layout pixels (TextOverlay.h): low on the left,
// away from the menus' buttons.
constexpr TextOverlay::Place NOTE_PLACE{12, 740, 700, 20};

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, hence the offsets; with a sequence of 3 the name
// ends in "_3.png", while a sequence of 0 or 1 adds nothing.
std::string screenshotName(const std::tm& local, int sequence) {
    char text[64];
    std::snprintf(text, sizeof text, "Mossden_%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = text;
    if (sequence > 1) name += "_" + std::to_string(sequence);
    return name + ".png";
}

// Uses libpng's simplified API; a row stride of 0 lets libpng work out the stride from the width
// and the RGB format, which is why rows must have no padding.
bool encodePng(const unsigned char* rgb, unsigned width, unsigned height, std::string& png) {
    // A zero size is turned away before libpng is called.
    if (width == 0 || height == 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb, 0, nullptr)) {
        // The image's libpng state is freed on failure as well as on success.
        png_image_free(&image);
        return false;
    }
    png.resize(size);
    const bool ok = png_image_write_to_memory(&image, png.data(), &size, 0, rgb, 0, nullptr);
    png_image_free(&image);
    // On a failed second call the output is emptied, so no partial bytes are left in png.
    png.resize(ok ? size : 0);
    return ok;
}

// Waits only so that the write in progress completes before the object goes; its outcome is not
// reported here.
Screenshot::~Screenshot() {
    if (writing.valid()) writing.wait();
}

// Hiding the cursor and the old note now keeps both out of the frame that frame() reads next. Only
// a cursor that was visible is remembered, so one that was already hidden stays hidden afterwards.
void Screenshot::ask(MenuCursor* cursor) {
    asked = true;
    if (cursor && cursor->isVisible()) {
        hiddenCursor = cursor;
        cursor->hide();
    }
    hideNote();
}

// The picture is read before the cursor is shown again; showing it only affects later frames.
void Screenshot::frame(Ogre::RenderTarget* target, double step) {
    if (asked) {
        asked = false;
        if (target) saveToPictures(*target);
        if (hiddenCursor) hiddenCursor->show();
        hiddenCursor = nullptr;
    }
    // A zero wait only polls, so the frame never blocks on the worker here.
    if (writing.valid() && writing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) finish();
    if (noteLeft > 0) {
        noteLeft -= step;
        // A noteLeft of 0 means no note is up; it is hidden on the step that takes it to 0 or
        // below.
        if (noteLeft <= 0) hideNote();
    }
}

bool Screenshot::saveToPictures(Ogre::RenderTarget& target) {
    std::vector<std::string> notes;
    // picturesFolder is given getenv as its way of looking up variables; its notes are printed,
    // and an empty folder means none was found, so nothing is saved.
    const std::string folder = picturesFolder([](const char* name) { return std::getenv(name); }, notes);
    for (const auto& note : notes) std::cout << note << std::endl;
    return !folder.empty() && save(target, folder);
}

bool Screenshot::save(Ogre::RenderTarget& target, const std::string& folder) {
    std::string note;
    // ensureFolder may create the folder; access then checks that it can really be written. Either
    // failure gives one line on standard output and no note on the screen.
    if (!ensureFolder(folder, note, Access::Shared) || ::access(folder.c_str(), W_OK) != 0) {
        std::cout << "Screenshot not saved: cannot write into '" << folder << "'"
                  << (note.empty() ? "" : " (" + note + ")") << std::endl;
        return false;
    }
    const unsigned width = target.getWidth(), height = target.getHeight();
    // The cast to size_t comes before the multiplication; for example, 1920x1080 needs 6,220,800
    // bytes.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 3);
    try {
        const Ogre::PixelBox box(width, height, 1, Ogre::PF_BYTE_RGB, pixels.data());
        // The back buffer: before the frame is shown it holds this frame's
        // picture, in a window and in full screen alike.
        const bool window = dynamic_cast<Ogre::RenderWindow*>(&target) != nullptr;
        target.copyContentsToMemory(Ogre::Box(0, 0, width, height), box,
                                    window ? Ogre::RenderTarget::FB_BACK : Ogre::RenderTarget::FB_AUTO);
    } catch (const Ogre::Exception& e) {
        std::cout << "Screenshot not saved: the picture cannot be read (" << e.getDescription() << ")" << std::endl;
        return false;
    }
    // One picture at a time: a shot asked while the last is still written
    // waits for it (no player presses that fast).
    finish();
    // The path is chosen on this thread, after the previous write has finished, so the name check
    // sees that write's file.
    const std::string path = nextPath(folder);
    // The pixels are moved into the worker, which owns them from then on; the path and the sizes
    // are copied.
    writing = std::async(std::launch::async, [pixels = std::move(pixels), width, height, path] {
        Written written;
        written.name = std::filesystem::path(path).filename().string();
        std::string png, note;
        if (!encodePng(pixels.data(), width, height, png)) {
            written.line = "Screenshot not saved: '" + path + "' cannot be encoded";
        } else if (!writeFileAtomically(path, png, note, Access::Shared)) {
            written.line = "Screenshot not saved: " + note;
        } else {
            written.ok = true;
            written.line = "Screenshot saved: " + path;
        }
        return written;
    });
    return true;
}

void Screenshot::finish() {
    // get() blocks until the worker's result is ready and leaves the future invalid, so a second
    // call does nothing.
    if (writing.valid()) report(writing.get());
}

// The sequence goes back to 1 in each new second; for example, three shots within one second are
// named with no suffix, then "_2", then "_3". Skipping an existing name raises the sequence, so
// later shots in that second stay above it.
std::string Screenshot::nextPath(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    sequence = now == lastSecond ? sequence + 1 : 1;
    lastSecond = now;
    std::error_code ec;
    std::string path = folder + screenshotName(local, sequence);
    // A shot of an earlier run in the same second (or a file the player
    // made) is never replaced.
    while (std::filesystem::exists(path, ec)) path = folder + screenshotName(local, ++sequence);
    return path;
}

// Runs only on the frame thread (from frame or save through finish), so the overlay is touched
// only there.
void Screenshot::report(const Written& written) {
    std::cout << written.line << std::endl;
    showNote(written.ok ? "Picture saved: " + written.name : "Picture not saved");
}

void Screenshot::showNote(const std::string& text) {
    TextOverlay::showLine(NOTE_ID, text, NOTE_PLACE);
    // Every note restarts the full NOTE_SECONDS.
    noteLeft = NOTE_SECONDS;
}

void Screenshot::hideNote() {
    noteLeft = 0;
    TextOverlay::hideLine(NOTE_ID);
}

}  // namespace Mossden
