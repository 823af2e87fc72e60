// bench_editor.cpp -- the cost of composing one editor frame: backdrop, the
// field with a busy level, palette, buttons, texts (and the quit window).
// Uses the staged data files when they are built, else made-up ones of the same sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "build_settings.h"
#include "editor/buttons.h"
#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/tile_picker.h"
#include "tests/editor/editor_test_support.h"

namespace {

bool staged_data_present() {
  for (const char* f : {"d_tiles", "d_build_tiles", "d_data", "d_backgrounds", "d_system"}) {
    std::string path = std::string(LUNEWICK_STAGE_DIR) + "/data/" + f + ".dat";
    if (access(path.c_str(), R_OK) != 0) return false;
  }
  return true;
}

void load_editor_data() {
  static bool done = false;
  if (done) return;
  done = true;
  headless_editor();
  if (staged_data_present() && chdir(LUNEWICK_STAGE_DIR) == 0) {
    load_datafiles();
    reset_editor_state();
  } else {
    install_fake_datafiles();
  }
}

// Every cell holds a back tile and a block of some kind; twenty teleports; labels on.
void busy_level() {
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      the_map.trans_layer[x][y] = (x + y) % last_tile_position;
      the_map.block_layer[x][y] = (x * y) % 3 == 0 ? -2 - (x + y) % 10 : (x * 7 + y) % last_tile_position;
    }
  the_map.teleports.clear();
  for (int i = 0; i < 20; i++) the_map.teleports.push_back({i, i % 15, 19 - i, (i * 4) % 15});
  the_map.teleport_count = 20;
  the_map.background = bg_dat_end > 0 ? 1 : 0;
  draw_blocked_indicator = -1;
  draw_grid = -1;
}

void BM_EditorFrame(benchmark::State& state) {
  load_editor_data();
  busy_level();
  confirm = state.range(0) ? -1 : 0;
  for (auto _ : state) compose_frame(0);
  confirm = 0;
  state.SetLabel(staged_data_present() ? "staged data" : "made-up data");
}
BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
