#!/usr/bin/env bash
# The Debian packages (tools/package) installed with dpkg into an empty
# scratch root: everything lies where the packages say, the desktop entries
# name /usr/games and validate, and a new player with nothing but a HOME, who
# cannot write to the installed tree, proves a level with the checker, starts
# the game, plays into level 1 (New Game, the hero walks) and quits through
# the title menu, then starts the editor and quits it through its quit
# window. Nothing in the installed tree changes. A purge then leaves nothing
# of the packages' own behind, outside dpkg's records.
# usage: package.sh STAGE_DIR FRONTEND_PROBE PACKAGE_DIR
# (the staged tree and the probe of a build read the game's screen; the
# programs run are the packaged ones)
source "$(dirname "$0")/frontend_lib.sh"
source "$(dirname "$0")/install_lib.sh"
debs=${3:?usage: package.sh STAGE_DIR FRONTEND_PROBE PACKAGE_DIR}

shopt -s nullglob
packages=("$debs"/lunewick_*.deb "$debs"/lunewick-data_*.deb)
[ ${#packages[@]} = 2 ] || fail "expected one lunewick and one lunewick-data package in $debs, found: ${packages[*]}"

# `apt install ./lunewick_*.deb ./lunewick-data_*.deb` would find every dependency.
apt-get install --simulate "${packages[@]}" >"$E2E_TMP/apt.log" 2>&1 ||
  fail "apt could not resolve the packages' dependencies: $(tail -5 "$E2E_TMP/apt.log")"
grep -q '^Conf lunewick ' "$E2E_TMP/apt.log" || fail "apt would not install lunewick: $(tail -5 "$E2E_TMP/apt.log")"

# An empty root with dpkg's records of its own. Its own PATH gives dpkg the
# system tools it wants; the packages' libraries are the machine's.
root="$E2E_TMP/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_in_root() {
  local opts=(--root="$root" --force-depends)
  [ "$(id -u)" = 0 ] || opts+=(--force-not-root)
  PATH="/usr/sbin:/sbin:$PATH" dpkg "${opts[@]}" "$@" >>"$E2E_TMP/dpkg.log" 2>&1
}
dpkg_in_root --install "${packages[@]}" || fail "dpkg could not install the packages: $(tail -5 "$E2E_TMP/dpkg.log")"
for f in /usr/games/lunewick /usr/games/lunewick-editor /usr/games/lunewick-check \
         /usr/lib/games/lunewick/lunewick /usr/lib/games/lunewick/lunewick-editor /usr/lib/games/lunewick/lunewick-check; do
  [ -x "$root$f" ] || fail "no program $f"
done
[ "$(readlink -f "$root/usr/lib/games/lunewick/patches.dat")" = "$root/usr/share/games/lunewick/patches.dat" ] ||
  fail "the programs' patches.dat does not lead to the installed patches"
[ -s "$root/usr/share/games/lunewick/data/d_player.dat" ] || fail "no data files in /usr/share/games/lunewick"
for page in lunewick lunewick-editor lunewick-check; do
  [ -s "$root/usr/share/man/man6/$page.6.gz" ] || fail "no man page for $page"
done
for pkg in lunewick lunewick-data; do
  [ -s "$root/usr/share/doc/$pkg/copyright" ] || fail "no copyright file for $pkg"
done
[ -s "$root/usr/share/metainfo/org.lunewick.Lunewick.metainfo.xml" ] || fail "no metainfo"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries do not validate"
for pair in Lunewick:lunewick LunewickEditor:lunewick-editor; do
  exec_line=$(grep '^Exec=' "$root/usr/share/applications/org.lunewick.${pair%%:*}.desktop")
  [ "$exec_line" = "Exec=/usr/games/${pair#*:}" ] || fail "${pair%%:*}'s entry says $exec_line"
done

# The player: a fresh HOME; the tree root's own, or read-only to a tester.
start_xvfb 16
fe_no_key_repeat
install_player_home
player_dir="$HOME/.local/share/lunewick"
install_read_only "$root/usr"
install_fingerprint "$root/usr" >"$E2E_TMP/tree-before.txt"

(cd "$HOME" && "${INSTALL_PLAYER[@]}" "$root/usr/games/lunewick-check" "$root/usr/share/games/lunewick/data/levels/original levels/level1.map") \
  >"$E2E_TMP/check.out" 2>&1 || fail "the packaged checker did not prove level 1: $(tail -3 "$E2E_TMP/check.out")"
grep -q 'solvable in' "$E2E_TMP/check.out" || fail "the packaged checker printed no verdict: $(tail -3 "$E2E_TMP/check.out")"

# The game: a new player's starts full screen, which on this 800 x 600
# display shows the game's 640 x 480 picture in the middle (the window of
# the game's title keeps the library's first small size).
install_launch lunewick "$root/usr/games/lunewick"
wait_window_shown Lunewick
E2E_X=80 E2E_Y=60
# Into play: the logo, the title menu's New Game, the introduction (Escape
# skips it), then level 1, where F1 answers with a screenshot.
end=$((SECONDS + 90))
until [ -e "$player_dir/shots/screenshot000.bmp" ]; do
  [ $SECONDS -lt $end ] || fail "never reached play (no screenshot in $player_dir/shots)"
  kill -0 "$E2E_PID" 2>/dev/null || fail "the game ended"
  press Return 0.05
  press Escape 0.05
  press F1 0.05
  sleep 0.2
done
# Level 1 is in play: the hero walks.
hero_placed() { window_shot hero && [ "$(fe_hero_cell hero)" != none ]; }
wait_until 20 hero_placed || fail "the hero is not to be seen at rest in level 1"
start=$(fe_hero_cell hero)
hero_moved() { window_shot hero && cell=$(fe_hero_cell hero) && [ "$cell" != none ] && [ "$cell" != "$start" ]; }
moved=""
for key in Right Left Left; do
  press "$key" 0.3
  if wait_until 10 hero_moved; then moved=$key; break; fi
done
[ -n "$moved" ] || fail "the hero did not walk from $start"
# Quit: Escape opens the title menu, whose last row ends the game.
fe_press Escape
wait_until 10 fe_now_starts "menu" || fail "Escape did not open the title menu: the screen shows '$(fe_now)'"
row=$(fe_now)
row=${row#menu }
while [ "$row" -lt 5 ]; do
  fe_move Down "menu $((row + 1))" "down to Quit"
  row=$((row + 1))
done
fe_press Return
wait_exit 20 "Quit did not end the game"
[ "$E2E_RC" = 0 ] || fail "Quit ended the game with status $E2E_RC, not 0"

# The editor: its window, then Escape and the quit window's Yes.
install_launch lunewick-editor "$root/usr/games/lunewick-editor"
wait_window "Lunewick Editor" 800 600
quit_window_open() { screen_shows 540 260 141 147 197; }
press Escape 0.25
wait_until 10 quit_window_open || { press Escape 0.25; wait_until 10 quit_window_open || fail "Escape opened no quit window in the editor"; }
xdotool mousemove --window "$E2E_WIN" 290 328 sleep 0.25 mousedown 1 sleep 0.25 mouseup 1
wait_exit 30 "Yes in the quit window did not end the editor"
[ "$E2E_RC" = 0 ] || fail "Yes ended the editor with status $E2E_RC, not 0"

install_fingerprint "$root/usr" >"$E2E_TMP/tree-after.txt"
diff "$E2E_TMP/tree-before.txt" "$E2E_TMP/tree-after.txt" >"$E2E_TMP/tree.diff" ||
  fail "the installed tree changed: $(head -20 "$E2E_TMP/tree.diff")"
[ ! -s "$E2E_TMP/messages" ] || fail "messages: $(cat "$E2E_TMP/messages")"

# Removed and purged: nothing of the packages' own is left, outside dpkg's records.
install_writable_again
dpkg_in_root --purge lunewick lunewick-data || fail "dpkg could not purge the packages: $(tail -5 "$E2E_TMP/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*' ! -path './var/log' ! -path './var/log/dpkg.log')
[ -z "$left" ] || fail "left behind after the purge: $(echo "$left" | head -10)"
left=$(find "$root/var/lib/dpkg/info" -name 'lunewick*' -printf '%f ')
[ -z "$left" ] || fail "dpkg still holds records of: $left"
[ -d "$player_dir/shots" ] || fail "the purge touched the player's own directory"
echo "package: ok"
