#!/bin/bash
# A journey kept as it was played and watched again. The whole journey is
# played with real X input and game time sped up (Start, the first scene
# with some looking around, W held and a pause when another window takes the
# focus, the asteroid field's four holes by the route driver, the face),
# while the test stops the game for a moment
# now and then, so that its frames take very different times. The game
# keeps it in $XDG_STATE_HOME/mossden/last-journey.rec, and the end menu's
# Watch again plays it again until Escape goes back to the end menu. `mossden --watch`
# plays it at 1x, and again switched to 4x by its key: both print the game
# lines the journey printed, the very same (the viewer's places included),
# and end on the end menu over the same picture. A journey with a broken
# line, one of other data, and no file at all are refused with one line,
# and the game goes on to its menu.
source "$(dirname "$0")/lib.sh"
# The route driver reads where the viewer stands from the debugging lines.
export MOSSDEN_DEBUG=1

export MOSSDEN_TIME_SCALE=${MOSSDEN_TIME_SCALE:-4}
KEPT=$XDG_STATE_HOME/mossden/last-journey.rec
began=$(date +%s)
other_pid=
trap 'kill $other_pid 2> /dev/null; cleanup' EXIT

# point X Y: the pointer onto (X, Y) of the 1024 x 768 window, twice (the
# first move shows the hover form, the second finds it)
point() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool mousemove $(($1 + 1)) $(($2 + 1))
    sleep 0.5
}
# stall SECONDS: the game stands still that long; its next frame is long
stall() {
    local pid
    pid=$(pgrep -P "$GAME_PID" | head -1)
    [ -n "$pid" ] || return 0
    kill -STOP "$pid" && sleep "$1" && kill -CONT "$pid"
}
# journey_lines LOG: what happened in the game from the first scene's start
# to the journey's end (the closing line left out)
journey_lines() {
    sed -n '/^Scene 1 starts/,/^\(Journey kept:\|Watching ends at\)/p' "$1" | grep -E \
        '^(Scene [0-9] starts|Scene1 phase|Scene3 phase|Into hole|Holes ridden|Closing sequence|Standing on|Flight|Hop on)'
}
close_game() {
    /usr/bin/python3 "$HERE/xclose.py" "$(game_window)"
    status=$(wait_exit 30)
    [ "$status" = 0 ] || fail "closing the window gave status $status"
}

# --- The journey, played.
start_game
wait_for "Mossden ready" 60
WID=$(game_window)
[ -n "$WID" ] || fail "no game window"
# No window manager here: the focus is handed over by hand.
xdotool windowfocus --sync "$WID"
sleep 1
point 317 291
xdotool click 1
wait_for "Scene 1 starts" 30
wait_for "Scene1 phase 2" 60
for _ in 1 2 3 4; do xdotool mousemove_relative -- 30 -4; sleep 0.1; done
stall 0.6
xdotool keydown w
sleep 1
stall 0.3
sleep 1
xdotool keyup w
stall 0.8
# Another window takes the focus: the game pauses under its in-game menu
# (a pause of its own, which the journey keeps), and Escape back in the game
# goes on.
xmessage -geometry 200x60+800+10 "another program" &
other_pid=$!
other=
for _ in $(seq 1 50); do other=$(xdotool search --name '^xmessage$' | head -1); [ -n "$other" ] && break; sleep 0.1; done
[ -n "$other" ] || fail "no second window"
xdotool windowfocus --sync "$other"
wait_for "Focus lost: the game pauses" 10
stall 0.5
xdotool windowfocus --sync "$WID"
kill "$other_pid"
sleep 0.5
xdotool key Escape
wait_for "Scene 2 starts" 120
wait_for "Standing on aster19" 60
(for _ in 1 2 3 4 5 6; do sleep 4; stall 0.4; done) &
stalls=$!
/usr/bin/python3 "$HERE/third_route.py" "$WORK/game.log" "$BUILD/media/scenes/third_scene.xml" 4 300 \
    > "$WORK/route.log" 2>&1 || { cat "$WORK/route.log"; fail "the route did not ride four holes"; }
