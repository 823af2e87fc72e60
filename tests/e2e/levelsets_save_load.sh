#!/usr/bin/env bash
# Saving and loading with real keys: play the first level, save with the save
# key into a new slot, quit from the title menu. The save is then moved on to
# the third level and its save key bound to K, as a hand-edit would. Start
# again, load that save: the start-level chooser lists the set's levels up to
# the third, and the second, picked there, is the level in play with the
# saved key bindings (the save key, K, opens the save screen; S no longer
# does), as the save made there shows.
source "$(dirname "$0")/frontend_lib.sh"

# The game reports its ticks, the sign that it went on after a key that must do nothing.
export LUNEWICK_FRAME_STATS=1
start_xvfb 16
fe_no_key_repeat
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots"
saves="$E2E_GAME/data/saves"
rm -rf "$saves"  # the game makes it on the first save


# slot_lit NAME: the row (0 at the top) of the slot list whose frame is lit
# in the picture $E2E_TMP/NAME.ppm, or "none" when no slot list shows.
slot_lit() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while d[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not d[end:end + 1].isspace(): end += 1
    fields.append(d[pos:end]); pos = end
w, px = int(fields[1]), d[pos + 1:]
def lit(x, y):
    r, g, b = px[3 * (y * w + x):3 * (y * w + x) + 3]
    return abs(r - 255) < 20 and abs(g - 198) < 20 and abs(b - 90) < 20
# The lit slot's yellow frame: its top edge, 80 pixels a row.
rows = [r for r in range(4) if all(lit(x, 131 + 80 * r) for x in (160, 320, 480))]
print(rows[0] if len(rows) == 1 else 'none')
PY
}
slot_lit_is() { window_shot slots && [ "$(slot_lit slots)" = "$1" ]; }

# save_with KEY FILE [DOWNS]: in play, KEY opens the save screen (its first
# row lit), Down DOWNS times reaches "New Save" and Return writes FILE. Each
# press is made again while the screen has not answered it.
save_with() {
  local i
  press_until "$1" "$1 opens the save screen" slot_lit_is 0
  for i in $(seq "${3:-0}"); do press_until Down "Down to row $i of the save screen" slot_lit_is "$i"; done
  press_until Return "Return writes $2" test -e "$2"
}

# Escape leaves the save screen, and Escape in play opens the title menu
# (with the game in progress: row 0); in the menu Escape does nothing.
to_title_menu() {
  local attempt
  for attempt in 1 2 3 4 5 6; do
    fe_now_is "menu 0" && return 0
    press Escape 0.2
    wait_until 3 fe_now_is "menu 0" && return 0
  done
  fail "Escape never reached the title menu: the screen shows '$(fe_now)'"
}

# ---- First run: play, save, quit ------------------------------------------
fe_launch
enter_play
save_with s "$saves/Save_000.lws"
head -2 "$saves/Save_000.lws" | tr '\n' '|' | grep -qx 'data/levels/original levels/|level1.map|' ||
  fail "the save does not name the first level: $(head -2 "$saves/Save_000.lws")"
to_title_menu
fe_step Up "menu 5" "Up from New Game to Quit"
press Return 0.3
wait_exit 20 "Quit did not end the game"

# The player moves the save on to the third level (line 2) and binds the
# save key to K (line 13).
sed -i -e '2s/.*/level3.map/' -e '13s/.*/11/' "$saves/Save_000.lws"
# A save made in the second level names it; the rest is as loaded.
expected=$(sed '2s/.*/level2.map/' "$saves/Save_000.lws")

# ---- Second run: load, pick the second level, play on ---------------------
fe_launch
fe_wait "menu 1" "the title menu after the logo" 60
fe_step Down "menu 2" "Down to Load Game"
fe_step Return "slots load 0 1" "Return on Load Game opens the load screen with the one save"
# The chooser lists the levels up to the saved one, that one first: the
# third, the second, the first.
fe_step Return "slots start 0 3" "Return loads the save and opens the start-level chooser"
fe_move Down "slots start 1 3" "Down to the second level"
for attempt in 1 2 3; do
  fe_press Return
  wait_until 8 fe_not_slots && break
  [ "$(fe_now)" = "slots start 1 3" ] || fail "choosing the second level: the screen shows '$(fe_now)'"
done
fe_not_slots || fail "Return never left the start-level chooser"
# F1 answers only in play.
press_until F1 "F1 in play after the start level was chosen" test -e "$E2E_GAME/shots/screenshot001.bmp"

# S is no longer the save key: a second's worth of ticks after it, no save
# screen shows and F1 (which answers only in play) still writes a screenshot.
mark=$(stats_mark lunewick)
press s 0.2
wait_ticks lunewick "$mark" 60 "after S"
window_shot after_s
[ "$(slot_lit after_s)" = none ] || fail "S still opened the save screen after loading"
shots_before=$(ls "$E2E_GAME/shots" | wc -l)
more_shots() { [ "$(ls "$E2E_GAME/shots" | wc -l)" -gt "$shots_before" ]; }
press_until F1 "F1 in play after S" more_shots
[ ! -e "$saves/Save_001.lws" ] || fail "S wrote a save"
# K is the save key now.
save_with k "$saves/Save_001.lws" 1
[ "$(sed -n 2p "$saves/Save_001.lws")" = level2.map ] ||
  fail "the game is not in the chosen second level: the save made in it names $(sed -n 2p "$saves/Save_001.lws")"
[ "$(cat "$saves/Save_001.lws")" = "$expected" ] ||
  fail "the loaded game differs from the save: $(cat "$saves/Save_001.lws")"

kill -0 "$E2E_PID" || fail "the game ended"
echo "levelsets save and load: ok"
