// ls_button.cpp -- the editor's picture button.
#include "editor/ls_button.h"

namespace {

// Runs a picture button from the live mouse state along two separate paths. poll turns pointer and
// left button into the picture state and starts a sound when that state changes, while is_clicked
// steps click_state from armed through pressed to a click on release. Both share under_pointer,
// and poll also disarms a button the pointer has left, so the two are meant to run every tick.
// draw_button only shows the state poll last set.
int clamp_byte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

int left_down() { return (mouse_b & 1) ? -1 : 0; }

}  // namespace

void ls_button::initialize(BITMAP* hover, BITMAP* press, BITMAP* idle, SAMPLE* hover_snd, SAMPLE* press_snd,
                           SAMPLE* leave_snd, int mask, int repeat) {
  hover_picture = hover;
  press_picture = press;
  idle_picture = idle;
  hover_sound = hover_snd;
  press_sound = press_snd;
  leave_sound = leave_snd;
  pos_x = pos_y = 0;
  state = 2;
  bound_left = bound_top = 0;
  bound_right = idle ? idle->w : 0;
  bound_bottom = idle ? idle->h : 0;
  active = -1;
  // makecol packs for the current colour depth, so the display mode must be set before this runs.
  masking_color = makecol(255, 0, 255);
  sound_volume = 255;
  sound_panning = 127;
  show_bounding_box = 0;
  click_state = 3;
  sound_state = 3;
  use_mask = mask;
  repeat_while_held = repeat;
}

void ls_button::set_bounds(int left, int right, int top, int bottom) {
  // In mask mode the bounds stay those of the idle picture, whose pixels are the mask.
  if (use_mask) return;
  bound_left = left;
  bound_right = right;
  bound_top = top;
  bound_bottom = bottom;
}

void ls_button::set_masking_color(int r, int g, int b) {
  masking_color = makecol(clamp_byte(r), clamp_byte(g), clamp_byte(b));
}

void ls_button::set_sound_volume(int v) { sound_volume = clamp_byte(v); }

void ls_button::set_sound_panning(int p) { sound_panning = clamp_byte(p); }

int ls_button::under_pointer() const {
  int x = mouse_x, y = mouse_y;  // the mouse thread may move the pointer meanwhile
  // Both edges are excluded: at pos_x 100 with bounds 0 to 50, x counts from 101 to 149.
  return pos_x + bound_left < x && x < pos_x + bound_right && pos_y + bound_top < y && y < pos_y + bound_bottom ? -1
                                                                                                              : 0;
}

namespace {

void stop(SAMPLE* s) {
  if (s) stop_sample(s);
}

void start(SAMPLE* s, const ls_button& b) {
  if (s) play_sample(s, b.sound_volume, b.sound_panning, 1000, 0);
}

// The mask pixel under the pointer (getpixel gives -1 off the picture).
int pixel_under_pointer(const ls_button& b) {
  return b.idle_picture ? getpixel(b.idle_picture, mouse_x - b.pos_x, mouse_y - b.pos_y) : -1;
}

}  // namespace

void ls_button::poll() {
  if (!active) return;
  bool on_white = use_mask == 1 && pixel_under_pointer(*this) == makecol(255, 255, 255);
  if (under_pointer() && !on_white) {
    if (left_down()) {
      state = 1;
      // Comparing with the last sound's state starts it once on entry, not again on each poll.
      if (sound_state != 1) {
        sound_state = 1;
        stop(leave_sound);
        stop(hover_sound);
        start(press_sound, *this);
      }
    } else {
      state = 0;
      if (sound_state != 0) {
        sound_state = 0;
        stop(leave_sound);
        stop(press_sound);
        start(hover_sound, *this);
      }
    }
    return;
  }
  state = 2;
  // A press begun inside (0) survives dragging out and back while held; a merely armed button (1)
  // must be armed again.
  if (click_state != 0) click_state = 3;
  if (sound_state != 3) {
    sound_state = 3;
    stop(press_sound);
    stop(hover_sound);
    start(leave_sound, *this);
  }
}

int ls_button::is_clicked() {
  if (!active) return 0;
  int down = left_down();  // one look at the button for the whole decision
  if (!under_pointer()) {
    if (!down) click_state = 3;
    return 0;
  }
  if (!down && click_state == 3) click_state = 1;
  // Returns before click_state can become 0, so letting go adds no extra click after the repeats.
  if (down && repeat_while_held == 1) return -1;
  // A press that began outside finds click_state still 3 and is ignored; the button must first be
  // seen up over the picture.
  if (down && click_state != 3) {
    click_state = 0;
    return 0;
  }
  if (!down && click_state == 0) {
    click_state = 1;
    if (use_mask == 1 && pixel_under_pointer(*this) == masking_color) return 0;
    return -1;
  }
  return 0;
}

void ls_button::draw_button(BITMAP* target) {
  if (!active) return;
  BITMAP* pictures[] = {hover_picture, press_picture, idle_picture};
  // A state outside 0 to 2 draws no picture instead of reading past the array.
  BITMAP* picture = state >= 0 && state <= 2 ? pictures[state] : nullptr;
  acquire_screen();
  if (picture) draw_sprite(target, picture, pos_x, pos_y);
  if (show_bounding_box)
    rect(target, pos_x + bound_left, pos_y + bound_top, pos_x + bound_right, pos_y + bound_bottom,
         makecol(255, 0, 0));
  release_screen();
}
