#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix holds everything
# the staged tree holds, its desktop entries and metainfo validate, and the
# launchers start both programs in the player's own directory under a fresh
# HOME, the game writing its screenshots there and reusing it on a second start.
# usage: install.sh STAGE_DIR BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=${2:?usage: install.sh STAGE_DIR BUILD_DIR}

prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 || fail "install failed: $(tail -5 "$E2E_TMP/install.log")"
share="$prefix/share/games/lunewick"

# The content: what the staged tree holds, less what a player's run may have written into it.
content() {
  (cd "$1" && find data patches.dat \( -type f -o -type l \) | grep -Ev '(^|/)(settings\.txt|ed_settings\.txt|key_bindings\.txt|saves/.*)$|\.tmp-' | sort)
}
content "$E2E_STAGE" >"$E2E_TMP/staged.txt"
content "$share" >"$E2E_TMP/installed.txt"
[ -s "$E2E_TMP/staged.txt" ] || fail "the staged tree holds no content"
diff "$E2E_TMP/staged.txt" "$E2E_TMP/installed.txt" >"$E2E_TMP/content.diff" || fail "installed content differs: $(head -20 "$E2E_TMP/content.diff")"
for prog in lunewick lunewick-editor; do
  [ -x "$prefix/games/$prog" ] || fail "no launcher games/$prog"
  [ -x "$prefix/lib/games/lunewick/$prog" ] || fail "no program lib/games/lunewick/$prog"
  cmp -s "$E2E_STAGE/$prog" "$prefix/lib/games/lunewick/$prog" || fail "lib/games/lunewick/$prog is not the built program"
  [ -s "$prefix/share/man/man6/$prog.6" ] || fail "no man page for $prog"
  for size in 32 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/$prog.png" ] || fail "no ${size}px icon for $prog"
  done
done
# The level checker runs wherever the player is and finds the installed content itself.
[ -x "$prefix/games/lunewick-check" ] || fail "no program games/lunewick-check"
(cd "$E2E_TMP" && "$prefix/games/lunewick-check" "$share/data/levels/original levels/level1.map") \
  >"$E2E_TMP/check.out" 2>&1 || fail "the installed checker did not prove level 1: $(tail -3 "$E2E_TMP/check.out")"
grep -q 'solvable in' "$E2E_TMP/check.out" || fail "the installed checker printed no verdict: $(tail -3 "$E2E_TMP/check.out")"
[ -e "$prefix/lib/games/lunewick/patches.dat" ] || fail "the programs' patches.dat link does not reach the patches"
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries do not validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$E2E_TMP/appstream.log" 2>&1 ||
  fail "metainfo does not validate: $(cat "$E2E_TMP/appstream.log")"

# The launchers, as a new player with nothing but a HOME would start them.
start_xvfb 16
make_game_tree     # only for the stub xmessage on PATH: the launchers run in the player's directory
export HOME="$E2E_TMP/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
player_dir="$HOME/.local/share/lunewick"

launch() {
  e2e_note_windows
  E2E_LAUNCH=(launch "$1")
  "$prefix/games/$1" >"$E2E_TMP/$1.out" 2>"$E2E_TMP/$1.err" &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# screenshot_in_play FILE: through the logo, the title menu's New Game and the
# introduction (Escape skips it) into play, pressing F1 until the file appears
# (F1 answers only in play).
screenshot_in_play() {
  local end=$((SECONDS + 90))
  until [ -e "$1" ]; do
    [ $SECONDS -lt $end ] || fail "no $1 (stderr: $(tail -5 "$E2E_TMP/lunewick.err"))"
    kill -0 "$E2E_PID" 2>/dev/null || fail "the game ended: $(tail -5 "$E2E_TMP/lunewick.err")"
    press Return 0.05
    press Escape 0.05
    press F1 0.05
    sleep 0.2
  done
}

launch lunewick
wait_window_shown Lunewick
[ -L "$player_dir/data/levels/original levels" ] || fail "the built-in levels are not linked into $player_dir"
screenshot_in_play "$player_dir/shots/screenshot000.bmp"
stop_program

# A second start runs in the same directory: the next screenshot is the next number.
launch lunewick
wait_window_shown Lunewick
screenshot_in_play "$player_dir/shots/screenshot001.bmp"
stop_program

launch lunewick-editor
wait_window_shown "Lunewick Editor"
kill -0 "$E2E_PID" || fail "the editor ended on its own"
stop_program
echo "install: ok"
