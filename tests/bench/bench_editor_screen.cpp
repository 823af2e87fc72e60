// The whole editor frame as the level maker's machine pays for it: the
// editor's own frame step (backdrop, buttons, a busy field, palette, texts,
// the pointer and the copy to a real window) beside one copy of an 800 x 600
// picture to the same window. The copy is the floor; a frame must stay within
// 1.5 copies. Run by tools/bench in a 24-bit Xvfb.
#include <allegro.h>
#include <unistd.h>

#include "build_settings.h"

#include "editor/buttons.h"
#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/map.h"
#include "editor/buffer.h"
#include "editor/tile_picker.h"
#include "tests/bench/busy_editor_level.h"
#include "tests/bench/window_bench.h"

int main() {
  if (!open_bench_window(800, 600)) return 0;
  if (chdir(LUNEWICK_STAGE_DIR) != 0) return 1;
  buffer = create_bitmap(SCREEN_W, SCREEN_H);
  field_buffer = create_bitmap(640, 480);
  load_datafiles();
  init_buttons();
  init_tile_picker();
  find_end_of_bg_dat();
  busy_level();
  BITMAP* picture = create_bitmap(SCREEN_W, SCREEN_H);
  blit(datafile_bitmap(d_data, DD_BACKDROP), picture, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

  // A whole frame, copied whole, as after a mode switch: what the ratio is about.
  auto [copy_us, frame_us] = copy_and_frame_us(picture, [] {
    forget_shown_frame();
    do_drawing(0);
  });
  // The idle editor's frame: composed and compared, nothing to copy.
  double idle_us = median_us([] { do_drawing(0); });
  std::printf("  an idle frame (nothing changed, nothing copied): %.1f us, %.2f copies\n", idle_us, idle_us / copy_us);
  // Where the frame goes, part by part, into the back buffers.
  std::printf("  backdrop %.1f us, buttons %.1f us, field %.1f us, palette %.1f us, texts %.1f us\n",
              median_us([] { blit(datafile_bitmap(d_data, DD_BACKDROP), buffer, 0, 0, 0, 0, 800, 600); }),
              median_us([] { draw_buttons(buffer); }), median_us([] { the_map.draw(field_buffer); }),
              median_us([] { show_tile_picker(buffer); }), median_us([] { draw_status_texts(buffer, 0); }));
  // A frame in which the level maker changed a cell draws the field again.
  int i = 0;
  double changed_us = median_us([&] {
    the_map.block_layer[i % 20][(i / 20) % 15] ^= 1;
    i++;
    do_drawing(0);
  });
  std::printf("  a frame after a cell changed: %.1f us, %.2f copies\n", changed_us, changed_us / copy_us);
  return report_frame_vs_copy("editor, busy level", frame_us, copy_us, 1.5);
}
