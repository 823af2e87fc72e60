#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game within two seconds every time: at
# start-up, on the title menu and in play, the last two through its orderly
# exit (status 1); and SIGTERM sent as its X server stops ends it as well.
# Many games run side by side, each window in its own tile of a large screen,
# so that the repetitions cost little time. DESKTOP_ROUNDS (default 1) runs
# every case that many times over, for a longer measurement by hand.
# Usage: desktop_signals.sh STAGE_DIR FRONTEND_PROBE
source "$(dirname "$0")/frontend_lib.sh"

ROUNDS=${DESKTOP_ROUNDS:-1}
SIGNALS=(TERM INT HUP)
STARTS=10          # games signalled during start-up, per signal
PER_STAGE=3        # games on the menu, and in play: 1 per signal
COLUMNS_OF_TILES=3 # the large screen holds 3 x 2 windows
X_STOPS=10         # games signalled as their X server stops
LIMIT_MS=2000
SLOWEST_MS=0
declare -a GAME_WIN

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# start_game K: game K in the shared tree (the game writes no file unless
# asked). A shell of its own waits for it and notes its status and the moment
# it ended in game K.end. A background job starts with SIGINT ignored, which
# the game keeps ignored, as a program should: it gets the default back here.
start_game() {
  local k=$1
  rm -f "$E2E_TMP/game$k".{pid,sent,end}
  (
    cd "$E2E_GAME"
    env --default-signal=INT ./lunewick >"$E2E_TMP/game$k.out" 2>"$E2E_TMP/game$k.err" &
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

# send SIGNAL K: signals game K, noting when.
send() {
  local pid
  pid=$(pid_of "$2")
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
  echo "$what: $# games, each gone within $slowest ms of its signal"
}

# start_tiled K: starts game K, waits for its window and moves it to tile K.
start_tiled() {
  local k=$1 before w
  before=$(xdotool search --name '^Lunewick$' 2>/dev/null | sort || true)
  start_game "$k"
  new_window() {
    w=$(comm -13 <(echo "$before") <(xdotool search --name '^Lunewick$' 2>/dev/null | sort) | head -1)
    [ -n "$w" ]
  }
  wait_until 60 new_window || fail "game $k: no window of its own"
  GAME_WIN[$k]=$w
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
  xdotool windowmove --sync "$w" $((($1 % COLUMNS_OF_TILES) * 640)) $(($1 / COLUMNS_OF_TILES * 480)) ||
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
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  rm -f "$E2E_TMP/display"
  start_xvfb "$@"
}

make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/data/levels/original levels"
"$FE_PROBE" level "$E2E_GAME/data/levels/original levels/level1.map" || fail "no fixture level"

for round in $(seq "$ROUNDS"); do
  # At start-up: each signal to STARTS games, sent from the moment a game
  # starts to about when its window opens, some while the library starts.
  fresh_xvfb
  for s in "${SIGNALS[@]}"; do
    for k in $(seq 0 $((STARTS - 1))); do
      start_game "$k"
      (sleep "$(printf '0.%02d' $((k * 6)))" && send "$s" "$k") &
    done
    expect_gone "SIG$s at start-up" any $(seq 0 $((STARTS - 1)))
  done

  # On the title menu and in play: the first PER_STAGE games stay on the
  # menu, the others play; the signals go round both.
  fresh_xvfb 16 $((COLUMNS_OF_TILES * 640))x$((2 * 480))
  menu=($(seq 0 $((PER_STAGE - 1))))
  play=($(seq "$PER_STAGE" $((2 * PER_STAGE - 1))))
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
  for k in "${menu[@]}" "${play[@]}"; do send "${SIGNALS[$((k % 3))]}" "$k"; done
  expect_gone "SIGTERM, SIGINT and SIGHUP on the title menu" 1 "${menu[@]}"
  expect_gone "SIGTERM, SIGINT and SIGHUP in play" 1 "${play[@]}"

  # SIGTERM as the X server stops, to games whose windows are up.
  fresh_xvfb
  for k in $(seq 0 $((X_STOPS - 1))); do start_game "$k"; done
  windows_up() { [ "$(xdotool search --name '^Lunewick$' 2>/dev/null | wc -l)" -ge $X_STOPS ]; }
  wait_until 60 windows_up || fail "the games never all showed their windows"
  for k in $(seq 0 $((X_STOPS - 1))); do send TERM "$k"; done
  kill "$E2E_XVFB_PID"
  expect_gone "SIGTERM as the X server stops" any $(seq 0 $((X_STOPS - 1)))
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_XVFB_PID=""
done
echo "desktop signals: ok; the slowest game was gone $SLOWEST_MS ms after its signal"
