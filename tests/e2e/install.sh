#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix (whose path holds
# a blank and a dollar sign) holds everything the staged tree holds, its
# desktop entries name the launchers by their absolute path and validate, and
# its metainfo validates. A new player with nothing but a HOME starts the
# game and the editor through their desktop entries while the installed tree
# is read-only to them, then through the launchers from a tree of their own:
# the game writes its screenshots in the player's own directory and reuses it
# on the second start, and nothing in the installed tree ever changes.
# usage: install.sh STAGE_DIR BUILD_DIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/install_lib.sh"
build=${2:?usage: install.sh STAGE_DIR BUILD_DIR}

prefix="$E2E_TMP/pre \$fix"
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
  for size in 32 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/$prog.png" ] || fail "no ${size}px icon for $prog"
  done
done
for page in lunewick lunewick-editor lunewick-check; do
  [ -s "$prefix/share/man/man6/$page.6" ] || fail "no man page for $page"
done
[ -e "$prefix/lib/games/lunewick/patches.dat" ] || fail "the programs' patches.dat link does not reach the patches"
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries do not validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$E2E_TMP/appstream.log" 2>&1 ||
  fail "metainfo does not validate: $(cat "$E2E_TMP/appstream.log")"
# The entries' program, quoted as the Exec key wants a path with a blank and a
# dollar sign (the backslash before the dollar sign doubled by the file's own
# escapes).
entry() { echo "$prefix/share/applications/org.lunewick.$1.desktop"; }
quoted() { printf '"%s"' "${1//\$/\\\\\$}"; }
for pair in Lunewick:lunewick LunewickEditor:lunewick-editor; do
  exec_line=$(grep '^Exec=' "$(entry "${pair%%:*}")")
  [ "$exec_line" = "Exec=$(quoted "$prefix/games/${pair#*:}")" ] || fail "${pair%%:*}'s entry says $exec_line"
done

# The player: a fresh HOME, the installed tree read-only for them.
start_xvfb 16
install_player_home
player_dir="$HOME/.local/share/lunewick"
install_read_only "$prefix"
install_fingerprint "$prefix" >"$E2E_TMP/tree-before.txt"

# The level checker runs wherever the player is and finds the installed content itself.
[ -x "$prefix/games/lunewick-check" ] || fail "no program games/lunewick-check"
# the editor's Check starts the checker beside itself
cmp -s "$E2E_STAGE/lunewick-check" "$prefix/lib/games/lunewick/lunewick-check" || fail "no checker beside the editor"
(cd "$HOME" && "${INSTALL_PLAYER[@]}" "$prefix/games/lunewick-check" "$share/data/levels/original levels/level1.map") \
  >"$E2E_TMP/check.out" 2>&1 || fail "the installed checker did not prove level 1: $(tail -3 "$E2E_TMP/check.out")"
grep -q 'solvable in' "$E2E_TMP/check.out" || fail "the installed checker printed no verdict: $(tail -3 "$E2E_TMP/check.out")"

# launch_entry NAME ID: starts the desktop entry org.lunewick.ID.desktop the
# way a desktop does; the launcher ends in the program of that NAME, which
# becomes E2E_PID once its window shows.
launch_entry() {
  local name=$1 program="$prefix/lib/games/lunewick/$1"
  e2e_note_windows
  "${INSTALL_PLAYER[@]}" gio launch "$(entry "$2")" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" ||
    fail "gio could not start the entry $2: $(cat "$E2E_TMP/$name.err")"
  wait_until 60 install_running "$program" || fail "the entry $2 did not start $program"
  E2E_PID=$(install_running "$program")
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

launch_entry lunewick Lunewick
E2E_LAUNCH=(launch_entry lunewick Lunewick)
wait_window_shown Lunewick
[ -L "$player_dir/data/levels/original levels" ] || fail "the built-in levels are not linked into $player_dir"
screenshot_in_play "$player_dir/shots/screenshot000.bmp"
stop_program

launch_entry lunewick-editor LunewickEditor
E2E_LAUNCH=(launch_entry lunewick-editor LunewickEditor)
wait_window_shown "Lunewick Editor"
kill -0 "$E2E_PID" || fail "the editor ended on its own"
stop_program
same_tree() {
  install_fingerprint "$prefix" >"$E2E_TMP/tree-after.txt"
  diff "$E2E_TMP/tree-before.txt" "$E2E_TMP/tree-after.txt" >"$E2E_TMP/tree.diff" ||
    fail "the installed tree changed $1: $(head -20 "$E2E_TMP/tree.diff")"
}
same_tree "for a player who could not write to it"

# A tree the player installed themselves, which the programs could write to:
# the launchers start them again in the same directory (the next screenshot
# is the next number), and still nothing in the tree changes.
install_owned_by_player "$prefix"
install_launch lunewick "$prefix/games/lunewick"
wait_window_shown Lunewick
screenshot_in_play "$player_dir/shots/screenshot001.bmp"
stop_program
install_launch lunewick-editor "$prefix/games/lunewick-editor"
wait_window_shown "Lunewick Editor"
kill -0 "$E2E_PID" || fail "the editor ended on its own"
stop_program
same_tree "for a player who could"
[ ! -s "$E2E_TMP/messages" ] || fail "messages: $(cat "$E2E_TMP/messages")"
echo "install: ok"
