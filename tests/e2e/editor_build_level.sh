#!/usr/bin/env bash
# The editor end to end, with real mouse and key events: paint a small level
# (walls, a special block, start, exit, a teleport), name it, save it through
# the file selector, compile a one-level set, clear it with R, cancel a load
# and load it back, the quit confirmation (Escape, Enter keeps editing; a
# click at (266, 320) does nothing, at (267, 320) quits), and at last play
# that level in the game from the same tree.
source "$(dirname "$0")/editor_lib.sh"

# The editor reports its ticks, the sign that it went on after a click that must do nothing.
export LUNEWICK_FRAME_STATS=1
ed_start_editor
SET_DIR="$E2E_GAME/data/levels/e2e"
mkdir -p "$SET_DIR"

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
MAP="$SET_DIR/one.map"
save_as "$MAP" "the map was not saved" test -s "$MAP"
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
open_file_dialog 288 584
xdotool key Return
wait_colour 250 35 255 255 255
type_line "E2E Set"
wait_colour 400 300 $DIALOG_COLOUR
type_line "$SET_DIR/e2e.lwl"
wait_until 10 test -s "$SET_DIR/e2e.lwl" || fail "no level-set file"
[ "$(cat "$SET_DIR/e2e.lwl")" = "$(printf 'one.map\nE2E Set')" ] || fail "level-set file: $(cat "$SET_DIR/e2e.lwl")"
[ "$(wc -c <"$SET_DIR/e2e.lwl")" = 16 ] || fail "the level-set file is not two lines of one line feed each"
back_in_editor

# R clears the saved map at once; Load then asks first, for the cleared map
# is not saved: "No" and a cancelled "Load?" change nothing; loading the saved
# map brings the level back.
WALL_CELL="$((160 + 32 * 5)) $((32 * 10)) 32 32"
wall=$(region $WALL_CELL)
until_changed $WALL_CELL press r $HOLD
empty=$(region $WALL_CELL)
open_dialog 96 584 540 260 141 147 197
click_no
wait_colour 540 260 255 100 100
open_dialog 96 584 540 260 141 147 197
click_yes
wait_colour 400 300 $DIALOG_COLOUR
press Escape $HOLD
back_in_editor
region_is $WALL_CELL "$empty" || fail "cancelling Load? changed the map"
kill -0 "$E2E_PID" || fail "the editor ended"
open_dialog 96 584 540 260 141 147 197
click_yes
wait_colour 400 300 $DIALOG_COLOUR
type_line "$MAP"
back_in_editor
wait_until 10 region_is $WALL_CELL "$wall" || fail "the loaded level does not show its wall"

# The quit confirmation: Escape opens it, Enter ("No" highlighted) keeps editing.
confirm_closed() { screen_shows 540 260 255 100 100; }
press_until Escape "Escape opens the quit window" confirm_open
press_until Return "Enter keeps editing" confirm_closed
press_until Escape "Escape opens the quit window again" confirm_open
# Just left of the "Yes" area: nothing happens, a second's worth of ticks after the click.
mark=$(stats_mark lunewick-editor)
xdotool mousemove --window "$E2E_WIN" 266 320 sleep $HOLD mousedown 1 sleep $HOLD mouseup 1 sleep $HOLD
wait_ticks lunewick-editor "$mark" 60 "after the click at (266, 320)"
kill -0 "$E2E_PID" || fail "a click at (266, 320) ended the editor"
screen_shows 540 260 141 147 197 || fail "a click at (266, 320) closed the confirmation"
click_yes_edge() { xdotool mousemove --window "$E2E_WIN" 267 320 sleep $HOLD mousedown 1 sleep $HOLD mouseup 1; }
click_yes_edge
if ! wait_until 10 sh -c "! kill -0 $E2E_PID"; then
  screen_shows 540 260 141 147 197 && click_yes_edge  # a click the editor did not see
  wait_until 30 sh -c "! kill -0 $E2E_PID" || fail "a click at (267, 320) did not end the editor"
fi
rc=0
wait "$E2E_PID" || rc=$?
[ "$rc" = 0 ] || fail "the editor ended with status $rc, not 0"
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
