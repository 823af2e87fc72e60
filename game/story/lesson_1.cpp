// lesson_1.cpp -- tutorial lesson 1: walking, turning, ducking, looking up,
// cliffs and the exit. The build key does nothing in this lesson.
#include "game/player/player.h"
#include "game/story/lesson.h"
#include "game/story/tutorial.h"

namespace {

// Each message has the number of the step that shows it, so the gaps (6, 12, 16, 20, 22, 24) are
// the tasks and recordings. No text here has more than four lines; longer speeches go on in the
// next step.
const lesson_text m1 = {"Welcome to the Lunewick|Tutorial!|Hit space (default)|or enter to continue.", -1};
const lesson_text m2 = {"Hi! I'm Nollo. |I'm going to guide you through|the basics in this tutorial.|Shall we begin?", 19};
const lesson_text m3 = {"First, let's learn about movement.|It's pretty simple.", 20};
const lesson_text m4 = {"Use the arrow keys (default)|to move around.|Let's move to the right!", 0};
const lesson_text m5 = {"To move to the right, simply|press and hold the right arrow|key (default).|Try it out!", 8};
const lesson_text m7 = {"Good job! You're learning quick!", 20};
const lesson_text m8 = {"Alright, so now let's move|to the left. It's just as|easy as moving to the right!", 19};
// The sentence runs on into m10, so steps 9 and 10 must stay next to each other; both use portrait
// 7.
const lesson_text m9 = {"To move to the left, hit the left|key (default). You will notice,|however, that there will|be a delay between", 7};
const lesson_text m10 = {"when you press the button and I|start moving. This is to allow|you to turn me around with|a quick press of the key.", 7};
const lesson_text m11 = {"That way I won't just go walking|over ledges and things!|Try and turn me around!", 19};
const lesson_text m13 = {"Great! There are a few more basic|movements, so let's get going!|Next is ducking.", 20};
const lesson_text m14 = {"Ducking is very simple. Just hit|the down arrow key (default) and |I will duck as long as you |hold the key.", 6};
const lesson_text m15 = {"Give it a try.", 19};
const lesson_text m17 = {"Perfect! You're doing great!", 20};
const lesson_text m18 = {"Now I'll teach you about looking|up. It's just as simple as|ducking.", 19};
const lesson_text m19 = {"To look up press the up arrow|key (default). I will look|up as long as you hold the|key down.", 9};
const lesson_text m21 = {"Great job! Now let's learn about|cliffs.", 20};
const lesson_text m23 = {"Here is a cliff. Make sure to|watch out for these. If I walk|over the ledge then I will|fall down until I hit the ground.", 19};
const lesson_text m25 = {"Just like that!", 20};
const lesson_text m26 = {"Be careful, because sometimes|I can't get back up!", 19};
const lesson_text m27 = {"Now,^^^^^^^^^^^^^^^^^^^ one last thing before|we can complete this|tutorial.", 20};
const lesson_text m28 = {"See that red teleport door to|the right? That is a level exit.|Step through it in order to proceed|to the next level!", 18};
// Step 29 is the only one of this lesson that hands the controls back, for the walk to the exit
// after the two recordings.
const lesson_text m29 = {"That's pretty much it for lesson 1!|Step through the exit when you|are ready. You will be taken back|to the title screen.", 20};
// For keys not taught yet: up, down and left in step 6, up and down in step 12, up in step 16.
const lesson_text w1 = {"Don't get ahead of yourself!|We will learn about that key|shortly!", 19};
const lesson_text w2 = {"No, no, to the left!", 19};
// For keys already taught: left and right in step 16, and down as well in step 20.
const lesson_text w3 = {"We already learned about that key!", 19};
// The success text of all four tasks. Being null it shows nothing; the praise comes from the
// say_at_once step that follows each task.
const lesson_text none = {};

using e = line_effect;

// A task's lines are tested in order, so a wrong key draws its warning before the success test is
// reached. In step 6 up, down or left gives w1; otherwise the step passes on a tick where x is
// exactly 160. Step 12 asks only for facing_left to be 1, not for a walk. The recordings end in
// cell (11, 9) and then (12, 12), one column on and three rows down, so these ends must follow any
// change to the map. The lambdas must capture nothing, since a test is a plain function pointer.
const lesson_table& lesson_1() {
  static const lesson_table steps = {
      say_at_once(1, m1, 2),
      say(2, m2, 3),
      say(3, m3, 4),
      say(4, m4, 5),
      say(5, m5, 6),
      task(6, {{[] { return up_key() || down_key() || left_key(); }, e::warn, w1},
               {[] { return the_player.x == 160; }, e::success, {}}},
           none, 7),
      say_at_once(7, m7, 8),
      say(8, m8, 9),
      say(9, m9, 10),
      say(10, m10, 11),
      say(11, m11, 12),
      task(12, {{right_key, e::warn, w2},
                {[] { return up_key() || down_key(); }, e::warn, w1},
                {[] { return the_player.facing_left == 1; }, e::success, {}}},
           none, 13),
      say_at_once(13, m13, 14),
      say(14, m14, 15),
      say(15, m15, 16),
      task(16, {{up_key, e::warn, w1},
                {[] { return left_key() || right_key(); }, e::warn, w3},
                {down_key, e::success, {}}},
           none, 17),
      say_at_once(17, m17, 18),
      say(18, m18, 19),
      say(19, m19, 20),
      task(20, {{[] { return left_key() || right_key() || down_key(); }, e::warn, w3},
                {up_key, e::success, {}}},
           none, 21),
      say_at_once(21, m21, 22),
      play(22, "lesson_1_1.lwm", {11, 9, 0}, 23),  // the hero walks to the edge of a cliff
      after_play(23, m23, 24),
      play(24, "lesson_1_2.lwm", {12, 12, 0}, 25),  // he walks over the edge and falls to the ground
      after_play(25, m25, 26),
      say(26, m26, 27),
      say(27, m27, 28),
      say(28, m28, 29),
      say_controls_on(29, m29, 30),
      last_step(30),
  };
  // The table is built on the first call and lives until the program ends, so the reference stays
  // valid.
  return steps;
}

}  // namespace

// lesson_1 is private to its source file; this hands out the same table that check_tutorial_1
// runs.
const lesson_table& lesson_1_steps() { return lesson_1(); }

void check_tutorial_1() { run_lesson_step(lesson_1()); }
