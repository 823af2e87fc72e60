// The four lessons, each driven from its first step to its last through the
// game's real tick with real keys in key[]: every message and portrait in
// its place, every warning and that the warned action did not happen, the
// controls off while a block is built, the demonstrations, and the exit
// back to the title menu. One table of stages per lesson, played in order.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/player/player.h"
#include "game/shell/do_logic.h"
#include "game/story/auto_script.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/story/tutorial_screen.h"
#include "game/frontend/title_screen.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/support/headless.h"
#include "tests/tutorial/lesson_fixture.h"

namespace {

// One row of a lesson's table: play runs act, then holds the lesson to the step, the box and the
// further check. The rows share one running game, so each starts from the hero, map and box that
// the row before it left, and moving or dropping a row changes what the later ones meet. The
// helpers warn, reach and say build the common kinds of row, and the rest are written out by hand.
// Expected texts are beginnings, as shows compares no more than the length given.
struct stage {
  std::string what;
  std::function<void()> act;
  // The step is compared once act has returned, with no tick in between, so act itself must run
  // every tick the lesson needs to get there.
  int step;                  // tutorial_switch afterwards
  lesson_text box;           // the box afterwards (a null text: closed)
  // Runs last, after the step and the box have passed. It may read what act stored, through a
  // shared pointer or through seen_x and seen_y.
  std::function<bool()> also = nullptr;  // a further check, where one is needed
};

class Lessons : public LessonTest {
 protected:
  // Runs the stages in order and stops at the first that fails, since the later ones would start
  // from a wrong state. A failed ASSERT returns from play alone, so a caller with more to do after
  // it has to ask HasFatalFailure itself.
  void play(const std::vector<stage>& stages) {
    for (const stage& s : stages) {
      SCOPED_TRACE(s.what);
      s.act();
      // An ASSERT inside close_box or talk leaves just that function, and act then carries on to
      // its end. Asking here keeps the step and box checks from piling further failures on the
      // first one.
      if (HasFatalFailure()) return;
      ASSERT_EQ(tutorial_switch, s.step);
      // A row with {} for its box has a null text, which demands a closed box. A stage that leaves
      // a message open by mistake therefore fails here, and the failure prints what the box says.
      if (s.box.text) {
        ASSERT_TRUE(shows(s.box));
      } else {
        ASSERT_FALSE(box_open()) << "the box says \"" << the_message.text << "\"";
      }
      // The further check gives a bare bool, so the hero's place, facing and controls are printed
      // with a failure to show what it saw.
      if (s.also) {
        ASSERT_TRUE(s.also()) << "the hero: x " << the_player.x << " y " << the_player.y << " facing "
                              << the_player.facing_left << ", controls " << the_player.controls_enabled;
      }
    }
  }

  // A wrong key at a task: its warning at once, and the hero neither walks,
  // turns, ducks, looks up nor builds on that press.
  stage warn(const std::string& what, std::initializer_list<int> keys, int step, lesson_text warning) {
    // The act fills this and the later check reads it. They are two separate lambdas that outlive
    // this call and are copied along with the stage, so they share one vector on the heap and not
    // a local variable.
    auto before = std::make_shared<std::vector<int>>();
    return {what,
            [this, keys, before] {
              // Rows of warnings follow one another, and each leaves its warning open. The next
              // one closes it here; the first may find the box already closed by a say.
              if (box_open()) close_box();
              hold({});
              frame();  // the hero sees every key up, as between any two presses
              *before = hero_and_blocks();
              // The snapshot has been taken by now, with the box closed and the keys up, so any
              // difference found later comes from this one tick of the wrong key. No tick follows
              // the release, which leaves the warning open for the check.
              hold(keys);
              frame();
              hold({});
            },
            step, warning, [this, before] { return hero_and_blocks() == *before; }};
  }

  // Closes the box and holds `keys` until the lesson moves off `step`.
  stage reach(const std::string& what, std::initializer_list<int> keys, int step, int next, lesson_text box,
              std::function<bool()> also = nullptr) {
    return {what,
            [this, keys, step] {
              // The box may be open, as after a message, or closed, as after a say; either way the
              // walk starts with a tick in which no key is down.
              if (box_open()) close_box();
              hold({});
              frame();
              hold(keys);
              // Stops on the tick that changes the step. If that does not come within 2000 ticks
              // the loop just ends, and play reports the unchanged step.
              for (int i = 0; i < 2000 && tutorial_switch == step; i++) {
                // Has to be read before the tick: the same tick can move the hero after the lesson
                // has looked at him, so his place afterwards may be some pixels further on than
                // the one that met the condition.
                seen_x = the_player.x;  // where the lesson saw him, first thing in the tick
                seen_y = the_player.y;
                frame();
              }
              hold({});
            },
            next, box, also};
  }

  stage say(const std::string& what, std::initializer_list<lesson_text> texts, int step) {
    return {what, [this, texts] { talk(texts); }, step, {}};
  }

  // The hero's place and pose, the blocks and the build animations, for "nothing happened".
  std::vector<int> hero_and_blocks() const {
    const player& p = the_player;
    // Walking, ducking and the other poses are listed beside the position because a refused key
    // must not even begin an action. The number of build animations shows a block that has been
    // started though its cell may not have changed yet.
    std::vector<int> v = {p.x, p.y, p.facing_left, p.walking, p.ducking, p.looking_up, p.rising,
                          static_cast<int>(the_build_block_anim.size())};
    // The whole screen of 20 by 15 cells, 640 by 480 pixels at 32 a cell, so a block set anywhere
    // on it shows, not just one next to the hero. With the eight values above that makes 308
    // numbers.
    for (int c = 0; c < 20; c++)
      for (int r = 0; r < 15; r++) v.push_back(cell(c, r));
    return v;
  }

  // Builds with the pose key held first, as a player does.
  void build_with(int pose_key) {
    // An open box has to go first, because the hero reads no keys while one is open and the pose
    // would be lost.
    if (box_open()) close_box();
    hold({pose_key});
    // Two ticks with the pose key alone, so that he is already looking up or ducking when the
    // build key goes down. Stages that want both keys to go down on one tick use press instead.
    frame(2);
    // The pose key is named again because hold first releases everything. No tick runs between the
    // release and the new press, so the game sees the pose key held without a break.
    hold({pose_key, k_build});
    frame();
    // The build goes on after this with no key down; callers run the ticks it takes to finish.
    hold({});
  }

