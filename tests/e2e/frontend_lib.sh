# frontend_lib.sh -- shared by the front-end end-to-end tests: the game in a
# window with a fixture first level, and a reading of what its screen shows
# (the logo, the title menu's cursor row, the confirmation window, the level
# in play and its banner, the slot screens), compared with the data files' own pictures.
# Usage from a script: source frontend_lib.sh STAGE_DIR PROBE
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FE_PROBE=${2:?usage: test.sh STAGE_DIR FRONTEND_PROBE}
FE_PICS="$E2E_TMP/pictures"
mkdir -p "$FE_PICS"
"$FE_PROBE" pictures "$FE_PICS" || fail "probe could not write the pictures"
# The system's Python (a per-user shim in front of it can take seconds to start).
for p in cursor button button_lit logo backdrop2 options_heading keys_heading volume_box options_rows press_a_key hero hero_blink \
         slot slot_lit heading_sets heading_save heading_load heading_erase heading_start; do convert "$FE_PICS/$p.bmp" -depth 8 "$FE_PICS/$p.ppm"; done

# The game in a window, with the fixture as the built-in set's first level.
fe_start_game() {
  start_xvfb 16
  fe_no_key_repeat
  make_game_tree
  write_settings 0 0 1
  mkdir -p "$E2E_GAME/data/levels/original levels"
  "$FE_PROBE" level "$E2E_GAME/data/levels/original levels/level1.map" || fail "no fixture level"
  fe_launch
}

# The X server's key repeat off: a press held a moment longer on a loaded
# machine must not come back as a second press and move a menu twice.
fe_no_key_repeat() {
  "$E2E_PYTHON" -c 'import ctypes
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XAutoRepeatOff(d)
x.XCloseDisplay(d)' || fail "could not turn the key repeat off"
}

# fe_launch: starts the game in its tree and waits for its window (which
# starts it again if it ends before the window shows).
fe_launch() {
  start_program lunewick
  wait_window Lunewick
}

# fe_state NAME: what the picture shows, one of
#   black | logo full | logo dim | stars | menu ROW | confirm ROW yes|no | play | play banner |
#   options ROW SOUND MUSIC | keys ROW [waiting] |
#   slots SCREEN LIT COUNT [confirm yes|no] | other
# ("stars": a few coloured points on black, the introduction's opening; ROW is
# the cursor's row, 0-5 in the title menu, or "none"; SOUND and MUSIC the
# boxes of the volume bars; "waiting": the key screen waits for a key;
# SCREEN the slot screen by its heading, sets | save | load | erase | start,
# LIT its highlighted row (0-3 or none), COUNT the rows that show a slot, and
# "confirm" its "Are You Sure?" window with the lit button).
fe_state() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" "$FE_PICS" <<'PY'
import sys

