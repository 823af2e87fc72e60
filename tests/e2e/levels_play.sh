#!/usr/bin/env bash
# Level 1 played in a window with real key events, as its solution file says,
# from New Game on the title menu to the statistics page; the page's counts
# (blocks created and destroyed, steps, restarts) are those of the same
# solution played headless through the hero's tick.
#
# The keys are timed as the solution says, but nothing else is: the solution
# starts once the hero is seen on screen, wherever the headless play leaves
# him at rest after a line the script waits until the screen shows him on
# that cell before it goes on, and the last hold (the one that reaches the
# exit) lasts until the statistics page shows. A machine that stalls the
# game long enough to change what an earlier held key did is caught at the
# first such checkpoint, and the play is tried once more on a fresh game.
#
# With --play after the solution, the level is started as `lunewick --play
# FILE` instead (no logo, no menu): the exit ends the game, which must print
# its result line and end with status 0.
# usage: levels_play.sh STAGE_DIR FRONTEND_PROBE LEVELS_PROBE SOLUTION [--play]
source "$(dirname "$0")/frontend_lib.sh"
LV_MODE=${5:-}

LV_PROBE=${3:?usage: levels_play.sh STAGE_DIR FRONTEND_PROBE LEVELS_PROBE SOLUTION}
LV_SOLUTION=${4:?usage: levels_play.sh STAGE_DIR FRONTEND_PROBE LEVELS_PROBE SOLUTION}
LEVELS="$E2E_STAGE/data/levels/original levels"

# The page the game should end on, drawn headless from the same solution, and
# where the hero is after each line.
"$LV_PROBE" "$LEVELS" level1.map "$LV_SOLUTION" "$E2E_TMP/page.bmp" "$E2E_TMP/trace.txt" >/dev/null ||
  fail "headless play did not reach the exit"
# The panel with the counts, below the play time (which depends on real time).
PANEL="360x150+140+262"
convert "$E2E_TMP/page.bmp" -crop "$PANEL" +repage -depth 8 "ppm:$E2E_TMP/page-panel.ppm"

# The cell "C R" where the headless play left the hero at rest after the
# solution's step N (counted from 1), or "-" when he was moving or gone.
rest_cell() {
  awk -v n="$1" 'NR == n {
      x = $4; y = $6
      if ($0 ~ / standing$/ && x % 32 == 0 && y % 32 == 0) print x / 32, y / 32; else print "-"
      found = 1
    } END { if (!found) print "-" }' "$E2E_TMP/trace.txt"
}
steps_traced=$(wc -l <"$E2E_TMP/trace.txt")

# The solution as xdotool commands: keys down and up, with the ticks as
# seconds, grouped so that each group ends on a line after which the hero is
# at rest (its checkpoint); lines after the exit are not played.
seconds() { awk -v t="$1" 'BEGIN { printf "%.3f", t / 60 }'; }
keys_of() { echo "$1" | sed -e 's/left/Left/g; s/right/Right/g; s/up/Up/g; s/down/Down/g; s/build/space/g' | tr '+' ' '; }
# The hold that reaches the exit (the last line played) is not timed: its
# keys stay down until the statistics page shows, so a stalled machine
# cannot cut it short, and holding on past the exit changes nothing.
groups=() checks=() last_lines=()
group="" step=0 final_release=""
while read -r line cmd a b; do
  [ -n "$cmd" ] || continue
  step=$((step + 1))
  [ "$step" -le "$steps_traced" ] || break
  case $cmd in
    wait) group+=" sleep $(seconds "$a")" ;;
    hold | press)
      ks=$(keys_of "$a")
      for k in $ks; do group+=" keydown $k"; done
      group+=" sleep $(seconds "${b:-1}")"
      if [ "$cmd" = hold ] && [ "$step" -eq "$steps_traced" ]; then
        for k in $ks; do final_release+=" keyup $k"; done
      else
        for k in $ks; do group+=" keyup $k"; done
      fi ;;
    *) fail "solution line $line not understood: $cmd $a $b" ;;
  esac
  cell=$(rest_cell "$step")
  if [ "$cell" != - ] || [ "$step" -eq "$steps_traced" ]; then
    groups+=("$group") checks+=("$cell") last_lines+=("$line")
    group=""
  fi
