#!/usr/bin/env bash
# The game starts from the staged tree in a window titled "Lunewick" and keeps
# running; without a settings file it opens full screen; a missing data file
# ends it with that file's message and exit status 1; no display at all ends
# it with a message saying so.
source "$(dirname "$0")/lib.sh"

start_xvfb 16

# A window, when the settings ask for one.
make_game_tree
write_settings 0 0 1
start_program lunewick
wait_window Lunewick
# It draws frames: the logo fades in, so the window does not stay black.
drawn() { capture "$E2E_TMP/frame.png"; [ "$(convert "$E2E_TMP/frame.png" -crop 640x480+0+0 -format '%[fx:mean>0.02]' info:)" = 1 ]; }
wait_until 20 drawn || fail "the window stays black"
kill -0 "$E2E_PID" || fail "the game ended on its own"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true

# No settings file: the defaults, which mean full screen.
rm -rf "$E2E_GAME"
make_game_tree
rm -f "$E2E_GAME/data/settings.txt"
start_program lunewick
wait_until 20 sh -c "xwininfo -root -children | grep -q '800x600+0+0'" || fail "no full-screen window"
kill -0 "$E2E_PID" || fail "the game ended on its own in full screen"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true

# A missing data file.
rm -rf "$E2E_GAME"
make_game_tree
write_settings 0 0 1
rm "$E2E_GAME/data/d_tiles.dat"
start_program lunewick
wait_exit 20; rc=$E2E_RC
[ "$rc" = 1 ] || fail "exit status $rc, not 1"
grep -q "Failed to load tile data." "$E2E_TMP/messages" || fail "no message: $(cat "$E2E_TMP/messages" 2>/dev/null)"

# No display: the game says so, on its standard output, instead of just failing.
cp "$E2E_STAGE/data/d_tiles.dat" "$E2E_GAME/data/"
(cd "$E2E_GAME" && env -u DISPLAY ./lunewick) >"$E2E_TMP/nodisplay.out" 2>&1 && fail "the game started without a display"
grep -q "No display is set" "$E2E_TMP/nodisplay.out" || fail "no reason given: $(cat "$E2E_TMP/nodisplay.out")"
echo "shell start: ok"
