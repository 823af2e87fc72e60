// show_map_name.h -- the banner with the level's name that slides in from the
// left when a level starts, stays centred for two seconds and slides out.
#pragma once

#include <allegro.h>

extern int map_name_in_progress;  // -1 while the banner shows
extern FONT* map_name_font;       // d_system[15]
extern BITMAP* map_name_buffer;   // the name on the banner's colour, made per level
extern int map_name_width, map_name_height;  // size of the name in pixels
extern int map_name_x_pos, map_name_y_pos;   // the banner's top left corner
extern int map_name_stopping_point;          // x where it stops: centred
extern int map_name_timer;                   // ticks spent stopped
extern int map_name_switch;                  // -1 once it has reached its stop
constexpr int map_name_pos_incrementer = 22;  // pixels per tick
constexpr int map_name_timer_max = 120;       // ticks it stays

// Start-up: picks the banner's font.
void map_name_pre_init();
// Starts the banner for the level in the_map; an empty name shows none.
void map_name_init();
// Starts the banner with any short text (a failure to report in play, say).
void show_banner(const char* text);
// One tick of the banner, while it shows.
void process_map_name();
// The banner in its window frame, while it shows.
void draw_map_name(BITMAP* bmp);
int map_name_showing();
// Frees the banner's bitmap (game_quit).
void destroy_map_name_buffer();
