// lesson_3.cpp -- tutorial lesson 3: the All, Up, Down and Standing
// Restriction Blocks, and that destroying is never restricted.
#include "game/player/player.h"
#include "game/story/lesson.h"
#include "game/story/tutorial.h"

namespace {

// Supplies the words and the step table of one tutorial lesson and hands the table to the shared
// lesson runner. A step carries its own number and, except for the last, the number of the step
// that follows it. Speaking steps add only a text, while task steps also test keys, the hero's
// cell or cells of the level, and either move on or warn. A text m is numbered after the step that
// uses it, so the wordless steps 10 and 16 leave gaps in the series. The table is constant and no
// progress is kept here.
const lesson_text m1 = {"I bet you've been thinking you'll|always be able to build blocks|almost anywhere, right?", 19};
const lesson_text m2 = {"Well, that's wrong, and this|tutorial is going to explain why.|Now we are going to learn about|restrictions.", 20};
// The message box does not wrap or scroll, so the breaks are set by hand with '|'. No text here
// has more than three of them, which makes four lines, and a longer sentence runs on into the next
// text, as this one does into m4. Edit such neighbours together.
const lesson_text m3 = {"In my dreamworld there are such|things as blocks that restrict|my ability to create blocks.|These blocks are known as", 19};
const lesson_text m4 = {"Restriction Blocks. Restriction Blocks|make getting to the level|exit quite difficult at times.|You will need to learn", 19};
const lesson_text m5 = {"to work around them in|order to effectively reach|the level exit. Let's learn about|the types of Restriction Blocks.", 19};
const lesson_text m6 = {"All Restriction Blocks are colored red.|The first type of Restriction Block|is the \"All Restriction Block\".", 11};
const lesson_text m7 = {"The All Restriction Block simply|disables my ability to build any|kind of block while standing on|top of it!", 11};
const lesson_text m8 = {"Go ahead, try and build a block!|You won't be able to since you're|standing on top of this|All Restriction Block.", 20};
// Sends the hero down the hole. Step 10 then tests for the fall and for his arrival in cell (2,
// 4), the same cell from which the recording in step 16 starts, so the two must be changed
// together.
const lesson_text m9 = {"Once you're done fall through|that hole to the left!", 20};
const lesson_text m11 = {"Great. Did you see how that|Restriction Block disabled me from|being able to build any kind of|block?", 19};
const lesson_text m12 = {"The All Restriction Block is the|most powerful type of Restriction |Block. The other 3 do not hold as|much power over my abilities.", 20};
const lesson_text m13 = {"The next type of Restriction Block is|the \"Up Restriction Block.\"", 14};
const lesson_text m14 = {"The Up Restriction Block restricts|ONLY my ability to create an Up|block while standing on top of it.|I can build blocks in any", 14};
const lesson_text m15 = {"other direction, though.", 14};
const lesson_text m17 = {"Go ahead, try and build an Up Block|right now.", 19};
// Belongs to step 18, which asks for up and build held together. It tests the keys and not the
// level, because on this block the attempt leaves nothing built to look for.
const lesson_text m18 = {".....", 19};
const lesson_text m19 = {"See? I could not build|an Up Block while standing|on top of this type of Restriction|Block. You can, however, build", 20};
const lesson_text m20 = {"any other type of block|while standing on the Up Restriction|Block. Since the Up Restriction Block|only restricts building up,", 20};
const lesson_text m21 = {"building in any other direction is|valid.", 20};
const lesson_text m22 = {"Go ahead, try building both a|Standing Block and a Down Block|while standing on top of this Up|Restriction Block.", 19};
// Each '^' costs one draw and sets the typing timer back to -12 at the default delay of 3. Waits
// in a run therefore do not add up: the run holds the text for one draw per mark, the space after
// it is typed at once, and the S of "See" then needs about 16 ticks instead of the usual 4.
const lesson_text m23 = {"Great Job!^^^^^^^^^^^^^ See how you can|build blocks in all directions|except up?", 20};
const lesson_text m24 = {"Now, all of the other Restriction|Blocks work in just the same way.|You can build in any direction|except the one which it restricts.", 19};
// Step 26 waits for the hero in cell (4, 4), and step 31 later waits in (6, 7). These cells are
// positions in the lesson's level, so a change to its map must be matched in the table.
const lesson_text m25 = {"Navigate your way to the next|Restriction Block.", 20};
const lesson_text m26 = {"Okay! Time to learn about the next|Restriction Block.", 20};
const lesson_text m27 = {"This is a Down Restriction Block.|This prohibits me from building|a Down Block while standing on|top of it.", 12};
const lesson_text m28 = {"Give it a shot! Try building a|Down Block while standing on top|of this Down Restriction Block.", 19};
const lesson_text m29 = {"See? This block restricts you from|building a Down Block. You can,|however, build an Up or Standing|block while standing on", 20};
const lesson_text m30 = {"this Down Restriction Block.|Go ahead and try it if you'd like.|Once you're done head to the|next Restriction Block.", 20};
const lesson_text m31 = {"Great!|This is the last type of restriction|block!", 20};
const lesson_text m32 = {"This is a Standing Restriction Block.|This prohibits me from building|a Standing Block while standing on|top of it.", 13};
const lesson_text m33 = {"Try building a Standing Block while|I'm on top of this Restriction Block.", 20};
const lesson_text m34 = {"...I can't do it! This block stops me|from building Standing Blocks while|I'm standing on it!", 20};
const lesson_text m35 = {"You can, however, build any|block that this Standing Restriction|Block does not restrict.", 20};
const lesson_text m36 = {"Remember that when standing on a|Restriction Block, destroying Created|Blocks is always possible. Restriction|Blocks do not inhibit my", 20};
const lesson_text m37 = {"abilities to destroy blocks.", 20};
const lesson_text m38 = {"That is all I can teach you|about Restriction Blocks. Finding|ways around them in my dream|world is up to you now!", 19};
// Leads straight to the closing step 40. No task in the table tests whether the hero reaches the
// exit.
const lesson_text m39 = {"Make your way to the level exit,|and I will see you in the next|tutorial!", 19};
// w1 to w4 serve step 18. Up pressed alone has no warning, since the player may well press it
// before build on the way to the right answer.
const lesson_text w1 = {"No, create an Up Block,|not a Standing Block!", 19};
const lesson_text w2 = {"No. Don't turn around!|Just try to build an|Up Block.", 19};
const lesson_text w3 = {"In order to build an Up|Block you cannot be ducking.", 19};
const lesson_text w4 = {"No. Don't walk around!|Just try to build an|Up Block.", 19};
// w5 and w6 serve step 23. Only walking keys are warned about there, because build, up and down
// are all legitimate while the player tries out the blocks.
const lesson_text w5 = {"No. Don't turn around!|Just try to build the blocks.", 19};
const lesson_text w6 = {"No. Don't walk around!|Just try to build the blocks.", 19};
// w7 to w10 serve step 29. Its success row, down with build, stands above the row for build alone,
// which is true for the same press. Keep the narrower test first, as in step 18.
const lesson_text w7 = {"No. Build a Down Block,|not a Standing Block.", 19};
const lesson_text w8 = {"No. Don't turn around!|Just try to build the|Down Block.", 19};
const lesson_text w9 = {"No. Don't walk around!|Just try to build the|Down Block.", 19};
const lesson_text w10 = {"No. Build a Down Block,|not an Up Block.", 19};
// w11 to w14 serve step 34, where the build key by itself is the right answer and so needs no
// direction key beside it.
const lesson_text w11 = {"No. Build a Standing Block,|not a Down Block.", 19};
const lesson_text w12 = {"No. Don't turn around!|Just try to build the|Standing Block.", 19};
const lesson_text w13 = {"No. Don't walk around!|Just try to build the|Standing Block.", 19};
const lesson_text w14 = {"No. Build a Standing Block,|not an Up Block.", 19};
// Stands in for the text of step 10, which has nothing to say.
const lesson_text none = {};

using e = line_effect;

// Both cells must be filled at the same moment, in either order of building; one block built and
// destroyed before the other does not count. With the hero at (2, 4), they are the cell beside him
// and the one below that. Waiting for the block animation to end keeps the step from finishing
// while a block is still changing.
bool both_blocks_built() { return !cell_is(3, 5, -1) && !cell_is(3, 4, -1) && !block_anim_running(); }

const lesson_table& lesson_3() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The conditions are stored as functions, not results, and so see the current keys and
  // hero each time they are called.
  static const lesson_table steps = {
      say_at_once(1, m1, 2),
      say(2, m2, 3),
      say(3, m3, 4),
      say(4, m4, 5),
      say(5, m5, 6),
      say(6, m6, 7),
      say(7, m7, 8),
      say(8, m8, 9),
      say(9, m9, 10),
      task(10, {{[] { return the_player.falling != 0; }, e::hold_and_test_on, {}},
                {[] { return hero_in(2, 4); }, e::success_controls_on, {}}},
           none, 11),
      say(11, m11, 12),
      say(12, m12, 13),
      say(13, m13, 14),
      say(14, m14, 15),
      say(15, m15, 16),
      play(16, "lesson_3_1.lwm", {2, 4, 0}, 17),  // he builds and breaks blocks on the Up Restriction Block
      after_play(17, m17, 18),
      task(18, {{[] { return up_key() && build_key(); }, e::success, {}},
                {build_key, e::warn, w1},
                {left_key, e::warn, w2},
                {down_key, e::warn, w3},
                {right_key, e::warn, w4}},
           m18, 19),
      say(19, m19, 20),
      say(20, m20, 21),
      say(21, m21, 22),
      say(22, m22, 23),
      task(23, {{both_blocks_built, e::success_controls_on, {}},
                {left_key, e::warn, w5},
                {right_key, e::warn, w6}},
           m23, 24),
      say(24, m24, 25),
      say(25, m25, 26),
      task(26, {{[] { return hero_in(4, 4); }, e::success, {}}}, m26, 27),
      say(27, m27, 28),
      say(28, m28, 29),
      task(29, {{[] { return down_key() && build_key(); }, e::success, {}},
                {build_key, e::warn, w7},
                {left_key, e::warn, w8},
                {right_key, e::warn, w9},
                {up_key, e::warn, w10}},
           m29, 30),
      say(30, m30, 31),
      task(31, {{[] { return hero_in(6, 7); }, e::success, {}}}, m31, 32),
      say(32, m32, 33),
      say(33, m33, 34),
      task(34, {{build_key, e::success, {}},
                {down_key, e::warn, w11},
                {left_key, e::warn, w12},
                {right_key, e::warn, w13},
                {up_key, e::warn, w14}},
           m34, 35),
      say(35, m35, 36),
      say(36, m36, 37),
      say(37, m37, 38),
      say(38, m38, 39),
      say(39, m39, 40),
      last_step(40),
  };
  return steps;
}

}  // namespace

const lesson_table& lesson_3_steps() { return lesson_3(); }

// Passes the same table that lesson_3_steps() returns, so whoever inspects the steps sees exactly
// what is run.
void check_tutorial_3() { run_lesson_step(lesson_3()); }
