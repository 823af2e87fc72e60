# lib.sh -- shared by the end-to-end tests: a private X server, the staged game
# tree copied to a scratch directory, waiting on conditions, keys and captures.
# Source it from a test script; the script gets $STAGE (the built tree) as $1.
set -euo pipefail

E2E_STAGE=${1:?usage: test.sh STAGE_DIR}
E2E_TMP=$(mktemp -d /tmp/lunewick-e2e.XXXXXX)
E2E_XVFB_PID=""
# The system's python3 for the scripts that read captures (not a virtualenv's).
E2E_PYTHON=/usr/bin/python3
[ -x "$E2E_PYTHON" ] || E2E_PYTHON=$(command -v python3)
E2E_PIDS=()

# Ends a process politely (SIGTERM), then for sure (SIGKILL). A program that
# needs the SIGKILL did not end on its quit signal: that is a fault, said on
# standard error and failed by stop_program; the cleanup only says it.
stop_process() {
  kill "$1" 2>/dev/null || return 0
  local i
  for i in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -9 "$1" 2>/dev/null; then
    echo "process $1 did not end within 5 s of SIGTERM and was killed with SIGKILL" >&2
    wait "$1" 2>/dev/null || true
    return 1
  fi
  wait "$1" 2>/dev/null || true
}

# stop_program [PID]: stops the program (E2E_PID unless named) and fails the
# test when it did not end on SIGTERM.
stop_program() {
  stop_process "${1:-$E2E_PID}" || fail "the program did not end on SIGTERM: it had to be killed"
}

