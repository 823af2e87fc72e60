#!/usr/bin/env bash
# Short key presses are never lost: twenty F1 taps of 30 ms in play write
# twenty screenshots. (A loop that never rests between frames keeps the
# display locked and starves the library's input thread, which then sees a
# press and its release together and the game misses the key.)
source "$(dirname "$0")/lib.sh"

start_xvfb 16
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots"
start_program lunewick
wait_window Lunewick

enter_play
sleep 0.5
rm -f "$E2E_GAME"/shots/*

for i in $(seq 20); do
  press F1 0.03
  sleep 0.3
done
wait_until 5 test -e "$E2E_GAME/shots/screenshot019.bmp" || true
count=$(ls "$E2E_GAME/shots" | wc -l)
[ "$count" = 20 ] || fail "20 taps wrote $count screenshots"
echo "short presses: ok"
