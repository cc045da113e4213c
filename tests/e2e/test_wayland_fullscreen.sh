#!/bin/bash
# Full screen in a Wayland session: weston's headless back end (1366x768,
# a common laptop screen) with Xwayland, which the game's X11 window runs
# on. The default 1024x768 window with weston's frame around it does not
# fit there: the game says so in one line and takes a smaller offered size,
# whose picture and frame lie on the screen. Alt+Enter makes the window
# cover the whole 1366x768 screen and the picture fill it, without any
# video-mode switch, and a second Alt+Enter gives the window back at its
# size. (Pointer motion is not tested here: XTest pointer motion on this
# Xwayland takes the server down.) About 20 s.
source "$(dirname "$0")/lib.sh"

command -v weston > /dev/null || fail "weston is not installed"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --xwayland --width=1366 --height=768 --socket=mossden-wayland \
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

# geometry WINDOW: "<left> <top> <width> <height>" of an X window on the screen
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

start_game
wait_for "Mossden ready" 60
WID=$(game_window)
[ -n "$WID" ] || fail "no game window"
grep -q "^Window 1024x768 does not fit the desktop with its frame" "$WORK/game.log" ||
    fail "no line about the window that does not fit"
sleep 1
read -r x y w h < <(geometry "$WID")
frame=$(xwininfo -id "$WID" -tree | awk '/Parent window id:/ { print $4 }')
read -r fx fy fw fh < <(geometry "$frame")
echo "window ${w}x$h at $x, $y; frame ${fw}x$fh at $fx, $fy"
# Weston places the frame, shadow included, where it likes (its top may lie
# above the screen): the picture and the frame's right and lower edges are
# on the screen.
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1366 ] && [ $((y + h)) -le 768 ] ||
    fail "the picture ${w}x$h at $x, $y is not on the 1366x768 screen"
[ $((fx + fw)) -le 1366 ] && [ $((fy + fh)) -le 768 ] || fail "the frame ${fw}x$fh at $fx, $fy leaves the screen"
windowed=${w}x$h

xdotool key alt+Return
wait_size 1366x768
sleep 1
[ "$(shot wayland_fullscreen)" = 1366x768 ] || fail "the full-screen picture is not 1366x768"
awk -v b="$(edges wayland_fullscreen)" 'BEGIN { exit !(b > 0.01) }' || fail "the picture does not fill the screen"

xdotool key alt+Return
wait_size "$windowed"
sleep 1
# The picture of the part on the screen: weston puts the window back 32
# pixels higher than it was, here above the screen's top.
read -r x y w h < <(geometry "$WID")
visible=$((w - (x < 0 ? -x : 0)))x$((h - (y < 0 ? -y : 0)))
[ "$(shot wayland_windowed)" = "$visible" ] || fail "the windowed picture is not $visible ($windowed at $x, $y)"
grep -q "Entered video mode" "$WORK/Ogre.log" && fail "the engine switched video modes"

/usr/bin/python3 "$HERE/xclose.py" "$WID"
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "closing the window gave status $status"
echo "PASS"
