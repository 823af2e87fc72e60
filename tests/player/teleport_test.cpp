// Teleports, the vanishing and appearing animation, death by falling out of
// the grid, the restart key and the level exit, tick by tick.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/headless.h"

namespace {

const rows_t floor_at_7 = {"", "", "", "", "", "", "", "####################"};

// The two halves of the animation, worked out from the rule: seven ticks a
// frame, six frames, the opacity moving by 6 a tick and held within 0..255.
// Each checkpoint is the state after that many ticks of the half.
struct anim_checkpoint {
  int tick, frame, alpha;
};
struct anim_case {
  const char* name;
  bool appearing;
  int start_alpha;
  std::vector<anim_checkpoint> checkpoints;  // the last is the tick it ends
};

const anim_case anim_cases[] = {
    {"VanishingFromOpaque", false, 255, {{0, 0, 255}, {6, 0, 219}, {7, 1, 213}, {35, 5, 45}, {41, 5, 9}, {42, 6, 3}}},
    {"VanishingStopsAtClear", false, 100, {{16, 2, 4}, {17, 2, 0}, {41, 5, 0}, {42, 6, 0}}},
    // As a vanishing half leaves it: the appearing half ends exactly opaque.
    {"AppearingFromThree", true, 3, {{0, 6, 3}, {6, 6, 39}, {7, 5, 45}, {35, 1, 213}, {41, 1, 249}, {42, 0, 255}}},
    {"AppearingStopsAtOpaque", true, 100, {{25, 3, 250}, {26, 3, 255}, {41, 1, 255}, {42, 0, 255}}},
};

void PrintTo(const anim_case& c, std::ostream* os) { *os << c.name; }

class TeleportAnim : public Hero, public ::testing::WithParamInterface<anim_case> {};

TEST_P(TeleportAnim, FramesAndOpacityTickByTick) {
  const anim_case& c = GetParam();
  if (c.appearing) {
    make_level(floor_at_7, 2, 6, 19, 0);
    the_player.alpha = c.start_alpha;
    the_map.load_map("a.map");  // every level opens with the appearing half
  } else {
    play_level(floor_at_7, 2, 6);
    the_player.alpha = c.start_alpha;
    the_player.init_out_teleport_anim();
  }
  EXPECT_EQ(sounds(c.appearing ? 3 : 4), 1);
  EXPECT_FALSE(the_player.controls_enabled);
  int done = 0;
  for (const anim_checkpoint& p : c.checkpoints) {
    tick(p.tick - done);
    done = p.tick;
    bool last = &p == &c.checkpoints.back();
    EXPECT_EQ(the_player.teleport_anim_frame, p.frame) << "after tick " << p.tick;
    EXPECT_EQ(the_player.alpha, p.alpha) << "after tick " << p.tick;
    EXPECT_EQ(the_player.teleport_anim_in_progress() != 0, !last) << "after tick " << p.tick;
    EXPECT_EQ(the_player.controls_enabled != 0, last) << "after tick " << p.tick;
  }
}

std::string anim_case_name(const ::testing::TestParamInfo<anim_case>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Halves, TeleportAnim, ::testing::ValuesIn(anim_cases), anim_case_name);

TEST_F(Hero, NoKeysAreReadAndNothingMovesDuringAnAnimation) {
  play_level({"", "", "", "", "", "", "", "##"}, 1, 6);
  the_player.init_out_teleport_anim();
  hold({KEY_RIGHT, KEY_SPACE});
  tick(41);
  EXPECT_EQ(the_player.x, 32);
  EXPECT_EQ(the_player.y, 192);  // no fall either, though the floor ends here
  EXPECT_EQ(sounds(0) + sounds(2), 0);
}

// The hero walks from (3, 6) onto the entrance (4, 6); the exit is (10, 2).
class Carry : public Hero {
 protected:
  void SetUp() override {
    Hero::SetUp();
    play_level({"", "", "", "###########", "", "", "", "####################"}, 3, 6, 19, 0, {{4, 6, 10, 2}});
  }
};

TEST_F(Carry, TakesEightyFourTicksFromTheTickHeIsCaught) {
  hold({KEY_RIGHT});
  tick();
  release_keys();
  tick(16);  // the step ends on the entrance
  EXPECT_EQ(the_player.x, 128);
  EXPECT_FALSE(the_player.teleporting);
  EXPECT_EQ(the_player.on_teleport(), -1);
  tick();  // caught, and the vanishing half starts
  EXPECT_TRUE(the_player.teleporting);
  EXPECT_EQ(sounds(4), 1);
  tick(41);
  EXPECT_EQ(the_player.x, 128);
  tick();  // the vanishing half ends: he is moved and starts to appear
  EXPECT_EQ(the_player.x, 320);
  EXPECT_EQ(the_player.y, 64);
  EXPECT_FALSE(the_player.teleporting);
  EXPECT_EQ(sounds(3), 1 + 1);  // the level's appearing, and this one
  tick(41);
  EXPECT_TRUE(the_player.teleport_anim_in_progress());
  tick();
  EXPECT_FALSE(the_player.teleport_anim_in_progress());
  EXPECT_TRUE(the_player.controls_enabled);
  EXPECT_EQ(the_player.on_teleport(), 0);
}

TEST_F(Carry, AHeroOnAnEntranceCannotWalkOffIt) {
  hold({KEY_RIGHT});
  tick(17);  // the step ends on the entrance with the key still held
  EXPECT_EQ(the_player.x, 128);
  EXPECT_FALSE(the_player.walking);
  EXPECT_FALSE(the_player.teleporting);
  tick();
  EXPECT_EQ(the_player.x, 128);
  EXPECT_TRUE(the_player.teleporting);
}

TEST_F(Hero, AFallingHeroIsCaughtOnTheTickHisYEqualsTheEntranceRow) {
  play_level({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "#######"}, 5, 2, 19, 0, {{5, 6, 1, 1}});
  place(5, 2);
  tick(64);  // the carry is looked for before this tick's fall
  EXPECT_EQ(the_player.y, 192);
  EXPECT_FALSE(the_player.teleporting);
  tick();
  EXPECT_EQ(the_player.y, 192);
  EXPECT_TRUE(the_player.teleporting);
  tick(10);
  EXPECT_EQ(the_player.y, 192);  // held in the air while he vanishes
  tick(32);
  EXPECT_EQ(the_player.x, 32);
  EXPECT_EQ(the_player.y, 32);
}

TEST_F(Hero, ALevelThatStartsOnAnEntranceCarriesHimOnceHeHasAppeared) {
  make_level(floor_at_7, 2, 6, 19, 0, "a.map", "end", {{2, 6, 8, 6}});
  the_map.load_map("a.map");
  tick(41);
  EXPECT_TRUE(the_player.in_anim_running);
  EXPECT_EQ(sounds(4), 0);
  tick();
  EXPECT_TRUE(the_player.out_anim_running);
  EXPECT_EQ(sounds(4), 1);
  tick(42);
  EXPECT_EQ(the_player.x, 256);
}

TEST_F(Hero, TheFirstRecordWithTheEntranceWins) {
  make_level(floor_at_7, 2, 6, 19, 0, "a.map", "end", {{9, 9, 0, 0}, {2, 6, 8, 6}, {2, 6, 12, 6}});
  the_map.load_map("a.map");
  tick(84);
  EXPECT_EQ(the_player.x, 256);
  EXPECT_EQ(the_player.y, 192);
}

TEST_F(Hero, ChainedTeleportsCarryOnAfterTheAppearingHalf) {
  play_level(floor_at_7, 1, 6, 19, 0, {{2, 6, 8, 6}, {8, 6, 14, 6}});
  place(1, 6);
  hold({KEY_RIGHT});
  tick();
  release_keys();
  tick(16);
  tick(1 + 84);  // caught, carried to (8, 6) and appeared
  EXPECT_EQ(the_player.x, 256);
  EXPECT_TRUE(the_player.teleporting);  // the next carry began on the last tick
  tick(84);
  EXPECT_EQ(the_player.x, 448);
  EXPECT_FALSE(the_player.teleport_anim_in_progress());
}

TEST_F(Hero, TeleportsWorkOneWayOnly) {
  play_level(floor_at_7, 8, 6, 19, 0, {{2, 6, 8, 6}});
  EXPECT_EQ(the_player.on_teleport(), 0);
  tick(200);
  EXPECT_EQ(the_player.x, 256);
}

// Death: a fall out of the grid reloads the level as it was, without a restart counted.
TEST_F(Hero, AFallOutOfTheGridReloadsTheLevelWithoutCountingARestart) {
  play_level({"", "", "", "", "", "", "", "#####"}, 2, 6);
  place(4, 6);
  hold({KEY_SPACE});
  tick();  // a Standing Block at (5, 6)
  ASSERT_EQ(cell(5, 6), -3);
  the_player.restarts = 2;
  the_player.steps_taken = 5;
  release_keys();
  place(9, 14);  // the bottom row: nothing can hold him there
  tick(16);
  EXPECT_EQ(the_player.y, 480);
  EXPECT_EQ(seen.wipes, 0);
  tick();
  EXPECT_EQ(seen.wipes, 1);
  EXPECT_EQ(the_player.x, 64);
  EXPECT_EQ(the_player.y, 192);
  EXPECT_EQ(cell(5, 6), -1);
  EXPECT_TRUE(the_player.in_anim_running);
  EXPECT_EQ(the_player.restarts, 2);
  EXPECT_EQ(the_player.steps_taken, 5);
  EXPECT_EQ(the_player.blocks_created, 1);
}

TEST_F(Hero, AStartInTheBottomRowRestartsAgainAndAgain) {
  play_level({}, 3, 14);
  EXPECT_EQ(the_player.y, 450);  // the tick his appearing ended he fell
  tick(16);
  EXPECT_EQ(seen.wipes, 1);
  tick(42 + 17);
  EXPECT_EQ(seen.wipes, 2);
}

// The restart key through the game's tick: vanish, wipe, reload, one restart.
TEST_F(Hero, TheRestartKeyVanishesThenReloadsAndCountsOneRestart) {
  play_level(floor_at_7, 2, 6);
  the_map.block_layer[6][6] = -3;
  hold({the_player.key_restart});
  game_tick();
  EXPECT_TRUE(the_player.out_anim_running);
  EXPECT_TRUE(the_map.restart_pending);
  EXPECT_EQ(sounds(4), 1);
  game_tick(41);  // the vanishing ends in the hero's part of the 42nd tick
  EXPECT_FALSE(the_player.teleport_anim_in_progress());
  EXPECT_EQ(seen.wipes, 0);
  EXPECT_EQ(cell(6, 6), -3);
  game_tick();  // the global keys see it over: wipe and reload
  EXPECT_EQ(seen.wipes, 1);
  EXPECT_EQ(cell(6, 6), -1);
  EXPECT_EQ(the_player.restarts, 1);
  EXPECT_TRUE(the_player.in_anim_running);
  // Held on, it does not restart again; released and pressed, it does.
  game_tick(200);
  EXPECT_EQ(the_player.restarts, 1);
  release_keys();
  game_tick();
  hold({the_player.key_restart});
  game_tick(1 + 42 + 1);
  EXPECT_EQ(the_player.restarts, 2);
}

TEST_F(Hero, TheRestartKeyDuringAnAnimationDoesNothing) {
  make_level(floor_at_7, 2, 6, 19, 0);
  the_map.load_map("a.map");  // appearing
  hold({the_player.key_restart});
  game_tick(10);
  EXPECT_FALSE(the_map.restart_pending);
  EXPECT_FALSE(the_map.restart_key_down);
  EXPECT_TRUE(the_player.in_anim_running);
  game_tick(40);  // appearing over, the key still held: now it acts
  EXPECT_TRUE(the_map.restart_pending);
  EXPECT_EQ(the_player.restarts, 0);
}

// The exit: (8, 6) on a floor; the next level is b.map.
class Exit : public Hero {
 protected:
  void SetUp() override {
    Hero::SetUp();
    make_level(floor_at_7, 2, 6, 8, 6, "b.map", "end");
    make_level({"", "", "", "", "", "", "", "....#"}, 4, 6, 8, 6, "a.map", "b.map");
    the_map.load_map("a.map");
    finish_appearing();
  }
};

TEST_F(Exit, AStepCountsOnlyOnceItHasEndedOnTheExit) {
  the_map.block_layer[7][7] = 0;
  place(7, 6);
  hold({KEY_RIGHT});
  tick();
  release_keys();
  for (int t = 1; t < 16; t++) {
    tick();
    ASSERT_FALSE(the_player.exiting) << t;
  }
  tick();
  EXPECT_EQ(the_player.x, 256);
  EXPECT_TRUE(the_player.exiting);
  EXPECT_TRUE(the_player.out_anim_running);
  EXPECT_FALSE(the_player.controls_enabled);
}

TEST_F(Exit, AFallThroughTheExitTakesItInMidFall) {
  place(8, 2);
  tick(63);
  EXPECT_FALSE(the_player.exiting);
  tick();
  EXPECT_EQ(the_player.y, 192);
  EXPECT_TRUE(the_player.exiting);
  EXPECT_FALSE(the_player.falling);
  tick(10);
  EXPECT_EQ(the_player.y, 192);
}

TEST_F(Exit, StatisticsAreShownThenClearedAndTheNextLevelIsLoaded) {
  the_map.block_layer[7][7] = 0;
  the_map.block_layer[6][7] = 0;
  place(6, 6);
  the_player.restarts = 3;
  the_player.blocks_destroyed = 2;
  the_player.time_seconds = 0;
  the_player.time_ticks = 0;
  hold({KEY_SPACE});
  tick();  // a Standing Block at (7, 6)...
  release_keys();
  tick();
  hold({KEY_SPACE});
  tick();  // ...destroyed again
  release_keys();
  the_player.looking_up = 0;
  start_build_block_anim(nullptr, 5, 8, 1, 1);
  hold({KEY_RIGHT});
  tick(17);  // two steps to the exit
  release_keys();
  tick(16);
  EXPECT_TRUE(the_player.exiting);
  tick(41);
  EXPECT_EQ(seen.intermissions, 0);
  tick();
  EXPECT_EQ(seen.intermissions, 1);
  EXPECT_EQ(seen.shown_created, 1);
  EXPECT_EQ(seen.shown_destroyed, 3);
  EXPECT_EQ(seen.shown_steps, 2);
  EXPECT_EQ(seen.shown_restarts, 3);
  EXPECT_EQ(seen.shown_seconds, 1);  // 3 + 32 + 42 ticks of play
  EXPECT_EQ(the_player.blocks_created + the_player.blocks_destroyed + the_player.steps_taken, 0);
  EXPECT_EQ(the_player.restarts + the_player.time_seconds + the_player.time_ticks, 0);
  EXPECT_TRUE(the_build_block_anim.empty());
  EXPECT_STREQ(the_map.file_name, "b.map");
  EXPECT_EQ(the_player.x, 64);
  EXPECT_TRUE(the_player.in_anim_running);
  EXPECT_TRUE(the_player.controls_enabled);
  EXPECT_FALSE(the_player.level_complete);
  EXPECT_FALSE(the_player.exiting);
  EXPECT_EQ(seen.banners, 1);
  EXPECT_EQ(seen.titles, 0);
}

// The credits level and its recording come from the game's own tree.
TEST_F(Exit, TheLastLevelOfASetPlaysTheEndingThenTheCreditsLevel) {
  the_map.load_map("b.map");
  finish_appearing();
  game_in_progress = -1;
  place(8, 6);
  tick();
  EXPECT_TRUE(the_player.exiting);
  enter_stage_dir();
  tick(42);
  EXPECT_EQ(seen.intermissions, 1);
  EXPECT_EQ(seen.endings, 1);
  EXPECT_EQ(seen.titles, 0);
  EXPECT_STREQ(the_map.file_name, credits_name);
  EXPECT_STREQ(loader_directory, credits_location);
  EXPECT_TRUE(credits_active);
  EXPECT_TRUE(do_play_script);
  EXPECT_EQ(game_in_progress, -1);  // until the credits are over
  EXPECT_EQ(seen.banners, 1);
  credits_active = 0;
  do_play_script = 0;
}

TEST_F(Exit, TheCreditsLevelsOwnExitEndsTheGame) {
  the_map.load_map("b.map");
  finish_appearing();
  std::snprintf(the_map.file_name, sizeof the_map.file_name, "%s", credits_name);
  std::snprintf(the_map.next_map, sizeof the_map.next_map, "end");
  game_in_progress = -1;
  place(8, 6);
  tick();
  tick(42);
  EXPECT_EQ(seen.intermissions, 1);
  EXPECT_EQ(seen.endings, 0);
  EXPECT_EQ(seen.titles, 1);
  EXPECT_EQ(game_in_progress, 0);
}

// A next level that cannot be loaded (a player's set with a map renamed, or
// one that holds no cell): a notice naming it over the title menu, and the
// game kept, the level just won ready again for Continue.
TEST_F(Exit, AMissingOrDamagedNextLevelLeadsToTheTitleMenuWithTheGameKept) {
  struct next_case {
    const char* what;
    const char* next;
    const char* reason;
  };
  const next_case cases[] = {{"missing", "gone.map", "cannot be opened"}, {"damaged", "bad.map", "no cell"}};
  std::FILE* bad = std::fopen((dir + "bad.map").c_str(), "wb");
  ASSERT_TRUE(bad);
  std::fputs("\x01\x02 not a level\n", bad);
  std::fclose(bad);
  for (const next_case& c : cases) {
    SCOPED_TRACE(c.what);
    seen = screens_seen();
    title_notice.clear();
    make_level({"", "", "", "", "", "", "", "....#...#"}, 4, 6, 8, 6, "a.map", c.next);
    the_map.load_map("a.map");
    finish_appearing();
    game_in_progress = -1;
    place(8, 6);
    tick(43);
    EXPECT_EQ(seen.intermissions, 1);
    EXPECT_EQ(seen.titles, 1);
    EXPECT_NE(title_notice.find(dir + c.next), std::string::npos) << title_notice;
    EXPECT_NE(title_notice.find(c.reason), std::string::npos) << title_notice;
    EXPECT_EQ(game_in_progress, -1) << "Continue goes on with the game";
    EXPECT_STREQ(the_map.file_name, "a.map") << "the level just won is in play again";
    EXPECT_EQ(the_player.x, 4 * 32);
    EXPECT_FALSE(the_player.exiting);
  }
  title_notice.clear();
  game_in_progress = 0;
}

// A fall out of a level whose file is gone or damaged since it was loaded
// does not end the game: the level starts again as it was read, with a note.
TEST_F(Exit, AFallOutOfALevelWhoseFileIsGoneStartsItAgainAsItWasRead) {
  for (const char* damage : {"gone", "damaged"}) {
    SCOPED_TRACE(damage);
    make_level({"", "", "", "", "", "", "", "....#"}, 4, 6, 8, 6, "a.map", "b.map");
    the_map.load_map("a.map");
    finish_appearing();
    the_map.block_layer[4][7] = -1;  // the floor under him goes
    std::remove((dir + "a.map").c_str());
    if (std::string(damage) == "damaged") write_text_file(dir + "a.map", "\x01\x02 not a level\n");
    ::testing::internal::CaptureStderr();
    for (int t = 0; t < 200 && seen.wipes == 0; t++) tick();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.wipes, 1);
    EXPECT_NE(said.find(dir + "a.map"), std::string::npos) << said;
    EXPECT_STREQ(the_map.file_name, "a.map");
    EXPECT_EQ(the_map.block_layer[4][7], 0) << "the level as it was read, its floor back";
    EXPECT_EQ(the_player.x, 4 * 32);
    EXPECT_EQ(the_player.y, 6 * 32);
    seen = screens_seen();
  }
}

}  // namespace
