#include "platform/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <stdexcept>

namespace Mossden::Platform {

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullscreen) {
    // The game has quit signals of its own (Platform.h); SDL's would turn
    // them into events nobody asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // GLX needs an X window, in a Wayland session too.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A full-screen game that loses the focus pauses; it need not vanish.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The desktop's compositor stays as it is.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open the display: ") + SDL_GetError());
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!sdlWindow) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot make the game window: " + reason);
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        handle = static_cast<unsigned long>(info.info.x11.window);
        xDisplay = info.info.x11.display;
    }
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// How often a window is moved towards the place it should have before it is
// left where the window manager keeps it.
constexpr int PLACE_TRIES = 3;
// How long a window manager may take to give the window its new mode and
// place.
constexpr Uint32 SETTLE_LIMIT_MS = 2000;

}  // namespace

void SdlWindow::setMode(bool fullscreen, int width, int height) {
    const bool wasFullscreen = this->fullscreen();
    if (!fullscreen) {
        SDL_SetWindowFullscreen(sdlWindow, 0);
        SDL_SetWindowSize(sdlWindow, width, height);
        asked = {false, width, height, SDL_GetTicks()};
        // SDL puts the window back by itself, at the place it last knew;
        // but a window manager that moves the window's frame tells SDL
        // nothing, and one that reads the place asked for as the frame's
        // adds the frame to it (weston: the window crept by 32 pixels up
        // and left at every round trip). settle moves it to where it was.
        if (wasFullscreen) moveTo(windowedPlace.x, windowedPlace.y);
        return;
    }
    if (!wasFullscreen) {
        const Area before = area();
        windowedPlace.x = before.x;
        windowedPlace.y = before.y;
    }
    placing = false;
    asked = {true, width, height, SDL_GetTicks()};
    SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

std::pair<int, int> SdlWindow::size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    return {width, height};
}

void SdlWindow::moveTo(int x, int y) {
    windowedPlace = {x, y, x, y, 0};
    placing = true;
    seen = false;
    asked.at = SDL_GetTicks();
    SDL_SetWindowPosition(sdlWindow, x, y);
}

bool SdlWindow::settle() {
    if (asked.at == 0) return true;
    const bool late = SDL_GetTicks() - asked.at > SETTLE_LIMIT_MS;
    const Area now = area();
    if (asked.fullscreen) {
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(sdlWindow);
        const bool covers = display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 ||
                            (now.x == bounds.x && now.y == bounds.y && now.width == bounds.w && now.height == bounds.h);
        if (covers || late) asked.at = 0;
        return asked.at == 0;
    }
    if ((now.width != asked.width || now.height != asked.height) && !late) return false;
    if (placing && !late) {
        if (now.x == windowedPlace.x && now.y == windowedPlace.y) {
            placing = false;
        } else {
            // The window manager may place the window in steps: only a
            // place that held still for a frame is corrected.
            const bool still = seen && now.x == lastSeen.x && now.y == lastSeen.y;
            lastSeen = now;
            seen = true;
            if (!still) return false;
            if (++windowedPlace.tries > PLACE_TRIES) {
                placing = false;
            } else {
                // Whatever the window manager adds to the place asked for,
                // it adds again: ask for the place less what it added.
                windowedPlace.askedX += windowedPlace.x - now.x;
                windowedPlace.askedY += windowedPlace.y - now.y;
                SDL_SetWindowPosition(sdlWindow, windowedPlace.askedX, windowedPlace.askedY);
                seen = false;
                return false;
            }
        }
    }
    placing = false;
    asked.at = 0;
    return true;
}

SdlWindow::Area SdlWindow::room() const {
    const int display = SDL_GetWindowDisplayIndex(sdlWindow);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    int top = 0, left = 0, bottom = 0, right = 0;
    // A desktop without a window manager draws no frame (SDL then fails).
    if (SDL_GetWindowBordersSize(sdlWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    if (top == 0 && left == 0 && bottom == 0 && right == 0) {
        // SDL reads the frame from _NET_FRAME_EXTENTS, which not every
        // window manager sets (weston does not): then the frame is the
        // window the window manager put ours into, shadow and all.
        const Area frame = frameArea();
        const Area inside = area();
        if (frame.width > 0) {
            left = inside.x - frame.x;
            top = inside.y - frame.y;
            right = frame.x + frame.width - inside.x - inside.width;
            bottom = frame.y + frame.height - inside.y - inside.height;
        }
    }
    return {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
}

SdlWindow::Area SdlWindow::frameArea() const {
    if (!xDisplay || !handle) return {};
    Display* display = static_cast<Display*>(xDisplay);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, handle, &root, &parent, &children, &count)) return {};
    if (children) XFree(children);
    XWindowAttributes attributes{};
    if (parent == root || !XGetWindowAttributes(display, parent, &attributes)) return {};
    Area frame;
    Window child = 0;
    if (!XTranslateCoordinates(display, parent, root, 0, 0, &frame.x, &frame.y, &child)) return {};
    frame.width = attributes.width;
    frame.height = attributes.height;
    return frame;
}

void SdlWindow::centreIn(const Area& area) {
    const auto [width, height] = size();
    moveTo(area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

SdlWindow::Area SdlWindow::area() const {
    Area now;
    SDL_GetWindowSize(sdlWindow, &now.width, &now.height);
    // SDL's own idea of the place is what it last asked or was told: a
    // window manager that moves the window's frame sends the window itself
    // no word of it. The X server knows.
    Window child = 0;
    if (xDisplay && handle &&
        XTranslateCoordinates(static_cast<Display*>(xDisplay), handle,
                              DefaultRootWindow(static_cast<Display*>(xDisplay)), 0, 0, &now.x, &now.y, &child))
        return now;
    SDL_GetWindowPosition(sdlWindow, &now.x, &now.y);
    return now;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(sdlWindow);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace Mossden::Platform
