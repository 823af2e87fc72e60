// credits_screen.cpp -- the credits list, its scrolling on the tick, its end
// and its drawing.
#include "game/story/credits_screen.h"

#include <cstdio>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/story/auto_script.h"
#include "game/world/map.h"

// Runs the credits as a self-playing level with a column of text scrolling up over the right half
// of the picture. start_credits loads the level and its recording; process_credits then moves the
// shared position credits_y_pos, from which draw_credits places the lines. The end waits for both
// the scroll and the recording, then for the hero's vanishing, before the title screen opens. Both
// flags count as set when nonzero.
int credits_active = 0;
// Set once the hero's vanishing has been asked for; a later process_credits call sees it and
// closes the credits.
int credits_done = 0;
int credits_y_pos = credits_start_y;
int credits_x_pos = credits_start_x;

const char credits_name[256] = "credits.map";
const char credits_auto_script_name[256] = "credits.lwm";
// Keeps its trailing slash because start_credits joins the recording's name straight onto it.
const char credits_location[256] = "data/levels/original levels/";

// clang-format off
const char* const credit_lines[credit_line_count] = {
    "    Thank you for playing",          //  0
    "      Lunewick!",
    "",
    "       presented by",
    "         the Lunewick team",
    "", "", "", "", "", "", "", "", "",
    "Producer:",                          // 14
    "  the Lunewick team",
    "", "",
    "Programming:",                       // 18
    "  the Lunewick team",
    "", "",
    "Art:",                               // 22
    "  the Lunewick team",
    "  (drawn in code, pixel by pixel)",
    "", "",
    "Nollo Art:",                         // 27
    "  the Lunewick team",
    "", "",
    "Original Music:",                    // 31
    "  the Lunewick team",
    "",
    "Special Thanks",                     // 34
    "(in no particular order)",
    "",
    "Allegro, the game library",          // 37
    "the freepats instruments",
    "Python, for the content tools",
    "CMake and GoogleTest",
    "Debian and its packagers",
    "", "",
    "Thank you to our families for",      // 44
    "their patience, support and",
    "encouragement while Nollo",
    "found his way out of the",
    "dream.",
    "", "",
    "Thank you to the people of the",     // 51
    "Allegro community for their",
    "comments, suggestions and",
    "all the other feedback",
    "on the game.",
    "", "",
    "Thank you to everyone who",          // 58
    "wrote to us about the game:",
    "every letter lit another",
    "lantern along the way and",
    "kept us going to the end.",
    "", "",
    "The beta testers!",                  // 65
    "  everyone who played the",
    "  early builds and told us",
    "  where Nollo got stuck,",
    "  thank you!",
    "",
    "And thank you to anyone else",       // 71
    "who helped along the way,",
    "in ways great or small, with",
    "the making of this game.",
    "",
    "Thank you for your help!",           // 76
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "Thank you for playing!",             // 93
    "", "",
    "",                                   // 96
};
// clang-format on

namespace {

constexpr int credits_font = 3;  // of d_system

// Colours of the list: white, but for the titles, the maker, the headings and the last line.
constexpr std::array<credit_colour, credit_line_count> colour_table() {
  std::array<credit_colour, credit_line_count> t{};
  // The array starts zeroed, which would be black on the black panel, so every line gets white
  // before the exceptions.
  for (credit_colour& c : t) c = {255, 255, 255};
  t[0] = t[1] = {0, 100, 200};
  t[4] = {199, 150, 232};
  // These are positions in credit_lines: inserting or removing a line there shifts the headings,
  // and these numbers must follow.
  for (int heading : {14, 18, 22, 27, 31, 34}) t[heading] = {0, 255, 255};
  t[96] = {100, 155, 215};
  return t;
}

}  // namespace

const std::array<credit_colour, credit_line_count> credit_colours = colour_table();

void start_credits() {
  std::snprintf(loader_directory, sizeof loader_directory, "%s", credits_location);
  std::snprintf(the_map.next_map, sizeof the_map.next_map, "%s", credits_name);
  the_map.load_map(the_map.next_map);
  credits_active = -1;
  char path[512];
  std::snprintf(path, sizeof path, "%s%s", credits_location, credits_auto_script_name);
  // The recording brings its own directory and map name, which replace those set above, and the
  // level is loaded afresh from them. An unreadable recording ends the program.
  load_auto_script_no_dialog(path);
}

void process_credits() {
  // Tested before the scroll step, so the vanishing that has just finished is not started a second
  // time below.
  if (credits_done && !the_player.teleport_anim_in_progress()) {
    game_in_progress = 0;
    credits_active = 0;
    credits_done = 0;
    // The position is rewound here, not in start_credits, so the next showing begins from the
    // bottom again.
    credits_y_pos = credits_start_y;
    credits_x_pos = credits_start_x;
    the_player_screens.title();
  }
  if (!credits_active) return;
  if (credits_y_pos > credits_end_y) {
    credits_y_pos--;
  } else if (!do_play_script) {
    // This branch is reached on every call while the hero vanishes; without the test the animation
    // would restart each time.
    if (!the_player.teleport_anim_in_progress()) the_player.init_out_teleport_anim();
    credits_done = -1;
  }
}

void draw_credits(BITMAP* bmp) {
  if (!credits_active) return;
  rectfill(bmp, 320, 0, 640, 480, makecol(0, 0, 0));
  FONT* f = datafile_font(d_system, credits_font);
  // Allegro's built-in font stands in, and the line spacing follows because the height is measured
  // afterwards.
  if (!f) f = font;
  int h = text_height(f);
  int first = 0;
  while (first < credit_line_count && credits_y_pos + first * h <= -h) first++;
  for (int i = first; i < credit_line_count; i++) {
    const credit_colour& c = credit_colours[i];
    textprintf_ex(bmp, f, credits_x_pos, credits_y_pos + i * h, makecol(c.red, c.green, c.blue), -1, "%s",
                  credit_lines[i]);
  }
}