  // Holds `keys` until the hero reaches the exit and the title menu opens.
  void walk_to_exit(std::initializer_list<int> keys) {
    hold(keys);
    frames_until([this] { return seen_screens.titles > 0; });
    hold({});
  }

  // The hero's cell as the lesson saw it on the tick a `reach` moved it on.
  int seen_x = 0, seen_y = 0;
  // Dividing by 32 accepts any pixel of the cell: seen_in(13, 8) holds for x from 416 to 447 and y
  // from 256 to 287. Use hero_at where he must stand exactly on the cell.
  bool seen_in(int c, int r) const { return seen_x / 32 == c && seen_y / 32 == r; }

  // Walks right and lets go during the last step, so that he stops on column c.
  // He sees every key up first: he reads no keys while a box is open, so a
  // pose from before it (a duck for a Down Block) is still set when it
  // closes, and a held direction turns a ducking hero without walking him.
  void walk_right_to(int c) {
    hold({});
    frame();
    hold({k_right});
    // Half a cell before the goal: for column 14 that is x 432, with the column itself at 448. He
    // is then inside his last step, which he finishes without the key, while holding on to 448
    // could start another step.
    frames_until([c] { return the_player.x >= c * 32 - 16; });
    hold({});
    // Waits out the rest of that step, and a fall if there is one, so that callers build from a
    // hero at rest.
    frames_until([] { return !the_player.walking && !the_player.falling; });
  }

  // The demonstration left the hero and the cells as its row of the shipped recordings says.
  static bool demonstration_ended(const char* file) {
    ::testing::AssertionResult ended = ends_as(recording_end_of(file));
    // The callers need a plain bool, which would drop the explanation. It is recorded as a failure
    // of its own here, so the output says which position, facing or cell was wrong.
    if (!ended) ADD_FAILURE() << ended.message();
    return ended;
  }

