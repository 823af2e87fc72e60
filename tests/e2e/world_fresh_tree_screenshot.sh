#!/usr/bin/env bash
# The staged tree as the build leaves it, copied whole: it holds an empty
# shots/, so F1 in play writes shots/screenshot000.bmp, a whole picture.
source "$(dirname "$0")/lib.sh"

start_xvfb 16
make_game_tree
[ -d "$E2E_GAME/shots" ] || fail "the staged tree has no shots/"
[ -z "$(ls -A "$E2E_GAME/shots")" ] || fail "the staged shots/ is not empty: $(ls "$E2E_GAME/shots")"
write_settings 0 0 1
start_program lunewick
wait_window Lunewick

enter_play
shot="$E2E_GAME/shots/screenshot000.bmp"
[ "$(head -c 2 "$shot")" = BM ] || fail "screenshot000.bmp is not a BMP"
size=$(stat -c %s "$shot")
[ "$size" -gt 640000 ] || fail "screenshot000.bmp holds only $size bytes"
echo "fresh tree screenshot: ok"
