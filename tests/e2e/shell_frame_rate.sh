#!/usr/bin/env bash
# Never more frames than logic ticks: the game on its logo and title menu and
# in play, and the editor idle, with its name box open and with its file
# selector open, at the common desktop depth of 24 bits. Each program reports
# frames drawn and ticks run once a second when LUNEWICK_FRAME_STATS is set;
# the report comes from the sleep on the clock, so reports that go on while a
# dialog is open also say that the dialog sleeps there.
source "$(dirname "$0")/editor_lib.sh"

start_xvfb 24
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots"
export LUNEWICK_FRAME_STATS=1

stats_lines() { grep -c '^frame stats:' "$E2E_TMP/$1.err" || true; }
more_stats_than() { [ "$(stats_lines "$1")" -gt "$2" ]; }

# check_stats PROGRAM: every second's report has frames <= ticks, and the
# loop ran (some second had most of its 60 ticks).
check_stats() {
  local line frames ticks busiest=0
  while read -r line; do
    frames=$(sed -E 's/^frame stats: ([0-9]+) frames, ([0-9]+) ticks$/\1/' <<<"$line")
    ticks=$(sed -E 's/^frame stats: ([0-9]+) frames, ([0-9]+) ticks$/\2/' <<<"$line")
    [ "$frames" -le "$ticks" ] || fail "$1 drew $frames frames in a second of $ticks ticks"
    [ "$ticks" -gt "$busiest" ] && busiest=$ticks
  done < <(grep '^frame stats:' "$E2E_TMP/$1.err")
  [ "$busiest" -ge 45 ] || fail "$1 never ran near 60 ticks a second (at most $busiest)"
}

start_program lunewick
wait_window Lunewick
wait_until 30 more_stats_than lunewick 3 || fail "the game wrote no frame stats"
enter_play
seen=$(stats_lines lunewick)
press Right 0.5
wait_until 30 more_stats_than lunewick $((seen + 3)) || fail "no frame stats in play"
check_stats lunewick
echo "game: $(stats_lines lunewick) seconds, never more frames than ticks"

ed_open_editor
park_pointer
wait_until 30 more_stats_than lunewick-editor 3 || fail "the editor wrote no frame stats"
# dialog_stats X Y CX CY R G B WHAT: opens the dialog of the button at (X, Y),
# waits for three reports while it is open, and closes it with Escape.
dialog_stats() {
  open_dialog "$1" "$2" "$3" "$4" "$5" "$6" "$7"
  seen=$(stats_lines lunewick-editor)
  wait_until 30 more_stats_than lunewick-editor $((seen + 3)) || fail "no frame stats with the $8 open"
  press Escape 0.1
  back_in_editor
}
dialog_stats 160 584 415 475 255 255 255 "name box"
dialog_stats 32 584 400 300 $DIALOG_COLOUR "file selector"
check_stats lunewick-editor
echo "editor: $(stats_lines lunewick-editor) seconds, never more frames than ticks"
