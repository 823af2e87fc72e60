// buttons.h -- the control buttons below the field and their actions.
#pragma once

#include <allegro.h>

#include "editor/ls_button.h"

extern ls_button b_save, b_load, b_name_level, b_next, b_level_set, b_last_level, b_layer, b_new_set;
extern ls_button b_play, b_check, b_watch;
extern ls_button b_bg_l, b_bg_r, b_x_vel_l, b_x_vel_r, b_y_vel_l, b_y_vel_r;

// At start-up, after the data files: pictures and places.
void init_buttons();
// Once per logic tick: every button's state, the tile picker's included.
void poll_buttons();
// Once per logic tick, from check_mouse: runs the action of each button clicked.
void check_buttons();
// Once per frame: the buttons and their labels.
void draw_buttons(BITMAP* target);

// The actions that change the map's settings.
void previous_background();
void next_background();
void change_x_velocity(int step);
void change_y_velocity(int step);
