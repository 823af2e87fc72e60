#!/usr/bin/env bash
# The window's close button on a screen that the title menu or play opened:
# the screen leaves as on its own way back, and the menu behind it answers at
# once. From the options, with no game in progress, the settings are written
# as Back writes them and the game ends with its normal status; from the save
# screen in play, the confirmation opens over the title menu on "No", which
# goes back to play.
# Usage: desktop_close_screens.sh STAGE_DIR FRONTEND_PROBE WM_CLOSE
source "$(dirname "$0")/desktop_lib.sh"

# The options, opened from the title menu without a game.
fe_start_game
fe_wait "menu 1" "the menu after the logo" 60
for r in 2 3 4; do fe_move Down "menu $r" "title menu: down to row $r"; done
fe_step Return "options 0 0 0" "Options opened"
settings="$E2E_GAME/data/settings.txt"
rm -f "$settings"
close_window
expect_normal_end "the close button in the options"
[ "$(cat "$settings" 2>/dev/null)" = $'0\n0\n1' ] || fail "the settings written on closing: '$(cat "$settings" 2>&1)'"
next_scene

# The save screen, opened in play with the save key.
fe_start_game
into_play
fe_open_save_screen
close_window
fe_wait "confirm 0 no" "the close button on the save screen"
fe_step Return "play" "No goes back to play"
echo "desktop close, screens: ok"
