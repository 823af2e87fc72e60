// editor_test_support.h -- the editor without a display: Allegro headless,
// made-up data files with known colours, the state of a fresh start-up, and
// a mouse and keyboard that the tests move themselves.
#pragma once

#include <allegro.h>

#include <string>

#include "build_settings.h"
#include "editor/ls_button.h"
#include "tests/support/base.h"

// Installs Allegro with no system driver at 15 bits (pixels laid out as under
// X11), a memory bitmap as the screen and the editor's two back buffers. Once per process.
void headless_editor();

// Sizes of the made-up data files.
constexpr int fake_tile_count = 61;        // tiles offered in the palette
constexpr int fake_background_count = 7;   // objects of d_backgrounds, hidden last one included

// Colour of made-up pictures: tile n, background n, and d_data objects.
int tile_colour(int n);
int background_colour(int n);
int build_tile_colour(int n);
int data_colour(int n);
// The teleport marker: rows 0-15 in its top colour, 16-31 in its bottom colour.
int teleport_top_colour();
int teleport_bottom_colour();

// Loads made-up data files (d_tiles with `tiles` tiles and a hidden last
// object) in place of the real ones and sets up buttons, tile picker and
// background count as start-up does. The files are made with the library's
// allocator, so game_quit can unload them.
void install_fake_datafiles(int tiles = fake_tile_count);
// Back to the state right after start-up: a constructed map, every flag,
// latch, tool and button as made, keys up, pointer at (0, 0) with no button.
void reset_editor_state();

// Pointer and buttons (1 left, 2 right) as the mouse driver would set them.
void set_mouse(int x, int y, int buttons);
// One logic tick of the main loop.
void tick();
// A left click: the pointer comes to (x, y), the button goes down and up, one tick each.
void click(int x, int y);
// A click 8 pixels into a button.
void click_button(const ls_button& b);
// A key held for one tick and released for one tick.
void tap_key(int scancode);

// Screen position of field cell (c, r): its centre.
int field_x(int c);
int field_y(int r);

// A fresh empty directory (removed when the test program ends); the working
// directory moves there with a data/ inside.
std::string enter_temp_dir(const std::string& tag);
