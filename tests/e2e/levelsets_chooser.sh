#!/usr/bin/env bash
# The level-set chooser with real keys. The tree holds the shipped sets and a
# set as the editor writes it (its level-set file and one map, in a folder of
# its own below data/levels/). Options > Level Sets lists Lantern Trials,
# Moonwell Depths, the editor's set and Original Levels; choosing Lantern Trials, New Game plays
# its first level (a save made there names the set's folder and trial1.map).
# Back in the chooser the editor's set is chosen, and a new game plays its
# level: the hero stands on its start, and a save names its folder and map.
source "$(dirname "$0")/frontend_lib.sh"

start_xvfb 16
fe_no_key_repeat
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/data/levels/original levels" "$E2E_GAME/shots"
"$FE_PROBE" level "$E2E_GAME/data/levels/original levels/level1.map" || fail "no fixture level"
saves="$E2E_GAME/data/saves"
rm -rf "$saves"

# The editor's set: the map through the same level writer the editor saves
# with, and the level-set file as the editor's "Level Set Creator" writes it
# (first map, then the set's name, each ended by a line feed).
own="$E2E_GAME/data/levels/my meadows"
mkdir -p "$own"
"$FE_PROBE" level "$own/meadows.map" "Meadow Crossing" meadows.map || fail "no level for the editor's set"
printf 'meadows.map\nMy Meadows\n' >"$own/my meadows.lwl"

fe_launch
fe_wait "menu 1" "the title menu after the logo" 60

# Lantern Trials, the first of four rows ("Lantern Trials", "Moonwell Depths",
# "My Meadows", "Original Levels"), then New Game: the level on screen is saved.
for r in 2 3 4; do fe_move Down "menu $r" "title menu: down to row $r"; done
fe_choose_level_set 0 4
for r in 3 2 1; do fe_move Up "menu $r" "title menu: up to row $r"; done
enter_play
fe_save_new "$saves/Save_000.lws"
[ "$(head -2 "$saves/Save_000.lws" | tr '\n' '|')" = 'data/levels/lantern trials/|trial1.map|' ] ||
  fail "the new game in Lantern Trials did not play its first level: $(head -2 "$saves/Save_000.lws")"

# The editor's set, the third row: a new game plays its one level.
fe_to_title_menu
for r in 1 2 3 4; do fe_move Down "menu $r" "title menu: down to row $r"; done
fe_choose_level_set 2 4
for r in 3 2 1; do fe_move Up "menu $r" "title menu: up to row $r"; done
fe_step Return "stars" "New Game: the introduction"
fe_step Escape "play banner" "Escape skips the introduction"
wait_until 15 fe_hero_at 2 13 || fail "the hero is not on the start of the editor's level: '$(fe_hero_cell hero)'"
fe_save_new "$saves/Save_001.lws"
[ "$(head -2 "$saves/Save_001.lws" | tr '\n' '|')" = 'data/levels/my meadows/|meadows.map|' ] ||
  fail "the new game in the editor's set did not play its level: $(head -2 "$saves/Save_001.lws")"

kill -0 "$E2E_PID" || fail "the game ended"
! grep -v '^ALSA lib' "$E2E_TMP/lunewick.err" | grep -q . || fail "the game complained: $(grep -v '^ALSA lib' "$E2E_TMP/lunewick.err")"
echo "levelsets chooser: ok"