e2e_cleanup() {
  local p
  for p in "${E2E_PIDS[@]}"; do stop_process "$p" || true; done
  stop_xvfb
  if [ -e "$E2E_TMP/failed" ]; then
    # The evidence stays; the copies of the data files need not.
    rm -rf "${E2E_GAME:-$E2E_TMP/none}"/data/*.dat "${E2E_GAME:-$E2E_TMP/none}"/data/music 2>/dev/null || true
  elif [ -z "${E2E_KEEP:-}" ]; then
    rm -rf "$E2E_TMP"
  fi
}
trap e2e_cleanup EXIT

# Says what failed and exits. The scratch directory stays (its path is
# printed) with the evidence: a capture of the screen at that moment
# (fail.png), each program's standard error and output (NAME.err, NAME.out),
# the messages it showed (messages) and the files it wrote (game/). With
# E2E_KEEP set, the directory stays after a pass too.
fail() {
  echo "FAIL: $*" >&2
  e2e_program_report
  if [ -n "${DISPLAY:-}" ]; then import -window root "$E2E_TMP/fail.png" 2>/dev/null || true; fi
  echo "$*" >"$E2E_TMP/failed"
  echo "kept: $E2E_TMP" >&2
  exit 1
}

# e2e_set_aside NAME: after a failed attempt that a script tries again, moves
# its evidence into the directory NAME of the scratch directory.
e2e_set_aside() {
  local f
  mkdir -p "$E2E_TMP/$1"
  for f in "$E2E_TMP"/*.err "$E2E_TMP"/*.out "$E2E_TMP/messages" "$E2E_TMP/fail.png" "$E2E_TMP/failed"; do
    [ ! -e "$f" ] || mv "$f" "$E2E_TMP/$1/"
  done
}

# What the programs said before a failure: each one's standard error (without
# the sound library's lines about a missing sound card and the frame stats) and the messages shown.
e2e_program_report() {
  local f
  for f in "$E2E_TMP"/*.err; do
    [ -s "$f" ] || continue
    echo "--- $(basename "$f" .err), standard error (last lines):" >&2
    grep -v '^ALSA lib\|^frame stats:' "$f" | tail -20 >&2 || true
  done
  if [ -s "$E2E_TMP/messages" ]; then
    echo "--- messages shown:" >&2
    cat "$E2E_TMP/messages" >&2
  fi
}

# wait_until TIMEOUT_SECONDS COMMAND...: polls the command every 50 ms.
wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# start_xvfb [DEPTH [SIZE]]: a private X server on a display number it picks
# itself, 16-bit and 800x600 unless told otherwise.
start_xvfb() {
  local depth=${1:-16} size=${2:-800x600}
  Xvfb -displayfd 3 -screen 0 "${size}x$depth" -nolisten tcp 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  wait_until 10 test -s "$E2E_TMP/display" || fail "no X server could be started"
  export DISPLAY=":$(head -1 "$E2E_TMP/display")"
  wait_until 10 xdpyinfo || fail "X server $DISPLAY does not answer"
}

# stop_xvfb: stops the private X server, if one runs, so another can start.
stop_xvfb() {
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  E2E_XVFB_PID=""
  rm -f "$E2E_TMP/display"
}

# A copy of the staged tree to run in, so that tests never share written files.
# A stub xmessage first on PATH writes fatal messages to $E2E_TMP/messages.
make_game_tree() {
  E2E_GAME="$E2E_TMP/game"
  mkdir -p "$E2E_GAME"
  cp -r "$E2E_STAGE"/. "$E2E_GAME"/
  mkdir -p "$E2E_TMP/bin"
  cat >"$E2E_TMP/bin/xmessage" <<STUB
#!/bin/sh
echo "\$@" >> "$E2E_TMP/messages"
exit 101
STUB
  chmod +x "$E2E_TMP/bin/xmessage"
  export PATH="$E2E_TMP/bin:$PATH"
}

# Writes data/settings.txt: sound volume, music volume, screen mode (1 = window).
write_settings() { printf '%s\n%s\n%s' "$1" "$2" "$3" >"$E2E_GAME/data/settings.txt"; }

# start_program NAME [ARGS...]: runs a program of the tree in the tree; sets
# E2E_PID. wait_window starts it again the same way if it ends before its window.
start_program() {
  local prog=$1; shift
  e2e_note_windows
  E2E_LAUNCH=(start_program "$prog" "$@")
  (cd "$E2E_GAME" && exec "./$prog" "$@") >"$E2E_TMP/$prog.out" 2>"$E2E_TMP/$prog.err" &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# The windows already open when a program starts: wait_window takes only a
# window that was not among them, never one a program before it left closing.
e2e_note_windows() { E2E_OLD_WINDOWS=$(xdotool search --name . 2>/dev/null | sort || true); }
e2e_new_window() {
  comm -13 <(echo "$E2E_OLD_WINDOWS") <(xdotool search --name "^$1\$" 2>/dev/null | sort) | head -1
}

# wait_window_shown TITLE: the first half of wait_window, for a window whose
# size the caller checks itself: sets E2E_WIN once the window shows.
wait_window_shown() {
  local title=$1 rc attempt
  window_or_end() { [ -n "$(e2e_new_window "$title")" ] || ! kill -0 "$E2E_PID" 2>/dev/null; }
  for attempt in 1 2 3; do
    wait_until 60 window_or_end || fail "no window titled $title after 60 s"
    E2E_WIN=$(e2e_new_window "$title")
    [ -z "$E2E_WIN" ] || return 0
    rc=0
    wait "$E2E_PID" || rc=$?
    [ "$attempt" -lt 3 ] || fail "no window titled $title: the program ended with status $rc, three starts in a row"
    echo "the program ended with status $rc before its window showed: $(head -2 "$E2E_TMP/${E2E_LAUNCH[1]}.err" | tr '\n' ' '); starting it again" >&2
    e2e_set_aside "start$attempt"
    "${E2E_LAUNCH[@]}"
  done
}

# wait_window TITLE [WIDTH HEIGHT]: waits for the new window of that title
# and for its final size (640 x 480 unless given): the library maps a small
# window first and resizes it a moment later. Sets E2E_WIN, and E2E_X and
# E2E_Y to its place, and focuses it. A machine loaded by other builds gets a
# minute to show it. A program that ends before its window (seen on a loaded
# machine: the library could not make its window, though the display
# answered) is started again, its evidence set aside in startN/, three
# starts in all; then the test fails with its status.
wait_window() {
  local title=$1 want_w=${2:-640} want_h=${3:-480}
  wait_window_shown "$title"
  window_sized() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
    [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ]
  }
  wait_until 20 window_sized || fail "window $title never became ${want_w}x${want_h}"
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
  E2E_X=$X E2E_Y=$Y
  xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
}

# Through the logo, the title menu's New Game and the introduction (Escape
# skips it) into play: F1 answers only in play, so the first screenshot
# (shots/screenshot000.bmp, which the caller makes room for) says the level is
# on screen. An Escape that reaches play opens the menu again, whose New Game
# the next round chooses.
enter_play() {
  local end=$((SECONDS + 60))
  until [ -e "$E2E_GAME/shots/screenshot000.bmp" ]; do
    [ $SECONDS -lt $end ] || fail "never reached play (no screenshot after New Game)"
    press Return 0.05
    press Escape 0.05
    press F1 0.05
    sleep 0.2
  done
}

# Holds a key long enough for a 60 Hz loop to see it.
press() { xdotool keydown "$1" sleep "${2:-0.1}" keyup "$1"; }
hold() { xdotool keydown "$1"; }
release() { xdotool keyup "$1"; }

# capture FILE: the whole X screen as PNG.
capture() { import -window root "$1"; }

# window_shot NAME: the game's 640 x 480 picture now, as $E2E_TMP/NAME.ppm.
window_shot() { import -window root -crop "640x480+$E2E_X+$E2E_Y" +repage -depth 8 "ppm:$E2E_TMP/$1.ppm"; }

# pixel FILE X Y: prints "R,G,B" of one pixel of a capture (0-255 each).
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# near "R,G,B" R G B: each channel within 16 (the display has 5 or 6 bits a channel).
near() {
  local IFS=, want d i=0
  local -a got
  read -r -a got <<<"$1"
  shift
  for want in "$@"; do
    d=$((got[i] - want))
    [ "${d#-}" -le 16 ] || return 1
    i=$((i + 1))
  done
}

# screen_shows X Y R G B: true when screen pixel (X, Y) shows that colour now.
screen_shows() {
  capture "$E2E_TMP/look.png"
  near "$(pixel "$E2E_TMP/look.png" "$1" "$2")" "$3" "$4" "$5"
}

# wait_exit [LIMIT [WHAT]]: waits until the program has ended and sets E2E_RC
# to its exit status; fails saying WHAT when it does not end in time. Call it
# directly, not in $( ): only this shell can collect the status.
wait_exit() {
  local limit=${1:-20} pid=$E2E_PID
  wait_until "$limit" sh -c "! kill -0 $pid" || fail "${2:-program did not end}"
  E2E_RC=0
  wait "$pid" || E2E_RC=$?
}

# Frame stats: a program started with LUNEWICK_FRAME_STATS=1 in its
# environment reports "frame stats: F frames, T ticks" on standard error once
# a second. The ticks are the positive sign that the program's loop went on
# running after a key press, where a test checks that the press did nothing.
# stats_mark NAME: the number of reports program NAME has written so far.
stats_mark() { grep -c '^frame stats:' "$E2E_TMP/$1.err" || true; }
# ticks_since NAME MARK: the ticks run in the reports after MARK, leaving out
# the first one (its second may have begun before the mark).
ticks_since() {
  grep '^frame stats:' "$E2E_TMP/$1.err" | tail -n +$(($2 + 2)) | awk '{ n += $5 } END { print n + 0 }'
}
ticks_at_least() { [ "$(ticks_since "$1" "$2")" -ge "$3" ]; }
# wait_ticks NAME MARK TICKS WHAT: waits until NAME has run TICKS logic ticks
# since MARK (a minute at most: a loaded machine runs them late).
wait_ticks() {
  wait_until 60 ticks_at_least "$1" "$2" "$3" || fail "$4: $1 ran only $(ticks_since "$1" "$2") ticks"
}
# press_until KEY WHAT COMMAND...: presses KEY and waits until the command
# succeeds; a press the program did not see (a busy machine can stall it) is
# made again, three times in all.
press_until() {
  local key=$1 what=$2 attempt
  shift 2
  for attempt in 1 2 3; do
    press "$key" 0.3
    wait_until 5 "$@" && return 0
  done
  fail "$what: no effect of $key"
}
