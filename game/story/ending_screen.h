// ending_screen.h -- the scene after the last level of a set: a voice calls
// the hero's name on a black screen until it has become the dreamer's, the
// dreamer wakes, and the picture of the morning fades in and out.
#pragma once

#include <allegro.h>

// One showing of the ending.
struct ending_scene {
  int stage = 0;
  int fade = 0;  // 0 to 255, the morning picture's alpha
  int done = 0;
};

// The twelve texts of the dialogue ('|' new line, '^' pause), in the order
// spoken, and the portrait of d_portraits each is shown with (-1 for none).
constexpr int ending_text_count = 12;
extern const char* const ending_texts[ending_text_count];
extern const int ending_portraits[ending_text_count];

// Plays the ending on the timer; returns when it has faded out or Escape was
// pressed. The story song goes on playing into the credits.
void ending_screen();

// The steps of ending_screen, for its loop and the tests.
void ending_start(ending_scene& s);
// One tick: Escape, the stage step, the message box.
void ending_tick(ending_scene& s);
// One frame composed in the back buffer: black, the picture, the message box.
void draw_ending_frame(ending_scene& s);
void ending_leave(ending_scene& s);
