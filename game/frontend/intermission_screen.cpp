// intermission_screen.cpp -- congratulations and the level's statistics over
// the map's scrolling backdrop; Enter goes on.
#include "game/frontend/intermission_screen.h"

#include <cstdio>

#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/music.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/world/map.h"

namespace {

constexpr int overlay_picture = 7;  // of d_system
constexpr int page_font = 8;
constexpr int screen_w = 640, screen_h = 480;

// Patterns with fewer than three conversions ignore the spare zeros, and text beyond 127
// characters is cut.
std::string format(const char* pattern, int a, int b = 0, int c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

}  // namespace

// With mid at 240, "Stats" sits at y 190, the five figures run from 230 to 390 in steps of 40, and
// the prompt is at 440.
std::vector<intermission_line> intermission_lines(const player& p) {
  const int mid = screen_h / 2;
  return {
      {0, "Congratulations!"},
      {40, "You Have Completed The Level!"},
      {mid - 50, "Stats"},
      {mid - 10, format("Time Spent: %02d:%02d:%02d", p.time_hours, p.time_minutes, p.time_seconds)},
      {mid + 30, format("Blocks Created: %d", p.blocks_created)},
      {mid + 70, format("Blocks Destroyed: %d", p.blocks_destroyed)},
      {mid + 110, format("Steps Taken: %d", p.steps_taken)},
      {mid + 150, format("Restarts: %d", p.restarts)},
      {mid + 200, "Hit Enter To Proceed"},
  };
}

int intermission_tick() {
  // Enter has no latch here, so a key still held from play ends the page on its first tick. A
  // close request is only looked at, not taken.
  int done = (key[KEY_ENTER] || close_request_pending()) ? -1 : 0;
  the_map.scroll_background();
  check_change_music();
  return done;
}

void draw_intermission_frame(BITMAP* bmp) {
  clear_to_color(bmp, 0);
  the_map.draw_background(bmp);
  // Without the picture the text still appears, straight on the backdrop; masked_blit skips
  // mask-coloured pixels, so the backdrop shows through them.
  BITMAP* overlay = datafile_bitmap(d_system, overlay_picture);
  if (overlay) masked_blit(overlay, bmp, 0, 0, 0, 0, screen_w, screen_h);
  FONT* f = datafile_font(d_system, page_font);
  if (!f) f = font;
  for (const intermission_line& line : intermission_lines(the_player))
    textout_centre_ex(bmp, f, line.text.c_str(), screen_w / 2, line.y, makecol(255, 255, 255), -1);
}

void intermission_screen() {
  int done = 0;
  while (!done) {
    while (speed_counter > 0) {
      // done is set but never reset, so releasing Enter during the remaining due ticks cannot undo
      // it. Those ticks still run before the outer loop looks at done.
      if (intermission_tick()) done = -1;
      note_tick_run(speed_counter);
    }
    if (take_frame_due()) {
      draw_intermission_frame(buffer);
      show_buffer();
    }
    rest_until_tick_due();
  }
}
