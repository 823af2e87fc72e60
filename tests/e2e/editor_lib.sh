# editor_lib.sh -- shared by the editor's end-to-end tests: the editor in a
# window of its own scratch tree, and the mouse and keys as a level maker uses
# them, each action repeated when a busy machine did not show its effect.
# Usage from a script: source editor_lib.sh STAGE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# A scratch directory of the editor tests' own name, apart from the other tests' ones.
rmdir "$E2E_TMP"
E2E_TMP=$(mktemp -d /tmp/lwedit-e2e.XXXXXX)

wait_colour() { wait_until 10 screen_shows "$@" || fail "pixel ($1, $2) never became $3,$4,$5 ($(pixel "$E2E_TMP/look.png" "$1" "$2"))"; }

# The X server's key repeat off: on a loaded machine the typing tool may hold
# a key long enough for the server to repeat it, and a path typed into a file
# dialog would come out with doubled letters.
no_key_repeat() {
  "$E2E_PYTHON" -c 'import ctypes
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XAutoRepeatOff(d)
x.XCloseDisplay(d)' || fail "could not turn the key repeat off"
}

# The editor in an 800 x 600 window on a fresh tree, its frame up (an empty
# field cell shows the field's colour).
ed_start_editor() {
  start_xvfb 16
  no_key_repeat
  make_game_tree
  ed_open_editor
}
# The editor started in the tree there is, on the X server there is.
ed_open_editor() {
  rm -f "$E2E_GAME/data/ed_settings.txt"
  start_program lunewick-editor
  wait_window "Lunewick Editor" 800 600
  wait_colour 500 240 255 100 100
}

