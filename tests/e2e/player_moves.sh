#!/usr/bin/env bash
# The hero in a window with real key events: he stands, ducks, looks up,
# turns, builds and destroys a Down, an Up and a Standing Block, and walks.
# Each pose is read from an F1 screenshot of the frame, cell by cell, against
# the hero's own pictures from the data file.
# Usage: player_moves.sh STAGE_DIR PLAYER_PROBE
source "$(dirname "$0")/lib.sh"
PROBE=${2:?usage: player_moves.sh STAGE_DIR PLAYER_PROBE}

start_xvfb 16
[ -z "${E2E_KEEP:-}" ] || echo "scratch: $E2E_TMP"
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots" "$E2E_GAME/data/levels/original levels" "$E2E_TMP/poses"
"$PROBE" "$E2E_TMP/poses" || fail "no hero pictures"

# The fixture, as the built-in set's first level: no name (no banner), a still
# background, a wall floor along row 7 with a gap at column 4, the hero on
# (5, 6) and the exit far out of reach.
"$E2E_PYTHON" - "$E2E_GAME/data/levels/original levels/level1.map" <<'PY'
import sys
lines = ["", "level1.map", "end", 5, 6, 19, 1, 1, 0, 0]
for x in range(20):
    for y in range(15):
        lines += [1 if (y >= 7 and not (x == 4 and y == 7)) else -1, -1]
lines.append(0)
open(sys.argv[1], "w").write("".join(f"{v}\n" for v in lines))
PY

# Reads screenshots: the hero's pose in a cell, his column in a row, and
# whether a cell looks the same in two pictures.
cat >"$E2E_TMP/look.py" <<'PY'
import sys

def bmp(path):
    d = open(path, "rb").read()
    off = int.from_bytes(d[10:14], "little")
    w = int.from_bytes(d[18:22], "little", signed=True)
    h = int.from_bytes(d[22:26], "little", signed=True)
    bpp = int.from_bytes(d[28:30], "little")
    step = bpp // 8
    stride = (w * step + 3) & ~3
    def px(x, y):
        row = (h - 1 - y) if h > 0 else y
        i = off + row * stride + x * step
        return (d[i + 2], d[i + 1], d[i])
    return px, w

def close(a, b, tol=24):
    return all(abs(p - q) <= tol for p, q in zip(a, b))

def masked(c):
    return c[0] > 230 and c[1] < 30 and c[2] > 230

poses = {i: bmp(f"{sys.argv[2]}/{i}.bmp")[0] for i in range(22)}

def score(shot, cx, cy, pic, mirror):
    hit = total = 0
    for y in range(32):
        for x in range(32):
            c = poses[pic](31 - x if mirror else x, y)
            if masked(c): continue
            total += 1
            hit += close(shot(cx * 32 + x, cy * 32 + y), c)
    return hit / total if total else 0

def best(shot, cx, cy, pics):
    return max(((score(shot, cx, cy, p, m), p, m) for p in pics for m in (0, 1)))

cmd = sys.argv[1]
if cmd == "pose":   # pose PICS SHOT C R -> "picture mirrored score"
    shot = bmp(sys.argv[3])[0]
    s, p, m = best(shot, int(sys.argv[4]), int(sys.argv[5]), range(22))
    print(p, m, f"{s:.2f}")
elif cmd == "find":  # find PICS SHOT R -> "column score" of the standing hero
    shot = bmp(sys.argv[3])[0]
    s, c = max((best(shot, c, int(sys.argv[4]), (5, 0))[0], c) for c in range(20))
    print(c, f"{s:.2f}")
elif cmd == "walk":  # walk PICS SHOT R X0 X1 -> "x picture score" of the best walk frame facing right
    shot = bmp(sys.argv[3])[0]
    r = int(sys.argv[4])
    def at(x0, pic):
        hit = total = 0
        for y in range(0, 32, 3):
            for x in range(0, 32, 3):
                c = poses[pic](x, y)
                if masked(c): continue
                total += 1
                hit += close(shot(x0 + x, r * 32 + y), c)
        return hit / total if total else 0
    s, x, p = max((at(x, p), x, p) for x in range(int(sys.argv[5]), int(sys.argv[6]), 2) for p in range(15, 22))
    print(x, p, f"{s:.2f}")
elif cmd == "same":  # same PICS SHOT1 SHOT2 C R -> share of equal pixels
    a, b = bmp(sys.argv[3])[0], bmp(sys.argv[4])[0]
    cx, cy = int(sys.argv[5]), int(sys.argv[6])
    n = sum(close(a(cx * 32 + x, cy * 32 + y), b(cx * 32 + x, cy * 32 + y), 8) for y in range(32) for x in range(32))
    print(f"{n / 1024:.2f}")
PY
look() { "$E2E_PYTHON" "$E2E_TMP/look.py" "$1" "$E2E_TMP/poses" "${@:2}"; }

start_program lunewick
wait_window Lunewick

enter_play
N=1

# shot: one more F1 screenshot, whole on disk; its path in $SHOT.
shot() {
  SHOT=$(printf "%s/shots/screenshot%03d.bmp" "$E2E_GAME" "$N")
  N=$((N + 1))
  local try
  for try in 1 2 3 4 5; do
    press F1 0.05
    wait_until 3 sh -c "[ \$(stat -c %s '$SHOT' 2>/dev/null || echo 0) -ge 921654 ]" && return 0
  done
  fail "no screenshot $SHOT"
}

