// The cost of one frame of the busiest level that can be built, beside a
// single full-screen blit of a 640 x 480 bitmap: every cell a wall or special
// block over a back-layer tile, ten teleports, five running build animations
// and a scrolling background picture. A frame must cost less than five blits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/bench/busiest_level.h"
#include "tests/bench/window_bench.h"
#include "tests/support/headless.h"

namespace {

BITMAP* frame_bitmap() {
  static BITMAP* b = nullptr;
  if (!b) b = create_bitmap(640, 480);
  return b;
}

void BM_FullScreenBlit(benchmark::State& state) {
  headless_datafiles();
  BITMAP* from = datafile_bitmap(d_backgrounds, 1);
  for (auto _ : state) blit(from, frame_bitmap(), 0, 0, 0, 0, 640, 480);
}
BENCHMARK(BM_FullScreenBlit)->Unit(benchmark::kMicrosecond);

// The level as do_drawing composes it: the map drawn into the back buffer.
void BM_BusiestLevelFrame(benchmark::State& state) {
  headless_datafiles();
  build_busiest_level();
  the_map.draw(frame_bitmap());  // the cells are composed once, as after loading
  for (auto _ : state) {
    the_map.draw(frame_bitmap());
    the_map.scroll_background();
  }
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

// The same with a clear before it, as do_drawing makes one for a level over
// the stars (a background picture as large as the frame needs none).
void BM_BusiestLevelFrameWithClear(benchmark::State& state) {
  headless_datafiles();
  build_busiest_level();
  the_map.draw(frame_bitmap());
  for (auto _ : state) {
    clear_to_color(frame_bitmap(), 0);
    the_map.draw(frame_bitmap());
    the_map.scroll_background();
  }
}
BENCHMARK(BM_BusiestLevelFrameWithClear)->Unit(benchmark::kMicrosecond);

// A frame right after a block has been built: one cell changed, a new animation.
void BM_FrameAfterABlockIsBuilt(benchmark::State& state) {
  headless_datafiles();
  build_busiest_level();
  the_map.draw(frame_bitmap());
  int i = 0;
  for (auto _ : state) {
    int x = i % 20, y = (i / 20) % 15;
    the_map.block_layer[x][y] = the_map.block_layer[x][y] == -3 ? -1 : -3;
    the_map.draw(frame_bitmap());
    i++;
  }
}
BENCHMARK(BM_FrameAfterABlockIsBuilt)->Unit(benchmark::kMicrosecond);

// One tick of the level's animations.
void BM_BusiestLevelTick(benchmark::State& state) {
  headless_datafiles();
  build_busiest_level();
  for (auto _ : state) the_map.animate();
}
BENCHMARK(BM_BusiestLevelTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  headless_datafiles();
  build_busiest_level();
  BITMAP* from = datafile_bitmap(d_backgrounds, 1);
  the_map.draw(frame_bitmap());
  double blit_us = median_us([&] { blit(from, frame_bitmap(), 0, 0, 0, 0, 640, 480); });
  double frame_us = median_us([&] { the_map.draw(frame_bitmap()); });
  std::printf("busiest level frame %.1f us, full-screen blit %.1f us: %.2f blits (must stay below 5)\n", frame_us,
              blit_us, frame_us / blit_us);
  the_map.release_pictures();
  destroy_bitmap(frame_bitmap());
  return frame_us < 5 * blit_us ? 0 : 1;
}
