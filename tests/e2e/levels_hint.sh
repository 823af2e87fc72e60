#!/usr/bin/env bash
# F2 in a shipped level, in a window with real key events: once the hero
# stands at the start of level 1 (`lunewick --play`), F2 shows the hint's
# marker on the cell next to him, the way the solution goes, with the line
# of keys above it; the move it names (Right) takes him onto that cell, and
# the marker goes with the state it was found for. F2 again there shows the
# next one, a cell further on.
# usage: levels_hint.sh STAGE_DIR FRONTEND_PROBE
source "$(dirname "$0")/frontend_lib.sh"

# marker_cell NAME: the cell "C R" framed by the hint's yellow ring in the
# capture, or "none".
marker_cell() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
w, h, d = int(fields[1]), int(fields[2]), data[pos + 1:]
def yellow(x, y):
    i = 3 * (y * w + x)
    return d[i] > 235 and 210 < d[i + 1] < 245 and d[i + 2] < 30
best, found = 0.9, "none"
for c in range(20):
    for r in range(15):
        ring = [(c * 32 + i, r * 32 + 1) for i in range(32)] + [(c * 32 + 1, r * 32 + i) for i in range(32)]
        share = sum(yellow(x, y) for x, y in ring) / len(ring)
        if share > best:
            best, found = share, f"{c} {r}"
print(found)
PY
}
marker_at() { window_shot marker && [ "$(marker_cell marker)" = "$1" ]; }
marker_gone() {
  # The marker blinks, a third of a second on and off: gone means absent
  # from four captures a quarter of a second apart, which meet any shown phase.
  local i
  for i in 1 2 3 4; do
    window_shot marker
    [ "$(marker_cell marker)" = none ] || return 1
    sleep 0.25
  done
}
hero_standing() { window_shot hero && [ "$(fe_hero_cell hero)" != none ]; }

start_xvfb 16
fe_no_key_repeat
make_game_tree
write_settings 0 0 1
start_program lunewick --play "data/levels/original levels/level1.map"
wait_window Lunewick
wait_until 30 hero_standing || fail "the hero never stood on screen in level1.map"
read -r hx hy <<<"$(fe_hero_cell hero)"
echo "the hero stands on cell ($hx,$hy)"
[ "$(marker_cell hero)" = none ] || fail "a marker shows before F2"

press F2
next="$((hx + 1)) $hy"
wait_until 20 marker_at "$next" || fail "F2 showed no marker on cell ($next); the capture shows: $(marker_cell marker)"
echo "F2: the marker is on cell (${next/ /,})"
# The line of keys: a box in the banner's colour above the marker.
banner_above() {
  local x=$(((hx + 1) * 32 + 16)) y=$((hy * 32 - 14))
  "$E2E_PYTHON" - "$E2E_TMP/marker.ppm" "$x" "$y" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
w, d = int(fields[1]), data[pos + 1:]
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
# Some of the pixels around the point are the banner's blue (141, 147, 197).
near = [(x, y) for x in range(x0 - 40, x0 + 40) for y in range(y0 - 12, y0 + 6)]
blue = sum(1 for x, y in near if abs(d[3 * (y * w + x)] - 141) < 12 and abs(d[3 * (y * w + x) + 1] - 147) < 12
           and abs(d[3 * (y * w + x) + 2] - 197) < 12)
sys.exit(0 if blue > len(near) // 3 else 1)
PY
}
wait_until 10 banner_above || fail "no line of keys above the marker"
echo "the line of keys shows above it"

# The move it names: Right, one step onto the marked cell.
press Right
wait_until 20 fe_hero_at "$((hx + 1))" "$hy" || fail "Right did not take the hero onto the marked cell; he is at: $(fe_hero_cell hero)"
wait_until 10 marker_gone || fail "the marker stayed after the move it showed"
echo "Right: the hero stands on the marked cell and the marker is gone"

press F2
wait_until 20 marker_at "$((hx + 2)) $hy" || fail "the second F2 showed no marker on the next cell; the capture shows: $(marker_cell marker)"
echo "F2 again: the marker is on the next cell"
stop_program
echo "levels hint: ok"
