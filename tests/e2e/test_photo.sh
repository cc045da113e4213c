#!/bin/bash
# Photo mode in the real game: P in the field stops the game and hides the
# overlays, the free camera flies, X saves a picture twice the window's size
# and F12 one of its size, both into the pictures folder, and Esc goes back
# to play.
source "$(dirname "$0")/lib.sh"
export HOME="$WORK/home"
mkdir -p "$HOME"
PICTURES="$HOME/Pictures/Mossden"

# save KEY: presses KEY in photo mode and prints the file it saved
save() {
    local before waited=0
    before=$(grep -c "Screenshot saved: " "$WORK/game.log")
    xdotool key "$1"
    until [ "$(grep -c "Screenshot saved: " "$WORK/game.log")" -gt "$before" ]; do
        sleep 0.2
        waited=$((waited + 1))
        [ $waited -lt 150 ] || fail "no saved line after $1 in photo mode"
    done
    grep "Screenshot saved: " "$WORK/game.log" | tail -1 | sed 's/^.*Screenshot saved: //'
}

start_game 2
wait_for "Mossden ready" 60
wait_for "Standing on aster19" 60
sleep 1
xdotool key p
wait_for "Photo mode" 30
xdotool keydown w
sleep 1
xdotool keyup w
screenshot photo_display > /dev/null
eval "$(xdotool getwindowgeometry --shell "$(game_window)")"
double=$(save x)
size=$(identify -format '%wx%h' "$double")
[ "$size" = "$((2 * WIDTH))x$((2 * HEIGHT))" ] || fail "$double is $size, twice the window is $((2 * WIDTH))x$((2 * HEIGHT))"
single=$(save F12)
size=$(identify -format '%wx%h' "$single")
[ "$size" = "${WIDTH}x${HEIGHT}" ] || fail "$single is $size, the window ${WIDTH}x${HEIGHT}"
cp "$double" "$ARTEFACTS/photo_double.png"
spread=$(convert "$double" -colorspace Gray -format "%[fx:standard_deviation]" info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "the photo is flat (spread $spread)"
xdotool key Escape
wait_for "Photo mode ends" 30
[ "$(ls "$PICTURES" | grep -c '\.png$')" = 2 ] || fail "not 2 pictures in $PICTURES"
/usr/bin/python3 "$HERE/xclose.py" "$(game_window)"
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "closing the window gave status $status"
