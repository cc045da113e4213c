#ifndef MOSSDEN_PLATFORM_SDLWINDOW_H
#define MOSSDEN_PLATFORM_SDLWINDOW_H

// The game's window as SDL makes it: SDL owns the window and hands us all of
// its events (keys, pointer, pads, size, closing); the engine draws into it
// through the native handle. The engine's renderer draws through GLX, so SDL
// stays on its X11 driver, also in a Wayland session (the window is then an
// Xwayland one).
//
// Full screen is the desktop's own size, borderless, without a video-mode
// switch: the window simply covers the screen at the size the desktop has.
// Back from full screen the window is where it was before, to the pixel,
// whatever the window manager makes of the positions it is asked for.
#include <string>
#include <utility>

#include <SDL_stdinc.h>

struct SDL_Window;

namespace Mossden::Platform {

class SdlWindow {
public:
    // Starts SDL's video and makes the window, shown. Throws
    // std::runtime_error with SDL's reason when either fails.
    SdlWindow(const std::string& title, int width, int height, bool fullscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return sdlWindow; }
    // The X11 window id (0 when SDL runs on another system).
    unsigned long nativeHandle() const { return handle; }
    // Windowed at width x height, or full screen at the desktop's size.
    void setMode(bool fullscreen, int width, int height);
    bool fullscreen() const;
    // The window's size in pixels as it is now (the window manager may have
    // given it another than asked).
    std::pair<int, int> size() const;
    // The refresh rate of the display the window is on, in hertz; 0 when
    // the display does not say.
    int refreshRate() const;

    // A rectangle of the desktop, in pixels.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Where the window's picture may lie: the usable area of the display it
    // is on (without the desktop's panels) less the frame the window
    // manager draws around it. Empty when the display does not say.
    Area room() const;
    // Windowed: the window's picture moves to the middle of area.
    void centreIn(const Area& area);
    // The window's picture on the desktop as it is now.
    Area area() const;
    // Called once a frame: whether the window has become what setMode last
    // asked (full screen over its whole display, or windowed at the size
    // asked and at its place: back where it was before full screen, or
    // where centreIn put it), or the window manager has had two seconds to
    // make it so. A window the window manager placed elsewhere is moved
    // again, by what the window manager added to the place asked.
    bool settle();

private:
    // Asks for the window's picture at (x, y) of the desktop; settle sees
    // that it gets there.
    void moveTo(int x, int y);
    // The window the window manager put ours into (its frame), on the
    // desktop; empty without one.
    Area frameArea() const;

    SDL_Window* sdlWindow = nullptr;
    unsigned long handle = 0;
    void* xDisplay = nullptr;  // the X display of handle
    // Where the windowed picture belongs: its place before full screen, or
    // where centreIn put it.
    struct Place {
        int x = 0, y = 0;
        int askedX = 0, askedY = 0;  // the place last asked of the window manager
        int tries = 0;               // moves asked for to get it there
    };
    Place windowedPlace;
    bool placing = false;  // the window is on its way to windowedPlace
    Area lastSeen;         // the place settle last found it at
    bool seen = false;     // lastSeen holds a place
    // What setMode last asked for, and when (SDL's milliseconds; 0 once
    // the window has become it).
    struct Asked {
        bool fullscreen = false;
        int width = 0, height = 0;
        Uint32 at = 0;
    };
    Asked asked;
};

}  // namespace Mossden::Platform

#endif