wait "$stalls"
wait_for "Closing sequence: the end" 60
wait_for "Journey kept: $KEPT" 60
[ -s "$KEPT" ] && [ ! -e "$KEPT.part" ] || fail "no whole journey in $KEPT"
# Watch again from the end menu (panel at (192, 184), the button
# 220..420 x 362..414), and Escape on the way back to it.
xdotool key Escape
sleep 1
point 512 572
xdotool click 1
wait_for "Watching the journey in $KEPT" 10
for _ in $(seq 1 300); do [ "$(grep -c '^Scene1 phase 2' "$WORK/game.log")" = 2 ] && break; sleep 0.2; done
[ "$(grep -c '^Scene1 phase 2' "$WORK/game.log")" = 2 ] || fail "Watch again did not play the first scene"
xdotool key Escape
wait_for "Watching ends at frame" 10
grep -Eq "^Watching ends at frame ([0-9]+) of \1$" "$WORK/game.log" && fail "Escape did not stop the watching"
sleep 1
screenshot watch_stopped > /dev/null
is_paper watch_stopped 302 594 && fail "Escape while watching gave the in-game menu, not the end menu"
close_game
cp "$WORK/game.log" "$ARTEFACTS/watch_played.log"
sed '/^Watching the journey in/q' "$WORK/game.log" > "$WORK/played.log"
journey_lines "$WORK/played.log" > "$WORK/played.lines"
grep -c "^Into hole" "$WORK/played.lines" | grep -qx 4 || fail "the journey did not ride four holes"
cp "$KEPT" "$WORK/journey.rec"
played_for=$(($(date +%s) - began))

# --- Watched, at 1x and at 4x. Game time may run faster than it was played
# (the time scale paces the watching too); the speed only paces real time.
watch() {  # watch NAME SPEED
    xdotool mousemove 900 700
    MOSSDEN_TIME_SCALE=8 start_game --watch "$WORK/journey.rec"
    wait_for "Watching the journey in $WORK/journey.rec" 60
    [ "$2" = 1 ] || { wait_for "Scene 1 starts" 30; xdotool key "$2"; }
    wait_for "Watching ends at frame" 600
    grep -q "no frames left short of its end" "$WORK/game.log" && fail "$1: the journey did not reach its end"
    grep -Eq "^Watching ends at frame ([0-9]+) of \1$" "$WORK/game.log" || fail "$1: not watched to the last frame"
    sleep 1.5
    screenshot "watch_$1_end" > /dev/null
    is_paper "watch_$1_end" 302 594 && fail "$1: the watching did not end on the end menu"
    close_game
    cp "$WORK/game.log" "$ARTEFACTS/watch_$1.log"
    journey_lines "$WORK/game.log" > "$WORK/$1.lines"
    if ! diff "$WORK/played.lines" "$WORK/$1.lines" > "$WORK/diff"; then
        head -20 "$WORK/diff" >&2
        fail "watching at $2x printed other game lines than the journey played"
    fi
}
# The two watchings are compared picture for picture, so both draw at one
# level: an Auto start measures the machine, and a busy moment may pick
# another level for one of them than for the other.
SETTINGS=$XDG_CONFIG_HOME/mossden/settings.cfg
mkdir -p "$(dirname "$SETTINGS")"
if grep -q '^quality=' "$SETTINGS" 2> /dev/null; then
    sed -i 's/^quality=.*/quality=high/' "$SETTINGS"
else
    echo "quality=high" >> "$SETTINGS"
fi
watch once 1
watch fast 4
grep -q "^Quality auto:" "$ARTEFACTS/watch_once.log" "$ARTEFACTS/watch_fast.log" &&
    fail "a watching measured its own level"
grep -q "Ignoring request" "$ARTEFACTS/watch_once.log" "$ARTEFACTS/watch_fast.log" &&
    fail "the watched journey asked to leave itself"
# The same picture at the end, but for what moves on in real time
# (particles) under the end menu.
difference=$(compare -metric RMSE "$ARTEFACTS/watch_once_end.png" "$ARTEFACTS/watch_fast_end.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/')
awk -v d="$difference" 'BEGIN { exit !(d < 0.03) }' || fail "the final pictures differ (RMSE $difference)"

# --- Journeys that cannot be watched.
sed '12s/.*/11 step banana/' "$WORK/journey.rec" > "$WORK/broken.rec"
sed '2s/.*/data 0000000000000001/' "$WORK/journey.rec" > "$WORK/other.rec"
for case in "broken.rec|line 12: broken step" "other.rec|line 2: played with other data" \
    "none.rec|is missing"; do
    file=$WORK/${case%%|*}
    start_game --watch "$file"
    wait_for "Mossden ready" 60
    wait_for "Not watching: '$file' ${case#*|}" 10
    [ "$(grep -c "Not watching" "$WORK/game.log")" = 1 ] || fail "not one line for $file"
    grep -q "^Scene 1 starts" "$WORK/game.log" && fail "$file was played"
    close_game
done

no_sanitizer_reports
echo "played in ${played_for}s, watched twice and refused three in $(($(date +%s) - began - played_for))s;" \
    "$(wc -l < "$WORK/played.lines") game lines alike, final pictures RMSE $difference"
echo "PASS"
