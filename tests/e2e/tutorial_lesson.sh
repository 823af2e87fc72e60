#!/usr/bin/env bash
# Lesson 1 with real keys: the title menu's Tutorial row opens the lesson
# menu and Enter starts lesson 1; the first task is done with the right
# arrow key, the next ones with a tap of Left, Down and Up; F3 cuts the first
# demonstration short; once the lesson gives the controls back, Escape opens
# the title menu, and Quit ends the game.
# Usage: tutorial_lesson.sh STAGE_DIR FRONTEND_PROBE TUTORIAL_PROBE
source "$(dirname "$0")/frontend_lib.sh"

TUT_PROBE=${3:?usage: tutorial_lesson.sh STAGE_DIR FRONTEND_PROBE TUTORIAL_PROBE}
"$TUT_PROBE" "$FE_PICS" || fail "the tutorial probe could not write its pictures"
for p in heading box_frame hero hero_blink; do convert "$FE_PICS/$p.bmp" -depth 8 "$FE_PICS/$p.ppm"; done

# tut_look NAME WHAT: reads the picture $E2E_TMP/NAME.ppm.
#   lessons -> "lessons ROW" when the lesson menu shows, its cursor on ROW; else "no"
#   box     -> "open" when the message box's frame shows, else "closed"
#   hero    -> "COLUMN ROW right|left" where the hero stands, else "none"
tut_look() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" "$FE_PICS" "$2" <<'PY'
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

# The opaque pixels of a picture (every other one) show at (x0, y0), mirrored or not.
def drawn(pic, x0, y0, mirrored=False):
    w, h, _ = pic
    same = total = 0
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            c = px(pic, x, y)
            if close(c, (255, 0, 255), 8): continue
            sx = x0 + (w - 1 - x if mirrored else x)
            if not (0 <= sx < 640 and 0 <= y0 + y < 480): return False
            total += 1
            same += close(px(shot, sx, y0 + y), c)
    return total > 0 and same / total > 0.95

if what == 'lessons':
    cursor = load(f'{pics}/cursor.ppm')
    row = next((r for r in range(5) if drawn(cursor, 68, 200 + 32 * r)), None)
    shown = drawn(load(f'{pics}/heading.ppm'), 0, 120)
    print(f'lessons {row}' if shown and row is not None else 'no')
elif what == 'box':
    print('open' if drawn(load(f'{pics}/box_frame.ppm'), 53, 317) else 'closed')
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

tut_now() { window_shot now && tut_look now "$1"; }
tut_is() { [ "$(tut_now "$1")" = "$2" ]; }
tut_wait() { wait_until "${3:-8}" tut_is "$1" "$2" || fail "$4: shows '$(tut_now "$1")', not '$2'"; }

# Closes the message box that is open: a held close key hurries the typing,
# a press once it is done closes it. Pressed again only while the box stays.
close_box() {
  local tries
  for tries in $(seq 30); do
    tut_is box closed && return 0
    press space 0.3
    sleep 0.1
  done
  fail "$1: the message box never closed"
}

# talk N WHAT: N messages one after another, each waited for and closed.
talk() {
  local i
  for i in $(seq "$1"); do
    tut_wait box open 10 "$2 (message $i of $1)"
    close_box "$2 (message $i of $1)"
  done
}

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
tut_wait box open 15 "walking right"
release Right
sleep 0.6  # the step under way ends
case "$(tut_now hero)" in
  "5 9 right" | "6 9 right") ;;
  *) fail "after walking right the hero stands at '$(tut_now hero)'" ;;
esac
echo "first task done with the right arrow key"
close_box "Good job"
talk 4 "moving left"

# A quick tap of Left turns him and moves the lesson on.
for attempt in 1 2 3; do
  press Left 0.05
  wait_until 4 tut_is box open && break
done
tut_is box open || fail "a tap of Left did not turn the hero"
close_box "turned"
talk 2 "ducking"
press Down 0.2
close_box "ducked"
talk 2 "looking up"
press Up 0.2
close_box "looked up"

# Closing "let's learn about cliffs" starts the demonstration; F3 cuts it short.
tut_wait box closed 5 "the demonstration"
press F3 0.2
tut_wait box open 10 "after F3"
sleep 0.6
case "$(tut_now hero)" in
  "5 9 right" | "6 9 right" | "7 9 right" | "8 9 right") ;;
  *) fail "F3 did not stop the demonstration: the hero stands at '$(tut_now hero)'" ;;
esac
echo "F3 cut the demonstration short"

# The second demonstration plays to its end; the lesson then gives the controls back.
close_box "the cliff"
talk 5 "after the cliff"
tut_wait hero "12 12 right" 5 "below the cliff"
for attempt in 1 2 3; do
  press Escape 0.3
  wait_until 4 fe_now_is "menu 1" && break
done
fe_wait "menu 1" "Escape from the lesson"
echo "Escape went back to the title menu"

fe_step Up "menu 5" "Up to Quit"
fe_press Return
wait_exit 10; rc=$E2E_RC
[ "$rc" = 1 ] || fail "Quit: exit status $rc, not 1"
echo "tutorial lesson 1: ok"
