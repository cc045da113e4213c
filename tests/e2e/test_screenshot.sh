#!/bin/bash
# The screenshot key: F12 at the start menu, in the first scene and in the
# field saves a PNG into a fresh home's pictures folder (~/Pictures/Mossden/
# without a user-dirs.dirs), window-sized and showing what the display
# shows at that moment; pictures and the folders made for them follow the
# umask (0644 in 0755 under 022) as any program's files do; a pictures
# folder that cannot be made gives one line and the game goes on, saving
# again once the folder can be made.
source "$(dirname "$0")/lib.sh"
umask 022
export HOME="$WORK/home"
mkdir -p "$HOME"
PICTURES="$HOME/Pictures/Mossden"

# shoot NAME: presses F12, waits for the saved line and keeps the display's
# picture of the same moment as $ARTEFACTS/NAME_display.png; prints the file
shoot() {
    local before
    before=$(grep -c "Screenshot saved: " "$WORK/game.log")
    xdotool key F12
    screenshot "$1_display" > /dev/null
    local waited=0
    until [ "$(grep -c "Screenshot saved: " "$WORK/game.log")" -gt "$before" ]; do
        sleep 0.2
        waited=$((waited + 1))
        [ $waited -lt 150 ] || fail "no saved line after F12 ($1)"
    done
    grep "Screenshot saved: " "$WORK/game.log" | tail -1 | sed 's/^.*Screenshot saved: //'
}

# same_picture SAVED NAME: the saved file is the window's size and, shrunk
# to a thumbnail, matches the window's part of the display's picture NAME
same_picture() {
    local saved=$1 name=$2 geometry size
    eval "$(xdotool getwindowgeometry --shell "$(game_window)")"
    size=$(identify -format '%wx%h' "$saved")
    [ "$size" = "${WIDTH}x${HEIGHT}" ] || fail "$saved is $size, the window ${WIDTH}x${HEIGHT}"
    cp "$saved" "$ARTEFACTS/$name.png"
    convert "$ARTEFACTS/${name}_display.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        "$ARTEFACTS/${name}_window.png"
    local error spread
    convert "$saved" -resize 32x24! "$WORK/saved_small.png"
    convert "$ARTEFACTS/${name}_window.png" -resize 32x24! "$WORK/window_small.png"
    error=$(compare -metric RMSE "$WORK/saved_small.png" "$WORK/window_small.png" null: 2>&1 |
        sed 's/.*(\(.*\))/\1/')
    spread=$(convert "$saved" -colorspace Gray -format "%[fx:standard_deviation]" info:)
    echo "$name: $size, difference to the display $error, spread $spread"
    awk -v e="$error" -v s="$spread" 'BEGIN { exit !(e < 0.1 && s > 0.02) }' ||
        fail "$name does not show the display's picture (difference $error, spread $spread)"
}

# The start menu, then the first scene and the field as the README starts them.
shown_line=([0]="Mossden ready" [1]="Scene1 phase 2" [2]="Standing on aster19")
for scene in 0 1 2; do
    if [ $scene = 0 ]; then start_game; else start_game $scene; fi
    wait_for "Mossden ready" 60
    wait_for "${shown_line[$scene]}" 60
    sleep 2
    saved=$(shoot "screenshot_$scene")
    [[ "$saved" == "$PICTURES/Mossden_"*.png ]] || fail "saved as '$saved', not in $PICTURES"
    [ -f "$saved" ] || fail "'$saved' is not there"
    same_picture "$saved" "screenshot_$scene"
    /usr/bin/python3 "$HERE/xclose.py" "$(game_window)"
    status=$(wait_exit 30)
    [ "$status" = 0 ] || fail "closing the window gave status $status"
done
[ "$(ls "$PICTURES" | wc -l)" = 3 ] || fail "$(ls "$PICTURES" | wc -l) files in $PICTURES, not 3"
ls "$PICTURES" | grep -v '\.png$' && fail "a temporary file was left in $PICTURES"
modes=$(stat -c '%a %n' "$HOME/Pictures" "$PICTURES" "$PICTURES"/*.png)
echo "$modes"
awk '$2 ~ /\.png$/ { if ($1 != "644") exit 1; next } { if ($1 != "755") exit 1 }' <<< "$modes" ||
    fail "under umask 022 pictures are not 0644 in 0755 folders: $(tr '\n' ' ' <<< "$modes")"

# A file where the pictures folder would be: one line, and play goes on.
rm -rf "$HOME/Pictures"
echo "not a folder" > "$HOME/Pictures"
start_game 2
wait_for "Standing on aster19" 60
xdotool key F12
wait_for "Screenshot not saved: cannot write into '$PICTURES/'" 30
[ "$(grep -c "Screenshot" "$WORK/game.log")" = 1 ] || fail "more than one line for the unwritable folder"
rm "$HOME/Pictures"
saved=$(shoot screenshot_after)
[ -f "$saved" ] || fail "no picture once the folder could be made"
/usr/bin/python3 "$HERE/xclose.py" "$(game_window)"
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "closing the window gave status $status"
echo "PASS"
