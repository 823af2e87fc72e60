#!/usr/bin/env bash
# New Game loads level1.map and its banner shows; Escape in play opens the
# menu once, on its top row, and Up and Down wrap over all six rows; Continue
# returns to the same place; Load and Tutorial ask first and "No" keeps the game.
source "$(dirname "$0")/frontend_lib.sh"

fe_start_game
fe_wait "menu 1" "start: the menu after the logo" 30

# New game: the fixture level, with the banner across it, which then goes.
press Return
fe_wait "play banner" "New Game: the level and its banner"
fe_wait "play" "the banner goes" 15

# Walk the hero off his start cell, so that "the same place" means something.
fe_shot start
press Right 0.4
sleep 1
fe_shot before
echo "hero moved: $(fe_hero_moved_pixels start before) pixels"

# Escape, held, opens the menu once, with New Game selected.
hold Escape
fe_wait "menu 0" "Escape in play"
press Up;   fe_wait "menu 5" "in a game: Up from the top row"
press Down; fe_wait "menu 0" "in a game: Down from Quit"
press Down; fe_wait "menu 1" "in a game: Down to Continue"
press Return
fe_wait "play" "Continue"
sleep 1  # Escape is still held: the menu must not come back
[ "$(fe_now)" = play ] || fail "Escape held through Continue reopened the menu"
release Escape
fe_shot after
moved=$(fe_hero_moved_pixels before after)
[ "$moved" -lt 150 ] || fail "Continue did not return to the same place ($moved pixels differ)"

# Load and Tutorial ask first; "No" keeps the game.
for row in 2 3; do
  press Escape
  fe_wait "menu 0" "Escape again"
  for _ in $(seq 1 "$row"); do press Down; done
  fe_wait "menu $row" "down to row $row"
  press Return
  fe_wait "confirm $row" "row $row asks first"
  press Left; press Right  # to "Yes" and back to "No"
  press Return
  fe_wait "menu $row" "No closes the window on row $row"
  press Up
  [ "$row" = 3 ] && press Up
  fe_wait "menu 1" "up to Continue"
  press Return
  fe_wait "play" "Continue after No on row $row"
  fe_shot after
  moved=$(fe_hero_moved_pixels before after)
  [ "$moved" -lt 150 ] || fail "the game changed after No on row $row ($moved pixels differ)"
done

kill -0 "$E2E_PID" || fail "the game ended"
echo "frontend play: ok"
