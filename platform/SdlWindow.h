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
#include <string>
#include <utility>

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

private:
    SDL_Window* sdlWindow = nullptr;
    unsigned long handle = 0;
};

}  // namespace Mossden::Platform

#endif
