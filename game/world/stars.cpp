// stars.cpp -- the star backdrop.
#include "game/world/stars.h"

std::vector<bg_stars> the_bg_stars;

void build_bg_stars() {
  the_bg_stars.reserve(bg_stars_count);
  for (int i = 0; i < bg_stars_count; i++) {
    the_bg_stars.emplace_back();
    bg_stars_do_logic();
  }
}

void bg_stars_do_logic() {
  // Only the stars there at the start of the tick move; their replacements,
  // appended at the end, wait for the next tick.
  size_t moving = the_bg_stars.size();
  size_t i = 0;
  for (size_t k = 0; k < moving; k++) {
    bg_stars& s = the_bg_stars[i];
    s.x += s.speed;
    if (s.x > 645) {
      the_bg_stars.erase(the_bg_stars.begin() + static_cast<long>(i));
      the_bg_stars.emplace_back();
    } else {
      i++;
    }
  }
}

void bg_stars_do_drawing(BITMAP* bmp) {
  for (const bg_stars& s : the_bg_stars)
    rectfill(bmp, s.x, s.y, s.x + s.size - 1, s.y + s.size - 1, makecol(s.red, s.green, s.blue));
}
