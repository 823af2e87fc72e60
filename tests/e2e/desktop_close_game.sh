#!/usr/bin/env bash
# The window's close button, clicked as a window manager passes it on: on the
# title menu without a game the game ends at once with its normal status; in
# play, and on the menu with a game in progress, it opens the confirmation on
# "No", which keeps the game; "Yes" ends it.
# Usage: desktop_close_game.sh STAGE_DIR FRONTEND_PROBE WM_CLOSE
source "$(dirname "$0")/frontend_lib.sh"
WM_CLOSE=${3:?usage: desktop_close_game.sh STAGE_DIR FRONTEND_PROBE WM_CLOSE}

close_window() { "$WM_CLOSE" "$E2E_WIN" || fail "the close message could not be sent"; }

# The title menu, no game in progress: the game ends.
fe_start_game
fe_wait "menu 1" "the menu after the logo" 40
close_window
wait_exit 10 "the close button on the title menu did not end the game"
[ "$E2E_RC" = 1 ] || fail "closed on the title menu: exit status $E2E_RC, not 1"
kill "$E2E_XVFB_PID"; wait "$E2E_XVFB_PID" 2>/dev/null || true
E2E_XVFB_PID=""
rm -rf "$E2E_GAME" "$E2E_TMP/display"

# In play: the confirmation; "No" keeps playing.
fe_start_game
fe_wait "menu 1" "the menu after the logo" 40
fe_step Return "stars" "New Game: the introduction"
fe_step Escape "play banner" "Escape skips the introduction"
fe_wait "play" "the banner goes" 15
close_window
fe_wait "confirm 0 no" "the close button in play"
fe_step Return "play" "No keeps playing"
sleep 0.5
[ "$(fe_now)" = play ] || fail "after No the game shows '$(fe_now)'"

# On the menu with a game in progress: the same window, and "No" stays there.
fe_step Escape "menu 0" "Escape in play"
close_window
fe_wait "confirm 0 no" "the close button on the menu with a game in progress"
fe_step Return "menu 0" "No keeps the menu"
fe_step Down "menu 1" "down to Continue"
fe_step Return "play" "Continue"

# "Yes" ends the game with its normal status.
close_window
fe_wait "confirm 0 no" "the close button in play, again"
fe_step Left "confirm 0 yes" "Left to Yes"
fe_press Return
wait_exit 10 "Yes did not end the game"
[ "$E2E_RC" = 1 ] || fail "Yes: exit status $E2E_RC, not 1"
echo "desktop close, game: ok"