def load(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:  # P6 width height maxval, then one blank
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    return int(fields[1]), data[pos + 1:]

def grid(img, x0, y0, x1, y1, step):
    w, d = img
    return [(d[i], d[i + 1], d[i + 2]) for y in range(y0, y1, step) for i in range(3 * (y * w + x0), 3 * (y * w + x1), 3 * step)]

def close(a, b, tol=20):
    return abs(a[0] - b[0]) <= tol and abs(a[1] - b[1]) <= tol and abs(a[2] - b[2]) <= tol

def share_like(ref, x0, y0, x1, y1, step):
    pairs = list(zip(grid(shot, x0, y0, x1, y1, step), grid(ref, x0, y0, x1, y1, step)))
    return sum(close(a, b) for a, b in pairs) / len(pairs)

shot = load(sys.argv[1])
pics = sys.argv[2]
logo, cursor, backdrop, button, button_lit = (
    load(f'{pics}/{n}.ppm') for n in ('logo', 'cursor', 'backdrop2', 'button', 'button_lit'))
options_heading, keys_heading, volume_box, options_rows, press_a_key = (
    load(f'{pics}/{n}.ppm') for n in ('options_heading', 'keys_heading', 'volume_box', 'options_rows', 'press_a_key'))

# The logo darkened by some amount: black wherever the logo is, no brighter
# anywhere; returns its strength (1 at full), or None when it is not the logo.
def logo_strength():
    lit = full = 0
    for s, l in zip(grid(shot, 0, 0, 640, 480, 6), grid(logo, 0, 0, 640, 480, 6)):
        if max(l) <= 12:
            if max(s) > 16: return None
        elif s[0] > l[0] + 20 or s[1] > l[1] + 20 or s[2] > l[2] + 20:
            return None
        elif max(l) > 100:
            lit += sum(s); full += sum(l)
    return lit / full if full else None

# True when the opaque pixels of a picture (of its columns c0 to c1 when
# given) show at (x0, y0).
def shows(ref, x0, y0, step=2, c0=0, c1=None):
    w, d = ref
    sw, sd = shot
    same = total = 0
    for y in range(0, len(d) // (3 * w), step):
        for x in range(c0, w if c1 is None else c1, step):
            i = 3 * (y * w + x)
            c = (d[i], d[i + 1], d[i + 2])
            if close(c, (255, 0, 255), 8): continue
            j = 3 * ((y0 + y) * sw + x0 + x)
            total += 1
            same += close((sd[j], sd[j + 1], sd[j + 2]), c)
    return total > 0 and same / total > 0.97

def cursor_row(first_y=168, rows=6):
    for r in range(rows):
        if shows(cursor, 68, first_y + 32 * r, 1): return str(r)
    return 'none'

def boxes(y):
    x0 = 100 + options_rows[0]
    return str(sum(shows(volume_box, x0 + 32 * k, y) for k in range(1, 6)))

# Which button of the confirmation window is lit: its left end shows the
# lit picture ("yes" or "no").
def lit_button():
    bw, bd = button_lit
    for word, centre in (('yes', 220), ('no', 420)):
        same = total = 0
        for y in range(0, len(bd) // (3 * bw), 2):
            for x in range(0, 10, 2):
                i = 3 * (y * bw + x)
                c = (bd[i], bd[i + 1], bd[i + 2])
                if close(c, (255, 0, 255), 8): continue
                total += 1
                same += close(pixel(centre - bw // 2 + x, 290 + y), c)
        if total and same / total > 0.97: return word
    return 'none'

def pixel(x, y):
    sw, sd = shot
    i = 3 * (y * sw + x)
    return sd[i], sd[i + 1], sd[i + 2]

# A slot screen: its heading centred at the top, four rows of slots 80 apart
# from y 130 (their right ends, where no text reaches, tell a lit slot from
# a plain one), and maybe the "Are You Sure?" window across the middle.
slot, slot_lit = load(f'{pics}/slot.ppm'), load(f'{pics}/slot_lit.ppm')
headings = {n: load(f'{pics}/heading_{n}.ppm') for n in ('sets', 'save', 'load', 'erase', 'start')}

def slot_screen():
    screen = next((n for n, h in headings.items() if shows(h, 320 - h[0] // 2, 0, 1)), None)
    if screen is None: return None
    w = slot[0]
    lit, count = 'none', 0
    for r in range(4):
        y = 130 + 80 * r
        if shows(slot_lit, 320 - w // 2, y, 2, w - 40, w): lit = lit if lit != 'none' else str(r); count += 1
        elif shows(slot, 320 - w // 2, y, 2, w - 40, w): count += 1
    state = f'slots {screen} {lit} {count}'
    if close(pixel(185, 215), (141, 147, 197)) and close(pixel(455, 215), (141, 147, 197)):
        bw = button_lit[0]
        button = 'yes' if shows(button_lit, 245 - bw // 2, 240, 2, 0, 10) else \
                 'no' if shows(button_lit, 395 - bw // 2, 240, 2, 0, 10) else 'none'
        state += ' confirm ' + button
    return state

if max(shot[1]) <= 10:
    print('black')
elif (strength := logo_strength()) is not None:
    print('logo full' if strength > 0.93 else 'logo dim')
elif (slots := slot_screen()) is not None:
    print(slots)
elif close(pixel(125, 250), (141, 147, 197)) and close(pixel(515, 200), (141, 147, 197)):
    print('confirm', cursor_row(), lit_button())
elif shows(options_heading, 0, 120):
    print('options', cursor_row(200, 7), boxes(200), boxes(232))
elif shows(keys_heading, 0, 100):
    row = cursor_row(180, 9)
    waiting = row not in ('none', '8') and shows(press_a_key, 200, 180 + 32 * int(row), 1)
    print('keys', row + (' waiting' if waiting else ''))
elif share_like(backdrop, 450, 100, 620, 150, 2) > 0.97:
    print('play banner' if share_like(backdrop, 250, 232, 390, 248, 2) < 0.8 else 'play')
elif sum(max(p) <= 12 for p in grid(shot, 0, 0, 640, 480, 8)) > 0.9 * len(grid(shot, 0, 0, 640, 480, 8)):
    print('stars')
else:
    row = cursor_row()
    print('other' if row == 'none' else 'menu ' + row)
PY
}

# A key held long enough to be seen even when a busy machine stalls the game
# for a moment; the menus act once per press however long it is held.
fe_press() { press "$1" 0.3; }

# fe_now: the state of a fresh picture.
fe_now() { window_shot now && fe_state now; }
fe_now_is() { [ "$(fe_now)" = "$1" ]; }
# fe_wait STATE WHAT [SECONDS]: waits until the screen shows STATE.
fe_wait() {
  wait_until "${3:-8}" fe_now_is "$1" || fail "$2: the screen shows '$(fe_now)', not '$1'"
}

# fe_step KEY STATE WHAT: presses KEY and waits for STATE. A busy machine
# can stall the game long enough to lose a short press; the press is made
# again only while the screen still shows what it showed before it, after a
# wait long enough that a stalled game has taken the first press by then.
fe_step() {
  local before attempt now
  before=$(fe_now)
  for attempt in 1 2 3; do
    fe_press "$1"
    wait_until 8 fe_now_is "$2" && return 0
    now=$(fe_now)
    [ "$now" = "$before" ] || fail "$3: the screen shows '$now', not '$2'"
  done
  fail "$3: key $1 was never seen"
}

# fe_move KEY STATE WHAT: for Up, Down, Left and Right in the menus and slot
# lists, which move once per press however long it is held: holds KEY until
# the screen shows STATE, so that a stalled game can neither miss the press
# nor get it twice. Needs the key repeat off (fe_no_key_repeat).
fe_move() {
  local before now
  before=$(fe_now)
  xdotool keydown "$1"
  if wait_until 30 fe_now_is "$2"; then xdotool keyup "$1"; return 0; fi
  xdotool keyup "$1"
  now=$(fe_now)
  fail "$3: the screen shows '$now', not '$2' (before $1: '$before')"
}

# fe_hero_cell NAME: the cell "C R" on which the picture shows the hero
# standing at rest (eyes open or shut, facing either way, drawn opaque), or
# "none": he is moving, in another pose, fading in or out, or not there.
fe_hero_cell() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" "$FE_PICS" <<'PY'
import sys

def load(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    return int(fields[1]), int(fields[2]), data[pos + 1:]

def close(a, b, tol=20):
    return abs(a[0] - b[0]) <= tol and abs(a[1] - b[1]) <= tol and abs(a[2] - b[2]) <= tol

sw, sh, sd = load(sys.argv[1])
# Each picture as its opaque pixels, every other one, drawn facing right and left.
looks = []
for name in ('hero', 'hero_blink'):
    w, h, d = load(f'{sys.argv[2]}/{name}.ppm')
    px = [(x, y, (d[3 * (y * w + x)], d[3 * (y * w + x) + 1], d[3 * (y * w + x) + 2]))
          for y in range(0, h, 2) for x in range(0, w, 2)]
    px = [p for p in px if not close(p[2], (255, 0, 255), 8)]
    looks.append(px)
    looks.append([(w - 1 - x, y, c) for x, y, c in px])

def shows(look, x0, y0):
    same = 0
    for n, (x, y, c) in enumerate(look):
        i = 3 * ((y0 + y) * sw + x0 + x)
        same += close((sd[i], sd[i + 1], sd[i + 2]), c)
        if n >= 20 and same < n * 0.8: return False
    return same > 0.95 * len(look)

for r in range(15):
    for c in range(20):
        if any(shows(look, 32 * c, 32 * r) for look in looks):
            print(c, r)
            sys.exit(0)
print('none')
PY
}
fe_hero_at() { window_shot hero && [ "$(fe_hero_cell hero)" = "$1 $2" ]; }

# fe_hero_region NAME: the part of the field the hero walks on, leaving out
# the animated exit, as $E2E_TMP/NAME-hero.ppm.
fe_hero_region() { convert "$E2E_TMP/$1.ppm" -crop 520x128+0+352 +repage "$E2E_TMP/$1-hero.ppm"; }
# Pixels that differ between the hero regions of two pictures.
fe_hero_moved_pixels() {
  fe_hero_region "$1"; fe_hero_region "$2"
  # compare's status says whether the pictures differ; only its count matters here.
  { compare -metric AE -fuzz 8% "$E2E_TMP/$1-hero.ppm" "$E2E_TMP/$2-hero.ppm" null: 2>&1 || true; } | awk '{printf "%d\n", $1}'
}

# fe_now_starts TEXT: the screen's state begins with TEXT.
fe_now_starts() { [[ "$(fe_now)" == "$1"* ]]; }

# fe_choose_level_set ROW COUNT: from the title menu on its Options row, the
# options' Level Sets row opens the chooser (COUNT rows: the sets found and
# "Original Levels"), Down to ROW and Return choose that set; Back returns to
# the title menu on its Options row. The volumes must be 0 (write_settings 0 0)
# and the key repeat off.
fe_choose_level_set() {
  local row=$1 count=$2 r
  fe_step Return "options 0 0 0" "Options opened"
  for r in 1 2 3 4; do fe_move Down "options $r 0 0" "options: down to row $r"; done
  fe_step Return "slots sets 0 $count" "Level Sets opened the chooser"
  for ((r = 1; r <= row; r++)); do fe_move Down "slots sets $r $count" "chooser: down to row $r"; done
  fe_step Return "options 4 0 0" "the set chosen, back in the options"
  for r in 5 6; do fe_move Down "options $r 0 0" "options: down to row $r"; done
  fe_step Return "menu 4" "Back to the title menu"
}

# fe_save_new FILE [KEY]: in play, the save key (S unless given) opens the
# save screen, Down reaches its last row, "New Save" (with at most three
# saves listed), and Return writes FILE; Escape goes back to play.
fe_save_new() {
  local file=$1 key=${2:-s} attempt state count r
  fe_open_save_screen "$key"
  state=$(fe_now)
  [[ "$state" =~ ^slots\ save\ 0\ ([1-4])$ ]] || fail "the save key did not open the save screen: '$state'"
  count=${BASH_REMATCH[1]}
  for ((r = 1; r < count; r++)); do fe_move Down "slots save $r $count" "save screen: down to row $r"; done
  for attempt in 1 2 3; do
    fe_press Return
    wait_until 8 test -e "$file" && break
    [[ "$(fe_now)" == "slots save $((count - 1)) $count" ]] || fail "saving: the screen shows '$(fe_now)'"
  done
  [ -e "$file" ] || fail "Return on \"New Save\" never wrote $file"
  for attempt in 1 2 3; do
    fe_now_starts "slots save " || return 0
    fe_press Escape
    wait_until 8 fe_not_slots && return 0
  done
  fail "Escape did not leave the save screen"
}
fe_not_slots() { ! fe_now_starts "slots "; }

# fe_open_save_screen [KEY]: in play, holds the save key (S unless given)
# until the save screen shows, however long a busy machine takes to see it,
# then lets it go (the save screen does not read it).
fe_open_save_screen() {
  local key=${1:-s}
  xdotool keydown "$key"
  if wait_until 30 fe_now_starts "slots save "; then xdotool keyup "$key"; return 0; fi
  xdotool keyup "$key"
  fail "the save key did not open the save screen: '$(fe_now)'"
}

# fe_to_title_menu: Escape in play opens the title menu (with a game in
# progress, on its Continue row); pressed again only while it has not.
fe_to_title_menu() {
  local attempt
  for attempt in 1 2 3 4; do
    fe_now_is "menu 0" && return 0
    fe_press Escape
    wait_until 8 fe_now_is "menu 0" && return 0
  done
  fail "Escape never reached the title menu: the screen shows '$(fe_now)'"
}
