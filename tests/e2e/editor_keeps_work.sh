#!/usr/bin/env bash
# The editor keeps a level maker's work, end to end with the real mouse and
# keys: a stroke of walls is undone with Ctrl+Z and comes back with Ctrl+Y;
# the teleport tool stays the teleport tool after a destination and Escape
# gives up a teleport; the status line says when there are unsaved changes;
# quitting with unsaved changes asks, and "No" keeps editing; a load of a
# missing file leaves the level on screen; after a save, the quit window
# asks nothing about changes and "Yes" ends the editor.
source "$(dirname "$0")/editor_lib.sh"

ed_start_editor
MAP="$E2E_GAME/data/levels/kept.map"
mkdir -p "$(dirname "$MAP")"
unsaved_shown && fail "a new map shows unsaved changes"

# A stroke of walls along row 5 (the first palette tile is selected at start-up).
empty=$(cell_region 3 5)
drag_row 5 3 8
wall=$(cell_region 3 5)
wait_until 10 unsaved_shown || fail "no unsaved changes shown after painting"
# Ctrl+Z takes the whole stroke back, Ctrl+Y puts it back, and so does Ctrl+Shift+Z.
until_changed $((160 + 32 * 3)) $((32 * 5)) 32 32 press ctrl+z $HOLD
for c in 3 5 8; do region_is $((160 + 32 * c)) $((32 * 5)) 32 32 "$empty" || fail "cell ($c, 5) kept its wall after Ctrl+Z"; done
until_changed $((160 + 32 * 3)) $((32 * 5)) 32 32 press ctrl+y $HOLD
for c in 3 5 8; do region_is $((160 + 32 * c)) $((32 * 5)) 32 32 "$wall" || fail "cell ($c, 5) has no wall after Ctrl+Y"; done
until_changed $((160 + 32 * 8)) $((32 * 5)) 32 32 press ctrl+z $HOLD
until_changed $((160 + 32 * 8)) $((32 * 5)) 32 32 press ctrl+shift+z $HOLD
region_is $((160 + 32 * 8)) $((32 * 5)) 32 32 "$wall" || fail "no wall after Ctrl+Shift+Z"

# A teleport from (4, 7) to (10, 7): the tool is still the teleport afterwards.
choose_tool 350
teleport_on=$(region 382 520 24 8)
until_changed 160 470 460 8 click_cell 4 7
until_changed $((160 + 32 * 10)) $((32 * 7)) 32 32 right_click_cell 10 7
wait_until 10 region_is 382 520 24 8 "$teleport_on" || fail "the teleport tool did not stay on"
# A left click on a wall: the eraser would empty it, the teleport tool does nothing.
click_cell 5 5
# A click on an empty cell starts the next teleport (the hint shows), and Escape gives it up.
until_changed 160 470 460 8 click_cell 6 7
until_changed 160 470 460 8 press Escape $HOLD
park_pointer
region_is $((160 + 32 * 5)) $((32 * 5)) 32 32 "$wall" || fail "the click on the wall changed it"
region_is $((160 + 32 * 6)) $((32 * 7)) 32 32 "$empty" || fail "the given-up teleport stayed"
confirm_open && fail "the Escape that gave up the teleport opened the quit window"
# Back to walls: the palette's first tile, and a stroke along row 6.
until_changed 382 520 24 8 press_button 16 16
drag_row 6 3 5

# Quitting with unsaved changes asks, naming them; "No" keeps editing.
press Escape $HOLD
wait_until 10 confirm_open || { press Escape $HOLD; wait_until 10 confirm_open || fail "no quit window"; }
wait_until 10 window_detail_shown || fail "the quit window does not name the unsaved changes"
click_no
wait_colour 540 260 255 100 100
kill -0 "$E2E_PID" || fail "No ended the editor"

# Save; the unsaved mark goes.
open_file_dialog 32 584
type_line "$MAP"
back_in_editor
wait_until 10 test -s "$MAP" || fail "the map was not saved"
wait_until 10 sh -c "[ \$(wc -l < '$MAP') -eq 615 ]" || fail "the map has $(wc -l <"$MAP") lines, not 611 + 4"
[ "$(sed -n 611,615p "$MAP" | tr '\n' ' ')" = "1 4 7 10 7 " ] || fail "teleport: $(sed -n 611,615p "$MAP" | tr '\n' ' ')"
for c in 3 8; do [ "$(line "$MAP" "$(cell_line "$c" 5)")" = 0 ] || fail "no wall in cell ($c, 5)"; done
wait_until 10 unsaved_gone || fail "unsaved changes still shown after the save"

# A load of a file that is not there: the level stays, and the status line says why.
status_before=$(region 336 558 464 8)
open_file_dialog 96 584
type_line "$E2E_GAME/data/levels/missing.map"
back_in_editor
wait_until 10 region_differs 336 558 464 8 "$status_before" || fail "no message on the status line"
region_is $((160 + 32 * 3)) $((32 * 5)) 32 32 "$wall" || fail "the failed load changed the level"
grep -q "missing.map" "$E2E_TMP/lunewick-editor.err" || fail "the failed load is not on standard error"

# Saved: the quit window asks nothing about changes, and "Yes" ends the editor.
press Escape $HOLD
wait_until 10 confirm_open || { press Escape $HOLD; wait_until 10 confirm_open || fail "no quit window"; }
window_detail_shown && fail "the quit window names changes after a save"
press_button 290 328
wait_exit 30 "Yes did not end the editor"
[ "$E2E_RC" = 0 ] || fail "the editor ended with status $E2E_RC, not 0"
[ ! -s "$E2E_TMP/messages" ] || fail "messages: $(cat "$E2E_TMP/messages")"
! grep -q "Sanitizer\|runtime error" "$E2E_TMP/lunewick-editor.err" || fail "$(grep -A5 "Sanitizer\|runtime error" "$E2E_TMP/lunewick-editor.err")"
echo "editor keeps work: undo and redo, teleport tool, questions, failed load ok"
