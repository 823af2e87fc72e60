#!/usr/bin/env bash
# The editor end to end, with real mouse and key events: paint a small level
# (walls, a special block, start, exit, a teleport), name it, save it through
# the file selector, compile a one-level set, clear it with R, cancel a load
# and load it back, the quit confirmation (Escape, Enter keeps editing; a
# click at (266, 320) does nothing, at (267, 320) quits), and at last play
# that level in the game from the same tree.
source "$(dirname "$0")/lib.sh"
# A scratch directory of this test's own name, apart from the other tests' ones.
rmdir "$E2E_TMP"
E2E_TMP=$(mktemp -d /tmp/lwedit-e2e.XXXXXX)

start_xvfb 16
make_game_tree
SET_DIR="$E2E_GAME/data/levels/e2e"
mkdir -p "$SET_DIR"
rm -f "$E2E_GAME/data/ed_settings.txt"

wait_colour() { wait_until 10 screen_shows "$@" || fail "pixel ($1, $2) never became $3,$4,$5 ($(pixel "$E2E_TMP/look.png" "$1" "$2"))"; }

# A button click the editor can see: the pointer rests on it with the button
# up, then the button goes down and up. A tick that comes late on a busy
# machine must still see every step: the holds are long, and each action
# waits for its effect on the screen.
HOLD=0.25
press_button() {
  xdotool mousemove --window "$E2E_WIN" "$1" "$2" sleep $HOLD mousedown 1 sleep $HOLD mouseup 1 sleep $HOLD
}
# Screen point of the centre of field cell (c, r).
cell() { echo $((160 + 32 * $1 + 16)) $((32 * $2 + 16)); }
click_cell() { press_button $(cell "$1" "$2"); }
right_click_cell() {
  xdotool mousemove --window "$E2E_WIN" $(cell "$1" "$2") sleep $HOLD mousedown 3 sleep $HOLD mouseup 3 sleep $HOLD
}
# A checksum of the screen rectangle X Y W H.
region() {
  capture "$E2E_TMP/region.png"
  convert "$E2E_TMP/region.png" -crop "${3}x${4}+$1+$2" +repage rgb:- | md5sum
}
region_differs() { [ "$(region "$1" "$2" "$3" "$4")" != "$5" ]; }
region_is() { [ "$(region "$1" "$2" "$3" "$4")" = "$5" ]; }
# until_changed X Y W H COMMAND...: runs the command and waits until the
# rectangle changes; a command whose input the editor missed runs once more.
until_changed() {
  local x=$1 y=$2 w=$3 h=$4 before
  shift 4
  before=$(region "$x" "$y" "$w" "$h")
  "$@"
  wait_until 5 region_differs "$x" "$y" "$w" "$h" "$before" && return 0
  "$@"
  wait_until 10 region_differs "$x" "$y" "$w" "$h" "$before" || fail "no effect of: $*"
}
# A tool button at (x, 520): its label right of it turns to "On".
choose_tool() { until_changed $(($1 + 32)) 520 16 8 press_button $(($1 + 16)) 536; }
# A click on field cell (c, r) that changes it.
edit_cell() { until_changed $((160 + 32 * $1)) $((32 * $2)) 32 32 click_cell "$1" "$2"; }
# Drags with the left button along row r from column c0 to c1, each cell
# held until the editor has painted it.
drag_row() {
  local r=$1 c0=$2 c1=$3 c empty
  empty=$(region $((160 + 32 * c0)) $((32 * r)) 32 32)  # every empty cell looks the same
  xdotool mousemove --window "$E2E_WIN" $(cell "$c0" "$r") sleep $HOLD mousedown 1
  for ((c = c0; c <= c1; c++)); do
    xdotool mousemove --window "$E2E_WIN" $(cell "$c" "$r")
    wait_until 10 region_differs $((160 + 32 * c)) $((32 * r)) 32 32 "$empty" || fail "cell ($c, $r) not painted"
  done
  xdotool mouseup 1 sleep $HOLD
}
# Clicks a button that opens a dialog and waits for the dialog's white at
# (CX, CY); a click the editor did not see is given again.
open_dialog() {
  press_button "$1" "$2"
  wait_until 5 screen_shows "$3" "$4" 255 255 255 && return 0
  press_button "$1" "$2"
  wait_colour "$3" "$4" 255 255 255
}
# After a dialog: the editor's own frame is back (field cells where the dialogs
# were), so the next click is seen from its start.
back_in_editor() {
  wait_colour 500 240 255 100 100
  wait_colour 415 475 255 100 100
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
wait_window "Lunewick Editor" 800 600
# The frame is up when an empty field cell shows the field's colour.
wait_colour 500 240 255 100 100

# Walls: the first palette tile is selected at start-up; drag along row 10.
drag_row 10 2 10
# A special block: the Up Block tool, one cell.
choose_tool 400
edit_cell 11 10
# Start and exit, each onto an empty cell.
choose_tool 250
edit_cell 2 9
choose_tool 200
edit_cell 10 9
# A teleport from (4, 9): the destination waits for a right click on the
# field, and the frame shows the hint meanwhile.
choose_tool 350
until_changed 160 470 460 8 click_cell 4 9
capture "$E2E_TMP/waiting.png"
until_changed $((160 + 32 * 8)) $((32 * 9)) 32 32 right_click_cell 8 9

# The level's name through the name box.
open_dialog 160 584 415 475
type_line "E2E Level"
back_in_editor

# Save through the file selector.
open_dialog 32 584 400 300
type_line "$SET_DIR/one.map"
MAP="$SET_DIR/one.map"
back_in_editor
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
open_dialog 288 584 400 300
press Return
wait_colour 250 23 255 255 255
type_line "E2E Set"
wait_colour 400 300 255 255 255
type_line "$SET_DIR/e2e.lwl"
wait_until 10 test -s "$SET_DIR/e2e.lwl" || fail "no level-set file"
[ "$(cat "$SET_DIR/e2e.lwl")" = "$(printf 'one.map\nE2E Set')" ] || fail "level-set file: $(cat "$SET_DIR/e2e.lwl")"
[ "$(wc -c <"$SET_DIR/e2e.lwl")" = 16 ] || fail "the level-set file is not two lines of one line feed each"
back_in_editor

# R clears the map at once; cancelling "Load?" changes nothing; loading the
# saved map brings the level back.
WALL_CELL="$((160 + 32 * 5)) $((32 * 10)) 32 32"
wall=$(region $WALL_CELL)
until_changed $WALL_CELL press r $HOLD
empty=$(region $WALL_CELL)
open_dialog 96 584 400 300
press Escape $HOLD
back_in_editor
region_is $WALL_CELL "$empty" || fail "cancelling Load? changed the map"
kill -0 "$E2E_PID" || fail "the editor ended"
open_dialog 96 584 400 300
type_line "$MAP"
back_in_editor
wait_until 10 region_is $WALL_CELL "$wall" || fail "the loaded level does not show its wall"

# The quit confirmation: Escape opens it, Enter ("No" highlighted) keeps editing.
press Escape $HOLD
wait_colour 540 260 141 147 197
press Return $HOLD
wait_colour 540 260 255 100 100
press Escape $HOLD
wait_colour 540 260 141 147 197
# Just left of the "Yes" area: nothing happens.
xdotool mousemove --window "$E2E_WIN" 266 320 sleep $HOLD mousedown 1 sleep $HOLD mouseup 1 sleep $HOLD
kill -0 "$E2E_PID" || fail "a click at (266, 320) ended the editor"
screen_shows 540 260 141 147 197 || fail "a click at (266, 320) closed the confirmation"
click_yes() { xdotool mousemove --window "$E2E_WIN" 267 320 sleep $HOLD mousedown 1 sleep $HOLD mouseup 1; }
click_yes
if ! wait_until 10 sh -c "! kill -0 $E2E_PID"; then
  screen_shows 540 260 141 147 197 && click_yes  # a click the editor did not see
  wait_until 30 sh -c "! kill -0 $E2E_PID" || fail "a click at (267, 320) did not end the editor"
fi
rc=0
wait "$E2E_PID" || rc=$?
[ "$rc" = 1 ] || fail "the editor ended with status $rc, not 1"
[ "$(cat "$E2E_GAME/data/ed_settings.txt")" = 2 ] || fail "settings: $(cat "$E2E_GAME/data/ed_settings.txt")"
[ ! -s "$E2E_TMP/messages" ] || fail "messages: $(cat "$E2E_TMP/messages")"
! grep -q "Sanitizer\|runtime error" "$E2E_TMP/lunewick-editor.err" || fail "$(grep -A5 "Sanitizer\|runtime error" "$E2E_TMP/lunewick-editor.err")"

# The game plays the level from the same tree: placed where a new game starts.
ORIGINAL="$E2E_GAME/data/levels/original levels"
mkdir -p "$ORIGINAL"
cp "$MAP" "$ORIGINAL/level1.map"
write_settings 0 0 1
start_program lunewick
wait_window Lunewick
# Field cells of the level that show the same picture in the editor and the
# game: the walls of row 10 and the Up Block at its end.
cells_match() {
  capture "$E2E_TMP/game.png"
  local c matches=0
  for c in 3 4 5 6 7 8 9 11; do
    near "$(pixel "$E2E_TMP/game.png" $((E2E_X + 32 * c + 16)) $((E2E_Y + 336)))" \
      $(pixel "$E2E_TMP/waiting.png" $((160 + 32 * c + 16)) 336 | tr , ' ') && matches=$((matches + 1))
  done
  [ "$matches" -ge 7 ]
}
# Past the logo, the title menu's first choice starts a new game; Escape
# skips its introduction.
end=$((SECONDS + 40))
until cells_match; do
  [ $SECONDS -lt $end ] || fail "the game never showed the level"
  kill -0 "$E2E_PID" || fail "the game ended: $(cat "$E2E_TMP/messages" 2>/dev/null)"
  press Return $HOLD
  press Escape $HOLD
  sleep 0.5
done
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
echo "editor: level, level set, quit confirmation and the level in the game ok"
