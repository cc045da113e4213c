#ifndef MOSSDEN_APP_SCREENSHOT_H
#define MOSSDEN_APP_SCREENSHOT_H

// The screenshot key's picture: the next rendered frame, without the menu's
// cursor, saved as PNG in the player's pictures folder (picturesFolder in
// UserPaths.h) under the local date and time. The frame is read back on the
// frame thread (the driver has it then); encoding and writing run on a
// worker, so that a shot costs the frame only the read-back. The file is
// written atomically: a temporary file in the same folder, renamed.
// Outcomes are one line on standard output each, and a short note on the
// screen; a folder that cannot be written gives its line and nothing else.
#include <OgrePrerequisites.h>

#include <ctime>
#include <future>
#include <string>
#include <vector>

namespace Mossden {

class MenuCursor;

// "Mossden_<yyyy>-<mm>-<dd>_<hh>-<mm>-<ss>.png"; a sequence above 1 (the
// second shot within that second and on) is added as "_<sequence>".
std::string screenshotName(const std::tm& local, int sequence);

// RGB pixels, three bytes each, rows top to bottom without padding, as PNG
// bytes in png. False when the encoder fails (a size of 0 among others).
bool encodePng(const unsigned char* rgb, unsigned width, unsigned height, std::string& png);

class Screenshot {
public:
    // Game seconds the note stays on the screen.
    static constexpr double NOTE_SECONDS = 2.0;

    Screenshot() = default;
    // Waits for a picture still being written.
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // Asks for the next rendered frame. The cursor (null: none) and the
    // note are hidden for it, and shown again once it is read.
    void ask(MenuCursor* cursor);
    // The frame's part, once the frame's picture is rendered and before it
    // is shown: takes the picture asked for, reports a finished write and
    // ages the note by step game seconds.
    void frame(Ogre::RenderTarget* target, double step);
    // Reads target's picture and starts writing it into folder; false, with
    // its line, when folder cannot be made or the picture read. A window is
    // read from its back buffer (this frame's picture, not yet shown), any
    // other target (a render texture) from its one buffer.
    bool save(Ogre::RenderTarget& target, const std::string& folder);
    // save into the player's pictures folder (UserPaths.h), with a line for
    // each note about finding it. Photo mode saves through it with a render
    // texture of its own.
    bool saveToPictures(Ogre::RenderTarget& target);
    // Waits for the picture being written, and reports it.
    void finish();

private:
    struct Written {
        bool ok = false;
        std::string line;  // what standard output is told
        std::string name;  // the file's name, for the note
    };
    void report(const Written& written);
    void showNote(const std::string& text);
    void hideNote();
    std::string nextPath(const std::string& folder);

    bool asked = false;
    MenuCursor* hiddenCursor = nullptr;  // hidden for the shot, shown after it
    std::future<Written> writing;
    double noteLeft = 0;  // game seconds
    std::time_t lastSecond = 0;
    int sequence = 0;  // of the shot within lastSecond
};

}  // namespace Mossden

#endif
