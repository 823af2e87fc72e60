#!/usr/bin/env bash
# Level 1 played in a window with real key events, as its solution file says,
# from New Game on the title menu to the statistics page; the page's counts
# (blocks created and destroyed, steps, restarts) are those of the same
# solution played headless through the hero's tick.
# usage: levels_play.sh STAGE_DIR FRONTEND_PROBE LEVELS_PROBE SOLUTION
source "$(dirname "$0")/frontend_lib.sh"

LV_PROBE=${3:?usage: levels_play.sh STAGE_DIR FRONTEND_PROBE LEVELS_PROBE SOLUTION}
LV_SOLUTION=${4:?usage: levels_play.sh STAGE_DIR FRONTEND_PROBE LEVELS_PROBE SOLUTION}
LEVELS="$E2E_STAGE/data/levels/original levels"

# The page the game should end on, drawn headless from the same solution.
"$LV_PROBE" "$LEVELS" level1.map "$LV_SOLUTION" "$E2E_TMP/page.bmp" >/dev/null || fail "headless play did not reach the exit"
# The panel with the counts, below the play time (which depends on real time).
PANEL="360x150+140+262"
convert "$E2E_TMP/page.bmp" -crop "$PANEL" +repage -depth 8 "ppm:$E2E_TMP/page-panel.ppm"

# The solution as one xdotool command: keys down and up, with the ticks as seconds.
seconds() { awk -v t="$1" 'BEGIN { printf "%.3f", t / 60 }'; }
keys_of() { echo "$1" | sed -e 's/left/Left/g; s/right/Right/g; s/up/Up/g; s/down/Down/g; s/build/space/g' | tr '+' ' '; }
xdo=()
while read -r cmd a b; do
  case $cmd in
    wait) xdo+=(sleep "$(seconds "$a")") ;;
    hold | press)
      ticks=${b:-1}
      ks=$(keys_of "$a")
      for k in $ks; do xdo+=(keydown "$k"); done
      xdo+=(sleep "$(seconds "$ticks")")
      for k in $ks; do xdo+=(keyup "$k"); done ;;
    "") ;;
    *) fail "solution line not understood: $cmd $a $b" ;;
  esac
done < <(sed -e 's/#.*//' "$LV_SOLUTION")

start_xvfb 16
make_game_tree
write_settings 0 0 1
start_program lunewick
wait_window Lunewick

# The logo lasts about 6 s; a busy machine may stretch it.
fe_wait "menu 1" "the title menu after the logo" 60
fe_step Return "stars" "New Game: the introduction"
fe_step Escape "other" "Escape skips the introduction into level1.map"
xdotool "${xdo[@]}"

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
wait_until 30 panel_matches || {
  cp "$E2E_TMP/now.ppm" /tmp/lunewick-levels-play-last.ppm 2>/dev/null || true
  fail "no statistics page with the expected counts (last screen in /tmp/lunewick-levels-play-last.ppm)"
}
echo "statistics page of level 1: counts as expected ($(cat "$E2E_TMP/differ") pixels differ)"

# Enter goes on to the next level: the page goes.
panel_gone() { ! panel_matches; }
press Return
wait_until 10 panel_gone || fail "the statistics page stayed after Enter"
kill -0 "$E2E_PID" || fail "the game ended"
echo "levels play: ok"
