// tutorial_screen.h -- the lesson menu reached from the title menu: four
// lessons and "Back", over the title menu's scrolling backdrop.
#pragma once

#include <allegro.h>

#include <string>

// A notice the lesson menu shows in a window the next time it opens (a lesson
// that could not go on); Enter or Escape closes it.
extern std::string tutorial_notice;

// Runs the menu; -1 when a lesson was started, 0 when the player went back.
int tutorial_screen();

// The rows: lessons 1 to 4 are rows 0 to 3.
constexpr int tutorial_rows = 5;
constexpr int tutorial_row_back = 4;

// The state of one visit to the menu.
struct tutorial_menu {
  int selected = 0;
  int up_down = 0, down_down = 0;  // key latches
  int leave = 0;                   // the menu returns
  int result = 0;                  // what it returns
  std::string notice;              // shown in a window until Enter or Escape closes it
  int esc_down = 0;                // latch of Escape, which closes the notice
};

// A fresh visit: lesson 1 selected, `tutorial_notice` taken to be shown; a
// key already held must be released first.
tutorial_menu tutorial_menu_start();
// One tick of the menu: the keys, the backdrop, the music.
void tutorial_tick(tutorial_menu& m);
// One frame of the menu composed in bmp (640 x 480).
void draw_tutorial_frame(BITMAP* bmp, const tutorial_menu& m);

// Starts lesson n (1 to 4) at its first step on a freshly loaded map.
void start_lesson(int n);