# expect_pose WHAT C R MIRRORED PICTURES...: waits until the cell shows one of the pictures.
expect_pose() {
  local what=$1 c=$2 r=$3 mirror=$4 got end=$((SECONDS + ${POSE_WAIT:-10}))
  shift 4
  while :; do
    shot
    got=$(look pose "$SHOT" "$c" "$r")
    set -- "$@"
    for p in "$@"; do
      if [ "${got% *}" = "$p $mirror" ] && [ "$("$E2E_PYTHON" -c "print(int(float('${got##* }') >= 0.85))")" = 1 ]; then
        echo "$what: picture ${got% *} in ($c, $r), match ${got##* }"
        cp "$SHOT" "$E2E_TMP/$what.bmp"
        return 0
      fi
    done
    if [ $SECONDS -ge $end ]; then
      [ -n "${POSE_WAIT:-}" ] && return 1
      fail "$what: cell ($c, $r) shows picture/mirrored/match $got"
    fi
  done
}

# cell_is WHAT C R same|changed: waits until the cell looks the same as in
# the first picture of play, or clearly different (block animations run on).
cell_is() {
  local share ok end=$((SECONDS + ${CELL_WAIT:-10}))
  while :; do
    shot
    share=$(look same "$E2E_TMP/start.bmp" "$SHOT" "$2" "$3")
    if [ "$4" = same ]; then ok=$("$E2E_PYTHON" -c "print(int($share >= 0.95))"); else ok=$("$E2E_PYTHON" -c "print(int($share < 0.5))"); fi
    [ "$ok" = 1 ] && break
    if [ $SECONDS -ge $end ]; then
      [ -n "${CELL_WAIT:-}" ] && return 1
      fail "$1: cell ($2, $3) is not $4 ($share alike)"
    fi
  done
  echo "$1: cell ($2, $3) $4 ($share alike)"
}

# A build press made with a pose key held: short enough for no key repeat,
# long enough for a busy machine's loop to see each key.
build_with() { xdotool keydown "$1" sleep 0.25 keydown space sleep 0.25 keyup space sleep 0.05 keyup "$1"; }

# build_until POSE WHAT C R same|changed: a build press, made again when a
# loaded machine's loop missed it (nothing changed within four seconds; a
# press the game saw acts at once, so it is never counted twice).
build_until() {
  local pose=$1 try
  shift
  for try in 1 2 3; do
    if [ "$pose" = none ]; then press space 0.3; else build_with "$pose"; fi
    CELL_WAIT=4 cell_is "$@" && return 0
  done
  cell_is "$@"
}

# build_until_pose POSE WHAT C R MIRRORED PICTURES...: the same for a build
# press whose effect is the hero's own pose.
build_until_pose() {
  local pose=$1 try
  shift
  for try in 1 2 3; do
    build_with "$pose"
    POSE_WAIT=4 expect_pose "$@" && return 0
  done
  expect_pose "$@"
}

# Standing, once the appearing is over (eyes open or shut).
expect_pose stand 5 6 0 5 0
cp "$SHOT" "$E2E_TMP/start.bmp"

# Ducking; a direction held while ducked turns him without a step.
hold Down
expect_pose duck 5 6 0 1 2
hold Left
expect_pose duck_turned_left 5 6 1 1 2
release Left
expect_pose still_ducked 5 6 1 1 2
release Down
expect_pose stand_left 5 6 1 5 0

# Down Block into the gap ahead and below; the same press again destroys it.
build_until Down down_block_built 4 7 changed
build_until Down down_block_destroyed 4 7 same

# Looking up; an Up Block lifts him; looking up on it destroys it and he drops back.
hold Up
expect_pose look_up 5 6 1 13 14
release Up
build_until_pose Up on_up_block 5 5 1 5 0
cell_is up_block_built 5 6 changed
build_until_pose Up dropped_back 5 6 1 5 0

# Standing Block ahead (to the left), then destroyed.
build_until none standing_block_built 4 6 changed
build_until none standing_block_destroyed 4 6 same

# Turned back to the right the same way, then walking while the key is held.
# The duck must be seen before the direction key goes down: seen in the same
# tick, the direction wins and he would walk off instead.
hold Down
expect_pose ducked_again 5 6 1 1 2
hold Right
expect_pose duck_turned_right 5 6 0 1 2
release Right
release Down
expect_pose stand_right 5 6 0 5 0
hold Right
end=$((SECONDS + 10))
walked=""
while [ $SECONDS -lt $end ]; do
  shot
  got=$(look walk "$SHOT" 6 160 608)
  if [ "$("$E2E_PYTHON" -c "print(int(${got##* } >= 0.85 and ${got%% *} % 32 != 0))")" = 1 ]; then walked=$got; break; fi
done
release Right
[ -n "$walked" ] || fail "no walking picture seen"
echo "walking: x, picture, match: $walked"
cp "$SHOT" "$E2E_TMP/walking.bmp"
end=$((SECONDS + 10))
while :; do
  shot
  found=$(look find "$SHOT" 6)
  [ "${found% *}" -gt 5 ] && [ "$("$E2E_PYTHON" -c "print(int(${found#* } >= 0.85))")" = 1 ] && break
  [ $SECONDS -lt $end ] || fail "the hero did not stop right of column 5 ($found)"
done
echo "walked to column ${found% *}"
echo PASS
