// buttons.cpp -- the control buttons: save, load, name, next map, level set,
// last level, layer, background and scroll velocities.
#include "editor/buttons.h"

#include <cstdio>

#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/history.h"
#include "editor/input_dialog.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/set_folder.h"
#include "editor/tile_picker.h"
#include "editor/try_level.h"

// Places, polls, draws and carries out the editor's control buttons, driven by tables that pair
// each button with its pictures, position or action. init_buttons needs d_data loaded, since it
// takes its bitmaps from there. check_buttons then runs the action of each clicked button, and
// these change the_map and the layer flag directly or call the dialogs and file functions.
// draw_buttons reads the same values back for its labels, so a change shows at the next drawing.
ls_button b_save, b_load, b_name_level, b_next, b_level_set, b_last_level, b_layer, b_new_set;
ls_button b_play, b_check, b_watch;
ls_button b_bg_l, b_bg_r, b_x_vel_l, b_x_vel_r, b_y_vel_l, b_y_vel_r;

namespace {

struct button_place {
  ls_button* button;
  int hover_press, idle, x, y;  // d_data pictures and screen position
};

// The hover picture comes before the idle one, so 24, 23 is hover 24, idle 23. The two velocity
// rows share their pictures and lie 16 pixels apart.
const button_place control_buttons[] = {
    {&b_save, 24, 23, 0, 568},     {&b_load, 14, 13, 64, 568},     {&b_name_level, 16, 15, 128, 568},
    {&b_next, 18, 17, 192, 568},   {&b_level_set, 12, 11, 256, 568}, {&b_last_level, 8, 7, 735, 568},
    {&b_layer, 10, 9, 160, 485},   {&b_bg_l, 6, 5, 285, 485},      {&b_bg_r, 22, 21, 317, 485},
    {&b_x_vel_l, 4, 3, 435, 485},  {&b_x_vel_r, 20, 19, 467, 485}, {&b_y_vel_l, 4, 3, 435, 501},
    {&b_y_vel_r, 20, 19, 467, 501},   {&b_new_set, DD_NEW_SET + 1, DD_NEW_SET, 320, 568},
    {&b_play, DD_PLAY + 1, DD_PLAY, 608, 485},   {&b_check, DD_CHECK + 1, DD_CHECK, 672, 485},
    {&b_watch, DD_WATCH + 1, DD_WATCH, 736, 485},
};

// Also holds the arrows and the tile buttons, which init_buttons does not set up and check_order
// does not act on. A new control button needs an entry here, in control_buttons and in
// check_order, and a draw call in draw_buttons.
ls_button* const poll_order[] = {
    &b_save,    &b_load,      &b_next,   &b_level_set,     &b_new_set,  &b_play, &b_check, &b_watch,     &b_layer,          &b_bg_l,        &b_bg_r,
    &b_x_vel_l, &b_x_vel_r,   &b_y_vel_l, &b_y_vel_r,       &b_name_level,     &b_last_level,  &l_arrow,
    &r_arrow,   &b_blocked_tile, &b_blocked_still, &b_blocked_crouch, &b_blocked_up, &b_win_tile, &b_start_tile,
    &b_delete_tile, &b_teleport, &b_build_up, &b_build_still, &b_build_crouch, &b_build_break,
};

void label(BITMAP* target, const char* text, int x, int y) { white_text(target, text, x, y); }

void save_action() {
  save_map();
  key_esc_down = -1;
}
// With unsaved changes the editor asks first; "Yes" goes on to the file selector.
void load_action() {
  if (map_changed()) {
    ask(QUESTION_LOAD);
    return;
  }
  load_map();
  key_esc_down = -1;
}
void name_action() {
  name_level_dialog();
  key_esc_down = -1;
}
void next_action() {
  key_esc_down = -1;
  next_map();
}
void level_set_action() {
  // Drops keys still waiting in Allegro's buffer, so that they are not taken as input by the
  // loader.
  clear_keybuf();
  level_set_loader();
  key_esc_down = -1;
}
void new_set_action() {
  new_set();
  key_esc_down = -1;
}
// "end" in place of a file name closes the chain of levels; the checker stops following a chain at
// this word.
void last_level_action() { copy_text(the_map.next_map, sizeof the_map.next_map, "end"); }
// The flag is 0 or -1, and draw_buttons takes any nonzero value as on.
void layer_action() { trans_layer_active = trans_layer_active ? 0 : -1; }
void x_vel_right() { change_x_velocity(1); }
void x_vel_left() { change_x_velocity(-1); }
void y_vel_right() { change_y_velocity(1); }
void y_vel_left() { change_y_velocity(-1); }

struct button_action {
  ls_button* button;
  void (*action)();
};

const button_action check_order[] = {
    {&b_save, save_action},      {&b_load, load_action},         {&b_next, next_action},
    {&b_level_set, level_set_action}, {&b_layer, layer_action},  {&b_bg_r, next_background},
    {&b_bg_l, previous_background}, {&b_x_vel_r, x_vel_right},   {&b_x_vel_l, x_vel_left},
    {&b_y_vel_r, y_vel_right},   {&b_y_vel_l, y_vel_left},       {&b_name_level, name_action},
    {&b_last_level, last_level_action}, {&b_new_set, new_set_action},
    {&b_play, play_level},       {&b_check, check_level},        {&b_watch, watch_solution},
};

}  // namespace

