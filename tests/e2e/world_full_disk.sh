#!/usr/bin/env bash
# Writes onto a full disk: a small file system (a tmpfs the test mounts,
# which needs root) filled to the last few kilobytes or to the last byte.
# F1 in the game, with shots/ on it: the game says on stderr and on its
# banner that the screenshot was not saved, leaves no empty or half-written
# file, and plays on. A save in the editor, of a level whose folder is on it:
# the editor says on stderr and on its status line that the level was not
# saved, keeps the old file byte for byte and leaves nothing else, and edits
# on. Skipped (status 77) where mounting is not allowed.
source "$(dirname "$0")/editor_lib.sh"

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
full_levels="$E2E_GAME/data/levels/full"
unmount_all() {
  local m
  for m in "$shots" "$full_levels"; do
    if mountpoint -q "$m"; then umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; fi
  done
}
trap 'unmount_all; e2e_cleanup' EXIT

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
stop_program

# ---- The editor: saving a level into a full folder ------------------------
mkdir -p "$full_levels"
mount -t tmpfs -o size=1m lunewick-full-levels "$full_levels" || fail "could not mount the levels' tmpfs"
MAP="$full_levels/kept.map"
no_key_repeat
ed_open_editor

# The status line: a message of up to 58 characters of the editor's 8 x 8
# font from (336, 558); a longer one takes the whole width from x 0, wrapped
# at spaces into lines of 100 characters that stack upwards from y 558.
status_shot() { import -window root -crop 800x28+0+538 +repage -depth 8 "ppm:$E2E_TMP/$1.ppm"; }
# status_reads NAME TEXT [KNOWN_NAME KNOWN_TEXT]: the status line picture
# NAME shows TEXT, laid out as above. Each letter is read by the look the
# editor gave it in KNOWN_NAME, which showed KNOWN_TEXT; with no KNOWN_NAME,
# NAME passes when its ink ends where TEXT does (it is then the table of looks
# for later).
status_reads() {
  "$E2E_PYTHON" - "$E2E_TMP" "$@" <<'PY'
import sys
tmp, name, text = sys.argv[1], sys.argv[2], sys.argv[3]
def layout(t):
    if len(t) <= 58:
        return [(336, 20, t)]
    lines = ['']
    for w in t.split():
        if lines[-1] and len(lines[-1]) + 1 + len(w) > 100: lines.append('')
        lines[-1] = (lines[-1] + ' ' + w).strip()
    n = len(lines)
    return [(0, 20 - 10 * (n - 1 - i), l) for i, l in enumerate(lines)]
def picture(n):
    d = open(f'{tmp}/{n}.ppm', 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while d[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not d[end:end + 1].isspace(): end += 1
        fields.append(d[pos:end]); pos = end
    return int(fields[1]), d[pos + 1:]
def cells(n, t):
    # The cells where the text's lines lie, each line to the screen's edge,
    # and the text laid into them (blank past each line's end).
    w, px = picture(n)
    white = lambda x, y: px[3 * (y * w + x)] > 200 and px[3 * (y * w + x) + 2] > 200
    looks, laid = [], ''
    for x0, y0, line in layout(t):
        count = (800 - x0) // 8
        looks += [tuple(white(x0 + 8 * c + x, y0 + y) for y in range(8) for x in range(8)) for c in range(count)]
        laid += line.ljust(count)
    return looks, laid
shown, laid = cells(name, text)
if len(sys.argv) < 6:
    inked = [i for i, look in enumerate(shown) if any(look)]
    sys.exit(0 if inked and inked[-1] == len(laid.rstrip()) - 1 else 1)
looks = {}
for look, ch in zip(*cells(sys.argv[4], sys.argv[5])):
    looks.setdefault(ch, look)
known = [i for i, ch in enumerate(laid) if ch in looks and ch != ' ']
wrong = [i for i in known if shown[i] != looks[laid[i]]]
wrong += [i for i, ch in enumerate(laid) if ch == ' ' and any(shown[i])]
if wrong or len(known) < 20:
    print(f'{len(known)} letters known, wrong at {wrong}', file=sys.stderr)
    sys.exit(1)
PY
}
saved_line_shows() { status_shot saved && status_reads saved "$saved_text"; }

# A level with one wall, saved while there is room.
edit_cell 3 5
# The message shows for five seconds: the status line is read as soon as the file is there.
saved_text="Saved $MAP"
saved_and_shown() { [ -s "$MAP" ] && [ "$(wc -l <"$MAP")" -eq 611 ] && saved_line_shows; }
save_as "$MAP" "the first save wrote no whole map, or the status line does not show it" saved_and_shown
cp "$MAP" "$E2E_TMP/kept-before.map"

# The folder full to the last byte, another wall, and the same save again.
dd if=/dev/zero of="$full_levels/filler" bs=4k 2>/dev/null || true
[ "$(df -k --output=avail "$full_levels" | tail -1)" -eq 0 ] || fail "could not fill the levels' file system"
edit_cell 4 5
said="Not saved: Could not write $MAP: writing failed (No space left on device)"
failed_line_shows() { status_shot failed && status_reads failed "$said" saved "$saved_text"; }
save_as "$MAP" "the status line does not say: $said" failed_line_shows
grep -qxF "lunewick-editor: $said" "$E2E_TMP/lunewick-editor.err" || fail "standard error does not say: $said"
echo "editor on a full disk says: $said"
cmp -s "$MAP" "$E2E_TMP/kept-before.map" || fail "the failed save changed the old file"
left=$(ls -A "$full_levels" | grep -v '^filler$' | grep -v '^kept\.map$' || true)
[ -z "$left" ] || fail "the failed save left files behind: $left"

# The editor edits on, and with room again the same save writes both walls.
kill -0 "$E2E_PID" 2>/dev/null || fail "the editor ended"
edit_cell 5 5
rm -f "$full_levels/filler"
map_changed() { ! cmp -s "$MAP" "$E2E_TMP/kept-before.map"; }
save_as "$MAP" "with room again the save wrote nothing" map_changed
for c in 3 4 5; do
  [ "$(line "$MAP" "$(cell_line "$c" 5)")" = 0 ] || fail "the saved level has no wall in cell ($c, 5)"
done
[ ! -s "$E2E_TMP/messages" ] || fail "messages: $(cat "$E2E_TMP/messages")"
echo "full disk editor save: ok"
