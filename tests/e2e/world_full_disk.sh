#!/usr/bin/env bash
# F1 on a full disk: shots/ is a small file system (a tmpfs the test mounts,
# which needs root) filled to the last few kilobytes. The game says on stderr
# and on its banner that the screenshot was not saved, leaves no empty or
# half-written file, and plays on. Skipped (status 77) where mounting is not allowed.
source "$(dirname "$0")/lib.sh"

start_xvfb 16
make_game_tree
write_settings 0 0 1
mkdir -p "$E2E_GAME/shots"
shots="$E2E_GAME/shots"
if ! mount -t tmpfs -o size=2m lunewick-full "$shots" 2>"$E2E_TMP/mount.err"; then
  echo "SKIP: a tmpfs cannot be mounted here ($(cat "$E2E_TMP/mount.err")); the full-disk test needs root"
  exit 77
fi
# Unmount before lib.sh's clean-up removes the scratch tree.
trap 'umount "$shots" 2>/dev/null || umount -l "$shots" 2>/dev/null; e2e_cleanup' EXIT

# A level without a name (no banner of its own) on the star backdrop.
"$E2E_PYTHON" - "$E2E_GAME/data/levels/original levels/level1.map" <<'PY'
import sys
lines = ["", "level1.map", "end", 2, 7, 18, 7, 0, 0, 0]
for x in range(20):
    for y in range(15):
        lines += [11 if y >= 8 else -1, -1]
lines.append(0)
open(sys.argv[1], "w").write("".join(f"{v}\n" for v in lines))
PY

start_program lunewick
wait_window Lunewick
enter_play  # writes screenshot000.bmp while there is room
rm -f "$shots"/screenshot*.bmp
# Fill the file system to within 8 KB: a picture does not fit, its first blocks do.
avail=$(df -k --output=avail "$shots" | tail -1)
dd if=/dev/zero of="$shots/filler" bs=1k count=$((avail - 8)) 2>/dev/null
[ "$(df -k --output=avail "$shots" | tail -1)" -le 16 ] || fail "could not fill the test file system"

# True when row 240 of the game's picture has a run of the banner's colour.
banner_shows() {
  window_shot look
  "$E2E_PYTHON" - "$E2E_TMP/look.ppm" <<'PY'
import sys
d = open(sys.argv[1], "rb").read()
fields, pos = [], 0
while len(fields) < 4:
    while d[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not d[end:end + 1].isspace(): end += 1
    fields.append(d[pos:end]); pos = end
w = int(fields[1])
px = d[pos + 1:]
run = best = 0
for x in range(w):
    r, g, b = px[(240 * w + x) * 3:(240 * w + x) * 3 + 3]
    run = run + 1 if abs(r - 141) < 12 and abs(g - 147) < 12 and abs(b - 197) < 12 else 0
    best = max(best, run)
sys.exit(0 if best >= 20 else 1)
PY
}

banner_shows && fail "a banner shows before F1"
until grep -q "Could not write shots/screenshot000.bmp" "$E2E_TMP/lunewick.err"; do
  [ $SECONDS -lt 60 ] || fail "no failure reported on stderr: $(cat "$E2E_TMP/lunewick.err")"
  press F1 0.05
  sleep 0.3
done
wait_until 5 banner_shows || fail "the failure is not shown on screen"
kill -0 "$E2E_PID" 2>/dev/null || fail "the game ended"
left=$(ls -A "$shots" | grep -v '^filler$' || true)
[ -z "$left" ] || fail "the failed screenshot left files behind: $left"

# Room again: the next F1 writes a whole picture, and play went on all along.
rm -f "$shots/filler"
press F1 0.05
wait_until 10 test -s "$shots/screenshot000.bmp" || { press F1 0.05; wait_until 10 test -s "$shots/screenshot000.bmp"; } ||
  fail "with room again F1 wrote no screenshot"
echo "full disk screenshot: ok"