// bg_dat_end is itself a valid background, so the cycle has bg_dat_end + 1 entries: one step back
// from 0 gives -1, which wraps to bg_dat_end.
void previous_background() {
  the_map.background--;
  if (the_map.background < 0) the_map.background = bg_dat_end;
}

void next_background() {
  the_map.background++;
  if (the_map.background > bg_dat_end) the_map.background = 0;
}

// With steps of one the range is -8 to 8: at 7 a step up still passes and gives 8, at 8 it is
// refused. An accepted step clears the other velocity, so the background scrolls along one axis at
// a time; a refused one changes neither.
void change_x_velocity(int step) {
  if (step < 0 ? the_map.x_velocity < -7 : the_map.x_velocity > 7) return;
  the_map.x_velocity += step;
  the_map.y_velocity = 0;
}

void change_y_velocity(int step) {
  if (step < 0 ? the_map.y_velocity < -7 : the_map.y_velocity > 7) return;
  the_map.y_velocity += step;
  the_map.x_velocity = 0;
}

void init_buttons() {
  for (const button_place& p : control_buttons) {
    // One picture serves for both the hovered and the pressed state, hence `hover` twice in the
    // call.
    BITMAP* hover = datafile_bitmap(d_data, p.hover_press);
    p.button->initialize(hover, hover, datafile_bitmap(d_data, p.idle), nullptr, nullptr, nullptr, 0, 0);
    p.button->set_coords(p.x, p.y);
  }
}

void poll_buttons() {
  for (ls_button* b : poll_order) b->poll();
}

void check_buttons() {
  // The loop does not stop at a match: if several buttons count as clicked, their actions run in
  // table order.
  for (const button_action& a : check_order)
    if (a.button->is_clicked()) a.action();
}

void draw_buttons(BITMAP* target) {
  char text[64];
  // The background, velocity and last-level buttons are left out here and drawn below, most of
  // them next to their labels.
  for (ls_button* b : {&b_save, &b_load, &b_next, &b_level_set, &b_new_set, &b_name_level, &b_layer, &b_play, &b_check, &b_watch})
    b->draw_button(target);
  label(target, trans_layer_active ? "Tran" : "Norm", 225, 485);
  b_bg_l.draw_button(target);
  b_bg_r.draw_button(target);
  // Shows the highest background number, not the count: with bg_dat_end at 5 the labels run from
  // BG:0/5 to BG:5/5.
  std::snprintf(text, sizeof text, "BG:%d/%d", the_map.background, bg_dat_end);
  label(target, text, 349, 485);
  if (the_map.background == 0) label(target, "Stars", 349, 495);
  b_x_vel_l.draw_button(target);
  b_x_vel_r.draw_button(target);
  std::snprintf(text, sizeof text, "X-Velocity:%d", the_map.x_velocity);
  label(target, text, 499, 487);
  b_y_vel_l.draw_button(target);
  b_y_vel_r.draw_button(target);
  std::snprintf(text, sizeof text, "Y-Velocity:%d", the_map.y_velocity);
  label(target, text, 499, 504);
  b_last_level.draw_button(target);
}
