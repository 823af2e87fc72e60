// window_bench.h -- timing frames against a real window: what the player's
// machine pays is the frame composed in memory plus its copy to the display
// (converted to the display's depth on the way). Shared by the game's and the
// editor's screen benchmarks, which tools/bench runs in a 24-bit Xvfb.
#pragma once

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

// Opens a window of this size at 15 bits (16 if refused), as the programs do.
// False, with a word on standard output, when there is no display.
inline bool open_bench_window(int w, int h) {
  if (!std::getenv("DISPLAY")) {
    std::puts("skipped: no display (tools/bench runs this in Xvfb)");
    return false;
  }
  if (install_allegro(SYSTEM_AUTODETECT, &errno, std::atexit) != 0) return false;
  install_timer();
  install_mouse();
  for (int depth : {15, 16}) {
    set_color_depth(depth);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) == 0) return true;
  }
  std::printf("skipped: no %dx%d window: %s\n", w, h, allegro_error);
  return false;
}

// Median time of one call in microseconds, over 301 calls after 30 to warm up.
template <class F>
double median_us(F f) {
  for (int i = 0; i < 30; i++) f();
  std::vector<double> t;
  for (int r = 0; r < 301; r++) {
    auto a = std::chrono::steady_clock::now();
    f();
    t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
  }
  std::nth_element(t.begin(), t.begin() + 150, t.end());
  return t[150];
}

// Median times of f and of g in microseconds, the two called in turn (301
// calls each after 30 to warm up), so that both meet the same machine: the X
// server's share of a copy changes from second to second, and two medians
// taken one after the other would compare different moments.
template <class F, class G>
std::pair<double, double> medians_in_turn_us(F f, G g) {
  for (int i = 0; i < 30; i++) {
    f();
    g();
  }
  std::vector<double> tf, tg;
  auto time = [](auto& call, std::vector<double>& into) {
    auto a = std::chrono::steady_clock::now();
    call();
    into.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
  };
  for (int r = 0; r < 301; r++) {
    time(f, tf);
    time(g, tg);
  }
  std::nth_element(tf.begin(), tf.begin() + 150, tf.end());
  std::nth_element(tg.begin(), tg.begin() + 150, tg.end());
  return {tf[150], tg[150]};
}

// The floor and a frame: the medians of one plain copy of `picture` to the
// window (the display held for it) and of `frame`, timed in turn.
template <class F>
std::pair<double, double> copy_and_frame_us(BITMAP* picture, F frame) {
  return medians_in_turn_us(
      [picture] {
        acquire_screen();
        blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        release_screen();
      },
      frame);
}

// Prints the frame beside the copy and returns 0 when the frame costs at most
// `limit` copies (the copy alone is the floor), 1 otherwise.
inline int report_frame_vs_copy(const char* what, double frame_us, double copy_us, double limit) {
  std::printf("%s: whole frame %.1f us, one %dx%d copy to the %d-bit window %.1f us: %.2f copies (at most %.1f)\n",
              what, frame_us, SCREEN_W, SCREEN_H, desktop_color_depth(), copy_us, frame_us / copy_us, limit);
  return frame_us <= limit * copy_us ? 0 : 1;
}