done < <(sed -e 's/#.*//' "$LV_SOLUTION" | awk '{ print NR, $0 }')

# The statistics page: the panel of counts as the headless play drew it.
panel_matches() {
  window_shot now
  convert "$E2E_TMP/now.ppm" -crop "$PANEL" +repage "$E2E_TMP/now-panel.ppm"
  local differ
  differ=$(compare -metric AE -fuzz 10% "$E2E_TMP/now-panel.ppm" "$E2E_TMP/page-panel.ppm" null: 2>&1 | awk '{printf "%d\n", $1}')
  echo "$differ" > "$E2E_TMP/differ"
  # A count one digit off changes some 50 pixels of the panel.
  [ "$differ" -lt 10 ]
}
# shellcheck disable=SC2086 # xdotool's words
release_final() { [ -z "$final_release" ] || xdotool $final_release; }
hero_seen() { window_shot hero && [ "$(fe_hero_cell hero)" != none ]; }

# One play from a fresh copy of the game; run in a subshell, whose failure
# ends only this attempt.
play_once() {
  E2E_PID=""
  trap 'release_final; stop_process "$E2E_PID"' EXIT
  rm -rf "$E2E_TMP/game"
  make_game_tree
  write_settings 0 0 1
  if [ "$LV_MODE" = --play ]; then
    start_program lunewick --play "data/levels/original levels/level1.map"
    wait_window Lunewick
  else
    start_program lunewick
    wait_window Lunewick

    # The logo lasts about 6 s; a busy machine may stretch it.
    fe_wait "menu 1" "the title menu after the logo" 60
    fe_step Return "stars" "New Game: the introduction"
    fe_step Escape "other" "Escape skips the introduction into level1.map"
  fi
  wait_until 30 hero_seen || fail "the hero never stood on screen in level1.map"

  local i
  for i in "${!groups[@]}"; do
    # shellcheck disable=SC2086 # the group is xdotool's words
    [ -z "${groups[$i]}" ] || xdotool ${groups[$i]}
    [ "${checks[$i]}" != - ] || continue
    wait_until 20 fe_hero_at ${checks[$i]} ||
      fail "after solution line ${last_lines[$i]} the hero should stand on cell (${checks[$i]/ /,}); the screen shows him at: $(fe_hero_cell hero)"
    echo "after solution line ${last_lines[$i]} the hero stands on cell (${checks[$i]/ /,}), as in the headless play"
  done

  if [ "$LV_MODE" = --play ]; then
    # The exit ends the run: one result line, status 0, no statistics page.
    wait_exit 30 "the game did not end at the exit of the level it was given"
    release_final
    [ "$E2E_RC" = 0 ] || fail "lunewick --play ended with status $E2E_RC"
    grep -q '^"First Steps" (data/levels/original levels/level1.map): reached the exit, [0-9]* ticks played, 0 restarts$' \
      "$E2E_TMP/lunewick.out" || fail "no result line saying the exit was reached: $(cat "$E2E_TMP/lunewick.out")"
    echo "lunewick --play: $(cat "$E2E_TMP/lunewick.out")"
    return 0
  fi
  wait_until 30 panel_matches ||
    fail "no statistics page with the expected counts ($(cat "$E2E_TMP/differ") pixels of the panel differ)"
  release_final
  echo "statistics page of level 1: counts as expected ($(cat "$E2E_TMP/differ") pixels differ)"

  # Enter goes on to the next level: the page goes.
  panel_gone() { ! panel_matches; }
  press Return
  wait_until 10 panel_gone || fail "the statistics page stayed after Enter"
  kill -0 "$E2E_PID" || fail "the game ended"
}

start_xvfb 16
for attempt in 1 2; do
  set +e
  (set -e; play_once)
  rc=$?
  set -e
  [ $rc -ne 0 ] || break
  [ "$attempt" -lt 2 ] || fail "level 1 failed on both attempts (the first one's evidence is in attempt-1/)"
  e2e_set_aside "attempt-$attempt"
  echo "attempt $attempt failed (evidence set aside in attempt-$attempt/); trying once more on a fresh game" >&2
done
echo "levels play: ok"
