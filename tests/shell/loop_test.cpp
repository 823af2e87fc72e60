// The loop of play: due ticks are all run before the next frame, and the
// global keys act once per press however long they are held.
#include <gtest/gtest.h>

#include <unistd.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/do_logic.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/main_loop.h"
#include "game/shell/timer.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

namespace {

int ticks_played() { return the_player.time_seconds * 60 + the_player.time_ticks; }

// A fake clock: each sleep records what the pass did before it, then lets the
// next scripted number of ticks fall due.
struct fake_clock {
  std::vector<int> ticks_after_sleep;
  std::size_t sleeps = 0;
  std::vector<int> ticks_at_sleep;
  std::vector<bool> drawn_at_sleep;
};
fake_clock clock_now;

const int marker = 0x7c1f;  // a colour the cleared frame of an empty level never has
bool frame_drawn() { return getpixel(buffer, 0, 0) != marker; }

void fake_sleep(const std::atomic<int>&) {
  clock_now.ticks_at_sleep.push_back(ticks_played());
  clock_now.drawn_at_sleep.push_back(frame_drawn());
  putpixel(buffer, 0, 0, marker);
  if (clock_now.sleeps < clock_now.ticks_after_sleep.size()) speed_counter += clock_now.ticks_after_sleep[clock_now.sleeps];
  clock_now.sleeps++;
}

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The real wait sleeps between ticks. Without a timer it sleeps its whole
// bound; with a tick due it returns at once; and a loop on a 60 Hz timer
// thread wakes once per tick, spending a small part of a core (a wait that
// never sleeps spins thousands of times and takes the whole core).
TEST(FrameWait, SleepsUntilTheTimerRaisesTheCounter) {
  using clock_type = std::chrono::steady_clock;
  set_tick_waiter(nullptr);
  std::atomic<int> counter{0};
  auto t0 = clock_type::now();
  wait_for_tick(counter);
  EXPECT_GE(clock_type::now() - t0, std::chrono::milliseconds(40)) << "no timer: the wait sleeps its bound";
  counter = 1;
  t0 = clock_type::now();
  wait_for_tick(counter);
  EXPECT_LT(clock_type::now() - t0, std::chrono::milliseconds(20)) << "a tick due: no sleep";
  counter = 0;

  std::atomic<bool> stop{false};
  std::thread timer([&] {
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      counter++;
      tick_arrived();
    }
  });
  const double cpu0 = thread_cpu_ms();
  t0 = clock_type::now();
  int ticks = 0, empty_wakes = 0;
  while (ticks < 30) {
    if (counter <= 0) empty_wakes++;
    while (counter > 0) {
      counter--;
      ticks++;
    }
    wait_for_tick(counter);
  }
  const double cpu = thread_cpu_ms() - cpu0;
  const double wall = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
  stop = true;
  timer.join();
  EXPECT_LT(empty_wakes, 10) << "woken without a tick due";
  EXPECT_LT(cpu, wall / 4) << cpu << " ms of processor in " << wall << " ms";
}

class Loop : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_datafiles();
    if (!buffer) buffer = create_bitmap(640, 480);
    if (!screen) screen = create_bitmap(640, 480);  // stands in for the display
    release_all_keys();
    the_map.flush();
    the_player.controls_enabled = 0;  // keeps Escape from opening the title menu
    the_player.time_ticks = the_player.time_seconds = 0;
    speed_counter = 0;
    clock_now = fake_clock();
    set_tick_waiter(fake_sleep);
    take_frame_due();  // nothing left over from an earlier test
    putpixel(buffer, 0, 0, marker);
  }
  void TearDown() override { set_tick_waiter(nullptr); }
};

TEST_F(Loop, APassWithNoTickDueDrawsNothingAndSleeps) {
  main_loop_pass();
  ASSERT_EQ(clock_now.sleeps, 1u);
  EXPECT_FALSE(clock_now.drawn_at_sleep[0]);
  EXPECT_EQ(clock_now.ticks_at_sleep[0], 0);
}

