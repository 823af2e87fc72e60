#!/usr/bin/env bash
# The story with real keys: New Game shows the introduction (neither the menu
# nor play) and Escape skips it into the first level; the only level of the
# set, walked to its exit, leads through the statistics page to the ending,
# which Escape ends, then the credits roll beside the credits level and end
# by themselves in the title menu, with no game left in progress.
# usage: story_road.sh STAGE_DIR FRONTEND_PROBE
source "$(dirname "$0")/frontend_lib.sh"

# st_state NAME: "ending" (black above the message box, the box open),
# "credits" (the right half black but for the list, the level on the left)
# or what fe_state says.
st_state() {
  "$E2E_PYTHON" - "$E2E_TMP/$1.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
w, d = int(fields[1]), data[pos + 1:]
def px(x, y):
    i = 3 * (y * w + x)
    return d[i], d[i + 1], d[i + 2]
def dark_share(x0, y0, x1, y1):
    pts = [px(x, y) for y in range(y0, y1, 6) for x in range(x0, x1, 6)]
    return sum(max(p) <= 12 for p in pts) / len(pts)
box = px(300, 400)
if dark_share(0, 0, 640, 200) > 0.99 and min(box) > 120:
    print('ending')
elif dark_share(330, 0, 640, 480) > 0.8 and dark_share(0, 0, 320, 480) < 0.3:
    print('credits')
else:
    print('-')
PY
}
# The story's screens extend the front end's reading: fe_step and fe_wait
# (frontend_lib.sh) see the ending and the credits through it.
fe_now() {
  window_shot now
  local s
  s=$(st_state now)
  if [ "$s" = - ]; then fe_state now; else echo "$s"; fi
}

# The game reports its ticks, the sign that it went on after a key that must do nothing.
export LUNEWICK_FRAME_STATS=1
fe_start_game
fe_wait "menu 1" "start: the menu after the logo" 40

fe_step Return "stars" "New Game: the introduction"
window_shot intro
fe_step Escape "play banner" "Escape skips the introduction into the first level"

# The fixture's exit is fifteen steps to the right of the start.
# The statistics page (which the screen reading cannot tell from play, its
# backdrop being the level's) waits for Enter; the ending follows on black.
hold Right
for attempt in $(seq 30); do
  press Return 0.3
  wait_until 2 fe_now_is ending && break
done
release Right
fe_wait ending "after the statistics page"
echo "ending shown"

# Escape ends the ending; the credits level plays itself beside the list.
fe_step Escape credits "Escape ends the ending"
echo "credits rolling"
window_shot credits_start
credits_moved() {
  window_shot credits_later
  local changed
  changed=$(compare -metric AE -fuzz 8% "$E2E_TMP/credits_start.ppm" "$E2E_TMP/credits_later.ppm" null: 2>&1 | awk '{printf "%d\n", $1}' || true)
  [ "${changed:-0}" -gt 100 ]
}
wait_until 10 credits_moved || fail "the credits did not move"

# Escape does nothing while the credits roll: a second's worth of ticks
# after it, they still show.
mark=$(stats_mark lunewick)
press Escape 0.3
wait_ticks lunewick "$mark" 60 "after Escape during the credits"
fe_now_is credits || fail "Escape during the credits changed the screen to '$(fe_now)'"

# About 47 seconds of list, the hero's vanishing, then the five-row title menu
# on its first row: no game in progress.
fe_wait "menu 1" "the credits never ended in the title menu" 150
kill -0 "$E2E_PID" || fail "the game ended"
echo "story road: ok"
