// The whole frame of play as the player's machine pays for it: the game's own
// frame step (the busiest level, the hero, the message box, the banner and the
// copy to a real window; the level's background picture draws every pixel, so
// the frame is not cleared first) beside one copy of a 640 x 480 picture to
// the same window. The copy is the floor; a frame must stay within 1.5 copies.
// Run by tools/bench in a 24-bit Xvfb, the common desktop depth.
#include <allegro.h>

#include <cstdio>

#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_drawing.h"
#include "game/shell/screen_memory.h"
#include "game/story/message.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"
#include "game/world/stars.h"
#include "tests/bench/busiest_level.h"
#include "tests/bench/window_bench.h"
#include "tests/support/headless.h"

int main() {
  if (!open_bench_window(640, 480)) return 0;
  enter_stage_dir();
  load_datafiles();
  if (!make_buffer(get_color_depth())) return 1;
  std::printf("  the back buffer %s\n", views_screen(buffer) ? "is the screen's own memory" : "is a bitmap of its own");
  the_player.init_sprites();
  build_bg_stars();
  the_message.initialize();
  map_name_pre_init();
  build_busiest_level();
  std::snprintf(the_map.map_name, sizeof the_map.map_name, "The Busiest Level");
  map_name_init();
  the_message.set("A message stays open over the level while the hero waits for the reader.", 0, 0, 0, 1);
  for (int i = 0; i < 40; i++) the_message.calculate();  // the box fully open, the text written out
  BITMAP* picture = create_bitmap(SCREEN_W, SCREEN_H);
  blit(datafile_bitmap(d_backgrounds, 1), picture, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

  auto [copy_us, frame_us] = copy_and_frame_us(picture, [] {
    do_drawing();
    the_map.scroll_background();
  });
  // Where the frame goes, part by part, into the back buffer; a clear only
  // where the frame step makes one (a level over the stars).
  if (!the_map.covers(buffer)) std::printf("  clear %.1f us,", median_us([] { clear_to_color(buffer, 0); }));
  std::printf("  map %.1f us, hero %.1f us, message box %.1f us, banner %.1f us\n", median_us([] { the_map.draw(buffer); }),
              median_us([] { the_player.draw(buffer); }), median_us([] { the_message.draw(); }),
              median_us([] { draw_map_name(buffer); }));
  return report_frame_vs_copy("game, play", frame_us, copy_us, 1.5);
}
