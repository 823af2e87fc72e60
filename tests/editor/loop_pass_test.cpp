// loop_pass_test.cpp -- the editor's loop on a fake clock: a pass runs every
// due tick, then draws one frame only if a tick ran, then sleeps; the waits
// outside the loop (dialogs, a key, the teleport's destination) sleep on the
// same clock.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "editor/buffer.h"
#include "editor/check_mouse.h"
#include "editor/do_drawing.h"
#include "editor/main_loop.h"
#include "editor/status_line.h"
#include "editor/timer.h"
#include "editor/waits.h"
#include "game/shell/frame_pacing.h"
#include "tests/editor/editor_test_support.h"

namespace {

// Each sleep records what came before it, then lets the next scripted number
// of ticks fall due and runs the scripted action (a key, say).
struct fake_clock {
  std::vector<int> ticks_after_sleep;
  void (*at_sleep)(std::size_t sleep) = nullptr;
  std::size_t sleeps = 0;
  std::vector<int> counter_at_sleep;
  std::vector<bool> drawn_at_sleep;
};
fake_clock clock_now;
BITMAP* frame_at_sleep = nullptr;  // the last frame composed before a sleep

int marker() { return makecol(1, 2, 3); }  // never in a frame of the made-up data files
bool frame_drawn() { return getpixel(buffer, 0, 0) != marker(); }

void fake_sleep(const std::atomic<int>&) {
  if (speed_counter > 0) return;  // a tick is due: the real sleep returns at once
  clock_now.counter_at_sleep.push_back(speed_counter);
  clock_now.drawn_at_sleep.push_back(frame_drawn());
  if (frame_drawn()) blit(buffer, frame_at_sleep, 0, 0, 0, 0, buffer->w, buffer->h);
  putpixel(buffer, 0, 0, marker());
  std::size_t n = clock_now.sleeps++;
  if (n < clock_now.ticks_after_sleep.size()) speed_counter += clock_now.ticks_after_sleep[n];
  if (clock_now.at_sleep) clock_now.at_sleep(n);
}

bool same_picture(BITMAP* a, BITMAP* b) {
  for (int y = 0; y < a->h; y++)
    if (std::memcmp(a->line[y], b->line[y], static_cast<std::size_t>(a->w) * 2) != 0) return false;
  return true;
}

class EditorLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    install_fake_datafiles();
    set_mouse(144, 240, 0);  // between the palette and the field, over no button
    if (!frame_at_sleep) frame_at_sleep = create_bitmap(800, 600);
    clock_now = fake_clock();
    set_tick_waiter(fake_sleep);
    take_frame_due();  // nothing left over from an earlier test
    clear_keybuf();
    putpixel(buffer, 0, 0, marker());
  }
  void TearDown() override { set_tick_waiter(nullptr); }
};

TEST_F(EditorLoop, APassWithNoTickDueDrawsNothingAndSleeps) {
  show_message("Saved level.map");
  main_loop_pass();
  ASSERT_EQ(clock_now.sleeps, 1u);
  EXPECT_FALSE(clock_now.drawn_at_sleep[0]);
  EXPECT_EQ(clock_now.counter_at_sleep[0], 0);
}

// The message has three ticks to live: the pass runs all three before its
// frame, so the frame it draws no longer shows the message.
TEST_F(EditorLoop, ThreeTicksDueRunThenOneFrameThenASleep) {
  show_message("Saved level.map");
  for (int i = 0; i < message_ticks - 3; i++) tick();
  compose_frame(0);
  blit(buffer, frame_at_sleep, 0, 0, 0, 0, buffer->w, buffer->h);  // a frame with the message
  putpixel(buffer, 0, 0, marker());
  speed_counter = 3;
  main_loop_pass();
  ASSERT_EQ(clock_now.sleeps, 1u);
  EXPECT_EQ(clock_now.counter_at_sleep[0], 0) << "every due tick ran before the sleep";
  EXPECT_STREQ(current_message(), "") << "three ticks ran";
  ASSERT_TRUE(clock_now.drawn_at_sleep[0]);
  compose_frame(0);
  EXPECT_TRUE(same_picture(frame_at_sleep, buffer)) << "the frame was drawn after the third tick";
}

