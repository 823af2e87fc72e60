// introduction_screen.h -- the scene a new game opens with: narrated texts
// over the stars, the twilight backdrop and three story pictures that
// cross-fade into each other, ending in a fade to white.
#pragma once

#include <allegro.h>

// One showing of the introduction.
struct introduction_scene {
  int stage = 0;
  int fade = 0;  // 0 to 255, the fade under way
  int done = 0;
  int wait = 0;                // ticks of the opening wait over the stars, up to 255
  int saved_background = 0;    // the map's background on entry, given back on leaving
  BITMAP* scratch = nullptr;   // 640 x 480: the backdrop picture while it fades in
};

// The narrator's twelve texts ('|' new line, '^' pause), in the order told.
constexpr int introduction_text_count = 12;
extern const char* const introduction_texts[introduction_text_count];

// Plays the introduction on the timer; returns when it has faded to white or
// Escape was pressed. The title menu's New Game calls it.
void introduction_screen();

// The steps of introduction_screen, for its loop and the tests.
// Entry: the back buffer cleared, the stars as backdrop, the scratch bitmap.
void introduction_start(introduction_scene& s);
// One tick: Escape, the stage step, the message box, the backdrop's motion.
void introduction_tick(introduction_scene& s);
// One frame composed in the back buffer: backdrop, pictures, message box.
void draw_introduction_frame(introduction_scene& s);
// Leaving: the box closed, the scratch bitmap freed, the backdrop setting back.
void introduction_leave(introduction_scene& s);
