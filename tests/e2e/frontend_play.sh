#!/usr/bin/env bash
# New Game plays the introduction, Escape skips it into level1.map and its
# banner shows; Escape in play opens the menu once, on its top row, and Up and
# Down wrap over all six rows; Continue returns to the same place; Load and
# Tutorial ask first and "No" keeps the game.
source "$(dirname "$0")/frontend_lib.sh"

fe_start_game
fe_wait "menu 1" "start: the menu after the logo" 40

# New game: the introduction, which Escape skips, then the fixture level with
# the banner across it, which then goes.
fe_step Return "stars" "New Game: the introduction"
fe_step Escape "play banner" "Escape skips the introduction: the level and its banner"
fe_wait "play" "the banner goes" 15

# Walk the hero off his start cell, so that "the same place" means something.
window_shot start
fe_walked() { window_shot before && [ "$(fe_hero_moved_pixels start before)" -ge 150 ]; }
hold Right
wait_until 8 fe_walked || { release Right; fail "the hero did not walk"; }
release Right
hero_at_rest() { window_shot rest && [ "$(fe_hero_cell rest)" != none ]; }
wait_until 30 hero_at_rest || fail "the hero did not come to rest after the walk"
window_shot before

# Escape, held, opens the menu once, with New Game selected.
hold Escape
fe_wait "menu 0" "Escape in play"
fe_step Up "menu 5" "in a game: Up from the top row"
fe_step Down "menu 0" "in a game: Down from Quit"
fe_step Down "menu 1" "in a game: Down to Continue"
fe_step Return "play" "Continue"
# Escape is still held: the menu must not come back while the game runs on,
# which the exit's animation shows, a new picture every few ticks.
exit_picture() { convert "$E2E_TMP/now.ppm" -crop 32x32+544+416 +repage "$E2E_TMP/exit-$1.ppm"; }
play_runs_on() {
  local changes=0 end=$((SECONDS + 20)) state
  window_shot now && exit_picture last
  while [ $changes -lt 4 ]; do
    [ $SECONDS -lt $end ] || fail "the game in play did not run on after Continue"
    state=$(fe_now)
    [ "$state" = play ] || fail "Escape held through Continue: the screen shows '$state', not play"
    exit_picture next
    local differ=0
    compare -metric AE "$E2E_TMP/exit-next.ppm" "$E2E_TMP/exit-last.ppm" null: >/dev/null 2>&1 || differ=$?
    [ $differ -le 1 ] || fail "could not compare two pictures of the exit"
    if [ $differ = 1 ]; then
      changes=$((changes + 1))
      mv "$E2E_TMP/exit-next.ppm" "$E2E_TMP/exit-last.ppm"
    fi
  done
}
play_runs_on
release Escape
window_shot after
moved=$(fe_hero_moved_pixels before after)
[ "$moved" -lt 150 ] || fail "Continue did not return to the same place ($moved pixels differ)"

# Load and Tutorial ask first; "No" keeps the game.
for row in 2 3; do
  fe_step Escape "menu 0" "Escape again"
  for r in $(seq 1 "$row"); do fe_step Down "menu $r" "down to row $r"; done
  fe_step Return "confirm $row no" "row $row asks first, No chosen"
  fe_step Left "confirm $row yes" "Left to Yes"
  fe_step Right "confirm $row no" "Right back to No"
  fe_step Return "menu $row" "No closes the window on row $row"
  for r in $(seq $((row - 1)) -1 1); do fe_step Up "menu $r" "up to row $r"; done
  fe_step Return "play" "Continue after No on row $row"
  window_shot after
  moved=$(fe_hero_moved_pixels before after)
  [ "$moved" -lt 150 ] || fail "the game changed after No on row $row ($moved pixels differ)"
done

kill -0 "$E2E_PID" || fail "the game ended"
echo "frontend play: ok"
