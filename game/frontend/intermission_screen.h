// intermission_screen.h -- the statistics page shown after each level.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

class player;

// Shows the level's statistics over the scrolling backdrop until Enter is held.
void intermission_screen();

// One line of the page: its y and its text, centred on the screen.
struct intermission_line {
  int y;
  std::string text;
};

// The nine lines of the page for the hero's statistics.
std::vector<intermission_line> intermission_lines(const player& p);
// One tick of the page; returns -1 once Enter is held (the page is done).
int intermission_tick();
// One frame of the page into bmp (640 x 480).
void draw_intermission_frame(BITMAP* bmp);
