# frontend_lib.sh -- shared by the front-end end-to-end tests: the game in a
# window with a fixture first level, and a reading of what its screen shows
# (the logo, the title menu's cursor row, the confirmation window, the level
# in play and its banner), compared with the data files' own pictures.
# Usage from a script: source frontend_lib.sh STAGE_DIR PROBE
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FE_PROBE=${2:?usage: test.sh STAGE_DIR FRONTEND_PROBE}
FE_PICS="$E2E_TMP/pictures"
mkdir -p "$FE_PICS"
"$FE_PROBE" pictures "$FE_PICS" || fail "probe could not write the pictures"
for p in cursor logo backdrop2; do convert "$FE_PICS/$p.bmp" -depth 8 "$FE_PICS/$p.ppm"; done

# The game in a window, with the fixture as the built-in set's first level.
fe_start_game() {
  start_xvfb 16
  make_game_tree
  write_settings 0 0 1
  mkdir -p "$E2E_GAME/data/levels/original levels"
  "$FE_PROBE" level "$E2E_GAME/data/levels/original levels/level1.map" || fail "no fixture level"
  start_program lunewick
  wait_window Lunewick
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
  FE_X=$X FE_Y=$Y
}

# fe_shot NAME: the game's 640 x 480 picture now, as $E2E_TMP/NAME.ppm.
fe_shot() { import -window root -crop "640x480+$FE_X+$FE_Y" +repage -depth 8 "ppm:$E2E_TMP/$1.ppm"; }

# fe_state NAME: what the picture shows, one of
#   black | logo | menu ROW | confirm ROW | play | play banner | other
# (ROW is the cursor's row, 0-5, or "none").
fe_state() {
  python3 - "$E2E_TMP/$1.ppm" "$FE_PICS" <<'PY'
import sys

def load(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:  # P6 width height maxval, then one blank
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos + 1:]

def px(img, x, y):
    w, _, d = img
    i = 3 * (y * w + x)
    return d[i], d[i + 1], d[i + 2]

def close(a, b, tol=20):
    return all(abs(p - q) <= tol for p, q in zip(a, b))

shot = load(sys.argv[1])
pics = sys.argv[2]
logo, cursor, backdrop = (load(f'{pics}/{n}.ppm') for n in ('logo', 'cursor', 'backdrop2'))

def share_like(ref, x0, y0, x1, y1, step=4):
    same = total = 0
    for y in range(y0, y1, step):
        for x in range(x0, x1, step):
            total += 1
            same += close(px(shot, x, y), px(ref, x, y))
    return same / total

def cursor_row():
    cw, ch, _ = cursor
    for r in range(6):
        same = total = 0
        for y in range(ch):
            for x in range(cw):
                c = px(cursor, x, y)
                if close(c, (255, 0, 255), 8): continue
                total += 1
                same += close(px(shot, 68 + x, 168 + 32 * r + y), c)
        if total and same / total > 0.97: return str(r)
    return 'none'

if all(max(px(shot, x, y)) <= 10 for y in range(0, 480, 4) for x in range(0, 640, 4)):
    print('black')
elif share_like(logo, 0, 0, 640, 480) > 0.99:
    print('logo')
elif close(px(shot, 125, 250), (141, 147, 197)) and close(px(shot, 515, 200), (141, 147, 197)):
    print('confirm', cursor_row())
elif share_like(backdrop, 450, 100, 620, 150, 2) > 0.97:
    print('play banner' if share_like(backdrop, 250, 232, 390, 248, 2) < 0.8 else 'play')
else:
    row = cursor_row()
    print('other' if row == 'none' else 'menu ' + row)
PY
}

# fe_now: the state of a fresh picture.
fe_now() { fe_shot now && fe_state now; }
fe_now_is() { [ "$(fe_now)" = "$1" ]; }
# fe_wait STATE WHAT [SECONDS]: waits until the screen shows STATE.
fe_wait() {
  wait_until "${3:-8}" fe_now_is "$1" || fail "$2: the screen shows '$(fe_now)', not '$1'"
}

# fe_hero_region NAME: the part of the field the hero walks on, leaving out
# the animated exit, as $E2E_TMP/NAME-hero.ppm.
fe_hero_region() { convert "$E2E_TMP/$1.ppm" -crop 520x128+0+352 +repage "$E2E_TMP/$1-hero.ppm"; }
# Pixels that differ between the hero regions of two pictures.
fe_hero_moved_pixels() {
  fe_hero_region "$1"; fe_hero_region "$2"
  compare -metric AE -fuzz 8% "$E2E_TMP/$1-hero.ppm" "$E2E_TMP/$2-hero.ppm" null: 2>&1 | awk '{printf "%d\n", $1}'
}