TEST_F(Loop, ThreeTicksDueRunThenOneFrameThenASleep) {
  speed_counter = 3;
  main_loop_pass();
  ASSERT_EQ(clock_now.sleeps, 1u);
  EXPECT_EQ(clock_now.ticks_at_sleep[0], 3);
  EXPECT_TRUE(clock_now.drawn_at_sleep[0]);
  EXPECT_EQ(speed_counter, 0);
}

// Over a run of uneven sleeps, never more frames than ticks: a frame for each
// pass that ran a tick, none for a pass that found nothing due.
TEST_F(Loop, NeverMoreFramesThanTicksOnAnUnevenClock) {
  clock_now.ticks_after_sleep = {1, 0, 0, 2, 1, 0, 5, 1, 0, 1};
  for (int pass = 0; pass < 11; pass++) main_loop_pass();
  ASSERT_EQ(clock_now.sleeps, 11u);
  int frames = 0;
  for (bool drawn : clock_now.drawn_at_sleep) frames += drawn ? 1 : 0;
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(clock_now.ticks_at_sleep.back(), 11);
  const std::vector<bool> expected = {false, true, false, false, true, true, false, true, true, false, true};
  EXPECT_EQ(clock_now.drawn_at_sleep, expected);
}

TEST_F(Loop, AllDueTicksRunBeforeTheFrame) {
  speed_counter = 5;
  int before = ticks_played();
  main_loop_pass();
  EXPECT_EQ(ticks_played() - before, 5);
  EXPECT_EQ(speed_counter, 0);
  main_loop_pass();  // nothing due: a frame only
  EXPECT_EQ(ticks_played() - before, 5);
}

TEST_F(Loop, F1HeldWritesOneScreenshotUntilReleased) {
  std::string dir = make_temp_dir("shots");
  ASSERT_EQ(system(("mkdir -p '" + dir + "/shots'").c_str()), 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  key_f1_down = 0;
  key[KEY_F1] = 1;
  for (int i = 0; i < 10; i++) process_keys();
  EXPECT_EQ(access("shots/screenshot000.bmp", F_OK), 0);
  EXPECT_NE(access("shots/screenshot001.bmp", F_OK), 0);
  key[KEY_F1] = 0;
  process_keys();
  key[KEY_F1] = 1;
  process_keys();
  EXPECT_EQ(access("shots/screenshot001.bmp", F_OK), 0);
  key[KEY_F1] = 0;
  enter_stage_dir();
}

TEST_F(Loop, MusicKeyLatchIsSetByAPressAndClearedByTheRelease) {
  key_m_down = 0;
  key[the_player.key_music] = 1;
  process_keys();
  EXPECT_EQ(key_m_down, -1);
  process_keys();
  EXPECT_EQ(key_m_down, -1);
  key[the_player.key_music] = 0;
  process_keys();
  EXPECT_EQ(key_m_down, 0);
}

TEST_F(Loop, EscapeDoesNothingWhileTheHerosControlsAreOff) {
  key_esc_down = 0;
  key[KEY_ESC] = 1;
  process_keys();  // would open the title menu, whose loop never ends headless
  EXPECT_EQ(key_esc_down, 0);
  key[KEY_ESC] = 0;
}

// Bindings come from files a player may have damaged: a number that is no
// scancode reads as a key that is up, in the hero's keys and the global ones.
TEST_F(Loop, BindingsOutsideTheKeyboardReadAsKeysUp) {
  player saved = the_player;
  for (int bad : {INT_MIN, -1, 0, int(KEY_MAX), INT_MAX}) {
    SCOPED_TRACE(bad);
    for (int* binding : {&the_player.key_up, &the_player.key_right, &the_player.key_left,
                         &the_player.key_down, &the_player.key_build, &the_player.key_restart,
                         &the_player.key_music}) {
      *binding = bad;
    }
    key_m_down = 0;
    the_map.restart_key_down = 0;
    the_player.process_keys();
    process_keys();
    EXPECT_EQ(key_m_down, 0);
    EXPECT_EQ(the_map.restart_key_down, 0);
    EXPECT_EQ(the_player.walking, 0);
  }
  the_player = saved;
}

}  // namespace
