#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end both programs within two seconds every time,
# each signal at least REPEATS times at each stage: the game at start-up, on
# the title menu and in play, the editor at start-up and idle, the settled
# ones through their orderly exit (status 0); and SIGTERM sent to both
# programs as their X server stops. Many programs run side by side, the
# games each in its own tile of a large screen, so that the repetitions cost
# little time. DESKTOP_ROUNDS (default 1) runs everything that many times
# over, for a longer measurement by hand.
# Usage: desktop_signals.sh STAGE_DIR FRONTEND_PROBE
source "$(dirname "$0")/frontend_lib.sh"

ROUNDS=${DESKTOP_ROUNDS:-1}
SIGNALS=(TERM INT HUP)
REPEATS=10           # each signal, at each stage
COLUMNS_OF_TILES=6   # the large screen holds 6 x 5 game windows
ROWS_OF_TILES=5
TILES=$((COLUMNS_OF_TILES * ROWS_OF_TILES))
X_STOPS=10           # games, and as many editors, signalled as their X server stops
LIMIT_MS=2000
SLOWEST_MS=0
declare -a GAME_WIN

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# start_game K [PROGRAM]: program K (the game unless named) in the shared
# tree (neither program writes a file unless asked). A shell of its own waits
# for it and notes its status and the moment it ended in game K.end. A
# background job starts with SIGINT ignored, which the programs keep ignored,
# as a program should: it gets the default back here.
start_game() {
  local k=$1 prog=${2:-lunewick}
  rm -f "$E2E_TMP/game$k".{pid,sent,end}
  (
    cd "$E2E_GAME"
    env --default-signal=INT LUNEWICK_FRAME_STATS=1 "./$prog" >"$E2E_TMP/game$k.out" 2>"$E2E_TMP/game$k.err" &
    echo $! >"$E2E_TMP/game$k.pid"
    rc=0
    wait $! || rc=$?
    echo "$rc $(now_ms)" >"$E2E_TMP/game$k.end"
  ) &
}

# Games a failed check left running end with the test.
stop_games() {
  local f
  for f in "$E2E_TMP"/game*.pid; do [ -e "$f" ] && { kill -9 "$(cat "$f")" 2>/dev/null || true; }; done
  e2e_cleanup
}
trap stop_games EXIT

# pid_of K: game K's process id, once its shell has noted it.
pid_of() {
  wait_until 10 test -s "$E2E_TMP/game$1.pid" || fail "game $1 did not start"
  cat "$E2E_TMP/game$1.pid"
}

# is_program PID: PID runs one of ours, no longer the shell or the env that
# starts it (until env has given SIGINT its default back, a background job
# ignores it, and a SIGINT sent then would be lost before the program runs).
is_program() {
  case $(cat "/proc/$1/comm" 2>/dev/null) in lunewick*) ;; *) return 1 ;; esac
}

# send SIGNAL K: signals game K, noting when.
send() {
  local pid
  pid=$(pid_of "$2")
  wait_until 10 is_program "$pid" || fail "game $2 never became the program it starts"
  now_ms >"$E2E_TMP/game$2.sent"
  kill -"$1" "$pid"
}

# expect_gone WHAT STATUS K...: each of the games K... must have ended within
# the limit after its signal, with exit status STATUS ("any" for any).
expect_gone() {
  local what=$1 want=$2 k rc end sent took slowest=0
  shift 2
  for k in "$@"; do
    wait_until 5 test -s "$E2E_TMP/game$k.sent" || fail "$what: game $k was never signalled"
    sent=$(cat "$E2E_TMP/game$k.sent")
    until [ -s "$E2E_TMP/game$k.end" ]; do
      [ $(($(now_ms) - sent)) -le $LIMIT_MS ] || fail "$what: game $k still running $LIMIT_MS ms after its signal"
      sleep 0.02
    done
    read -r rc end <"$E2E_TMP/game$k.end"
    took=$((end - sent))
    [ $took -le $LIMIT_MS ] || fail "$what: game $k ended $took ms after its signal"
    [ "$want" = any ] || [ "$rc" = "$want" ] || fail "$what: game $k ended with status $rc, not $want"
    [ $took -le $slowest ] || slowest=$took
  done
  [ $slowest -le $SLOWEST_MS ] || SLOWEST_MS=$slowest
  echo "$what: $# programs, each gone within $slowest ms of its signal"
}

# start_tiled K: starts game K, waits for its window and moves it to tile K.
start_tiled() {
  local k=$1 w
  local attempt
  new_window() {
    w=$(e2e_new_window Lunewick)
    [ -n "$w" ]
  }
  # A server just started, on a loaded machine, may refuse the very first
  # window ("no window could be made there"); such a start is made again.
  for attempt in 1 2 3; do
    e2e_note_windows
    start_game "$k"
    window_or_end() { new_window || test -s "$E2E_TMP/game$k.end"; }
    wait_until 60 window_or_end || fail "game $k: no window of its own"
    if new_window; then
      GAME_WIN[$k]=$w
      return 0
    fi
    echo "game $k: ended before its window showed ($(tail -1 "$E2E_TMP/game$k.out")); starting it again"
  done
  fail "game $k: no window of its own in three starts"
}

# place_tile K: once its window has its final size, moves game K's window to tile K.
place_tile() {
  local w=${GAME_WIN[$1]}
  sized() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ]
  }
  wait_until 30 sized || fail "game $1: its window never became 640x480"
  xdotool windowmove --sync "$w" $((($1 % COLUMNS_OF_TILES) * 640)) $(($1 / COLUMNS_OF_TILES % ROWS_OF_TILES * 480)) ||
    fail "game $1: its window could not be moved"
}

