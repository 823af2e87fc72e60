#!/usr/bin/env bash
# A level set made with the editor alone, from a fresh working directory, as a
# new level maker makes it: New Set makes its folder; two levels are painted,
# named, proven with Check and saved there (the file selector opens in the
# set's folder, so a bare file name is enough), the first naming the second
# with Next; R between them starts a new level. The first is played with Play
# in the game, its exit taken, and the editor comes back with the map as it
# was; Watch then plays Check's solution of it in the game. Set writes the set's file beside the maps. Then the game, started in
# the same tree, offers the set in its level-set chooser, and both levels are
# played to their exits.
# usage: editor_make_set.sh STAGE_DIR FRONTEND_PROBE
source "$(dirname "$0")/editor_lib.sh"
rmdir "$E2E_TMP"
source "$(dirname "$0")/frontend_lib.sh"

ed_start_editor
write_settings 0 0 1  # the game, started from the editor too, in a window and silent
SET="$E2E_GAME/data/levels/duo"
ED_ERR="$E2E_TMP/lunewick-editor.err"
EDITOR_WIN=$E2E_WIN

# editor_said TEXT: the editor's status line has shown TEXT (each message is
# also written to its standard error).
editor_said() { grep -qF "lunewick-editor: $1" "$ED_ERR"; }
# A name typed at the end of what the file selector offers, then Enter.
type_after() {
  xdotool type --delay 40 "$1"
  xdotool key Return
}

# New Set: its name, then its folder below data/levels/.
open_dialog 352 584 415 475
type_line "duo"
back_in_editor
wait_until 10 test -d "$SET" || fail "New Set made no folder data/levels/duo"
wait_until 10 editor_said "New level set \"duo\" in data/levels/duo/" || fail "New Set did not say where the set is"

# paint_level NAME EXIT_COLUMN: a floor along row 12 (the rows below stay
# empty, where the editor's own frame is looked for), the exit moved onto the
# floor at (EXIT_COLUMN, 11), the start left at (0, 0) above it, and the
# level's name.
paint_level() {
  drag_row 12 0 19
  choose_tool 200
  edit_cell "$2" 11
  open_dialog 160 584 415 475
  type_line "$1"
  back_in_editor
}

# check_says TEXT: C proves the map on screen; the status line says TEXT.
check_says() {
  local attempt
  for attempt in 1 2 3; do
    press c $HOLD
    wait_until 60 editor_said "$1" && return 0
  done
  fail "Check never said \"$1\": $(grep -v '^ALSA lib' "$ED_ERR" | tail -3)"
}

# The second level first: Beta, its exit three cells from the start.
paint_level Beta 3
open_file_dialog 32 584
type_after b.map
back_in_editor
wait_until 10 test -s "$SET/b.map" || fail "Save did not open in the set's folder (no $SET/b.map)"
[ "$(line "$SET/b.map" 3)" = end ] || fail "Beta's next map: $(line "$SET/b.map" 3)"
check_says "Solvable in 3 moves"

# R: a new level, with no name, no file and no next map.
status_before=$(region 0 558 300 8)
press r $HOLD
wait_until 10 region_differs 0 558 300 8 "$status_before" || fail "R did not clear the level's name"
until_changed 232 520 16 8 press_button 16 16  # the palette's first tile again, the exit tool put away

# The first level: Alpha, its exit six cells away, Beta after it.
paint_level Alpha 6
open_file_dialog 224 584
type_after b.map
back_in_editor
wait_until 10 editor_said "Next map: b.map" || fail "Next did not offer the set's maps"
open_file_dialog 32 584
type_after a.map
back_in_editor
wait_until 10 test -s "$SET/a.map" || fail "no $SET/a.map"
[ "$(line "$SET/a.map" 1)|$(line "$SET/a.map" 2)|$(line "$SET/a.map" 3)" = "Alpha|a.map|b.map" ] ||
  fail "Alpha's names: $(head -3 "$SET/a.map" | tr '\n' '|')"
check_says "Solvable in 6 moves"

# Play: the game opens on the map, the exit is taken, and the editor comes back
# with the map as it was.
park_pointer
field_before=$(region 160 0 640 480)
saved_before=$(md5sum <"$SET/a.map")
game_window() { xdotool search --name '^Lunewick$' 2>/dev/null | head -1; }
press p $HOLD
wait_until 60 test -n "$(game_window)" || { press p $HOLD; wait_until 60 test -n "$(game_window)"; } ||
  fail "Play opened no game window"
