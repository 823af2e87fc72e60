// frame_pacing.cpp -- the frame/tick bookkeeping and the sleep on the timer.
#include "game/shell/frame_pacing.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "game/shell/quit_requests.h"

namespace {

std::mutex tick_mutex;
std::condition_variable tick_signal;
int ticks_since_frame = 0;
tick_waiter waiter_override = nullptr;

// The timer wakes us; the bound only guards against a timer that is not
// running (a loop then still checks its counter 20 times a second).
constexpr auto longest_sleep = std::chrono::milliseconds(50);

using clock_type = std::chrono::steady_clock;
// Set while the program's statics are made, before main: the start of the process.
const clock_type::time_point process_start = clock_type::now();

double ms_since(clock_type::time_point t) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - t).count();
}

struct frame_stats {
  bool wanted = std::getenv("LUNEWICK_FRAME_STATS") != nullptr;
  bool first_frame_drawn = false;
  bool first_frame_to_report = false;  // drawn; reported once it is on the screen
  clock_type::time_point last_step = process_start;
  int frames = 0;
  int ticks = 0;
  std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
};

frame_stats& stats() {
  static frame_stats s;
  return s;
}

}  // namespace

void tick_arrived() {
  // Taking the lock orders the wake-up after the waiter's last look at the
  // counter, so a tick arriving just then is never slept through.
  { std::lock_guard<std::mutex> lock(tick_mutex); }
  tick_signal.notify_one();
}

namespace {
void (*tick_end_hook)() = nullptr;
}

void set_tick_end_hook(void (*hook)()) { tick_end_hook = hook; }

void note_tick_run(std::atomic<int>& counter) {
  if (tick_end_hook) tick_end_hook();
  counter--;
  ticks_since_frame++;
  stats().ticks++;
}

bool take_frame_due() {
  if (ticks_since_frame <= 0) return false;
  ticks_since_frame = 0;
  frame_stats& s = stats();
  s.frames++;
  s.first_frame_to_report = s.wanted && !s.first_frame_drawn;
  s.first_frame_drawn = true;
  return true;
}

void request_frame() {
  if (ticks_since_frame <= 0) ticks_since_frame = 1;
}

void wait_for_tick(const std::atomic<int>& counter) {
  answer_quit_signal();  // a signal ends the program here, through its orderly exit
  report_frame_stats_if_asked();
  if (waiter_override) {
    waiter_override(counter);
    return;
  }
  std::unique_lock<std::mutex> lock(tick_mutex);
  tick_signal.wait_for(lock, longest_sleep, [&] { return counter > 0; });
}

void set_tick_waiter(tick_waiter waiter) { waiter_override = waiter; }

void report_frame_stats_if_asked() {
  frame_stats& s = stats();
  if (!s.wanted) return;
  // The loop sleeps right after its frame: the first one has been copied to the screen.
  if (s.first_frame_to_report) std::fprintf(stderr, "first frame: %.0f ms after start\n", ms_since(process_start));
  s.first_frame_to_report = false;
  auto now = std::chrono::steady_clock::now();
  if (now - s.since < std::chrono::seconds(1)) return;
  std::fprintf(stderr, "frame stats: %d frames, %d ticks\n", s.frames, s.ticks);
  s.frames = s.ticks = 0;
  s.since = now;
}

void note_startup_step(const char* name) {
  frame_stats& s = stats();
  if (!s.wanted) return;
  std::fprintf(stderr, "start-up: %s %.1f ms\n", name, ms_since(s.last_step));
  s.last_step = clock_type::now();
}
