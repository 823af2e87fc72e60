// stars.h -- the star backdrop behind levels whose background is 0: 1000
// coloured squares drifting right and re-entering at the left.
#pragma once

#include <allegro.h>

#include <vector>

#include "game/shell/randomize.h"

// One star; a new one waits just left of the screen at a random height.
struct bg_stars {
  int x = -5;
  int y = randomize(0, 480);
  int speed = randomize(1, 3);  // pixels right per tick
  int size = randomize(1, 2);   // side of its square
  int red = randomize(0, 255);
  int blue = randomize(0, 255);
  int green = randomize(0, 255);
};

// The sky: start-up fills it with bg_stars_count stars and the count never changes.
extern std::vector<bg_stars> the_bg_stars;
constexpr int bg_stars_count = 1000;

// Start-up: adds the stars one by one, advancing the whole sky after each, which
// spreads the first sky over the screen.
void build_bg_stars();
// One tick: every star moves; one that has left the right edge is replaced by a new one at the end.
void bg_stars_do_logic();
void bg_stars_do_drawing(BITMAP* bmp);