  // The pixels must match exactly, so a hero in the middle of a step is in no cell: at x 200 he is
  // neither in column 6, at 192, nor in column 7, at 224. A negative facing_left accepts either
  // direction.
  bool hero_at(int c, int r, int facing_left = -1) const {
    return the_player.x == c * 32 && the_player.y == r * 32 &&
           (facing_left < 0 || the_player.facing_left == facing_left);
  }
};

// ---- Lesson 1 ---------------------------------------------------------------

TEST_F(Lessons, LessonOneWalkingTurningDuckingLookingUpACliffAndTheExit) {
  // The warnings that several steps share, with the portrait each must show. Step 12 expects w2
  // for right but w1 for up and down, and steps 16 and 20 expect w3 for keys already taught.
  const lesson_text w1 = {"Don't get ahead of yourself!", 19}, w2 = {"No, no, to the left!", 19},
                    w3 = {"We already learned about that key!", 19};
  // Used by two stages in turn: first for the x at which the walk succeeds, later for the x before
  // the tap of left. Every copy of the lambdas points to this same number.
  auto x_at_success = std::make_shared<int>(0);
  start(1);
  play({
      {"it opens with M1, the hero appearing silently", [this] { frame(); }, 2, {"Welcome to the Lunewick", -1},
       [] { return hero_sounds_played[3] == 0 && !the_player.controls_enabled; }},
      say("M2 to M5", {{"Hi! I'm Nollo.", 19}, {"First, let's learn about movement", 20}, {"Use the arrow keys", 0},
                       {"To move to the right", 8}},
          6),
      warn("left at step 6", {k_left}, 6, w1),
      warn("up at step 6", {k_up}, 6, w1),
      warn("down at step 6", {k_down}, 6, w1),
      {"holding right walks him until x is exactly 160",
       [this, x_at_success] {
         // The box left by the last warning has to close before the hero reads the right key.
         close_box();
         hold({k_right});
         // Ends with the tick that leaves step 6. The x kept is the one from before that tick, and
         // 160 is exactly column 5; read after the tick it could already be past it.
         for (int i = 0; i < 500 && tutorial_switch == 6; i++) {
           *x_at_success = the_player.x;  // as the lesson saw him, first thing in the tick
           frame();
         }
         hold({});
       },
       7, {}, [x_at_success] { return *x_at_success == 160; }},
      {"M7 on the next tick", [this] { frame(); }, 8, {"Good job!", 20}},
      say("M8 to M11", {{"Alright, so now let's move", 19}, {"To move to the left", 7}, {"when you press the button", 7},
                        {"That way I won't just go", 19}},
          12),
      warn("right at step 12", {k_right}, 12, w2),
      warn("up at step 12", {k_up}, 12, w1),
      warn("down at step 12", {k_down}, 12, w1),
      {"a quick tap of left turns him without a step",
       [this, x_at_success] {
         close_box();
         *x_at_success = the_player.x;
         // Two ticks are enough to turn him but too few to start a step, as the turn delay is
         // still counting then. Comparing x before and after shows that he stayed where he was.
         press({k_left}, 2);
         frame();
       },
       14, {"Great! There are a few more", 20},
       [x_at_success] { return the_player.facing_left == 1 && the_player.x == *x_at_success; }},
      say("M14 and M15", {{"Ducking is very simple", 6}, {"Give it a try.", 19}}, 16),
      warn("up at step 16", {k_up}, 16, w1),
      warn("left at step 16", {k_left}, 16, w3),
      warn("right at step 16", {k_right}, 16, w3),
      {"down: he ducks and the lesson goes on", [this] { close_box(); press({k_down}); frame(); }, 18,
       {"Perfect! You're doing great!", 20}},
      say("M18 and M19", {{"Now I'll teach you about looking", 19}, {"To look up press the up arrow", 9}}, 20),
      warn("left at step 20", {k_left}, 20, w3),
      warn("right at step 20", {k_right}, 20, w3),
      warn("down at step 20", {k_down}, 20, w3),
      {"up: he looks up and the lesson goes on", [this] { close_box(); press({k_up}); frame(); }, 22,
       {"Great job! Now let's learn about", 20}},
      {"closing M21 starts the first demonstration", [this] { close_box(); frame(); }, 23, {},
       [] { return do_play_script != 0; }},
      {"F3 skips it to its end and the lesson goes on", [this] { press({KEY_F3}); frame(); }, 24, {"Here is a cliff.", 19},
       [] { return !do_play_script && demonstration_ended("lesson_1_1.lwm"); }},
      {"the second demonstration walks him over the edge and down to the ground",
       [this] {
         close_box();
         // The recording plays by itself with no keys held. The next message opens once it is
         // over, so an open box marks its end.
         frames_until([] { return box_open(); });
       },
       26, {"Just like that!", 20}, [] { return demonstration_ended("lesson_1_2.lwm"); }},
      say("M26 to M29, the controls back on", {{"Be careful, because sometimes", 19}, {"Now,", 20},
                                                {"See that red teleport door", 18}, {"That's pretty much it for lesson 1", 20}},
          30),
      {"the build key does nothing in lesson 1", [this] { press({k_build}); frame(30); }, 30, {},
       [this] { return cell(13, 12) == -1 && the_player.controls_enabled; }},
      {"the exit leads back to the title menu, without the statistics page",
       [this] { walk_to_exit({k_right}); }, 30, {},
       [this] { return seen_screens.titles == 1 && seen_screens.intermissions == 0 && the_player.steps_taken > 0; }},
  });
}

// ---- The keys a lesson switches off ------------------------------------------

// The restart and save keys do nothing in a lesson; in the same level outside
// one, the restart key reloads it (a block built since goes) and the save key
// opens the save screen. The first box stays open throughout, so only the
// lesson tells the rows apart.
TEST_F(Lessons, RestartAndSaveKeysDoNothingInALesson) {
  // One row per key and situation. The rows come in pairs that differ in the lesson number alone,
  // so a change in the counts can be put down to that.
  struct held_key {
    const char* what;
    int lesson;                   // tutorial_number while the key is held
    int key;
    int restarts, wipes, saves;  // counted afterwards
  };
  const held_key cases[] = {
      {"the restart key in a lesson", 2, KEY_R, 0, 0, 0},
      {"the save key in a lesson", 2, KEY_S, 0, 0, 0},
      {"the restart key outside a lesson", -1, KEY_R, 1, 1, 0},
      {"the save key outside a lesson", -1, KEY_S, 0, 0, 1},
  };
  for (const held_key& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts would otherwise add up over the rows, as SetUp runs once for the whole test and
    // not once per row.
    seen_screens = {};
    start(2);
    // His appearing has to be over before the key goes down, because the loop below takes any
    // teleport animation for his vanishing.
    ASSERT_TRUE(frames_until([] { return box_open() && !the_player.teleport_anim_in_progress(); }));
    // A Standing Block written straight into a cell the map leaves empty. It is the mark of a
    // reload: the cell reads -1 again after one and still -3 without.
    the_map.block_layer[7][6] = -3;
    the_player.clear_statistics();
    // Changed after start, so the map, the hero and the open box are those of lesson 2 in every
    // row, and with -1 the game merely stops counting it as a lesson.
    tutorial_number = c.lesson;
    hold({c.key});
    int vanishing = 0;
    for (int i = 0; i < 150; i++) {
      frame();
      if (the_player.teleport_anim_in_progress()) vanishing++;
    }
    hold({});
    // More ticks with the keys up, so that what the key set going can run on before anything is
    // counted.
    frame(60);
    EXPECT_EQ(the_player.restarts, c.restarts);
    EXPECT_EQ(seen_screens.wipes, c.wipes);
    EXPECT_EQ(seen_screens.saves, c.saves);
    EXPECT_EQ(cell(7, 6), c.restarts ? -1 : -3) << "a reload takes away the block built since";
    // Just the row that restarts may show him vanishing. In the other three even one tick of the
    // animation is a failure, though no restart was counted.
    if (!c.restarts) {
      EXPECT_EQ(vanishing, 0) << "the hero never began to vanish";
    }
    EXPECT_TRUE(box_open());
  }
}

// ---- Lesson 2 ---------------------------------------------------------------

TEST_F(Lessons, LessonTwoBuildsAndDestroysEachKindOfBlock) {
  // These texts have to be long enough to tell the warnings apart: w1 and w5 are the same up to
  // "Just " and differ in "build" and "destroy". The bar is compared like any other character.
  const lesson_text w1 = {"No. Don't turn around!|Just build", 19}, w2 = {"In order to build a Standing|Block you cannot be looking", 19},
                    w3 = {"No. Don't walk around!|Just build", 19}, w4 = {"In order to build a Standing|Block you cannot be ducking", 19},
                    w5 = {"No. Don't turn around!|Just destroy", 19}, w6 = {"In order to destroy a Standing|Block you cannot be looking", 19},
                    w7 = {"In order to destroy a Standing|Block you cannot be ducking", 19},
                    w8 = {"No. Don't walk around!|Just create an Up", 19}, w9 = {"In order to create an Up Block|you must", 19},
                    w10 = {"In order to create an Up Block|you cannot", 19}, w11 = {"No. Don't walk around!|Just destroy the Up", 19},
                    w12 = {"In order to destroy an Up Block", 19}, w13 = {"No. Don't walk around!|Just create a Down", 19},
                    w14 = {"In order to create a Down Block", 19};
  // Begins at -1, which is neither on nor off, so the check for 0 also fails if the value was not
  // taken during the build.
  auto controls_while_building = std::make_shared<int>(-1);
  auto hero_y_at_m22 = std::make_shared<int>(0);
  start(2);
  play({
      {"it opens with M1", [this] { frame(); }, 2, {"In this tutorial we are going", 19},
       [this] { return hero_at(6, 6, 0); }},
      say("M2 to M5", {{"to the level's exit.", 19}, {"First, I will teach you", 20}, {"I like to call it", 2},
                       {"nothing else. To make a Standing", 2}},
          6),
      warn("left at step 6", {k_left}, 6, w1),
      warn("up at step 6", {k_up}, 6, w2),
      warn("right at step 6", {k_right}, 6, w3),
      warn("down at step 6", {k_down}, 6, w4),
      {"a Standing Block into (7, 6): the controls off while it forms, then M6",
       [this, controls_while_building] {
         // The controls have to be read in the middle of the build, one tick after the press: by
         // the time the step changes they are on again, which the check below asks for as well.
         close_box();
         press({k_build});
         frame();
         *controls_while_building = the_player.controls_enabled;
         frames_until([] { return tutorial_switch != 6; });
       },
       7, {"Great! You just built your first", 19},
       [this, controls_while_building] {
         return *controls_while_building == 0 && the_player.controls_enabled && cell(7, 6) == -3 &&
                the_build_block_anim.empty();
       }},
      say("M7 to M10", {{"As long as there is an open space", 20}, {"I bet you're wondering", 19},
                        {"To destroy a Standing Block", 19}, {"Go ahead, destroy the block", 20}},
          11),
      warn("left at step 11", {k_left}, 11, w5),
      warn("up at step 11", {k_up}, 11, w6),
      warn("down at step 11", {k_down}, 11, w7),
      {"destroying it: the controls off while it goes, then M11",
       [this, controls_while_building] {
         // The same press that built the block now removes it, since the block stands in the cell
         // he faces. The cell goes from -3 back to -1.
         close_box();
         press({k_build});
         frame();
         *controls_while_building = the_player.controls_enabled;
         frames_until([] { return tutorial_switch != 11; });
       },
       12, {"Great job. Now you know how to", 19},
       [this, controls_while_building] { return *controls_while_building == 0 && cell(7, 6) == -1; }},
      say("M12 to M14", {{"The next block we will learn", 3}, {"that I couldn't before!", 3}, {"Why don't you give it a try?", 20}},
          15),
      warn("right at step 15", {k_right}, 15, w8),
      warn("left at step 15", {k_left}, 15, w8),
      warn("build without looking up at step 15: no Standing Block either", {k_build}, 15, w9),
      warn("down at step 15", {k_down}, 15, w10),
      {"looking up and building raises him onto the Up Block, then M15",
       [this] {
         // The Up Block forms in the cell he stands in and lifts him by one: it fills (6, 6) while
         // he goes from y 192 to y 160, which is row 5.
         build_with(k_up);
         frames_until([] { return tutorial_switch != 15; });
       },
       16, {"Perfect! Do you see now how", 20}, [this] { return cell(6, 6) == -2 && hero_at(6, 5); }},
      say("M16 to M21", {{"There's something you should", 20}, {"I can only build blocks when", 20},
                         {"created from Dream Power", 20}, {"Well, now that you're informed", 19},
                         {"while looking up. This is the only", 19}, {"Go ahead, break the block.", 20}},
          22),
      warn("right at step 22", {k_right}, 22, w11),
      warn("left at step 22", {k_left}, 22, w11),
      warn("down at step 22", {k_down}, 22, w12),
      {"destroying the Up Block lowers him to the ground before M22",
       [this, hero_y_at_m22] {
         // Looking up and building a second time takes the Up Block away again. His y is kept at
         // the moment the step changes, and 6 * 32 = 192 shows that he was fully down before the
         // praise came.
         build_with(k_up);
         frames_until([] { return tutorial_switch != 22; });
         *hero_y_at_m22 = the_player.y;
       },
       23, {"Perfect! Onto the last type", 20},
       [this, hero_y_at_m22] { return *hero_y_at_m22 == 6 * 32 && cell(6, 6) == -1; }},
      {"the demonstration walks him to the edge of the gap, then M24",
       [this] {
         // Closing the box lets the lesson start its demonstration, and the next box to open is
         // the one that follows it. The recording has to leave him in (9, 6) facing right, or the
         // Down Block below would miss the gap.
         close_box();
         frames_until([] { return box_open(); });
       },
       25, {"The last block type is called", 1}, [] { return demonstration_ended("lesson_2_1.lwm"); }},
      say("M25 and M26, the controls back on", {{"To create a Down block face", 1}, {"Why don't you try to make", 19}}, 27),
      warn("right at step 27", {k_right}, 27, w13),
      warn("left at step 27", {k_left}, 27, w13),
      warn("build without ducking at step 27", {k_build}, 27, w14),
      {"a Down Block into the gap (10, 7), then Presto",
       [this] {
         // A Down Block goes one cell ahead and one down: from (9, 6), facing right, that is (10,
         // 7), the gap itself.
         build_with(k_down);
         frames_until([] { return tutorial_switch != 27; });
       },
       28, {"Presto!!", 20}, [this] { return cell(10, 7) == -4 && the_build_block_anim.empty(); }},
      say("M28 to M33", {{"To break this block, simply", 20}, {"Now you know how to build", 19}, {"with ease.", 19},
                         {"Oh", 20}, {"will be forced to try again.", 20}, {"See you in the next", 19}},
          34),
      {"over the gap, up a block and out through the exit to the title menu",
       [this] {
         // He stops on column 14 because the Up Block rises under the cell he is in, and it has to
         // lift him there. The 20 ticks after the build let it finish before he walks on.
         walk_right_to(14);
         frame(4);
         build_with(k_up);
         frame(20);
         walk_to_exit({k_right});
       },
       34, {}, [this] { return seen_screens.titles == 1 && seen_screens.intermissions == 0; }},
  });
}

// ---- Lesson 3 ---------------------------------------------------------------

TEST_F(Lessons, LessonThreeRestrictionBlocks) {
  // As in lesson 2 the openings repeat, so each text runs on to the words that differ: "build
  // an|Up", "build the blocks", "build the|Down" and "build the|Standing" belong to four different
  // steps.
  const lesson_text w1 = {"No, create an Up Block,", 19}, w2 = {"No. Don't turn around!|Just try to build an|Up", 19},
                    w3 = {"In order to build an Up|Block you cannot", 19}, w4 = {"No. Don't walk around!|Just try to build an|Up", 19},
                    w5 = {"No. Don't turn around!|Just try to build the blocks", 19},
                    w6 = {"No. Don't walk around!|Just try to build the blocks", 19},
                    w7 = {"No. Build a Down Block,|not a Standing", 19}, w8 = {"No. Don't turn around!|Just try to build the|Down", 19},
                    w9 = {"No. Don't walk around!|Just try to build the|Down", 19}, w10 = {"No. Build a Down Block,|not an Up", 19},
                    w11 = {"No. Build a Standing Block,|not a Down", 19},
                    w12 = {"No. Don't turn around!|Just try to build the|Standing", 19},
                    w13 = {"No. Don't walk around!|Just try to build the|Standing", 19},
                    w14 = {"No. Build a Standing Block,|not an Up", 19};
  auto controls_in_fall = std::make_shared<int>(-1);
  start(3);
  play({
      {"it opens with M1 on the All Restriction Block", [this] { frame(); }, 2, {"I bet you've been thinking", 19},
       [this] { return hero_at(3, 2) && cell(3, 3) == -5; }},
      say("M2 to M9", {{"Well, that's wrong", 20}, {"In my dreamworld", 19}, {"Restriction Blocks. Restriction", 19},
                       {"to work around them", 19}, {"All Restriction Blocks are colored", 11},
                       {"The All Restriction Block simply", 11}, {"Go ahead, try and build a block!", 20},
                       {"Once you're done fall through", 20}},
          10),
      {"no block from the All Restriction Block", [this] { build_with(k_up); press({k_build}); frame(20); }, 10, {},
       [this] { return hero_at(3, 2) && the_build_block_anim.empty(); }},
      {"through the hole: the controls off in the fall, back on in (2, 4)",
       [this, controls_in_fall] {
         // Left is let go as soon as he falls, so no direction is down when the controls come back
         // and he stays in (2, 4). The controls are read one tick into the fall, before landing
         // turns them on.
         hold({k_left});
         frames_until([] { return the_player.falling != 0; });
         hold({});
         frame();
         *controls_in_fall = the_player.controls_enabled;
         frames_until([] { return tutorial_switch != 10; });
       },
       11, {}, [this, controls_in_fall] { return *controls_in_fall == 0 && the_player.controls_enabled && hero_at(2, 4); }},
      {"M11", [this] { frame(); }, 12, {"Great. Did you see how that", 19}},
      say("M12 to M15", {{"The All Restriction Block is the", 20}, {"The next type of Restriction", 14},
                         {"The Up Restriction Block restricts", 14}, {"other direction, though.", 14}},
          16),
      {"the demonstration builds and destroys a Standing and a Down Block, then M17",
       [this] { frames_until([] { return box_open(); }); }, 18, {"Go ahead, try and build an Up Block", 19},
       [] { return demonstration_ended("lesson_3_1.lwm") && the_player.blocks_created >= 2; }},
      warn("build alone at step 18: nothing built", {k_build}, 18, w1),
      warn("left at step 18", {k_left}, 18, w2),
      warn("down at step 18", {k_down}, 18, w3),
      warn("right at step 18", {k_right}, 18, w4),
      {"up and build together: M18 at once, before the hero acts",
       [this] {
         // Both keys go down on one tick here, unlike in build_with. The answer must come on that
         // very tick, so the check finds no block and no animation begun.
         close_box();
         press({k_up, k_build});
       },
       19, {".....", 19}, [this] { return cell(2, 4) == -1 && the_build_block_anim.empty(); }},
      say("M19 to M22", {{"See? I could not build", 20}, {"any other type of block", 20}, {"building in any other", 20},
                         {"Go ahead, try building both", 19}},
          23),
      warn("left at step 23", {k_left}, 23, w5),
      warn("right at step 23", {k_right}, 23, w6),
      {"one block alone does not move the lesson on",
       [this] {
         // Forty ticks give the Standing Block time to finish, so a step that is still 23 means
         // the lesson waits for the second block and not for the end of the first.
         close_box();
         press({k_build});
         frame(40);
       },
       23, {}, [this] { return cell(3, 4) == -3; }},
      {"the second, once built, gives M23", [this] { build_with(k_down); frames_until([] { return tutorial_switch != 23; }); },
       24, {"Great Job!", 20}, [this] { return cell(3, 5) == -4 && the_build_block_anim.empty(); }},
      say("M24 and M25", {{"Now, all of the other Restriction", 19}, {"Navigate your way to the next", 20}}, 26),
      {"over the Down Block onto the Down Restriction Block in (4, 4): M26",
       [this] {
         // The Standing Block fills (3, 4), right in his way from (2, 4) to (4, 4), while the Down
         // Block in (3, 5) has to stay as his floor.
         press({k_build});  // the Standing Block goes again
         frame(40);
         hold({k_right});
         frames_until([] { return tutorial_switch != 26; });
         hold({});
       },
       27, {"Okay! Time to learn about the next", 20}, [this] { return hero_at(4, 4) && cell(4, 5) == -7; }},
      say("M27 and M28", {{"This is a Down Restriction Block.", 12}, {"Give it a shot!", 19}}, 29),
      warn("build alone at step 29", {k_build}, 29, w7),
      warn("left at step 29", {k_left}, 29, w8),
      warn("right at step 29", {k_right}, 29, w9),
      warn("up at step 29", {k_up}, 29, w10),
      {"down and build together: M29 at once", [this] { close_box(); press({k_down, k_build}); }, 30,
       {"See? This block restricts you", 20}, [] { return the_build_block_anim.empty(); }},
      say("M30", {{"this Down Restriction Block.", 20}}, 31),
      {"an Up Block over the wall, and down column 6 onto the Standing Restriction Block: M31",
       [this] {
         // The Up Block lifts him level with the top of the wall. Right is then held through the
         // walk and the falls until the step changes, and the check wants him exactly in (6, 7),
         // on the block with code -6.
         build_with(k_up);
         frame(20);
         hold({k_right});
         frames_until([] { return tutorial_switch != 31; });
         hold({});
       },
       32, {"Great!|This is the last type", 20}, [this] { return hero_at(6, 7) && cell(6, 8) == -6; }},
      say("M32 and M33", {{"This is a Standing Restriction Block.", 13}, {"Try building a Standing Block", 20}}, 34),
      warn("down at step 34", {k_down}, 34, w11),
      warn("left at step 34", {k_left}, 34, w12),
      warn("right at step 34", {k_right}, 34, w13),
      warn("up at step 34", {k_up}, 34, w14),
      {"any press of build: M34", [this] { close_box(); press({k_build}); }, 35, {"...I can't do it!", 20}},
      say("M35 to M39", {{"You can, however, build any", 20}, {"Remember that when standing", 20}, {"abilities to destroy", 20},
                         {"That is all I can teach you", 19}, {"Make your way to the level exit", 19}},
          40),
      {"up a block, a Down Block over the gap and out through the exit",
       [this] {
         // The last gap needs both kinds of block: one to get up, then a Down Block from column 9
         // to close the way ahead. Each build gets 20 ticks before he moves again.
         build_with(k_up);
         frame(20);
         walk_right_to(9);
         frame(4);
         build_with(k_down);
         frame(20);
         walk_to_exit({k_right});
       },
       40, {}, [this] { return seen_screens.titles == 1 && seen_screens.intermissions == 0; }},
  });
}

// ---- A key held across a box ---------------------------------------------------

// A direction key held while a lesson box opens and closes: the hero reads no
// keys while it is open, and the turn he was counting when it opened is
// dropped, so once it closes the held key acts as a fresh press would: he
// faces that way already and walks at once, not after the rest of a stale
// turn's delay.
TEST_F(Lessons, ADirectionKeyHeldWhileABoxOpensAndClosesActsAsAFreshPress) {
  start(1);
  frame();
  // Closes the welcome without a key press and goes straight to a step that says nothing, so the
  // hero can be driven freely in the lesson's map.
  the_message.deactivate();
  tutorial_switch = 30;  // the lesson's end: nothing more is said
  ASSERT_TRUE(frames_until([] { return the_player.controls_enabled && !the_player.teleport_anim_in_progress(); }));
  // Facing left first makes the right key a turn. The delay this starts is what the test needs to
  // have running when the box opens.
  the_player.facing_left = 1;
  hold({k_right});
  frame(2);  // a turn to the right, counting
  ASSERT_EQ(the_player.facing_left, 0);
  ASSERT_FALSE(the_player.walking);
  ASSERT_GT(the_player.turn_counter, 0);
  // Setting the step back makes the next tick open a box while the turn is still counting, the
  // situation under test.
  tutorial_switch = 29;  // M29 opens, the right key still held
  frame();
  ASSERT_TRUE(box_open());
  const int x = the_player.x;
  ASSERT_TRUE(frames_until([] { return the_message.text_done != 0; }));
  // close_box cannot be used here because it lets go of every key. Enter is added and taken away
  // again while right stays down throughout.
  hold({k_right, KEY_ENTER});
  frame();
  hold({k_right});
  // The condition is asked before each tick, so no tick has run since the box was seen closed. The
  // single frame further down is therefore the first in which the hero can read the held key.
  ASSERT_TRUE(frames_until([] { return !box_open(); }, 5));
  EXPECT_EQ(the_player.x, x) << "no step while the box was open";
  frame();
  EXPECT_TRUE(the_player.walking) << "the held key walks him on the first tick the box is closed";
  hold({});
}

// ---- A demonstration skipped with F3 -------------------------------------------

// F3 early, midway or late in lesson 2's demonstration: the lesson goes on
// as after a watched one, and the Down Block its next task asks for can be
// built in the gap.
TEST_F(Lessons, LessonTwoGoesOnAfterItsDemonstrationIsSkipped) {
  // From the very beginning to late in the recording. With 0 no extra tick runs, but press still
  // plays one with the keys up before F3 goes down.
  for (int moment : {0, 5, 40, 120}) {
    SCOPED_TRACE("F3 after " + std::to_string(moment) + " ticks");
    start(2);
    // Set before the first tick, so none of the earlier messages open and the demonstration starts
    // from a freshly loaded map.
    tutorial_switch = 23;  // the demonstration's step, the box closed
    play({
        {"the demonstration starts", [this] { frame(); }, 24, {}, [] { return do_play_script != 0; }},
        {"F3 skips it: M24 comes as after its end",
         [this, moment] {
           frame(moment);
           press({KEY_F3});
           frames_until([] { return box_open(); });
         },
         25, {"The last block type is called", 1}, [] { return demonstration_ended("lesson_2_1.lwm"); }},
        say("M25 and M26", {{"To create a Down block face", 1}, {"Why don't you try to make", 19}}, 27),
        {"a Down Block into the gap (10, 7), then Presto",
         [this] {
           // Proves more than the message does: the block lands in (10, 7) just when the skip has
           // put him in (9, 6) facing right with his controls on.
           build_with(k_down);
           frames_until([] { return tutorial_switch != 27; });
         },
         28, {"Presto!!", 20}, [this] { return cell(10, 7) == -4 && the_player.controls_enabled; }},
    });
    // Leaves the loop after a failed round, as play can return from itself but not from the test.
    if (HasFatalFailure()) return;
  }
}

// The same in lesson 3: after a skipped demonstration the controls are on and
// both blocks of step 23 can be built.
TEST_F(Lessons, LessonThreeGoesOnAfterItsDemonstrationIsSkipped) {
  for (int moment : {0, 5, 60, 200}) {
    SCOPED_TRACE("F3 after " + std::to_string(moment) + " ticks");
    start(3);
    // Goes straight to the demonstration, without the fall through the hole that comes before it
    // in the full lesson. Its end must still be (2, 4), with the cells (3, 4) and (3, 5) empty.
    tutorial_switch = 16;
    play({
        {"the demonstration starts", [this] { frame(); }, 17, {}, [] { return do_play_script != 0; }},
        {"F3 skips it: M17 comes as after its end",
         [this, moment] {
           frame(moment);
           press({KEY_F3});
           frames_until([] { return box_open(); });
         },
         18, {"Go ahead, try and build an Up Block", 19}, [] { return demonstration_ended("lesson_3_1.lwm"); }},
        {"up and build together: M18", [this] { close_box(); press({k_up, k_build}); }, 19, {".....", 19}},
        say("M19 to M22", {{"See? I could not build", 20}, {"any other type of block", 20}, {"building in any other", 20},
                           {"Go ahead, try building both", 19}},
            23),
        {"a Standing and a Down Block: M23",
         [this] {
           // Builds the Standing Block ahead of him in (3, 4) and lets it finish, then the Down
           // Block below it in (3, 5). Both must still be there when the step changes.
           press({k_build});
           frame(40);
           build_with(k_down);
           frames_until([] { return tutorial_switch != 23; });
         },
         24, {"Great Job!", 20}, [this] { return cell(3, 4) == -3 && cell(3, 5) == -4 && the_player.controls_enabled; }},
    });
    if (HasFatalFailure()) return;
  }
}

// ---- A demonstration whose recording is damaged -------------------------------

// The lessons from a copy of the tutorial's folder, one of its files
// damaged; the lesson menu as the lesson opens it when it cannot go on.
class DamagedLessonFile : public Lessons {
 protected:
  // Points the game at a private copy of the lessons, so that a test can spoil a file without
  // touching the staged tree. The base has to go first: it enters the stage directory, and the
  // copy command names its source relative to that.
  void SetUp() override {
    Lessons::SetUp();
    // Kept before the line below overwrites it, for TearDown to put back.
    std::snprintf(kept_location, sizeof kept_location, "%s", tutorial_location);
    // The slash at the end is needed because file names are added to the folder as they are, here
    // and in the tests.
    folder = make_temp_dir("tutorial") + "/";
    std::string copy = "cp data/levels/tutorial/* '" + folder + "'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    std::snprintf(tutorial_location, sizeof tutorial_location, "%s", folder.c_str());
    kept_menu = the_title_screens.tutorial;
    // The menu is a plain function pointer, so this lambda can capture nothing and has to leave
    // the notice in a static member. It copies the notice at the moment the menu is opened and
    // returns at once, without waiting for a key.
    the_title_screens.tutorial = [] {
      menu_notice = tutorial_notice;
      return 0;
    };
    // Being static it outlives each test, and a notice from an earlier one could otherwise satisfy
    // a later check.
    menu_notice.clear();
  }
  // Puts back the folder, the menu and the notice, which are globals that the other lesson tests
  // in this program use too, and then lets the base undo its own part.
  void TearDown() override {
    std::snprintf(tutorial_location, sizeof tutorial_location, "%s", kept_location);
    the_title_screens.tutorial = kept_menu;
    tutorial_notice.clear();
    Lessons::TearDown();
  }
  // Replaces the whole content of the copy, so the file can still be opened but holds no
  // recording. The tests call it before they start the lesson.
  void damage(const char* file) { write_text_file(folder + file, "not a recording\n"); }

