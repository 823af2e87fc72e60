#!/usr/bin/env bash
# A level with a scrolling background, two teleports and the exit, in play:
# two pictures of it taken apart differ where it moves (the background, by a
# horizontal shift; the sparkles; the exit's glow) and only there. F1 writes
# shots/screenshot000.bmp of the frame on screen, and one file per press.
source "$(dirname "$0")/lib.sh"

start_xvfb 16
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots" "$E2E_GAME/data/levels/original levels"
export LUNEWICK_FRAME_STATS=1

# The fixture, as the built-in set's first level: no name (so no banner), the
# top eight rows empty over background 1 scrolling right, the rest wall tile
# 11 (opaque), the hero on top of the wall, the exit and teleports in the wall.
"$E2E_PYTHON" - "$E2E_GAME/data/levels/original levels/level1.map" <<'PY'
import sys
lines = ["", "level1.map", "end", 10, 7, 18, 12, 1, 1, 0]
for x in range(20):
    for y in range(15):
        lines += [11 if y >= 8 else -1, -1]
teleports = [(3, 9, 16, 9), (5, 11, 12, 13)]
lines.append(len(teleports))
for t in teleports:
    lines += list(t)
open(sys.argv[1], "w").write("".join(f"{v}\n" for v in lines))
PY

start_program lunewick
wait_window Lunewick

enter_play
[ ! -e "$E2E_GAME/shots/screenshot001.bmp" ] || fail "one F1 press wrote two screenshots"

# The comparison of two pictures: prints "ok" or what is wrong.
check() {
  "$E2E_PYTHON" - "$@" <<'PY'
import sys

def load(path):
    d = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while d[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not d[end:end + 1].isspace(): end += 1
        fields.append(d[pos:end]); pos = end
    w = int(fields[1])
    px = d[pos + 1:]
    return lambda x, y: px[3 * (y * w + x):3 * (y * w + x) + 3]

def close(a, b, tol=12):
    return all(abs(p - q) <= tol for p, q in zip(a, b))

mode, a, b = sys.argv[1], load(sys.argv[2]), load(sys.argv[3])
cells_moving = {(3, 9), (16, 9), (5, 11), (12, 13), (18, 12)}
hero = (10, 7)

def cell_differs(cx, cy):
    return sum(not close(a(cx * 32 + x, cy * 32 + y), b(cx * 32 + x, cy * 32 + y))
               for y in range(0, 32, 2) for x in range(0, 32, 2))

# The wall area, but for the moving cells, is the same in both.
for cy in range(8, 15):
    for cx in range(20):
        if (cx, cy) in cells_moving: continue
        if cell_differs(cx, cy): print(f"wall cell {cx},{cy} changed"); sys.exit()
if mode == "screenshot":
    print("ok"); sys.exit()
for c in sorted(cells_moving):
    if not cell_differs(*c): print(f"cell {c} did not move"); sys.exit()

# The background: b's top rows are a's moved right by some dx, wrapping round.
rows = [5, 77, 130, 201, 250]
def free(x): return not (hero[0] * 32 - 2 <= x < hero[0] * 32 + 34)
def mismatches(dx):
    bad = 0
    for y in rows:
        for x in range(0, 640, 3):
            sx = (x - dx) % 640
            if free(x) and free(sx) and not close(b(x, y), a(sx, y)): bad += 1
    return bad
total = sum(1 for y in rows for x in range(0, 640, 3) if free(x))
best = min(range(640), key=mismatches)
if mismatches(0) < total // 4: print("the background did not move"); sys.exit()
if mismatches(best) > total // 50: print(f"no shift matches the background (best {best}: {mismatches(best)} of {total})"); sys.exit()
print("ok", best)
PY
}

# Two pictures: the second once the sparkles and the exit have moved on.
window_shot first
end=$((SECONDS + 30))
while :; do
  window_shot second
  result=$(check moved "$E2E_TMP/first.ppm" "$E2E_TMP/second.ppm")
  case $result in ok*) break ;; esac
  [ $SECONDS -lt $end ] || fail "$result"
  sleep 0.25
done
echo "moved: $result"

# The screenshot holds the frame: the same level as on screen.
convert "$E2E_GAME/shots/screenshot000.bmp" -depth 8 "ppm:$E2E_TMP/shot0.ppm"
[ "$(identify -format '%wx%h' "$E2E_GAME/shots/screenshot000.bmp")" = 640x480 ] || fail "screenshot is not 640x480"
result=$(check screenshot "$E2E_TMP/first.ppm" "$E2E_TMP/shot0.ppm")
[ "$result" = ok ] || fail "screenshot: $result"

# A second press writes the next number.
# (A press that a busy machine's loop never saw is made again.)
for try in 1 2 3; do
  press F1
  wait_until 8 test -e "$E2E_GAME/shots/screenshot001.bmp" && break
done
[ -e "$E2E_GAME/shots/screenshot001.bmp" ] || fail "the second F1 wrote nothing"
# Only one: the game has run a second's worth of ticks since, and no third file came.
mark=$(stats_mark lunewick)
wait_ticks lunewick "$mark" 60 "after the second F1"
[ ! -e "$E2E_GAME/shots/screenshot002.bmp" ] || fail "the second F1 wrote two screenshots"
kill -0 "$E2E_PID" || fail "the game ended"
echo "world level moves: ok"
