// ls_button.h -- a picture button that follows the mouse: idle, hover and
// pressed pictures, state sounds, a rectangle or pixel-mask hit test and a
// click that fires on release.
#pragma once

#include <allegro.h>

class ls_button {
 public:
  BITMAP* hover_picture = nullptr;  // state 0: pointer over it, left button up
  BITMAP* press_picture = nullptr;  // state 1: pointer over it, left button down
  BITMAP* idle_picture = nullptr;   // state 2; also the hit mask, its size the default bounds
  SAMPLE* hover_sound = nullptr;    // started on entering state 0
  SAMPLE* press_sound = nullptr;    // started on entering state 1
  SAMPLE* leave_sound = nullptr;    // started on entering state 2
  int pos_x = 0, pos_y = 0;         // screen position of the top-left corner
  int state = 2;                    // 0 hover, 1 pressed, 2 idle
  int bound_left = 0, bound_right = 0, bound_top = 0, bound_bottom = 0;  // relative to pos
  int active = -1;                  // 0: neither polled, clicked nor drawn
  int masking_color = 0;            // colour of idle_picture outside the button (mask mode)
  int sound_volume = 255;
  int sound_panning = 127;
  int show_bounding_box = 0;        // nonzero: the hit rectangle is drawn in red
  int click_state = 3;              // 3 not armed, 1 armed, 0 pressed inside
  int sound_state = 3;              // the state whose sound was started last (3 = idle)
  int use_mask = 0;                 // 1: pixel-mask hit test
  int repeat_while_held = 0;        // 1: clicked on every call while held over it

  void initialize(BITMAP* hover, BITMAP* press, BITMAP* idle, SAMPLE* hover_snd, SAMPLE* press_snd,
                  SAMPLE* leave_snd, int mask, int repeat);
  void set_bounds(int left, int right, int top, int bottom);
  void set_masking_color(int r, int g, int b);
  void set_show_bounding_box(int show) { show_bounding_box = show; }
  void set_active(int a) { active = a; }
  void set_sound_volume(int v);
  void set_sound_panning(int p);
  void set_coords(int x, int y) { pos_x = x; pos_y = y; }

  // Once per logic tick: state from the pointer, and the state's sound.
  void poll();
  // Once per logic tick by the code that acts on the button: -1 on a click.
  int is_clicked();
  void draw_button(BITMAP* target);

  // -1 while the pointer lies strictly inside the hit rectangle.
  int under_pointer() const;
};
