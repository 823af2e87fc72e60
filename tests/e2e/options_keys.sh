#!/usr/bin/env bash
# The options with real keys: turn the music down a step, switch to full
# screen and back, bind the build key to B in the key configuration, leave; a
# new game then builds with B and no longer with Space. The settings file and
# the key bindings file hold the new values, and after the game is quit and
# started again the options show the music step and B still builds.
source "$(dirname "$0")/frontend_lib.sh"

# The game reports its ticks, the sign that it went on after a key that must do nothing.
export LUNEWICK_FRAME_STATS=1

fe_start_game_with() {
  start_xvfb 16
  fe_no_key_repeat
  make_game_tree
  write_settings 255 204 1
  mkdir -p "$E2E_GAME/data/levels/original levels"
  "$FE_PROBE" level "$E2E_GAME/data/levels/original levels/level1.map" || fail "no fixture level"
  relaunch
}
relaunch() {
  start_program lunewick
  wait_window Lunewick
  fe_wait "menu 1" "start: the menu after the logo" 40
}

# New game from the title menu's row 1; the build key given builds a block in
# front of the hero, and Space, no longer bound, does not.
play_and_build_with() {
  fe_step Return "stars" "New Game: the introduction"
  fe_step Escape "play banner" "Escape skips the introduction"
  fe_wait "play" "the banner goes" 15
  window_shot standing
  # Space must do nothing: a second's worth of ticks after it, no block.
  local mark
  mark=$(stats_mark lunewick)
  press space 0.3
  wait_ticks lunewick "$mark" 60 "after Space"
  window_shot after_space
  [ "$(fe_hero_moved_pixels standing after_space)" -lt 150 ] || fail "Space still builds"
  built() { window_shot after_build && [ "$(fe_hero_moved_pixels standing after_build)" -ge 300 ]; }
  for attempt in 1 2 3; do
    press "$1" 0.3
    wait_until 4 built && return 0
  done
  fail "$1 did not build a block"
}

fe_start_game_with

# Title menu row 4 opens the options: full sound, music one step down.
for r in 2 3 4; do fe_step Down "menu $r" "down to row $r"; done
fe_step Return "options 0 5 4" "Options opened"
fe_step Down "options 1 5 4" "down to the music volume"
fe_step Left "options 1 5 3" "music volume down a step"

# Full screen and back to a window: the game goes on in each. Full screen
# under Xvfb centres the picture on the 800 x 600 screen.
fe_step Down "options 2 5 3" "down to the screen mode"
full_screen() {
  local attempt
  for attempt in 1 2 3; do
    fe_press Return
    E2E_X=80 E2E_Y=60
    wait_until 10 fe_now_is "options 2 5 3" && return 0
    E2E_X=0 E2E_Y=0
    [ "$(fe_now)" = "options 2 5 3" ] || fail "the switch to full screen shows '$(fe_now)'"
  done
  fail "no switch to full screen"
}
full_screen
fe_press Return
wait_window Lunewick
fe_wait "options 2 5 3" "the options in a window again" 20

# The key configuration: the build row waits for a key, then takes B.
fe_step Down "options 3 5 3" "down to the keys"
fe_step Return "keys 0" "key configuration opened"
for r in 1 2 3 4; do fe_step Down "keys $r" "keys: down to row $r"; done
fe_step Return "keys 4 waiting" "the build row waits for its key"
fe_step b "keys 4" "B taken for build"
for r in 5 6 7 8; do fe_step Down "keys $r" "keys: down to row $r"; done
fe_step Return "options 3 5 3" "back to the options"
for r in 4 5 6; do fe_step Down "options $r 5 3" "down to row $r"; done
fe_step Return "menu 4" "Back to the title menu"

# Leaving wrote the settings, and the key configuration the bindings (B is 2).
[ "$(cat "$E2E_GAME/data/settings.txt")" = "$(printf '255\n153\n1')" ] ||
  fail "settings: $(od -c "$E2E_GAME/data/settings.txt")"
[ "$(cat "$E2E_GAME/data/key_bindings.txt")" = "$(printf '84\n85\n82\n83\n2\n18\n13\n19')" ] ||
  fail "key bindings: $(cat "$E2E_GAME/data/key_bindings.txt" 2>&1)"

for r in 3 2 1; do fe_step Up "menu $r" "up to row $r"; done
play_and_build_with b

# Quit from the title menu and start again: the files are read back.
fe_step Escape "menu 0" "Escape in play"
fe_step Up "menu 5" "up to Quit"
fe_press Return
wait_exit 20 "Quit did not end the game"
[ "$(cat "$E2E_GAME/data/settings.txt")" = "$(printf '255\n153\n1')" ] || fail "settings changed on quitting"
[ "$(sed -n 5p "$E2E_GAME/data/key_bindings.txt")" = 2 ] || fail "key bindings changed on quitting"
relaunch
for r in 2 3 4; do fe_step Down "menu $r" "after the restart: down to row $r"; done
fe_step Return "options 0 5 3" "after the restart: the music bar keeps its step"
fe_step Up "options 6 5 3" "up round to Back"
fe_step Return "menu 4" "Back again"
for r in 3 2 1; do fe_step Up "menu $r" "after the restart: up to row $r"; done
play_and_build_with b

kill -0 "$E2E_PID" || fail "the game ended"
echo "options and keys: ok"