# A button click the editor can see: the pointer rests on it with the button
# up, then the button goes down and up. A tick that comes late on a busy
# machine must still see every step: the holds are long, and each action
# waits for its effect on the screen.
HOLD=0.25
press_button() {
  xdotool mousemove --window "$E2E_WIN" "$1" "$2" sleep $HOLD mousedown 1 sleep $HOLD mouseup 1 sleep $HOLD
}
# Screen point of the centre of field cell (c, r).
cell() { echo $((160 + 32 * $1 + 16)) $((32 * $2 + 16)); }
click_cell() { press_button $(cell "$1" "$2"); }
right_click_cell() {
  xdotool mousemove --window "$E2E_WIN" $(cell "$1" "$2") sleep $HOLD mousedown 3 sleep $HOLD mouseup 3 sleep $HOLD
}
# A checksum of the screen rectangle X Y W H.
region() {
  capture "$E2E_TMP/region.png"
  convert "$E2E_TMP/region.png" -crop "${3}x${4}+$1+$2" +repage rgb:- | md5sum
}
region_differs() { [ "$(region "$1" "$2" "$3" "$4")" != "$5" ]; }
region_is() { [ "$(region "$1" "$2" "$3" "$4")" = "$5" ]; }
# until_changed X Y W H COMMAND...: runs the command and waits until the
# rectangle changes; a command whose input the editor missed runs once more.
until_changed() {
  local x=$1 y=$2 w=$3 h=$4 before
  shift 4
  before=$(region "$x" "$y" "$w" "$h")
  "$@"
  wait_until 5 region_differs "$x" "$y" "$w" "$h" "$before" && return 0
  "$@"
  wait_until 10 region_differs "$x" "$y" "$w" "$h" "$before" || fail "no effect of: $*"
}
# A tool button at (x, 520): its label right of it changes.
choose_tool() { until_changed $(($1 + 32)) 520 16 8 press_button $(($1 + 16)) 536; }
# A click on field cell (c, r) that changes it.
edit_cell() { until_changed $((160 + 32 * $1)) $((32 * $2)) 32 32 click_cell "$1" "$2"; }
cell_region() { region $((160 + 32 * $1)) $((32 * $2)) 32 32; }
# Drags with the left button along row r from column c0 to c1, each cell
# held until the editor has painted it.
drag_row() {
  local r=$1 c0=$2 c1=$3 c empty
  empty=$(cell_region "$c0" "$r")  # every empty cell looks the same
  xdotool mousemove --window "$E2E_WIN" $(cell "$c0" "$r") sleep $HOLD mousedown 1
  for ((c = c0; c <= c1; c++)); do
    xdotool mousemove --window "$E2E_WIN" $(cell "$c" "$r")
    wait_until 10 region_differs $((160 + 32 * c)) $((32 * r)) 32 32 "$empty" || fail "cell ($c, $r) not painted"
  done
  xdotool mouseup 1 sleep $HOLD
  park_pointer
}
# The pointer (drawn into the editor's frame) out of the field and off every
# button: on the strip between the palette and the field.
park_pointer() { xdotool mousemove --window "$E2E_WIN" 144 240 sleep $HOLD; }
# Clicks a button that opens a dialog and waits for the dialog's colour at
# (CX, CY) (R G B, white unless given); a click the editor did not see is given again.
open_dialog() {
  local colour="${5:-255} ${6:-255} ${7:-255}"
  press_button "$1" "$2"
  wait_until 5 screen_shows "$3" "$4" $colour && return 0
  press_button "$1" "$2"
  wait_colour "$3" "$4" $colour
}
# The file selector's colour, the editor's violet.
DIALOG_COLOUR="141 147 197"
open_file_dialog() { open_dialog "$1" "$2" 400 300 $DIALOG_COLOUR; }
# After a dialog: the editor's own frame is back (field cells where the dialogs
# were), so the next click is seen from its start.
back_in_editor() {
  wait_colour 500 240 255 100 100
  wait_colour 415 475 255 100 100
}
# Empties the focused edit box and types TEXT, then Enter. A dialog reads
# its keys from the keyboard buffer, so they need no hold; a key held down
# on a busy machine could pass the editor's repeat delay and come twice.
type_line() {
  xdotool key --delay 8 --repeat 260 BackSpace
  xdotool type --delay 40 "$1"
  xdotool key Return
}
# save_as PATH WHAT COMMAND...: saves the level through the file selector
# as PATH and waits until the command holds. On a busy machine a letter can
# come out twice (the editor repeats a key held past its repeat delay), and
# the save goes elsewhere: it is made once more, three times in all.
save_as() {
  local path=$1 what=$2 attempt
  shift 2
  for attempt in 1 2 3; do
    open_file_dialog 32 584
    type_line "$path"
    back_in_editor
    wait_until 10 "$@" && return 0
  done
  fail "$what"
}
# Line n (from 1) of a file.
line() { sed -n "${2}p" "$1"; }
# Line of the block code of cell (c, r) in a level file; the trans code follows it.
cell_line() { echo $((11 + 2 * ($1 * 15 + $2))); }

# Answers the confirmation window with a click, then parks the pointer.
click_yes() { press_button 290 328; park_pointer; }
click_no() { press_button 470 328; park_pointer; }
# The confirmation window is open: its violet shows right of the buttons.
confirm_open() { screen_shows 540 260 141 147 197; }
# The window's second line (what a "Yes" would throw away) holds some white.
window_detail_shown() {
  capture "$E2E_TMP/detail.png"
  [ "$(convert "$E2E_TMP/detail.png" -crop 280x10+260+277 +repage -fill black +opaque white -format '%[fx:mean>0]' info:)" = 1 ]
}
# "Unsaved changes" on the status line, in yellow.
unsaved_shown() {
  capture "$E2E_TMP/unsaved.png"
  [ "$(convert "$E2E_TMP/unsaved.png" -crop 120x8+384+570 +repage -fuzz 8% -fill black +opaque 'rgb(255,220,90)' -format '%[fx:mean>0]' info:)" = 1 ]
}
unsaved_gone() { ! unsaved_shown; }
