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

shots() { find "$E2E_GAME/shots" -name '*.bmp' | wc -l; }
shots_are() { [ "$(shots)" -eq "$1" ]; }

enter_play
# One long press more, seen for sure: once its screenshot is written, the
# game has seen every earlier key too, so no screenshot of entering play is
# still to come.
n=$(shots)
press F1 0.3
wait_until 20 shots_are $((n + 1)) || fail "a long F1 press in play wrote no screenshot"
rm -f "$E2E_GAME"/shots/*

# Each tap waits for its screenshot (a busy machine may take a while to
# write it) before the next; a lost tap leaves the count short.
for i in $(seq 20); do
  press F1 0.03
  wait_until 10 shots_are "$i" || fail "tap $i of 20 was lost: $(shots) screenshots"
done
echo "short presses: ok"
