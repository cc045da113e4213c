#!/bin/bash
# Not run by ctest: the open part of the pointer's faults in a Wayland
# session, as test_wayland_pointer.sh sets it up (weston's X11 back end in
# an Xvfb of its own, Xwayland, a real pointer on the outer server). Run:
#   xvfb-run -a bash tests/e2e/wayland_switch_in_play.sh build/bin/mossden build
# Alt+Enter there and back in the start menu (twice), in play (where the
# game holds the pointer for looking around), in the in-game menu, and in
# play again: after every switch Xwayland's pointer should be where weston's
# is, the menu's drawn cursor where the pointer is (within 2 pixels), a click
# should land on the button under the pointer (Start, Continue); after the
# game has gone, a plain X client should read the pointer where the outer
# server put it. The window's place once windowed again is printed: weston
# 10 itself puts any X window back 32 pixels up and left. It still fails in
# the play stages: after Alt+Enter in play and Escape, weston's pointer is
# off the outer one (by the window's old place, or by weston's frame), or
# the drawn cursor is off the pointer by some 20 pixels.
source "$(dirname "$0")/lib.sh"

command -v weston > /dev/null || fail "weston is not installed"
WIDTH=1280
HEIGHT=800
# The outer X server, as big as weston's output, which it shows at 0, 0: a
# point of that server's screen is the same point of the Wayland desktop.
exec 3> "$WORK/host-display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 ${WIDTH}x${HEIGHT}x24 > "$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
WESTON_PID=
trap 'kill "$WESTON_PID" "$XVFB_PID" 2> /dev/null; cleanup' EXIT
for _ in $(seq 1 50); do [ -s "$WORK/host-display" ] && break; sleep 0.1; done
HOST=":$(head -1 "$WORK/host-display")"
[ "$HOST" != ":" ] || fail "the outer X server did not start: $(tail -3 "$WORK/xvfb.log")"
DISPLAY=$HOST weston --backend=x11-backend.so --xwayland --width=$WIDTH --height=$HEIGHT \
    --socket=mossden-wayland-pointer > "$WORK/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 1 50); do grep -q "listening on display" "$WORK/weston.log" && break; sleep 0.2; done
display=$(grep -o "listening on display :[0-9]*" "$WORK/weston.log" | grep -o ":[0-9]*")
[ -n "$display" ] || fail "weston started no Xwayland: $(tail -5 "$WORK/weston.log")"
export DISPLAY=$display

