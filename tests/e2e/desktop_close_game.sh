#!/usr/bin/env bash
# The window's close button, clicked as a window manager passes it on: on the
# title menu without a game the game ends at once with its normal status; in
# play, and on the menu with a game in progress, it opens the confirmation on
# "No", which keeps the game; "Yes" ends it.
# Usage: desktop_close_game.sh STAGE_DIR FRONTEND_PROBE WM_CLOSE
source "$(dirname "$0")/desktop_lib.sh"

# The title menu, no game in progress: the game ends.
fe_start_game
fe_wait "menu 1" "the menu after the logo" 40
close_window
expect_normal_end "the close button on the title menu"
next_scene

# In play: the confirmation; "No" keeps playing.
fe_start_game
into_play
close_window
fe_wait "confirm 0 no" "the close button in play"
fe_step Return "play" "No keeps playing"
mark=$(stats_mark lunewick)
wait_ticks lunewick "$mark" 30 "play after No"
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
expect_normal_end "Yes"
echo "desktop close, game: ok"
