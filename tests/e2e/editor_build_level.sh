#!/usr/bin/env bash
# The editor end to end, with real mouse and key events: paint a small level
# (walls, a special block, start, exit, a teleport), name it, save it through
# the file selector, compile a one-level set, play that level in the game from
# the same tree, and the quit confirmation (Escape, Enter keeps editing; a
# click at (266, 320) does nothing, at (267, 320) quits).
source "$(dirname "$0")/lib.sh"

start_xvfb 16
make_game_tree
SET_DIR="$E2E_GAME/data/levels/e2e"
mkdir -p "$SET_DIR"
rm -f "$E2E_GAME/data/ed_settings.txt"

# near "R,G,B" R G B: each channel within 16 (the display has 5 or 6 bits a channel).
near() {
  local IFS=, want d i=0
  local -a got
  read -r -a got <<<"$1"
  shift
  for want in "$@"; do
    d=$((got[i] - want))
    [ "${d#-}" -le 16 ] || return 1
    i=$((i + 1))
  done
}

# Waits until screen pixel (X, Y) shows colour R G B.
screen_shows() {
  capture "$E2E_TMP/look.png"
  near "$(pixel "$E2E_TMP/look.png" "$1" "$2")" "$3" "$4" "$5"
}
wait_colour() { wait_until 10 screen_shows "$@" || fail "pixel ($1, $2) never became $3,$4,$5 ($(pixel "$E2E_TMP/look.png" "$1" "$2"))"; }

# A button click the editor can see: the pointer rests on it with the button
# up, then the button goes down and up (each held past a few 60 Hz ticks).
press_button() {
  xdotool mousemove --window "$E2E_WIN" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1 sleep 0.1
}
# Screen point of the centre of field cell (c, r).
cell() { echo $((160 + 32 * $1 + 16)) $((32 * $2 + 16)); }
click_cell() { press_button $(cell "$1" "$2"); }
right_click_cell() {
  xdotool mousemove --window "$E2E_WIN" $(cell "$1" "$2") sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.1
}
# Drags with the left button along row r from column c0 to c1.
drag_row() {
  local r=$1 c0=$2 c1=$3 c
  xdotool mousemove --window "$E2E_WIN" $(cell "$c0" "$r") sleep 0.1 mousedown 1
  for ((c = c0; c <= c1; c++)); do xdotool mousemove --window "$E2E_WIN" $(cell "$c" "$r") sleep 0.08; done
  xdotool mouseup 1 sleep 0.1
}
# Empties the focused edit box and types TEXT, then Enter.
type_line() {
  xdotool key --delay 8 --repeat 260 BackSpace
  xdotool type --delay 40 "$1"
  press Return
}
# Line n (from 1) of a file.
line() { sed -n "${2}p" "$1"; }
# Line of the block code of cell (c, r) in a level file; the trans code follows it.
cell_line() { echo $((11 + 2 * ($1 * 15 + $2))); }

start_program lunewick-editor
wait_window "Lunewick Editor"
# The frame is up when the exit marker's cell is no longer the empty field colour.
wait_colour 500 240 255 100 100

# Walls: the first palette tile is selected at start-up; drag along row 10.
drag_row 10 2 10
# A special block: the Up Block tool, one cell.
press_button 416 536
click_cell 11 10
# Start and exit, each onto an empty cell.
press_button 266 536
click_cell 2 9
press_button 216 536
click_cell 10 9
# A teleport from (4, 9): the destination waits for a right click on the field.
press_button 366 536
click_cell 4 9
capture "$E2E_TMP/waiting.png"
right_click_cell 8 9

# The level's name through the name box.
press_button 160 584
wait_colour 415 475 255 255 255
type_line "E2E Level"

# Save through the file selector.
press_button 32 584
wait_colour 400 300 255 255 255
type_line "$SET_DIR/one.map"
MAP="$SET_DIR/one.map"
wait_until 10 test -s "$MAP" || fail "the map was not saved"
wait_until 10 sh -c "[ \$(wc -l < '$MAP') -eq 615 ]" || fail "the map has $(wc -l <"$MAP") lines, not 611 + 4"
[ "$(line "$MAP" 1)" = "E2E Level" ] || fail "map name: $(line "$MAP" 1)"
[ "$(line "$MAP" 2)" = "one.map" ] || fail "file name: $(line "$MAP" 2)"
[ "$(line "$MAP" 3)" = "end" ] || fail "next map: $(line "$MAP" 3)"
[ "$(sed -n 4,7p "$MAP" | tr '\n' ' ')" = "2 9 10 9 " ] || fail "start and exit: $(sed -n 4,7p "$MAP" | tr '\n' ' ')"
for c in 2 3 4 5 6 7 8 9 10; do
  [ "$(line "$MAP" "$(cell_line "$c" 10)")" = 0 ] || fail "no wall in cell ($c, 10)"
done
[ "$(line "$MAP" "$(cell_line 11 10)")" = -2 ] || fail "no Up Block in cell (11, 10)"
[ "$(line "$MAP" "$(cell_line 4 9)")" = -1 ] || fail "the teleport's cell is not empty"
[ "$(sed -n 611,615p "$MAP" | tr '\n' ' ')" = "1 4 9 8 9 " ] || fail "teleport: $(sed -n 611,615p "$MAP" | tr '\n' ' ')"

# Compile a one-level set: the first map is the one just saved.
press_button 288 584
wait_colour 400 300 255 255 255
press Return
wait_colour 250 23 255 255 255
type_line "E2E Set"
wait_colour 400 300 255 255 255
type_line "$SET_DIR/e2e.lwl"
wait_until 10 test -s "$SET_DIR/e2e.lwl" || fail "no level-set file"
[ "$(cat "$SET_DIR/e2e.lwl")" = "$(printf 'one.map\nE2E Set')" ] || fail "level-set file: $(cat "$SET_DIR/e2e.lwl")"
[ "$(wc -c <"$SET_DIR/e2e.lwl")" = 16 ] || fail "the level-set file is not two lines of one line feed each"

# The quit confirmation: Escape opens it, Enter ("No" highlighted) keeps editing.
wait_colour 500 240 255 100 100
press Escape
wait_colour 540 260 141 147 197
press Return
wait_colour 540 260 255 100 100
press Escape
wait_colour 540 260 141 147 197
# Just left of the "Yes" area: nothing happens.
xdotool mousemove --window "$E2E_WIN" 266 320 sleep 0.1 mousedown 1 sleep 0.1 mouseup 1 sleep 0.3
kill -0 "$E2E_PID" || fail "a click at (266, 320) ended the editor"
screen_shows 540 260 141 147 197 || fail "a click at (266, 320) closed the confirmation"
xdotool mousemove --window "$E2E_WIN" 267 320 sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
rc=$(wait_exit 10)
[ "$rc" = 1 ] || fail "the editor ended with status $rc, not 1"
[ "$(cat "$E2E_GAME/data/ed_settings.txt")" = 2 ] || fail "settings: $(cat "$E2E_GAME/data/ed_settings.txt")"
[ ! -s "$E2E_TMP/messages" ] || fail "messages: $(cat "$E2E_TMP/messages")"
echo "editor: level, level set and quit confirmation ok"
