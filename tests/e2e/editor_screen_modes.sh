#!/usr/bin/env bash
# The editor's screen modes and settings file end to end: no settings file
# gives a window and "2" after a quit with the keys; a stored "1" and the
# "-f" switch give full screen; F switches a window to full screen and the
# quit stores "1"; a missing data file ends the editor with its message.
source "$(dirname "$0")/lib.sh"
rmdir "$E2E_TMP"
E2E_TMP=$(mktemp -d /tmp/lwedit-e2e.XXXXXX)

# A screen larger than the editor's, so that full screen shows as a window of the screen's size.
start_xvfb 16 1024x768

HOLD=0.3
full_screen() { xwininfo -root -children | grep -q '1024x768+0+0'; }
windowed() {
  xwininfo -name "Lunewick Editor" | grep -q "IsViewable" && xwininfo -name "Lunewick Editor" | grep -q "Width: 800"
}

# start_editor SETTINGS [ARGS...]: a fresh tree; SETTINGS "-" for no settings file.
start_editor() {
  rm -rf "$E2E_TMP/game"
  make_game_tree
  rm -f "$E2E_GAME/data/ed_settings.txt"
  [ "$1" = - ] || printf '%s' "$1" >"$E2E_GAME/data/ed_settings.txt"
  shift
  start_program lunewick-editor "$@"
  wait_window_shown "Lunewick Editor"
}

# Quits with the keys: Escape, Right onto "Yes", Enter. (X, Y) is the screen
# point of the editor's own (0, 0).
quit_with_keys() {
  local x=$1 y=$2
  wait_until 10 screen_shows $((x + 540)) $((y + 260)) 255 100 100 || fail "no editor frame"
  press Escape $HOLD
  wait_until 10 screen_shows $((x + 540)) $((y + 260)) 141 147 197 || fail "no confirmation window"
  press Right $HOLD
  press Return $HOLD
  wait_exit 30 "the editor did not end"
  [ "$E2E_RC" = 0 ] || fail "exit status $E2E_RC, not 0"
}
settings_are() { [ "$(cat "$E2E_GAME/data/ed_settings.txt")" = "$1" ] || fail "settings hold $(cat "$E2E_GAME/data/ed_settings.txt"), not $1"; }

# No settings file: a window; the quit writes 2.
start_editor -
wait_until 20 windowed || fail "no 800 x 600 window"
quit_with_keys 0 0
settings_are 2

# A stored 1: full screen, the picture centred.
start_editor 1
wait_until 20 full_screen || fail "a stored 1 gave no full screen"
quit_with_keys 112 84
settings_are 1

# "-f" wins over a stored 2.
start_editor 2 -f
wait_until 20 full_screen || fail "-f gave no full screen"
quit_with_keys 112 84
settings_are 1

# F switches a window to full screen; the quit stores it.
start_editor 2
wait_until 20 windowed || fail "a stored 2 gave no window"
wait_until 10 screen_shows 540 260 255 100 100 || fail "no editor frame"
press f $HOLD
wait_until 20 full_screen || fail "F gave no full screen"
quit_with_keys 112 84
settings_are 1

# A missing data file of the editor's own: its message, status 1, settings kept.
rm -rf "$E2E_TMP/game"
make_game_tree
rm "$E2E_GAME/data/d_data.dat"
: >"$E2E_TMP/messages"
start_program lunewick-editor
wait_exit 30 "the editor did not end without d_data.dat"
[ "$E2E_RC" = 1 ] || fail "exit status $E2E_RC, not 1"
grep -q "Failed to load data data." "$E2E_TMP/messages" || fail "message: $(cat "$E2E_TMP/messages")"
settings_are 2
! grep -q "Sanitizer\|runtime error" "$E2E_TMP"/lunewick-editor.err || fail "$(grep -A5 "Sanitizer\|runtime error" "$E2E_TMP"/lunewick-editor.err)"
echo "editor screen modes: ok"
