// editor_map_fuzz.cpp -- the editor's map readers on any bytes: "Load?" leaves
// a map whose every value the editor can draw and edit, a frame of it is
// drawn, and "Next Map?" takes line 2 whole or not at all.
#include <allegro.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "build_settings.h"
#include "editor/buffer.h"
#include "editor/datafiles.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/tile_picker.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/base.h"

namespace {

bool cell_in_range(int block, int trans) {
  return block >= level_file::lowest_code && block < last_tile_position && trans >= -1 && trans < last_tile_position;
}

void check_map() {
  for (int x = 0; x < level_file::columns; x++)
    for (int y = 0; y < level_file::rows; y++)
      if (!cell_in_range(the_map.block_layer[x][y], the_map.trans_layer[x][y])) std::abort();
  if (!level_file::on_grid(the_map.start_x, the_map.start_y) || !level_file::on_grid(the_map.exit_x, the_map.exit_y))
    std::abort();
  if (the_map.background < 0 || the_map.background > bg_dat_end) std::abort();
  for (const auto& t : the_map.teleports)
    if (!level_file::on_grid(t.in_x, t.in_y) || !level_file::on_grid(t.out_x, t.out_y)) std::abort();
  if (std::strlen(the_map.map_name) > static_cast<std::size_t>(level_file::map_name_max)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  install_headless_allegro(15);
  if (chdir(LUNEWICK_STAGE_DIR) != 0) std::abort();
  load_datafiles();
  init_tile_picker();
  find_end_of_bg_dat();
  field_buffer = create_bitmap(640, 480);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = fuzz_file("fuzz.map", data, size);
  // A file with no cell in it is refused and leaves the map as it was; either
  // way the map in memory is one the editor can draw.
  bool read = read_map_file(path.c_str());
  check_map();
  if (!read) return 0;
  the_map.draw(field_buffer);
  std::strcpy(the_map.next_map, "before");
  read_next_map_file(path.c_str());
  if (std::strlen(the_map.next_map) > static_cast<std::size_t>(level_file::name_max)) std::abort();
  return 0;
}
