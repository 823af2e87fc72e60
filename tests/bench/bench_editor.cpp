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
#include "tests/bench/busy_editor_level.h"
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
