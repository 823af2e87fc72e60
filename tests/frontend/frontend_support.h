// frontend_support.h -- shared by the front-end tests: Allegro without a
// display, the data files when they are built, fixture levels, sprite checks.
#pragma once

#include <allegro.h>

#include <string>

// Allegro without a display, the back buffer, and the data files when the
// staged tree has them.
void frontend_headless();
// Object i of d_system, which must be a bitmap.
BITMAP* system_picture(int i);
// True when every pixel of the sprite that is not the mask colour, in columns
// first_col..last_col (all when last_col < 0), shows at (x, y) in bmp.
bool sprite_drawn_at(BITMAP* bmp, BITMAP* sprite, int x, int y, int first_col = 0, int last_col = -1);
// Writes a small level: a floor along row 14, the hero's start at (sx, sy),
// the exit far away, next level "end".
void write_fixture_level(const std::string& path, const std::string& name, const std::string& file_name, int sx,
                         int sy);