# The game's window at its final size; the hero on the floor below the start.
game_sized() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$(game_window)")"
  [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] && E2E_X=$X && E2E_Y=$Y
}
wait_until 20 game_sized || fail "the game's window never became 640x480"
xdotool mousemove --window "$(game_window)" 320 240
xdotool windowfocus --sync "$(game_window)" 2>/dev/null || true  # the keys go to the game now
wait_until 30 fe_hero_at 0 11 || fail "the hero did not stand on the floor in the game: '$(fe_hero_cell hero)'"
hold Right
wait_until 60 editor_said "Play: reached the exit" || { release Right; fail "the play did not reach the exit: $(grep -v '^ALSA lib' "$ED_ERR" | tail -2)"; }
release Right
wait_until 20 test -z "$(game_window)" || fail "the game's window stayed after its exit"
E2E_WIN=$EDITOR_WIN
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
park_pointer
wait_until 10 region_is 160 0 640 480 "$field_before" || fail "the map on screen changed after Play"
[ "$(md5sum <"$SET/a.map")" = "$saved_before" ] || fail "Play changed the level's file"

# Watch: the game plays Check's solution of the map by itself, and the editor
# says how it ended.
press w $HOLD
wait_until 60 test -n "$(game_window)" || editor_said "Watch: reached the exit" || { press w $HOLD; wait_until 60 test -n "$(game_window)"; } ||
  fail "Watch opened no game window: $(grep -v '^ALSA lib' "$ED_ERR" | tail -2)"
wait_until 60 editor_said "Watch: reached the exit" || fail "the watched solution did not reach the exit: $(grep -v '^ALSA lib' "$ED_ERR" | tail -2)"
wait_until 20 test -z "$(game_window)" || fail "the game's window stayed after the watched solution"
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
park_pointer

# Set: the chain from the map on screen, offered first, the set's name, and
# its file beside the maps, offered next.
open_file_dialog 288 584
xdotool key Return
wait_colour 250 35 255 255 255
type_line "Duo Set"
wait_colour 400 300 $DIALOG_COLOUR
xdotool key Return  # the file offered: data/levels/duo/duo.lwl
wait_until 10 test -s "$SET/duo.lwl" || fail "Set wrote no $SET/duo.lwl: $(grep -v '^ALSA lib' "$ED_ERR" | tail -2)"
[ "$(cat "$SET/duo.lwl")" = "$(printf 'a.map\nDuo Set')" ] || fail "the set's file: $(cat "$SET/duo.lwl")"
back_in_editor
stop_program "$E2E_PID"

# The game: Options > Level Sets lists "Duo Set", "Lantern Trials",
# "Moonwell Depths" and "Original Levels"; the first is chosen, and New Game plays Alpha, then Beta.
fe_launch
fe_wait "menu 1" "the title menu after the logo" 60
for r in 2 3 4; do fe_move Down "menu $r" "title menu: down to row $r"; done
fe_choose_level_set 0 4
for r in 3 2 1; do fe_move Up "menu $r" "title menu: up to row $r"; done
fe_step Return "stars" "New Game: the introduction"
press Escape 0.3
wait_until 30 fe_hero_at 0 11 || { press Escape 0.3; wait_until 30 fe_hero_at 0 11; } ||
  fail "the hero is not on Alpha's floor: '$(fe_hero_cell hero)'"
# The statistics page after a level: its panel's night blue on both sides.
stats_page() {
  window_shot stats
  near "$(pixel "$E2E_TMP/stats.ppm" 200 250)" 24 28 65 && near "$(pixel "$E2E_TMP/stats.ppm" 440 250)" 24 28 65
}
no_stats_page() { ! stats_page; }
# walk_to_exit LEVEL: Right held until the hero has taken the exit and the
# statistics page shows.
walk_to_exit() {
  hold Right
  wait_until 30 stats_page || { release Right; fail "no statistics page after walking right in $1"; }
  release Right
}
walk_to_exit Alpha
press_until Return "the statistics page after Alpha" fe_hero_at 0 11
walk_to_exit Beta
# Beta was the last level: Enter goes on to the ending.
press_until Return "the statistics page after Beta" no_stats_page
kill -0 "$E2E_PID" || fail "the game ended"
! grep -v '^ALSA lib' "$E2E_TMP/lunewick.err" | grep -q . || fail "the game complained: $(grep -v '^ALSA lib' "$E2E_TMP/lunewick.err")"
echo "editor make set: ok"
