# desktop_lib.sh -- shared by the close-button tests: the front-end helpers,
# the close message sent as a window manager sends it, a fresh X server and
# game for each scene, and the way into play.
# Usage from a script: source desktop_lib.sh STAGE_DIR FRONTEND_PROBE WM_CLOSE
source "$(dirname "${BASH_SOURCE[0]}")/frontend_lib.sh"
WM_CLOSE=${3:?usage: test.sh STAGE_DIR FRONTEND_PROBE WM_CLOSE}
export LUNEWICK_FRAME_STATS=1

close_window() { "$WM_CLOSE" "$E2E_WIN" || fail "the close message could not be sent"; }

# The game ended on its own with its normal status, saying WHAT ended it.
expect_normal_end() {
  wait_exit 10 "$1 did not end the game"
  [ "$E2E_RC" = 0 ] || fail "$1: exit status $E2E_RC, not 0"
}

# The next scene starts on a new X server with a new tree.
next_scene() {
  stop_xvfb
  rm -rf "$E2E_GAME"
}

# A new game from the title menu, the introduction skipped, the banner gone.
into_play() {
  fe_wait "menu 1" "the menu after the logo" 60
  fe_step Return "stars" "New Game: the introduction"
  fe_step Escape "play banner" "Escape skips the introduction"
  fe_wait "play" "the banner goes" 15
}
