// frame_pacing.h -- one frame per logic tick, and sleeping on the timer in between.
//
// Both programs run every loop on a tick counter the timer thread raises 60
// times a second. A loop pass runs every due tick, draws one frame only when a
// tick ran since the last frame (drawing the same picture again costs the
// player's processor and shows nothing new), then sleeps until the timer says
// the next tick is due. The shape, in every loop:
//
//   while (counter > 0 && !leaving) { tick(); note_tick_run(counter); }
//   if (take_frame_due()) draw();
//   wait_for_tick(counter);
#pragma once

#include <atomic>

// The timer callback calls this after counting a tick: wakes a waiting loop.
void tick_arrived();

// Takes one tick off `counter` and marks a frame as due, after calling the
// tick-end hook when one is set.
void note_tick_run(std::atomic<int>& counter);

// A function run at the end of every logic tick of every loop (the keyboard
// reader's bookkeeping); nullptr for none.
void set_tick_end_hook(void (*hook)());

// True once after one or more ticks ran: the caller draws its frame now.
bool take_frame_due();

// Marks a frame as due without a tick: for a screen that must show its first
// picture before its first tick (or a wait that draws on its own clock).
void request_frame();

// Sleeps until `counter` is above 0. Returns at once when a tick is already
// due. A quit signal that arrived takes the program's orderly exit here.
void wait_for_tick(const std::atomic<int>& counter);

// A stand-in for the sleep, for tests with a fake clock; nullptr restores the real one.
using tick_waiter = void (*)(const std::atomic<int>& counter);
void set_tick_waiter(tick_waiter waiter);

// With LUNEWICK_FRAME_STATS set in the environment, each second the programs
// write "frame stats: F frames, T ticks" to standard error: frames drawn and
// logic ticks run in that second.
void report_frame_stats_if_asked();

// With LUNEWICK_FRAME_STATS set, start-up reports each of its steps as it
// ends ("start-up: NAME N ms") and the first frame, once drawn and copied to
// the screen (at the loop's next sleep), its time since the process began
// ("first frame: N ms after start").
void note_startup_step(const char* name);
