#!/bin/bash
# Memory that runs out: the game under address-space limits (ulimit -v),
# from too small to load anything to enough to play, started into the first
# scene and into the asteroid field. At every limit it either plays (and
# ends with status 0 when asked to) or ends by itself with status 1 and one
# plain line "Out of memory while ...": never a signal death, a crash
# report or an abort in one of its threads, and then the player's settings
# and last journey stay as they were. Some limit must stop the loading, and a
# generous one must let the game play.
source "$(dirname "$0")/lib.sh"

SETTINGS=$XDG_CONFIG_HOME/mossden/settings.cfg
KEPT=$XDG_STATE_HOME/mossden/last-journey.rec
mkdir -p "$(dirname "$SETTINGS")" "$(dirname "$KEPT")"
printf 'volume=4\nquality=low\n' > "$SETTINGS"
printf 'a journey kept by an earlier run\n' > "$KEPT"
cp "$SETTINGS" "$WORK/settings.before"
cp "$KEPT" "$WORK/journey.before"

# limited KILOBYTES SCENE: the game under that limit; prints "plays" or
# "stopped", or fails the test
limited() {
    local limit=$1 scene=$2 waited=0 status
    cp "$WORK/settings.before" "$SETTINGS"
    cp "$WORK/journey.before" "$KEPT"
    rm -f "$WORK/status" "$WORK/game.log"
    (cd "$WORK" && ulimit -v "$limit" && "$GAME" "$scene" > "$WORK/game.log" 2>&1; echo $? > "$WORK/status") &
    GAME_PID=$!
    # Playing: the scene started and three more seconds went by.
    until [ -s "$WORK/status" ]; do
        if grep -q "^Scene $scene starts" "$WORK/game.log" 2>/dev/null; then
            waited=$((waited + 1))
            [ $waited -lt 15 ] || break
        fi
        sleep 0.2
    done
    if [ ! -s "$WORK/status" ]; then
        pkill -TERM -P "$GAME_PID" -x mossden
        status=$(wait_exit 30)
    else
        status=$(cat "$WORK/status")
    fi
    local lines
    lines=$(grep -c "^Out of memory while " "$WORK/game.log")
    compgen -G "$XDG_STATE_HOME/mossden/crash-*" > /dev/null && fail "limit $limit, mossden $scene: a crash report"
    grep -q "An exception has occured\|Aborted\|terminate called" "$WORK/game.log" &&
        fail "limit $limit, mossden $scene: not the plain line"
    case $status in
    0) [ "$lines" = 0 ] || fail "limit $limit, mossden $scene: status 0 after running out of memory"
       echo plays ;;
    1) [ "$lines" = 1 ] || fail "limit $limit, mossden $scene: status 1 without one out-of-memory line"
       echo "stopped: $(grep "^Out of memory while " "$WORK/game.log")" >&2
       cmp -s "$SETTINGS" "$WORK/settings.before" || fail "limit $limit, mossden $scene: the settings changed"
       cmp -s "$KEPT" "$WORK/journey.before" || fail "limit $limit, mossden $scene: the last journey changed"
       echo stopped ;;
    *) fail "limit $limit, mossden $scene: status $status" ;;
    esac
}

for scene in 1 2; do
    outcomes=
    for limit in 200000 400000 700000 1000000 1400000 8000000; do
        outcome=$(limited "$limit" "$scene") || exit 1
        echo "mossden $scene under ulimit -v $limit: $outcome"
        outcomes="$outcomes $outcome"
    done
    case $outcomes in *stopped*) ;; *) fail "mossden $scene: no limit stopped the loading" ;; esac
    [ "$outcome" = plays ] || fail "mossden $scene: did not play under the largest limit"
done
echo "PASS"
