#!/bin/bash
# Full screen in a Wayland session: weston's headless back end (1280x800)
# with Xwayland, which the game's X11 window runs on. Alt+Enter makes the
# window cover the whole 1280x800 screen and the picture fill it, without
# any video-mode switch, and a second Alt+Enter gives the 1024x768 window
# back. (Pointer motion is not tested here: XTest pointer motion on this
# Xwayland takes the server down.) About 20 s.
source "$(dirname "$0")/lib.sh"

command -v weston > /dev/null || fail "weston is not installed"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --xwayland --width=1280 --height=800 --socket=mossden-wayland \
    > "$WORK/weston.log" 2>&1 &
WESTON_PID=$!
trap 'kill "$WESTON_PID" 2> /dev/null; cleanup' EXIT
for _ in $(seq 1 50); do grep -q "listening on display" "$WORK/weston.log" && break; sleep 0.2; done
display=$(grep -o "listening on display :[0-9]*" "$WORK/weston.log" | grep -o ":[0-9]*")
[ -n "$display" ] || fail "weston started no Xwayland: $(tail -5 "$WORK/weston.log")"
export DISPLAY=$display

size() { xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
# wait_size SIZE: the window gets SIZE within 5 s
wait_size() {
    for _ in $(seq 1 25); do [ "$(size)" = "$1" ] && return 0; sleep 0.2; done
    fail "the window is $(size), not $1"
}
# shot NAME: the game window's own picture (the root window cannot be read
# on Xwayland), with its size on standard output
shot() { import -window "$WID" "$ARTEFACTS/$1.png" && identify -format '%wx%h' "$ARTEFACTS/$1.png"; }
# The mean brightness of the picture's right and bottom edges, where a
# picture rendered at the old size would leave nothing drawn.
edges() {
    convert "$ARTEFACTS/$1.png" -gravity SouthEast -crop 200x150+0+0 -colorspace gray -format "%[fx:mean]" info:
}

start_game
wait_for "Mossden ready" 60
WID=$(game_window)
[ -n "$WID" ] || fail "no game window"
wait_size 1024x768

xdotool key alt+Return
wait_size 1280x800
sleep 1
[ "$(shot wayland_fullscreen)" = 1280x800 ] || fail "the full-screen picture is not 1280x800"
awk -v b="$(edges wayland_fullscreen)" 'BEGIN { exit !(b > 0.01) }' || fail "the picture does not fill the screen"

xdotool key alt+Return
wait_size 1024x768
sleep 1
[ "$(shot wayland_windowed)" = 1024x768 ] || fail "the windowed picture is not 1024x768"
grep -q "Entered video mode" "$WORK/Ogre.log" && fail "the engine switched video modes"

/usr/bin/python3 "$HERE/xclose.py" "$WID"
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "closing the window gave status $status"
echo "PASS"
