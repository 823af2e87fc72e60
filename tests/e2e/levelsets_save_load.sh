#!/usr/bin/env bash
# Saving and loading with real keys: play the first level, save with the save
# key into a new slot, quit from the title menu; start again, load that save,
# pick the start level and land in the saved level with the saved key
# bindings (the save key, bound to K in the file, opens the save screen; S no
# longer does).
source "$(dirname "$0")/frontend_lib.sh"

start_xvfb 16
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots"
saves="$E2E_GAME/data/saves"
rm -rf "$saves"  # the game makes it on the first save

start_lunewick() {
  start_program lunewick
  wait_until 60 xdotool search --name '^Lunewick$' || fail "no window titled Lunewick"
  wait_window Lunewick
}

# save_with KEY FILE [DOWNS]: in play, KEY opens the save screen, Down DOWNS
# times reaches "New Save" and Return writes FILE. The presses are made
# again only while FILE is not there.
save_with() {
  local attempt i
  for attempt in 1 2 3 4 5; do
    press "$1" 0.2
    sleep 0.5
    for i in $(seq "${3:-0}"); do press Down 0.2; sleep 0.4; done
    press Return 0.2
    wait_until 4 test -e "$2" && return 0
  done
  fail "$1 and Return never wrote $2"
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
start_lunewick
enter_play
save_with s "$saves/Save_000.lws"
head -2 "$saves/Save_000.lws" | tr '\n' '|' | grep -qx 'data/levels/original levels/|level1.map|' ||
  fail "the save does not name the first level: $(head -2 "$saves/Save_000.lws")"
to_title_menu
fe_step Up "menu 5" "Up from New Game to Quit"
press Return 0.3
wait_exit 20 "Quit did not end the game"

# The player binds the save key to K (line 13 of the save).
sed -i '13s/.*/11/' "$saves/Save_000.lws"
expected=$(cat "$saves/Save_000.lws")

# ---- Second run: load, pick the start level, play on ----------------------
start_lunewick
fe_wait "menu 1" "the title menu after the logo" 60
fe_step Down "menu 2" "Down to Load Game"
# Return opens the load screen, loads the save and picks the one start level
# it lists; F1 answers only in play.
end=$((SECONDS + 40))
until [ -e "$E2E_GAME/shots/screenshot001.bmp" ]; do
  [ $SECONDS -lt $end ] || fail "loading never reached play: the screen shows '$(fe_now)'"
  press Return 0.2
  sleep 0.6
  press F1 0.1
  sleep 0.3
done

# S is no longer the save key: nothing is written.
press s 0.2
sleep 0.5
press Return 0.2
sleep 2
[ ! -e "$saves/Save_001.lws" ] || fail "S still opened the save screen after loading"
# K is the save key now.
save_with k "$saves/Save_001.lws" 1
[ "$(cat "$saves/Save_001.lws")" = "$expected" ] ||
  fail "the loaded game differs from the save: $(cat "$saves/Save_001.lws")"

kill -0 "$E2E_PID" || fail "the game ended"
echo "levelsets save and load: ok"
