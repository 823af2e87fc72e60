#!/usr/bin/env bash
# The window's close button in the editor, clicked as a window manager passes
# it on: it opens the quit window, which names unsaved changes when there are
# some; "No" keeps editing, "Yes" ends the editor through its orderly exit
# (which writes its settings).
# Usage: desktop_close_editor.sh STAGE_DIR WM_CLOSE
source "$(dirname "$0")/editor_lib.sh"
WM_CLOSE=${2:?usage: desktop_close_editor.sh STAGE_DIR WM_CLOSE}

close_window() { "$WM_CLOSE" "$E2E_WIN" || fail "the close message could not be sent"; }
confirm_closed() { screen_shows 540 260 255 100 100; }

ed_start_editor

# Nothing changed: the quit window asks nothing about changes; "No" closes it.
close_window
wait_until 10 confirm_open || fail "the close button opened no quit window"
window_detail_shown && fail "the quit window names changes on a new map"
click_no
wait_until 10 confirm_closed || fail "No did not close the quit window"

# A wall painted: the window names the unsaved changes; "No" keeps editing.
edit_cell 3 5
close_window
wait_until 10 confirm_open || fail "the close button opened no quit window after an edit"
wait_until 10 window_detail_shown || fail "the quit window does not name the unsaved changes"
click_no
wait_until 10 confirm_closed || fail "No did not close the quit window after an edit"
kill -0 "$E2E_PID" || fail "No ended the editor"

# "Yes" ends it, through the orderly exit.
close_window
wait_until 10 confirm_open || fail "the close button opened no quit window the third time"
press_button 290 328  # the editor ends on the press: no pointer to park after it
wait_exit 30 "Yes did not end the editor"
[ "$E2E_RC" = 0 ] || fail "the editor ended with status $E2E_RC, not 0"
[ -s "$E2E_GAME/data/ed_settings.txt" ] || fail "the orderly exit wrote no settings"
echo "desktop close, editor: ok"
