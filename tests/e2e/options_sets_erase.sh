#!/usr/bin/env bash
# The options' Level Sets and Erase Saves rows with real keys: Lantern Trials
# chosen through Options > Level Sets, a new game saved with the save key (the
# save names data/levels/lantern trials/); then Options > Erase Saves: "No"
# in the "Are You Sure?" window keeps the save, the window opens again on
# "No", Left and Return on "Yes" erase it, and the file is gone.
source "$(dirname "$0")/frontend_lib.sh"

fe_start_game
mkdir -p "$E2E_GAME/shots"
saves="$E2E_GAME/data/saves"
rm -rf "$saves"
save="$saves/Save_000.lws"
fe_wait "menu 1" "the title menu after the logo" 60

# Options > Level Sets: "Lantern Trials", "Moonwell Depths" and "Original Levels".
for r in 2 3 4; do fe_move Down "menu $r" "title menu: down to row $r"; done
fe_choose_level_set 0 3
for r in 3 2 1; do fe_move Up "menu $r" "title menu: up to row $r"; done
enter_play
fe_save_new "$save"
[ "$(head -1 "$save")" = 'data/levels/lantern trials/' ] || fail "the save names $(head -1 "$save")"

# Options > Erase Saves lists the one save.
fe_to_title_menu
for r in 1 2 3 4; do fe_move Down "menu $r" "title menu: down to row $r"; done
fe_step Return "options 0 0 0" "Options opened"
for r in 1 2 3 4 5; do fe_move Down "options $r 0 0" "options: down to row $r"; done
fe_step Return "slots erase 0 1" "Erase Saves opened the erase screen"
fe_step Return "slots erase 0 1 confirm no" "Return asks first, on No"
fe_step Return "slots erase 0 1" "No closes the window"
[ -e "$save" ] || fail "No erased the save"
fe_step Return "slots erase 0 1 confirm no" "the window opens again on No"
fe_move Left "slots erase 0 1 confirm yes" "Left to Yes"
fe_press Return
wait_until 8 test ! -e "$save" || fail "Yes did not erase $save: the screen shows '$(fe_now)'"
fe_wait "slots erase 0 1" "the list after the erase (\"No Saved Games\")"
[ -z "$(ls -A "$saves")" ] || fail "files left in the saves folder: $(ls -A "$saves")"

# Back to the title menu; the game in progress goes on.
fe_step Escape "options 5 0 0" "Escape leaves the erase screen"
fe_move Down "options 6 0 0" "options: down to Back"
fe_step Return "menu 4" "Back to the title menu"
kill -0 "$E2E_PID" || fail "the game ended"
echo "options level sets and erase saves: ok"
