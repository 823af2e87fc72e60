#!/usr/bin/env bash
# Back buffers over the screen's own memory, in a real X server at the two
# common desktop depths: 16 bits (the frame's own, nearly) and 24 bits (each
# row converted on its way to the window). Usage: shell_screen_view.sh STAGE
# TEST_PROGRAM.
source "$(dirname "$0")/lib.sh"
program=$2
for depth in 16 24; do
  start_xvfb "$depth" 1024x768
  "$program" >"$E2E_TMP/view_$depth.out" 2>&1 || {
    cat "$E2E_TMP/view_$depth.out"
    fail "the screen view cases failed at $depth bits"
  }
  grep -q '\[  PASSED  \] 4 tests' "$E2E_TMP/view_$depth.out" || {
    cat "$E2E_TMP/view_$depth.out"
    fail "the screen view cases did not all run at $depth bits"
  }
  stop_xvfb
done
echo "screen views: every case passed at 16 and 24 bits"