# A picture of the one window (a capture of the whole large screen costs too much).
window_shot() { import -window "$E2E_WIN" -depth 8 "ppm:$E2E_TMP/$1.ppm"; }

# use_tile K: the front-end helpers look at and type into game K.
use_tile() {
  E2E_WIN=${GAME_WIN[$1]}
  xdotool windowfocus --sync "$E2E_WIN" mousemove --window "$E2E_WIN" 320 240 2>/dev/null || true
}

# The level is on screen, its banner still there or gone.
in_play() { case $(fe_now) in play*) ;; *) return 1 ;; esac; }

fresh_xvfb() {
  stop_xvfb
  start_xvfb "$@"
}

make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/data/levels/original levels"
"$FE_PROBE" level "$E2E_GAME/data/levels/original levels/level1.map" || fail "no fixture level"

# settled K: program K's loop has run a second of ticks since it started.
settled() { grep -q '^frame stats: .* [1-9][0-9]* ticks' "$E2E_TMP/game$1.err"; }

# signal_at_start_up PROGRAM: each signal to REPEATS starts of the program,
# sent from the moment it starts to about when its window opens, some while
# the library starts.
signal_at_start_up() {
  local s k
  for s in "${SIGNALS[@]}"; do
    for k in $(seq 0 $((REPEATS - 1))); do
      start_game "$k" "$1"
      (sleep "$(printf '0.%02d' $((k * 6)))" && send "$s" "$k") &
    done
    expect_gone "$1: SIG$s at start-up" any $(seq 0 $((REPEATS - 1)))
  done
}

no_game_windows() { [ -z "$(xdotool search --name '^Lunewick$' 2>/dev/null)" ]; }

# signal_menu_and_play: half the tiles' games stay on the title menu, the
# others play; the signals go round both. Batches until each signal has been
# sent REPEATS times at each stage.
signal_menu_and_play() {
  local half=$((TILES / 2)) batch k menu play
  fresh_xvfb 16 $((COLUMNS_OF_TILES * 640))x$((ROWS_OF_TILES * 480))
  for batch in $(seq $(((REPEATS * ${#SIGNALS[@]} + half - 1) / half))); do
    menu=($(seq 0 $((half - 1))))
    play=($(seq "$half" $((TILES - 1))))
    # The last batch's windows gone from the server first: a new client may
    # be given the window number of one still listed, and so never look new.
    wait_until 10 no_game_windows || fail "batch $batch: the last batch's windows stayed on the screen"
    for k in "${menu[@]}" "${play[@]}"; do start_tiled "$k"; done
    for k in "${menu[@]}" "${play[@]}"; do place_tile "$k"; done
    for k in "${menu[@]}" "${play[@]}"; do
      use_tile "$k"
      fe_wait "menu 1" "game $k: the menu after the logo" 60
    done
    for k in "${play[@]}"; do
      use_tile "$k"
      fe_step Return "stars" "game $k: New Game"
      fe_press Escape
    done
    for k in "${play[@]}"; do
      use_tile "$k"
      wait_until 4 in_play && continue
      fe_press Escape
      wait_until 8 in_play || fail "game $k: not in play after the introduction but '$(fe_now)'"
    done
    for k in "${menu[@]}" "${play[@]}"; do send "${SIGNALS[$((k % ${#SIGNALS[@]}))]}" "$k"; done
    expect_gone "batch $batch: SIGTERM, SIGINT and SIGHUP on the title menu" 0 "${menu[@]}"
    expect_gone "batch $batch: SIGTERM, SIGINT and SIGHUP in play" 0 "${play[@]}"
  done
}

# signal_idle_editors: editors left idle on their empty field, REPEATS per
# signal; their windows may overlap, nothing is read off them.
signal_idle_editors() {
  local s k all=$((REPEATS * ${#SIGNALS[@]}))
  fresh_xvfb 16 1024x768
  for k in $(seq 0 $((all - 1))); do start_game "$k" lunewick-editor; done
  for k in $(seq 0 $((all - 1))); do
    wait_until 90 settled "$k" || fail "editor $k never ran its loop: $(tail -3 "$E2E_TMP/game$k.err")"
  done
  for k in $(seq 0 $((all - 1))); do send "${SIGNALS[$((k % ${#SIGNALS[@]}))]}" "$k"; done
  expect_gone "lunewick-editor: SIGTERM, SIGINT and SIGHUP idle" 0 $(seq 0 $((all - 1)))
}

# signal_as_x_stops: SIGTERM as the X server stops, to games and editors
# whose windows are up.
signal_as_x_stops() {
  local k all=$((2 * X_STOPS))
  fresh_xvfb 16 1024x768
  for k in $(seq 0 $((X_STOPS - 1))); do start_game "$k"; done
  for k in $(seq "$X_STOPS" $((all - 1))); do start_game "$k" lunewick-editor; done
  for k in $(seq 0 $((all - 1))); do
    wait_until 90 settled "$k" || fail "program $k never ran its loop: $(tail -3 "$E2E_TMP/game$k.err")"
  done
  for k in $(seq 0 $((all - 1))); do send TERM "$k"; done
  kill "$E2E_XVFB_PID"
  expect_gone "games and editors: SIGTERM as the X server stops" any $(seq 0 $((all - 1)))
  stop_xvfb
}

for round in $(seq "$ROUNDS"); do
  fresh_xvfb
  signal_at_start_up lunewick
  signal_at_start_up lunewick-editor
  signal_menu_and_play
  signal_idle_editors
  signal_as_x_stops
done
echo "desktop signals: ok; the slowest program was gone $SLOWEST_MS ms after its signal"