// Over uneven sleeps, a frame for each pass that ran a tick and none for a
// pass that found none due.
TEST_F(EditorLoop, NeverMoreFramesThanTicksOnAnUnevenClock) {
  clock_now.ticks_after_sleep = {1, 0, 0, 2, 1, 0, 5, 1, 0, 1};
  for (int pass = 0; pass < 11; pass++) main_loop_pass();
  const std::vector<bool> expected = {false, true, false, false, true, true, false, true, true, false, true};
  EXPECT_EQ(clock_now.drawn_at_sleep, expected);
}

// The waits outside the loop: each sleeps until its condition holds, one look
// per tick, and leaves no tick due behind it.
TEST_F(EditorLoop, TheWaitsSleepUntilTheirConditionHolds) {
  struct wait_case {
    const char* name;
    void (*before)();
    void (*at_sleep)(std::size_t);
    void (*wait)();
  };
  const wait_case cases[] = {
      {"a key", [] {},
       [](std::size_t n) {
         if (n == 2) simulate_keypress(KEY_SPACE << 8 | ' ');
       },
       wait_for_any_key},
      {"Escape released", [] { key[KEY_ESC] = 1; },
       [](std::size_t n) {
         if (n == 2) key[KEY_ESC] = 0;
       },
       [] { wait_for_release(KEY_ESC); }},
  };
  for (const wait_case& c : cases) {
    SCOPED_TRACE(c.name);
    clock_now = fake_clock();
    clock_now.ticks_after_sleep = {1, 2, 1, 1};
    clock_now.at_sleep = c.at_sleep;
    c.before();
    c.wait();
    EXPECT_EQ(clock_now.sleeps, 3u);
    EXPECT_EQ(speed_counter, 0);
    clear_keybuf();  // without a keyboard driver the library's readkey takes nothing
  }
}

// The teleport's destination: one frame with the hint per tick, none while
// the clock sleeps through a pass with nothing due.
TEST_F(EditorLoop, TheTeleportWaitDrawsAFramePerTick) {
  clock_now.ticks_after_sleep = {1, 0, 3};
  for (int pass = 0; pass < 3; pass++) {
    putpixel(buffer, 0, 0, marker());
    teleport_wait_step();
    EXPECT_EQ(frame_drawn(), pass != 1) << pass;
    EXPECT_EQ(speed_counter, 0);
  }
}

// A dialog's idle pass sleeps until the next tick; its other messages never
// sleep. The library's own dialogs (the file selector) get the same object:
// the program's definition is the one the dynamic linker hands out.
TEST_F(EditorLoop, TheDialogsIdleObjectSleepsOnTheClock) {
  clock_now.ticks_after_sleep = {2};
  for (int msg : {MSG_START, MSG_DRAW, MSG_CHAR, MSG_END}) EXPECT_EQ(d_yield_proc(msg, nullptr, 0), D_O_K);
  EXPECT_EQ(clock_now.sleeps, 0u);
  EXPECT_EQ(d_yield_proc(MSG_IDLE, nullptr, 0), D_O_K);
  EXPECT_EQ(clock_now.sleeps, 1u);
  EXPECT_EQ(speed_counter, 0) << "the ticks that came were taken";
  speed_counter = 1;
  EXPECT_EQ(d_yield_proc(MSG_IDLE, nullptr, 0), D_O_K);
  EXPECT_EQ(clock_now.sleeps, 1u) << "a tick was due: no sleep";
  EXPECT_EQ(speed_counter, 0);
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "d_yield_proc"), reinterpret_cast<void*>(&d_yield_proc));
}

}  // namespace