# Every X client of the test gets 10 s: a server that stops answering fails
# the test instead of holding it.
t() { timeout 10 "$@"; }
# xwl_pointer: "X Y" of Xwayland's pointer, in the desktop's coordinates
xwl_pointer() { t xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd' '; }
# point X Y: the pointer to (X, Y) of the Wayland desktop, in two steps so
# that the compositor sees motion onto the point; Xwayland's pointer (what
# the game hears of) must get there too; a busy machine may hand the
# motion on late (up to 5 tries, 1 s apart)
point() {
    local xwl try
    for try in 1 2 3 4 5; do
        DISPLAY=$HOST t xdotool mousemove $(($1 - 3)) $(($2 - 2))
        sleep 0.3
        DISPLAY=$HOST t xdotool mousemove "$1" "$2"
        sleep 0.6
        read -r -a xwl < <(xwl_pointer)
        [ "${xwl[*]}" = "$1 $2" ] && return 0
        sleep 1
    done
    fail "the pointer is at ($1, $2) of the desktop, Xwayland's at" \
        "(${xwl[*]}): ($((${xwl[0]:-0} - $1)), $((${xwl[1]:-0} - $2))) pixels off"
}
click() { DISPLAY=$HOST t xdotool click 1; }
# window: "<left> <top> <width> <height>" of the game window on the desktop
window() {
    t xwininfo -id "$WID" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# settled: waits until weston has placed the window (the same place and size
# twice in a row); what the test measures from is where it is then
settled() {
    local now last=
    for _ in $(seq 1 25); do
        now=$(window)
        [ -n "$now" ] && [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.3
    done
    fail "the game window does not hold still (last at '$now')"
}
wait_size() {
    for _ in $(seq 1 25); do [ "$(window | cut -d' ' -f3-)" = "$1" ] && return 0; sleep 0.2; done
    fail "the window is $(window | cut -d' ' -f3- | tr ' ' x), not $1"
}
# shot NAME: the game window's own picture (the root window cannot be read
# on Xwayland), as far as the window is on the screen
shot() { t import -window "$WID" "$ARTEFACTS/$1.png" || fail "no picture of the window"; }
# corner BOX: "X Y" of an ImageMagick bounding box "WxH+X+Y"
corner() { sed -nE 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/p' <<< "$1"; }
# cursor_follows NAME X Y: with the pointer at window pixel (X, Y), the
# drawn cursor's tip is there. The cursor is found as what moves with the
# pointer: two pictures, the pointer 70 pixels down and right in the second;
# the first one's changed pixels around (X, Y) are the cursor's ink. Its top
# left corner lies as far from the pointer as the ink's corner lies from the
# cursor picture's own corner (measured the same way, on the same paper),
# within 2 pixels.
cursor_follows() {
    local left top
    settled
    read -r left top _ < <(window)
    point $((left + $2)) $((top + $3))
    shot "$1"
    point $((left + $2 + 70)) $((top + $3 + 70))
    shot "$1_moved"
    # The picture holds only what is on the screen: a window partly above
    # or left of it is cut there.
    local px=$(($2 - (left < 0 ? -left : 0))) py=$(($3 - (top < 0 ? -top : 0)))
    local paper drawn own bx by ox oy
    paper=$(convert "$ARTEFACTS/$1.png" -format "%[pixel:p{$((px - 10)),$((py - 10))}]" info:)
    drawn=$(convert "$ARTEFACTS/$1.png" "$ARTEFACTS/$1_moved.png" -compose difference -composite \
        -colorspace gray -threshold 25% -crop 60x60+$((px - 20))+$((py - 20)) +repage -format '%@' info:)
    own=$(convert -size 32x32 xc:"$paper" "$BUILD/media/textures/pointer.png" -composite \
        \( -size 32x32 xc:"$paper" \) -compose difference -composite -colorspace gray -threshold 25% \
        -format '%@' info:)
    read -r bx by < <(corner "$drawn")
    read -r ox oy < <(corner "$own")
    [ -n "$bx" ] || fail "$1: no cursor near ($2, $3) (changed box '$drawn')"
    [ -n "$ox" ] || fail "no ink found in the cursor's picture ('$own')"
    local dx=$((bx - 20 - ox)) dy=$((by - 20 - oy))
    [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] ||
        fail "$1: the pointer is at ($2, $3), the cursor drawn at ($(($2 + dx)), $(($3 + dy)))"
    echo "$1: the cursor is drawn ($dx, $dy) pixels from the pointer"
}
# at X Y: a point of the start menu laid out on 1024 x 768, in the window as
# it is now: the menu keeps its place around the centre, grows with the
# window's height from 768 up, and shrinks only as far as the window needs
# for the whole 820 x 620 of it (menu/InterfaceScale.h)
at() {
    local w h
    read -r _ _ w h < <(window)
    awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
        fit = w / 820 < h / 620 ? w / 820 : h / 620; share = h / 768 > 1 ? h / 768 : 1
        s = fit < share ? fit : share
        printf "%d %d\n", w / 2 + (x - 512) * s, h / 2 + (y - 384) * s }'
}

# held: whether the game holds the pointer (in play) as a second client
# finds it: "taken" or "free"
held() { t /usr/bin/python3 "$HERE/xgrab.py" | sed -n 's/^pointer=\([a-z-]*\) .*/\1/p'; }
wait_held() {
    for _ in $(seq 1 25); do [ "$(held)" = "$1" ] && return 0; sleep 0.2; done
    fail "$2 (the pointer is $(held), not $1)"
}
# switch NAME: Alt+Enter, and waits for the mode the window gets: full
# screen at 0, 0 over the whole output, or windowed at the place it had
# before full screen, to the pixel
switch() {
    local was
    was=$(window | cut -d' ' -f3-)
    t xdotool key alt+Return
    if [ "$was" = "$WIDTH $HEIGHT" ]; then
        wait_size "$WINDOWED"
        settled
        [ "$(window | cut -d' ' -f1-2)" = "$PLACE" ] ||
            echo "$1: windowed again at $(window | cut -d' ' -f1-2) (at $PLACE before full screen)"
    else
        wait_size "$WIDTH $HEIGHT"
        settled
        [ "$(window | cut -d' ' -f1-2)" = "0 0" ] || fail "$1: the full-screen window is at $(window)"
    fi
    sleep 1
}
# resume NAME: a click on Continue where the menu shows it (the start menu's
# Start place) closes the menu, and the game holds the pointer again
resume() {
    read -r x y < <(at 317 291)
    point "$x" "$y"
    click
    wait_held taken "$1: the click on Continue did not land"
}

start_game
wait_for "Mossden ready" 60
WID=$(game_window)
[ -n "$WID" ] || fail "no game window"
settled
# The size the game chose: 1024x768 does not fit a 1280x800 output with
# weston's frame around it.
WINDOWED=$(window | cut -d' ' -f3-)
PLACE=$(window | cut -d' ' -f1-2)
echo "windowed at $PLACE, $WINDOWED"
# Windowed, where weston placed the window; on the panel's empty paper,
# which a click there leaves as it is.
cursor_follows pointer_windowed $(at 300 560)
click

# Full screen with Alt+Enter (keys through Xwayland's XTest, which keeps the
# server up) and back, twice, in the start menu.
for round in 1 2; do
    switch "start menu, round $round"
    cursor_follows pointer_fullscreen_$round $(at 300 560)
    cursor_follows pointer_fullscreen_corner_$round 40 40
    switch "start menu, round $round, back"
    cursor_follows pointer_windowed_again_$round $(at 300 560)
done
grep -q "Entered video mode" "$WORK/Ogre.log" && fail "the engine switched video modes"

# Start, where the windowed picture shows it (panel 60..330 x 170..224 at
# 122, 94 on the 1024 x 768 layout).
read -r x y < <(at 317 291)
point "$x" "$y"
shot start_hover
click
wait_for "Scene 1 starts" 30
wait_for "Scene1 phase 2" 60
wait_held taken "play does not hold the pointer"

# In play, in the in-game menu, and in play again: each switch is checked
# in the in-game menu that Escape opens (in play no cursor is drawn).
for stage in play menu play_again; do
    for turn in there back; do
        if [ $stage = menu ]; then
            [ $turn = there ] && { t xdotool key Escape; wait_held free "Escape did not open the menu"; }
            switch "$stage, $turn"
        else
            switch "$stage, $turn"
            t xdotool key Escape
            wait_held free "$stage, $turn: Escape did not open the menu"
        fi
        cursor_follows pointer_${stage}_$turn $(at 300 560)
        [ $stage = menu ] && [ $turn = there ] && continue
        resume "$stage, $turn"
    done
done
grep -q "Entered video mode" "$WORK/Ogre.log" && fail "the engine switched video modes"

t /usr/bin/python3 "$HERE/xclose.py" "$WID"
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "closing the window gave status $status"

# What the game leaves behind: a plain X client in the same session reads
# the pointer where the outer server puts it, over its own window and
# beyond (point fails with the offset when Xwayland's pointer is elsewhere).
xmessage -geometry 400x300 "a plain X client" &
PLAIN_PID=$!
trap 'kill "$PLAIN_PID" "$WESTON_PID" "$XVFB_PID" 2> /dev/null; cleanup' EXIT
for _ in $(seq 1 50); do WID=$(t xdotool search --name '^xmessage$' | head -1); [ -n "$WID" ] && break; sleep 0.1; done
[ -n "$WID" ] || fail "no plain X client window"
settled
read -r left top _ < <(window)
point $((left + 100)) $((top + 60))
point $((left + 300)) $((top + 200))
echo "PASS"
