#!/bin/bash
# Keys count by their place on the board: with an AZERTY layout on the X
# server, the key in W's place on a QWERTY board (X keycode 25, which types
# "z" on AZERTY) hops in the asteroid field, and the key that types "w"
# there (keycode 52, in Z's place) does not. About 20 s.
source "$(dirname "$0")/lib.sh"

setxkbmap fr || fail "cannot set the AZERTY layout"
trap 'setxkbmap us 2> /dev/null' EXIT

start_game 2
wait_for "Aligning -> OnAsteroid" 60
WID=$(game_window)
xdotool windowactivate --sync "$WID" 2> /dev/null || xdotool windowfocus --sync "$WID" 2> /dev/null

xdotool keydown 52; sleep 0.2; xdotool keyup 52
sleep 1
grep -q "Hop on" "$WORK/game.log" && fail "the key in Z's place hopped"
xdotool keydown 25; sleep 0.2; xdotool keyup 25
wait_for "Hop on aster19" 10

/usr/bin/python3 "$HERE/xclose.py" "$WID"
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "closing the window gave status $status"
echo "PASS"
