#!/usr/bin/env bash
# Lesson 1 with real keys: the title menu's Tutorial row opens the lesson
# menu and Enter starts lesson 1; the first task is done with the right
# arrow key, the next ones with a tap of Left, Down and Up; F3 skips the first
# demonstration to its end; once the lesson gives the controls back, Escape opens
# the title menu, and Quit ends the game.
# Usage: tutorial_lesson.sh STAGE_DIR FRONTEND_PROBE TUTORIAL_PROBE
source "$(dirname "$0")/frontend_lib.sh"

TUT_PROBE=${3:?usage: tutorial_lesson.sh STAGE_DIR FRONTEND_PROBE TUTORIAL_PROBE}
"$TUT_PROBE" "$FE_PICS" || fail "the tutorial probe could not write its pictures"
for p in heading box_frame marker hero hero_blink; do convert "$FE_PICS/$p.bmp" -depth 8 "$FE_PICS/$p.ppm"; done

# tut_look NAME WHAT: reads the picture $E2E_TMP/NAME.ppm.
#   lessons -> "lessons ROW" when the lesson menu shows, its cursor on ROW; else "no"
#   box     -> "closed", or "typing TEXT" / "done TEXT" while the message box
#              shows (done: its marker shows, the text is all typed); TEXT is a
#              digest of the text's black pixels, the same for the same text
#   hero    -> "COLUMN ROW right|left" where the hero stands, else "none"
tut_look() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" "$FE_PICS" "$2" <<'PY'
import hashlib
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
    return all(abs(x - y) <= tol for x, y in zip(a, b))

shot = load(sys.argv[1])
pics, what = sys.argv[2], sys.argv[3]

def px(img, x, y):
    w, h, d = img
    i = 3 * (y * w + x)
    return d[i], d[i + 1], d[i + 2]

# The opaque pixels of a picture (every other one) show at (x0, y0), mirrored
# or not; a place gives up as soon as too many of them differ.
def drawn(pic, x0, y0, mirrored=False, step=2):
    w, h, _ = pic
    opaque = [(x, y, px(pic, x, y)) for y in range(0, h, step) for x in range(0, w, step)]
    opaque = [o for o in opaque if not close(o[2], (255, 0, 255), 8)]
    allowed = len(opaque) // 20
    for x, y, c in opaque:
        sx = x0 + (w - 1 - x if mirrored else x)
        if not (0 <= sx < 640 and 0 <= y0 + y < 480): return False
        if not close(px(shot, sx, y0 + y), c):
            allowed -= 1
            if allowed < 0: return False
    return len(opaque) > 0

# The text is black on the light panel; the marker's corner is left out.
dark = bytes(1 if v < 60 else 0 for v in range(256))
def text_digest():
    w, _, d = shot
    h = hashlib.sha1()
    for y in range(322, 460):
        row = d[3 * (y * w + 58):3 * (y * w + 540)]
        h.update(row[1::3].translate(dark))
    return h.hexdigest()[:12]

if what == 'lessons':
    cursor = load(f'{pics}/cursor.ppm')
    row = next((r for r in range(5) if drawn(cursor, 68, 200 + 32 * r)), None)
    shown = drawn(load(f'{pics}/heading.ppm'), 0, 120)
    print(f'lessons {row}' if shown and row is not None else 'no')
elif what == 'box':
    if not drawn(load(f'{pics}/box_frame.ppm'), 53, 317):
        print('closed')
    else:
        marker = load(f'{pics}/marker.ppm')
        done = any(drawn(marker, 546, y, step=1) for y in range(450, 456))
        print('done' if done else 'typing', text_digest())
else:
    poses = [load(f'{pics}/hero.ppm'), load(f'{pics}/hero_blink.ppm')]
    found = 'none'
    for r in range(15):
        for c in range(20):
            for mirrored, facing in ((False, 'right'), (True, 'left')):
                if any(drawn(p, 32 * c, 32 * r, mirrored) for p in poses):
                    found = f'{c} {r} {facing}'
    print(found)
PY
}

