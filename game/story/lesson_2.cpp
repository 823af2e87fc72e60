// lesson_2.cpp -- tutorial lesson 2: the Standing, Up and Down Blocks, how to
// destroy each, and no building on a built block. While a block the task
// waits for is still being built or removed, the hero's controls are off.
#include "game/player/player.h"
#include "game/story/lesson.h"
#include "game/story/tutorial.h"

namespace {

// Message n belongs to step n here too, but a task shows its own as the success text, so only m23
// is absent: step 23 plays a recording. Several sentences run across two boxes (m1 to m2, m4 to
// m5, m12 to m13, m17 to m18, m19 to m20, m29 to m30, m31 to m32). Each such pair shares a
// portrait and must stay in consecutive steps.
const lesson_text m1 = {"In this tutorial we are going|to learn how to build blocks.|Building blocks is usually necessary|in order to get me", 19};
const lesson_text m2 = {"to the level's exit. Knowing how|to properly build blocks will be|an integral part of your|strategy for passing levels.", 19};
const lesson_text m3 = {"First, I will teach you how|to create the simplest type|of block.", 20};
const lesson_text m4 = {"I like to call it the|\"Standing Block\", since the only|way to make it is if you're|just standing and doing", 2};
const lesson_text m5 = {"nothing else. To make a Standing|Block, just hit space (default) while|standing still on the level.|Give it a try!", 2};
const lesson_text m6 = {"Great! You just built your first|block! Now we're getting somewhere.|There's no limit to how many of|these you can make.", 19};
const lesson_text m7 = {"As long as there is an open space|in front of you; you'll be able to|build one of these blocks.", 20};
// The long run of '^' holds back the answer to the question, within the same box.
const lesson_text m8 = {"I bet you're wondering if we|can get rid of this block we|just made.^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ Well, the answer is yes.|It's very simple, actually.", 19};
const lesson_text m9 = {"To destroy a Standing Block, simply|stand in front of it and hit space|(default), while just standing. This|will destroy the block.", 19};
const lesson_text m10 = {"Go ahead, destroy the block we|just created!", 20};
const lesson_text m11 = {"Great job. Now you know how to|create and destroy standing blocks!|There are two more types of blocks|that I can create.", 19};
const lesson_text m12 = {"The next block we will learn how|to create is called the \"Up Block.\"|This block will allow me to boost|up a level and reach places", 3};
const lesson_text m13 = {"that I couldn't before! To build an|Up Block, simply hit space (default)|while looking up.", 3};
const lesson_text m14 = {"Why don't you give it a try?", 20};
const lesson_text m15 = {"Perfect! Do you see now how|I am a level higher than|before? The Up Block will provide|a tremendous amount of help.", 20};
const lesson_text m16 = {"There's something you should|know, however. If I am standing on|a block that I created, I can't|create any more blocks!", 20};
const lesson_text m17 = {"I can only build blocks when|I am standing on surfaces that I|can draw Dream Power from.|Since blocks I create are", 20};
const lesson_text m18 = {"created from Dream Power, I|cannot build a block while on|top of a built block.", 20};
const lesson_text m19 = {"Well, now that you're informed|let's break this Up Block|I am on top of. To break|it, simply press space (default)", 19};
const lesson_text m20 = {"while looking up. This is the only|way to destroy an Up Block:|being on top of it while looking|up.", 19};
const lesson_text m21 = {"Go ahead, break the block.", 20};
const lesson_text m22 = {"Perfect! Onto the last type of block|I can create.", 20};
const lesson_text m24 = {"The last block type is called|the \"Down Block.\" The Down Block|will allow me to fill in gaps in|the ground; like this one!", 1};
const lesson_text m25 = {"To create a Down block face|the direction you want it to|be created in and hit space (default)|while ducking.", 1};
const lesson_text m26 = {"Why don't you try to make|a Down Block in that gap in|the ground?", 19};
const lesson_text m27 = {"Presto!!", 20};
const lesson_text m28 = {"To break this block, simply|duck and face it, then|hit space (default).", 20};
const lesson_text m29 = {"Now you know how to build|all types of blocks! Using these|new techniques you will be able|to maneuver me around levels", 19};
const lesson_text m30 = {"with ease. Try out your|new skills to direct me to|the level exit!", 19};
const lesson_text m31 = {"Oh^^^^^^^^^^^^^^, by the way!|If you just so happen to fall|down to the bottom of a level,|the level will restart, and you", 20};
const lesson_text m32 = {"will be forced to try again.", 20};
const lesson_text m33 = {"See you in the next|tutorial!", 19};
// w1 to w4 belong to step 6, one for each direction key, because a Standing Block needs none of
// them.
const lesson_text w1 = {"No. Don't turn around!|Just build a block right in|front of you.", 19};
const lesson_text w2 = {"In order to build a Standing|Block you cannot be looking|up.", 19};
const lesson_text w3 = {"No. Don't walk around!|Just build a block right in|front of you.", 19};
const lesson_text w4 = {"In order to build a Standing|Block you cannot be ducking.", 19};
// w5 to w7 belong to step 11, for the left, up and down keys.
const lesson_text w5 = {"No. Don't turn around!|Just destroy the block right in|front of you.", 19};
const lesson_text w6 = {"In order to destroy a Standing|Block you cannot be looking|up.", 19};
const lesson_text w7 = {"In order to destroy a Standing|Block you cannot be ducking.", 19};
// w8 to w10 belong to step 15. Up has no warning there, as it is the key the task needs.
const lesson_text w8 = {"No. Don't walk around!|Just create an Up Block right|here.", 19};
// Shown only when build is pressed while the hero is not looking up; just standing there draws no
// warning.
const lesson_text w9 = {"In order to create an Up Block|you must be looking|up.", 19};
const lesson_text w10 = {"In order to create an Up Block|you cannot be ducking.", 19};
// w11 and w12 belong to step 22, which has no line for up or build, the two keys that break the
// block.
const lesson_text w11 = {"No. Don't walk around!|Just destroy the Up Block I'm|on.", 19};
const lesson_text w12 = {"In order to destroy an Up Block|you cannot be ducking.", 19};
// w13 and w14 belong to step 27. Like w9, w14 waits for the build key and then checks the hero's
// pose, here ducking.
const lesson_text w13 = {"No. Don't walk around!|Just create a Down Block right|here.", 19};
const lesson_text w14 = {"In order to create a Down Block|you must be ducking.", 19};

using e = line_effect;

// The cells the tasks watch (column, row).
bool standing_built() { return cell_is(7, 6, -3); }
// Looks only at the code now in the cell, not at what was there before, so it says "destroyed"
// only because step 6 has already seen -3 in the same cell.
bool standing_gone() { return cell_is(7, 6, -1); }
// Column 6 is just left of the Standing Block's column 7, in the same row.
bool up_built() { return cell_is(6, 6, -2); }
// As with standing_gone, this relies on an earlier step: step 15 passes only once the cell has
// held -2.
bool up_gone() { return cell_is(6, 6, -1); }
// Step 23 leaves the hero in cell (9, 6) facing right, so the gap is one column ahead of him and
// one row down. Move either and the other must follow.
bool down_built() { return cell_is(10, 7, -4); }

// Each task opens with the same pair of lines, and their order matters. In step 6, while cell (7,
// 6) reads -3 and the animation still runs, the first line fails and the second holds the hero.
// Once the animation stops, the first passes, gives the controls back, shows m6 and goes on to
// step 7. With the pair swapped, the hold would match on every tick and the step would never end.
// Both stand before the warnings, so a key pressed during the animation draws none.
const lesson_table& lesson_2() {
  // Step 15 is the only task_any_time: its lines are tested even while m14 is still open. Step 26
  // returns the controls after the recording of step 23, since the task in step 27 needs the
  // player to act. The later steps only talk, up to step 34, which has no next step.
  static const lesson_table steps = {
      say_at_once(1, m1, 2),
      say(2, m2, 3),
      say(3, m3, 4),
      say(4, m4, 5),
      say(5, m5, 6),
      task(6, {{[] { return standing_built() && !block_anim_running(); }, e::success_controls_on, {}},
               {standing_built, e::hold, {}},
               {left_key, e::warn, w1},
               {up_key, e::warn, w2},
               {right_key, e::warn, w3},
               {down_key, e::warn, w4}},
           m6, 7),
      say(7, m7, 8),
      say(8, m8, 9),
      say(9, m9, 10),
      say(10, m10, 11),
      task(11, {{[] { return standing_gone() && !block_anim_running(); }, e::success_controls_on, {}},
                {standing_gone, e::hold, {}},
                {left_key, e::warn, w5},
                {up_key, e::warn, w6},
                {down_key, e::warn, w7}},
           m11, 12),
      say(12, m12, 13),
      say(13, m13, 14),
      say(14, m14, 15),
      task_any_time(15, {{[] { return up_built() && !block_anim_running(); }, e::success_controls_on, {}},
                         {up_built, e::hold, {}},
                         {[] { return right_key() || left_key(); }, e::warn, w8},
                         {[] { return build_key() && !the_player.looking_up; }, e::warn, w9},
                         {down_key, e::warn, w10}},
                    m15, 16),
      say(16, m16, 17),
      say(17, m17, 18),
      say(18, m18, 19),
      say(19, m19, 20),
      say(20, m20, 21),
      say(21, m21, 22),
      task(22, {{[] { return up_gone() && !block_anim_running(); }, e::success_controls_on, {}},
                {up_gone, e::hold, {}},
                {[] { return right_key() || left_key(); }, e::warn, w11},
                {down_key, e::warn, w12}},
           m22, 23),
      play(23, "lesson_2_1.lwm", {9, 6, 0}, 24),  // the hero walks to the edge of the gap
      after_play(24, m24, 25),
      say(25, m25, 26),
      say_controls_on(26, m26, 27),
      task(27, {{[] { return down_built() && !block_anim_running(); }, e::success_controls_on, {}},
                {down_built, e::hold, {}},
                {[] { return right_key() || left_key(); }, e::warn, w13},
                {[] { return build_key() && !the_player.ducking; }, e::warn, w14}},
           m27, 28),
      say(28, m28, 29),
      say(29, m29, 30),
      say(30, m30, 31),
      say(31, m31, 32),
      say(32, m32, 33),
      say(33, m33, 34),
      last_step(34),
  };
  // A reference to the one static table, so the step vectors are not copied on each call.
  return steps;
}

}  // namespace

// Gives access from outside to a table whose builder is private to its source file, the same
// object the game runs.
const lesson_table& lesson_2_steps() { return lesson_2(); }

// The current step is kept in tutorial_switch, so the table can stay const, and renumbering a step
// means changing its number and the next of the step before it.
void check_tutorial_2() { run_lesson_step(lesson_2()); }
