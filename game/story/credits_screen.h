// credits_screen.h -- the credits roll after the ending: while the hero acts
// out the credits level's recording in the left half of the screen, the
// credits scroll up the right half; when both are over he vanishes and the
// title menu follows. A step of the game's own tick and frame, not a loop.
#pragma once

#include <allegro.h>

#include <array>

extern int credits_active;  // the credits roll; set by the level exit, cleared only by process_credits
extern int credits_done;    // the list has gone and the recording is over: the hero is vanishing
extern int credits_y_pos;   // screen y of the first credits line; falls by 1 a tick
extern int credits_x_pos;   // screen x of every credits line

// The credits level, its recording, and the directory of both (with its '/').
extern const char credits_name[256];
extern const char credits_auto_script_name[256];
extern const char credits_location[256];

// The list: its lines and the colour of each (0 to 255 a channel, for makecol).
constexpr int credit_line_count = 97;
struct credit_colour {
  int red, green, blue;
};
extern const char* const credit_lines[credit_line_count];
extern const std::array<credit_colour, credit_line_count> credit_colours;

// Where the list starts and how far it scrolls before it waits for the recording.
constexpr int credits_start_y = 600;
constexpr int credits_start_x = 325;
constexpr int credits_end_y = -2200;

// After the ending: the credits level from its own directory, the roll, and
// the hero's recording. The level exit calls it.
void start_credits();
// The last step of every game tick: scrolls the list and ends the credits.
void process_credits();
// After the message box in every frame: the list on black over the right half.
void draw_credits(BITMAP* bmp);