# A capture can fail on a busy machine: the caller then looks again.
tut_now() { window_shot now && tut_look now "$1"; }
tut_is() { [ "$(tut_now "$1")" = "$2" ]; }
tut_wait() { wait_until "${3:-8}" tut_is "$1" "$2" || fail "$4: shows '$(tut_now "$1" || true)', not '$2'"; }

# BOX: the message box as last seen (see tut_look box).
BOX=closed
box_seen() { BOX=$(tut_now box) || BOX=unknown; }
box_open() { box_seen; [ "$BOX" != closed ] && [ "$BOX" != unknown ]; }
box_done() { box_seen; [ "${BOX%% *}" = done ]; }
# The box no longer shows the finished text $1: it closed, or shows the next message.
box_left() { box_seen; [ "$BOX" != unknown ] && [ "$BOX" != "done $1" ]; }
wait_box() { wait_until "${2:-10}" box_open || fail "$1: no message came (the box: $BOX)"; }

# close_box WHAT: closes the message on screen. Space held while it types
# hurries it; a press once it is all typed closes it. A press the game did
# not see (a busy machine can stall it) is made again, only while the same
# text still shows, so a press never closes the next message too.
close_box() {
  wait_box "$1"
  if [ "${BOX%% *}" != done ]; then
    hold space
    wait_until 30 box_done || { release space; fail "$1: the message never finished typing"; }
  fi
  local shown=${BOX#done } attempt
  # The release of a key held to hurry the text closes nothing; the game must
  # see it up for a tick before a press counts.
  xdotool keyup space sleep 0.2
  for attempt in 1 2 3 4; do
    press space 0.3
    wait_until 5 box_left "$shown" && return 0
  done
  fail "$1: the message never closed"
}

# talk N WHAT: N messages one after another, each waited for and closed.
talk() {
  local i
  for i in $(seq "$1"); do close_box "$2 (message $i of $1)"; done
}

# hero_at WHAT "C,R,FACING ...": waits for the hero to stand still in one of these places.
HERO=none
hero_in() { HERO=$(tut_now hero) || HERO=unknown; case " $1 " in *" ${HERO// /,} "*) return 0 ;; esac; return 1; }
hero_at() { wait_until 10 hero_in "$2" || fail "$1: the hero stands at '$HERO'"; }

fe_start_game
fe_wait "menu 1" "the title menu" 60
fe_step Down "menu 2" "Down"
fe_step Down "menu 3" "Down to Tutorial"
fe_press Return
tut_wait lessons "lessons 0" 8 "the lesson menu"
fe_press Return
talk 5 "lesson 1 opens"

# The first task: right until the hero has walked to column 5.
hold Right
wait_box "walking right" 15
release Right
hero_at "after walking right" "5,9,right 6,9,right"
echo "first task done with the right arrow key"
talk 5 "moving left"

# A tap of Left turns him and moves the lesson on; he does not walk.
press_until Left "turning left" box_open
hero_at "after the tap of Left" "5,9,left 6,9,left"
talk 3 "ducking"
press_until Down "ducking" box_open
talk 3 "looking up"
press_until Up "looking up" box_open

# Closing "let's learn about cliffs" starts the demonstration: from (5, 9),
# still facing left, he would turn and walk to the cliff's edge in column 11,
# and the next message opens once he stands there. F3 skips it to its end. It
# is held down before the box closes, so the playback's very first tick sees
# it however busy the machine is: the hero stands at the cliff's edge at once,
# and the next message opens.
xdotool keydown F3
close_box "cliffs"
wait_box "after F3" 10
xdotool keyup F3
hero_at "F3 skipped the demonstration to its end" "11,9,right"
echo "F3 skipped the demonstration to its end"

# The second demonstration plays to its end; the lesson then gives the controls back.
close_box "the cliff"
talk 5 "after the cliff"
hero_at "below the cliff" "12,12,right"
fe_step Escape "menu 1" "Escape from the lesson"
echo "Escape went back to the title menu"

fe_step Up "menu 5" "Up to Quit"
fe_press Return
wait_exit 10; rc=$E2E_RC
[ "$rc" = 0 ] || fail "Quit: exit status $rc, not 0"
echo "tutorial lesson 1: ok"
