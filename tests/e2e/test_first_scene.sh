#!/bin/bash
# The first scene played through without input: started at index 1 it fades
# in, climbs through the moss world, falls into the burrow and hands over to
# the third scene. Screenshots of the climb are kept as artefacts and must
# show a world (neither black nor a single colour). The flight is flown
# twice, at MOSSDEN_TIME_SCALE=4 and 8: each takes two to four minutes of
# game time, the same length in both (within 10 %), and real time passes at
# a quarter and an eighth of it (within 10 %), all measured on the game's own
# stamps of its output lines (MOSSDEN_STAMP). Game time is what a player at
# the normal pace waits: a flight at time scale 1 takes as long in real time.
source "$(dirname "$0")/lib.sh"
export MOSSDEN_STAMP=1

# flight SECONDS-FIELD: seconds from the fade-in (the ascent begins) to the
# hand-over (the next scene starts), from the stamps of the game's output:
# field 2 is real time, field 4 game time
flight() {
    awk -v f="$1" '/Scene1 phase 2$/ && !b { b = $f } /Scene 2 starts$/ && !e { e = $f }
         END { if (b == "" || e == "") exit 1; printf "%.3f\n", e - b }' "$WORK/game.log"
}
# prints "<mean> <standard deviation>" of a picture's grey levels, 0..1
grey_stats() {
    convert "$1" -colorspace Gray -format "%[fx:mean] %[fx:standard_deviation]" info:
}

# fly SCALE: the flight at that time scale, closed at the hand-over; sets
# game and real to its two lengths
fly() {
    MOSSDEN_TIME_SCALE=$1 start_game 1
    wait_for "Mossden ready"
    wait_for "Scene1 phase 2" 60
    if [ "$1" = 4 ]; then
        local t0
        t0=$(date +%s.%N)
        for at in 15 45 90; do
            # real seconds until the picture's moment of the ascent
            sleep "$(awk -v t0="$t0" -v a="$at" -v now="$(date +%s.%N)" \
                'BEGIN { w = t0 + a / 4 - now; print (w > 0 ? w : 0) }')"
            screenshot "first_scene_${at}s" > /dev/null
            read -r mean spread < <(grey_stats "$ARTEFACTS/first_scene_${at}s.png")
            echo "ascent at ${at}s: mean $mean, spread $spread"
            awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.08 && s > 0.03) }' ||
                fail "screenshot at ${at}s is black or flat (mean $mean, spread $spread)"
        done
        wait_for "Scene1 phase 3" 60
        screenshot "first_scene_approach" > /dev/null
        wait_for "Scene1 phase 4" 60
        wait_for "Scene1 phase 5" 30
    fi
    wait_for "Scene 2 starts" 90
    game=$(flight 4) && real=$(flight 2) || fail "no stamped fade-in and hand-over lines at time scale $1"
    echo "time scale $1: the flight took ${game}s of game time in ${real}s"
    # two to four minutes without input
    awk -v t="$game" 'BEGIN { exit !(t >= 120 && t <= 240) }' || fail "the flight took ${game}s of game time"
    awk -v g="$game" -v r="$real" -v s="$1" 'BEGIN { exit !(r >= 0.9 * g / s && r <= 1.1 * g / s) }' ||
        fail "at time scale $1 the flight took ${real}s, not 1/$1 of ${game}s"
    /usr/bin/python3 "$HERE/xclose.py" "$(game_window)"
    status=$(wait_exit 30)
    [ "$status" = 0 ] || fail "closing the window gave status $status"
}

fly 4
at4=$game
fly 8
awk -v a="$at4" -v b="$game" 'BEGIN { exit !(b >= 0.9 * a && b <= 1.1 * a) }' ||
    fail "the flight took ${at4}s of game time at time scale 4 but ${game}s at 8"
echo "PASS"
