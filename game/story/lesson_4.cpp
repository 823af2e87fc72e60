// lesson_4.cpp -- tutorial lesson 4: the Vertical and Horizontal Tunnels, a
// Crumbling Block and a one-way teleport. It has no demonstration.
#include "game/player/player.h"
#include "game/story/lesson.h"
#include "game/story/tutorial.h"

namespace {

// Supplies the words and the step table of a lesson on tunnels, a crumbling block and a teleport,
// for the shared lesson runner. Speaking steps lead the player up to a task, and the task steps
// then follow the hero through the level, mainly by testing which cell he has reached. Only steps
// 18 and 19 look at building, and only they can warn. Texts share the numbers of their steps, so
// 11, 13 and 18 are absent from the m series.
const lesson_text m1 = {"In this lesson you will learn|about the special objects of|my dream world that I will|come in contact with.", 19};
const lesson_text m2 = {"There are three of them which|you must familiarize yourself with.", 20};
const lesson_text m3 = {"The first is the \"Tunnel.\"", 19};
const lesson_text m4 = {"Tunnels are quite simple, actually.|They are just that; a tunnel. There|are some rules about building blocks|and tunnels.", 20};
const lesson_text m5 = {"I cannot build a block into any|tunnel. I can, however, walk through, |and on top of tunnels.", 19};
const lesson_text m6 = {"There are two types of tunnels.|The first we will learn about is the|\"Vertical Tunnel.\"", 20};
const lesson_text m7 = {"I can fall through a Vertical|Tunnel, but I can not walk through|them.", 17};
const lesson_text m8 = {"See that vertical tunnel in front|of me? Try walking through it. You'll|quickly notice you can't.", 17};
const lesson_text m9 = {"Although this seems fairly obvious|it IS a rule about tunnels.", 17};
// Bumping into the tunnel, as m8 suggests, is not tested. Step 11 waits only for the hero to
// arrive in cell (6, 9).
const lesson_text m10 = {"Once you've experimented with trying|to walk through it, find a way|to get inside it and drop to the|next level.", 17};
const lesson_text m12 = {"Great! That's just about all there|is to know about Vertical Tunnels.", 20};
const lesson_text m14 = {"Now onto the next type of|tunnel: \"Horizontal Tunnels.\"", 19};
const lesson_text m15 = {"Horizontal Tunnels are just like|Vertical Tunnels except, well,|they are horizontal!", 16};
const lesson_text m16 = {"You can walk through them,|and on top of them!", 16};
// Step 18 takes the build key together with the hero's looking-up state as success. Building
// without looking up matches none of its rows and so brings no warning.
const lesson_text m17 = {"Let's try walking on top|of one right now. Build an|Up Block and walk to the end|of this tunnel.", 20};
// Belongs to step 19, which succeeds in cell (13, 8), the far end of the tunnel's top. Its first
// row waits while a block animation runs, so the block just asked for in step 18 can settle before
// anything else is judged.
const lesson_text m19 = {"Great!^^^^^^^^^^^^^^^^^^^^^^ Did you notice?|You can build blocks while on top|of a tunnel!", 19};
const lesson_text m20 = {"Tunnels actually are a surface that|I can draw Dream Power from.|This allows me to build blocks|while standing on top of Tunnels.", 20};
// Step 22 ends this walk back in cell (6, 9), the same cell that ended step 11.
const lesson_text m21 = {"Give it a try if you haven't already|and make your way back to the|tunnel entrance.", 19};
const lesson_text m22 = {"Okay! Good Job!", 19};
const lesson_text m23 = {"Now go ahead and walk through this|tunnel. Feel free to experiment with|building blocks.", 20};
const lesson_text m24 = {"Once you're done head to the|right end of the tunnel.", 19};
// Step 25 stops the hero in cell (9, 9), on his way to the right end he was sent to in m24, so
// that the next three texts can explain the crumbling block before he walks on to (16, 9).
const lesson_text m25 = {"Wait!!", 19};
const lesson_text m26 = {"Ahead of you is a \"Crumbling Block!\"|If you walk over a Crumbling Block|it will vanish forever!", 4};
const lesson_text m27 = {"You can stand on a Crumbling Block|as long as you'd like, but once|you step off of it, it will|crumble and be no more!", 4};
// The marks cost one draw each and hold back the new line. The '|' after them uses up no typing
// permission, so the W appears as soon as the run is over, and the longer wait set by the last
// mark falls between W and a. The same happens after "Teleports!" in m30.
const lesson_text m28 = {"Always think out your actions when|it comes to crumbling blocks.^^^^^^^^^^^^^^^^^^^|Walk over this one and watch it|crumble!!", 4};
const lesson_text m29 = {"Now, to learn about the last|thing you will encounter in|my Dream World.", 20};
const lesson_text m30 = {"Teleports!^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^|Teleports will instantly transport|me to another location once|I step inside them.", 15};
const lesson_text m31 = {"A teleport consists of two main|parts: an entrance, and an exit.|Once I step into the entrance|I will instantly be teleported", 15};
const lesson_text m32 = {"to its corresponding exit.", 15};
const lesson_text m33 = {"Do you see the blue sparkles inside|the teleport? This will help you|differentiate between a teleport|entrance or exit.", 15};
const lesson_text m34 = {"The blue sparkles float up in a|teleport entrance, and down in a|teleport exit.", 15};
// The sentence ends in m36, whose first word is its last one. m31 and m32 are joined in the same
// way.
const lesson_text m35 = {"In some areas, there are more|than just one Teleport.^^^^^^^^^^^^^^^^^^ There is no|real way to tell which teleport|entrance leads to what teleport", 15};
const lesson_text m36 = {"exit.^^^^^^^^^^^^^^^^^^^^^^^^ To find out simply walk|into the entrance.", 15};
const lesson_text m37 = {"One more thing about teleports!", 20};
const lesson_text m38 = {"Once you walk into a teleport|entrance, you cannot get back|through the teleport exit. Teleports|work in only one direction!", 20};
// Step 40 waits for cell (17, 4), one column right of and five rows above (16, 9), where step 29
// ended. Moving the teleport's exit route in the map means changing that test.
const lesson_text m39 = {"With that said, walk into the|teleport entrance ahead and make|your way to the exit.", 19};
const lesson_text m40 = {"This concludes all of the tutorials.|Once you step through this exit|you will be on your own!", 19};
const lesson_text m41 = {"I think you will do just fine!|It was fun teaching you about how|my Dream World works.|Come back any time you need help!", 20};
// The last words of the lesson; step 43 after it only closes the table.
const lesson_text m42 = {"Good luck on your own!", 20};
// Step 18 warns with this on the down key, whether or not build is pressed with it.
const lesson_text w1 = {"No. Build an Up Block,|not a Down Block.", 19};
// One row covers both walking keys, as the advice is the same for left and right.
const lesson_text w2 = {"No. Don't walk around!|Just try to get on top of|this tunnel.", 19};
// Given in step 19 only while the hero is in cell (6, 8) and builds looking up. Elsewhere on the
// tunnel he may build freely, which is just what m19 goes on to tell him.
const lesson_text w3 = {"Walk to the end of this|tunnel first...", 19};
// Used by steps 11 and 18, which test the player without a text of their own.
const lesson_text none = {};

using e = line_effect;

const lesson_table& lesson_4() {
  // Created once, on the first call, and shared by lesson_4_steps() and check_tutorial_4(). Step
  // numbers and successors are written out by hand, so inserting a step means correcting the links
  // around it, as the jump from 12 to 14 shows.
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
      say(10, m10, 11),
      task(11, {{[] { return hero_in(6, 9); }, e::success, {}}}, none, 12),
      say(12, m12, 14),  // there is no step 13
      say(14, m14, 15),
      say(15, m15, 16),
      say(16, m16, 17),
      say(17, m17, 18),
      task(18, {{[] { return build_key() && the_player.looking_up != 0; }, e::success, {}},
                {down_key, e::warn, w1},
                {[] { return left_key() || right_key(); }, e::warn, w2}},
           none, 19),
      task(19, {{block_anim_running, e::wait, {}},
                {[] { return hero_in(6, 8) && build_key() && the_player.looking_up != 0; }, e::warn, w3},
                {[] { return hero_in(13, 8); }, e::success, {}}},
           m19, 20),
      say(20, m20, 21),
      say(21, m21, 22),
      task(22, {{[] { return hero_in(6, 9); }, e::success, {}}}, m22, 23),
      say(23, m23, 24),
      say(24, m24, 25),
      task(25, {{[] { return hero_in(9, 9); }, e::success, {}}}, m25, 26),
      say(26, m26, 27),
      say(27, m27, 28),
      say(28, m28, 29),
      task(29, {{[] { return hero_in(16, 9); }, e::success, {}}}, m29, 30),
      say(30, m30, 31),
      say(31, m31, 32),
      say(32, m32, 33),
      say(33, m33, 34),
      say(34, m34, 35),
      say(35, m35, 36),
      say(36, m36, 37),
      say(37, m37, 38),
      say(38, m38, 39),
      say(39, m39, 40),
      task(40, {{[] { return hero_in(17, 4); }, e::success, {}}}, m40, 41),
      say(41, m41, 42),
      say(42, m42, 43),
      last_step(43),
  };
  return steps;
}

}  // namespace

const lesson_table& lesson_4_steps() { return lesson_4(); }

void check_tutorial_4() { run_lesson_step(lesson_4()); }