  std::string folder;
  char kept_location[256];
  int (*kept_menu)() = nullptr;
  static std::string menu_notice;  // the notice the lesson menu opened with
};
std::string DamagedLessonFile::menu_notice;

// The notice is spoken in the lesson's own message box, so shows can check it like any other text.
const lesson_text lost_demonstration = {"Oops! I can't show you this", 19};

// Lesson 2 goes on without its demonstration: a notice, the hero where the
// demonstration leaves him with the controls on, then M24 and the Down Block
// of step 27 as after a watched one.
TEST_F(DamagedLessonFile, ALessonGoesOnWithoutADamagedDemonstration) {
  damage("lesson_2_1.lwm");
  start(2);
  // The next tick is the one that tries to play the damaged recording.
  tutorial_switch = 23;
  ::testing::internal::CaptureStderr();
  // Run between the two capture calls, so what the game writes to stderr on this one tick can be
  // examined. The first stage below has an empty act for that reason: its tick has already run.
  frame();
  std::string said = ::testing::internal::GetCapturedStderr();
  // The full path must be named, which also shows that the copy was read and not the staged file.
  EXPECT_NE(said.find(folder + "lesson_2_1.lwm"), std::string::npos) << said;
  play({
      {"the notice, the hero at the demonstration's end", [] {}, 24, lost_demonstration,
       [] { return !do_play_script && the_player.controls_enabled && demonstration_ended("lesson_2_1.lwm"); }},
      {"M24 once the notice is closed", [this] { close_box(); frames_until([] { return box_open(); }); }, 25,
       {"The last block type is called", 1}},
      say("M25 and M26", {{"To create a Down block face", 1}, {"Why don't you try to make", 19}}, 27),
      {"a Down Block into the gap (10, 7), then Presto",
       [this] {
         build_with(k_down);
         frames_until([] { return tutorial_switch != 27; });
       },
       28, {"Presto!!", 20}, [this] { return cell(10, 7) == -4; }},
  });
  // The lesson went on by itself and did not fall back to the title menu on the way.
  EXPECT_EQ(seen_screens.titles, 0);
}

// The same in lesson 1, whose second demonstration starts where the first
// (damaged) one would have left the hero.
TEST_F(DamagedLessonFile, TheNextDemonstrationStartsWhereTheDamagedOneWouldHaveEnded) {
  damage("lesson_1_1.lwm");
  start(1);
  // The step at which lesson 1 starts its first demonstration.
  tutorial_switch = 22;
  frame();
  ASSERT_TRUE(shows(lost_demonstration));
  // Though nothing was played, he must stand in (11, 9) as the row for that recording says. The
  // second recording starts from there, and from any other cell its keys would lead him elsewhere.
  EXPECT_TRUE(demonstration_ended("lesson_1_1.lwm"));
  close_box();
  ASSERT_TRUE(frames_until([] { return box_open(); }));
  EXPECT_TRUE(shows({"Here is a cliff.", 19}));
  // With this box closed the second demonstration plays from its undamaged copy; the next box
  // opens when it is over, with the hero in (12, 12).
  close_box();
  ASSERT_TRUE(frames_until([] { return box_open(); }));
  EXPECT_TRUE(shows({"Just like that!", 20}));
  EXPECT_TRUE(demonstration_ended("lesson_1_2.lwm"));
}

// When the lesson's map cannot be read again either, the lesson is over: the
// lesson menu opens with the notice naming the recording.
TEST_F(DamagedLessonFile, WhenTheLessonsMapIsGoneTooTheLessonMenuOpensWithTheNotice) {
  damage("lesson_3_1.lwm");
  start(3);
  // Has to come after start, which needs the map to begin the lesson. Taking it away now makes
  // just the later reading fail.
  std::remove((folder + "lesson3.map").c_str());
  tutorial_switch = 16;
  ::testing::internal::CaptureStderr();
  frame();
  ::testing::internal::GetCapturedStderr();
  EXPECT_NE(menu_notice.find(folder + "lesson_3_1.lwm"), std::string::npos) << menu_notice;
  EXPECT_FALSE(lesson_in_play());
  EXPECT_EQ(seen_screens.titles, 1) << "Back in the lesson menu leads to the title menu";
}

// ---- Lesson 4 ---------------------------------------------------------------

TEST_F(Lessons, LessonFourTunnelsACrumblingBlockAndATeleport) {
  // The first two share the opening "No. " and differ by the key pressed at step 18. The third
  // answers an attempt to take away the Up Block he stands on.
  const lesson_text w1 = {"No. Build an Up Block,|not a Down", 19}, w2 = {"No. Don't walk around!|Just try to get on top", 19},
                    w3 = {"Walk to the end of this", 19};
  start(4);
  play({
      {"it opens with M1", [this] { frame(); }, 2, {"In this lesson you will learn", 19}},
      say("M2 to M10", {{"There are three of them", 20}, {"The first is the", 19}, {"Tunnels are quite simple", 20},
                        {"I cannot build a block into any", 19}, {"There are two types of tunnels.", 20},
                        {"I can fall through a Vertical", 17}, {"See that vertical tunnel", 17},
                        {"Although this seems fairly", 17}, {"Once you've experimented", 17}},
          11),
      {"the Vertical Tunnel stops his walk", [this] { hold({k_right}); frame(80); hold({}); }, 11, {},
       [this] { return hero_at(5, 5) && !the_player.walking; }},
      {"an Up Block beside it, and he drops through it to (6, 9); M12 comes next and step 13 is skipped",
       [this] {
         // From the top of the Up Block he can step over the tunnel's mouth and fall in, where
         // walking at ground level was stopped in (5, 5). He comes down in (6, 9).
         build_with(k_up);
         frame(20);
         hold({k_right});
         frames_until([] { return the_player.falling != 0; });
         hold({});  // the success says nothing: a key still held would walk him on
         frames_until([] { return tutorial_switch != 11; });
         frame();
       },
       14, {"Great! That's just about all", 20}, [this] { return hero_at(6, 9); }},
      say("M14 to M17", {{"Now onto the next type of", 19}, {"Horizontal Tunnels are just like", 16},
                         {"You can walk through them", 16}, {"Let's try walking on top", 20}},
          18),
      warn("down at step 18", {k_down}, 18, w1),
      warn("left at step 18", {k_left}, 18, w2),
      warn("right at step 18", {k_right}, 18, w2),
      {"building while looking up: his Up Block goes up on the same tick", [this] { build_with(k_up); }, 19, {},
       [this] { return cell(6, 9) == -2; }},
      {"on his Up Block, destroying it is refused with W3",
       [this] {
         // The wait lets the Up Block finish. Looking up and building again would normally take it
         // away, as lesson 2 teaches; here the block must stay and he must remain on top of it in
         // (6, 8).
         frame(30);
         build_with(k_up);
       },
       19, w3, [this] { return cell(6, 9) == -2 && hero_at(6, 8); }},
      reach("along the top of the tunnel to (13, 8): M19", {k_right}, 19, 20, {"Great!", 19},
            [this] { return seen_in(13, 8); }),
      say("M20 and M21", {{"Tunnels actually are a surface", 20}, {"Give it a try if you haven't", 19}}, 22),
      {"back to the entrance (6, 9): M22",
       [this] {
         // He walks back until he is exactly on his Up Block in (6, 8). There the same keys that
         // were refused at step 19 are accepted, and he sinks to (6, 9) as the block goes.
         hold({k_left});
         frames_until([this] { return hero_at(6, 8); });
         hold({});
         frame(4);
         build_with(k_up);
         frames_until([] { return tutorial_switch != 22; });
       },
       23, {"Okay! Good Job!", 19}, [this] { return hero_at(6, 9) && cell(6, 9) == -1; }},
      say("M23 and M24", {{"Now go ahead and walk through", 20}, {"Once you're done head to the", 19}}, 25),
      reach("inside the tunnel to (9, 9): Wait!!", {k_right}, 25, 26, {"Wait!!", 19}, [this] { return seen_in(9, 9); }),
      say("M26 to M28", {{"Ahead of you is a", 4}, {"You can stand on a Crumbling", 4}, {"Always think out your", 4}}, 29),
      reach("over the Crumbling Block to (16, 9): M29", {k_right}, 29, 30, {"Now, to learn about the last", 20},
            [this] { return seen_in(16, 9); }),
      {"the Crumbling Block has gone", [this] { frame(40); }, 30, {"Now, to learn about the last", 20},
       [this] { return cell(15, 10) == -1; }},
      say("M30 to M39", {{"Teleports!", 15}, {"A teleport consists of two", 15}, {"to its corresponding exit.", 15},
                         {"Do you see the blue sparkles", 15}, {"The blue sparkles float up", 15},
                         {"In some areas, there are more", 15}, {"exit.", 15}, {"One more thing about", 20},
                         {"Once you walk into a teleport", 20}, {"With that said, walk into the", 19}},
          40),
      {"the teleport carries him to (17, 4), appearing silently: M40",
       [this] {
         // Right is released as soon as the teleport takes him, so that he is not walked on from
         // (17, 4) before the check. The step changes once he has arrived.
         hold({k_right});
         frames_until([] { return the_player.teleporting != 0; });
         hold({});
         frames_until([] { return tutorial_switch != 40; });
       },
       41, {"This concludes all of the tutorials.", 19},
       [this] { return hero_at(17, 4) && hero_sounds_played[3] == 0 && hero_sounds_played[4] > 0; }},
      say("M41 and M42", {{"I think you will do just fine!", 20}, {"Good luck on your own!", 20}}, 43),
      {"through the exit to the title menu", [this] { walk_to_exit({k_right}); }, 43, {},
       [this] { return seen_screens.titles == 1 && seen_screens.intermissions == 0; }},
  });
}

}  // namespace
