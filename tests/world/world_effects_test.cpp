// The build animations' lifetimes, the stars, the level-name banner, the block
// wipe and the screenshot files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>
#include <thread>

#include "game/levelsets/level_set_screen.h"
#include "game/shell/atomic_file.h"
#include "game/shell/datafiles.h"
#include "game/shell/timer.h"
#include "game/world/building_block.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "game/world/screen_effect.h"
#include "game/world/screenshot.h"
#include "game/world/show_map_name.h"
#include "game/world/stars.h"
#include "tests/support/headless.h"
#include "tests/world/world_pictures.h"

namespace {

// Drives the world's effects tick by tick through their own functions and reads the outcome from
// globals, from pixels of off-screen bitmaps or from files on disk. This fixture installs the
// made-up pictures before a test and puts the earlier ones back afterwards. The banner and
// screenshot fixtures build on it, running its SetUp before their own steps and its TearDown after
// them. Much of the tested state is global, so what a test leaves behind can reach the next one
// unless a fixture or the test itself resets it.
class World : public ::testing::Test {
 protected:
  void SetUp() override {
    use_pictures(picture_set::made_up);
    the_build_block_anim.clear();
  }
  void TearDown() override {
    the_build_block_anim.clear();
    // The map gives up its pictures while this test's set is still installed; restoring the
    // pointers first would reverse that.
    the_map.release_pictures();
    restore_pictures();
  }
};

// ------------------------------------------------------------ build animations

// Each made-up strip has a width of its own, so a count taken from the wrong
// strip, or written in, shows.
TEST_F(World, FrameCountsComeFromTheStripsWidths) {
  // Must run before the table below is filled, because the table copies the counts. A strip of 448
  // pixels, for example, holds 448 / 32 = 14 frames.
  initialize_building_blocks();
  struct count_case {
    const char* kind;
    int frames;
    int expected;
  };
  const count_case cases[] = {
      {"Up Block built", up_create_frames, 14},          {"Up Block destroyed", up_destroy_frames, 15},
      {"Standing Block built", still_create_frames, 12}, {"Standing Block destroyed", still_destroy_frames, 13},
      {"Down Block built", crouch_create_frames, 10},    {"Down Block destroyed", crouch_destroy_frames, 11},
      {"Crumbling Block breaks", break_frames, 9},
  };
  for (const count_case& c : cases) EXPECT_EQ(c.frames, c.expected) << c.kind;
}

TEST_F(World, AnimationLastsFramesTimesDelayTicks) {
  struct lifetime_case {
    int delay, frames, ticks;
  };
  // The expected life is delay times frames: 2 * 8 = 16, 5 * 8 = 40 and 5 * 1 = 5. The one-frame
  // case ends without ever moving to a second frame.
  for (lifetime_case c : {lifetime_case{2, 8, 16}, lifetime_case{5, 8, 40}, lifetime_case{5, 1, 5}}) {
    the_build_block_anim.clear();
    start_build_block_anim(datafile_bitmap(d_build_tiles, 7), c.delay, c.frames, 4, 4);
    // Stops one tick short of the end, so the animation must still be there at each pass. With
    // delay 5 the frame is 0 for ticks 1 to 4, 1 at tick 5 and 7 at tick 39. The size check is an
    // ASSERT because element 0 is read right after it.
    for (int t = 1; t < c.ticks; t++) {
      the_map.animate();
      ASSERT_EQ(the_build_block_anim.size(), 1u) << "delay " << c.delay << " tick " << t;
      EXPECT_EQ(the_build_block_anim[0].frame, t / c.delay);
    }
    the_map.animate();
    EXPECT_TRUE(the_build_block_anim.empty()) << "delay " << c.delay;
  }
}

TEST_F(World, TwoAnimationsRunOnTheirOwnCells) {
  start_build_block_anim(datafile_bitmap(d_build_tiles, 7), 2, 8, 1, 1);
  start_build_block_anim(datafile_bitmap(d_build_tiles, 8), 5, 8, 2, 1);
  // After 16 ticks the first animation has used up its 2 * 8 ticks and is gone, while the second
  // has reached frame 16 / 5 = 3.
  for (int t = 0; t < 16; t++) the_map.animate();
  ASSERT_EQ(the_build_block_anim.size(), 1u);
  EXPECT_EQ(the_build_block_anim[0].tile_x, 2);
  EXPECT_EQ(the_build_block_anim[0].frame, 3);
  BITMAP* bmp = create_bitmap(640, 480);
  clear_bitmap(bmp);
  the_build_block_anim[0].do_draw(bmp);
  BITMAP* strip = datafile_bitmap(d_build_tiles, 8);
  // Cell (2, 1) starts at pixel (64, 32), so screen point (67, 42) must show strip point (99, 10),
  // which is in frame 3. Row 10 is chosen because this strip is opaque only in rows 8 to 15 of
  // each frame.
  EXPECT_EQ(getpixel(bmp, 2 * 32 + 3, 32 + 10), getpixel(strip, 3 * 32 + 3, 10));
  EXPECT_EQ(getpixel(bmp, 1 * 32 + 3, 32 + 10), 0);
  destroy_bitmap(bmp);
  // Brings the total to 40 ticks, the second animation's whole life of 5 * 8.
  for (int t = 16; t < 40; t++) the_map.animate();
  EXPECT_TRUE(the_build_block_anim.empty());
}

TEST_F(World, LoadingAMapLeavesNoAnimation) {
  std::string dir = make_temp_dir("world") + "/";
  level_file::level lv;
  lv.map_name = "Quiet";
  lv.file_name = "q.map";
  lv.next_map = "end";
  write_level_file(dir + "q.map", lv);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  start_build_block_anim(datafile_bitmap(d_build_tiles, 7), 2, 8, 1, 1);
  the_map.load_map("q.map");
  EXPECT_TRUE(the_build_block_anim.empty());
  // Loading has just emptied the list, so restart needs an animation of its own to remove.
  start_build_block_anim(datafile_bitmap(d_build_tiles, 7), 2, 8, 1, 1);
  the_map.restart();
  EXPECT_TRUE(the_build_block_anim.empty());
  // The loader's directory is a global buffer, so it has to be set back for later tests. The
  // checks above are EXPECTs, which do not leave the test, so a failed one still gets here.
  std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
}

// ----------------------------------------------------------------------- stars

TEST_F(World, StarsKeepTheirNumberAndReenterAtTheLeftAtRandomHeights) {
  // A fixed seed makes the random positions the same on each run.
  std::srand(3);
  the_bg_stars.clear();
  build_bg_stars();
  ASSERT_EQ(the_bg_stars.size(), 1000u);
  int right = 0;
  for (const bg_stars& s : the_bg_stars) right += s.x > 320;
  EXPECT_GT(right, 100) << "the first sky is spread over the screen";
  std::set<int> heights;
  for (int t = 0; t < 400; t++) {
    size_t before = the_bg_stars.size();
    int leaving = 0;
    // Counted before the logic moves anything: a star at 640 with speed 5 ends on 645 and stays,
    // with speed 6 it ends on 646 and leaves.
    for (const bg_stars& s : the_bg_stars) leaving += s.x + s.speed > 645;
    bg_stars_do_logic();
    // An ASSERT, since the loop below indexes the list by its earlier size.
    ASSERT_EQ(the_bg_stars.size(), before);
    // The newcomers are at the end, just left of the screen.
    for (size_t i = before - static_cast<size_t>(leaving); i < before; i++) {
      EXPECT_EQ(the_bg_stars[i].x, -5);
      heights.insert(the_bg_stars[i].y);
    }
  }
  // Distinct heights over 400 ticks; a fixed height, or a handful of them, would fail here.
  EXPECT_GT(heights.size(), 50u);
  for (const bg_stars& s : the_bg_stars) {
    EXPECT_GE(s.y, 0);
    EXPECT_LT(s.y, 480);
    // 645 itself is allowed, because a star leaves only once it is past it.
    EXPECT_LE(s.x, 645);
  }
  the_bg_stars.clear();
}

// ---------------------------------------------------------------------- banner

class Banner : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Comes after the base SetUp so that the made-up data files are in place when the banner is
    // prepared.
    map_name_pre_init();
  }
  void TearDown() override {
    // The buffer, the progress value and the name outlive the fixture, so they are reset before
    // the pictures are swapped back.
    destroy_map_name_buffer();
    map_name_in_progress = 0;
    the_map.map_name[0] = '\0';
    World::TearDown();
  }
  void show(const char* name) {
    // Goes through the map's own name field, as a loaded level's name would; snprintf cuts a name
    // that is too long for the array.
    std::snprintf(the_map.map_name, sizeof the_map.map_name, "%s", name);
    map_name_init();
  }
};

// Where the banner is after some ticks, worked out from the rule: 22 pixels
// a tick from just off the left edge, held at the centre from the tick it
// reaches it until its timer reaches 120, then 22 a tick until x reaches 640.
struct banner_checkpoint {
  int tick, x;
  bool showing;
};

// Checkpoints must be in rising tick order, because the tick count carries over from one to the
// next and cannot go back. One at tick 0 checks the state before any movement.
void expect_banner_path(std::initializer_list<banner_checkpoint> path) {
  int done = 0;
  for (const banner_checkpoint& p : path) {
    for (; done < p.tick; done++) process_map_name();
    EXPECT_EQ(map_name_x_pos, p.x) << "after tick " << p.tick;
    EXPECT_EQ(map_name_showing() != 0, p.showing) << "after tick " << p.tick;
  }
}

TEST_F(Banner, SlidesInStaysCentredAndSlidesOut) {
  show("The Long Climb");  // 14 letters of 8 pixels: 112 wide, stops at x 264
  ASSERT_TRUE(map_name_showing());
  EXPECT_EQ(map_name_width, 112);
  EXPECT_EQ(map_name_y_pos, 240 - 8 / 2);
  // Sliding in, -112 + 17 * 22 = 262; a full step more would give 284, so tick 18 stops at 264
  // instead. Sliding out starts at tick 137, and 264 + 17 * 22 = 638 is still on the screen at
  // tick 153. The next step gives 660, past 640, and the banner ends.
  expect_banner_path({{0, -112, true},
                      {1, -90, true},
                      {17, 262, true},    // one tick short of the centre
                      {18, 264, true},    // arrives: its first tick still
                      {136, 264, true},   // its 119th
                      {137, 286, true},   // the timer reaches 120: it leaves
                      {153, 638, true},
                      {154, 660, false}});
  // The timer stays at 120 through the slide out and does not count those ticks.
  EXPECT_EQ(map_name_timer, 120);
}

TEST_F(Banner, EmptyNameShowsNone) {
  show("");
  EXPECT_FALSE(map_name_showing());
  // With no buffer made, TearDown calls destroy_map_name_buffer on a null pointer, so that
  // function has to accept one.
  EXPECT_EQ(map_name_buffer, nullptr);
}

// A text wider than the screen fits inside it, its frame too: words take
// more lines (the reason of a failed screenshot whole on its own), and one
// word too long for a line (81 letters of the test font's 8 pixels: 648)
// keeps its end. The banner stops centred, every column of it and of its
// frame on the screen.
TEST_F(Banner, TextWiderThanTheScreenFitsInsideItWithItsFrame) {
  // Both cases fill a line to its limit. The screen less 8 pixels of frame on each side leaves 640
  // - 16 = 624 pixels, or 78 letters: 21 + 57 in the first case, 3 dots + 75 in the second.
  struct wide_case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"words", "Screenshot not saved " + std::string(57, 'x') + " (No space left on device)",
       {"Screenshot not saved " + std::string(57, 'x'), "(No space left on device)"}},
      {"one long word", std::string(81, 'W'), {"..." + std::string(75, 'W')}},
  };
  for (const wide_case& c : cases) {
    SCOPED_TRACE(c.what);
    show_banner(c.text.c_str());
    int widest = 0;
    // The widest line sets the banner's width; the shorter ones are centred within it.
    for (const std::string& l : c.lines) widest = std::max(widest, 8 * static_cast<int>(l.size()));
    EXPECT_EQ(map_name_width, widest);
    EXPECT_EQ(map_name_height, 8 * static_cast<int>(c.lines.size()));
    EXPECT_LE(map_name_width, 640 - 2 * 8) << "the frame's 8 pixels on each side stay on the screen";
    EXPECT_EQ(map_name_stopping_point, 320 - map_name_width / 2);
    BITMAP* bmp = create_bitmap(640, 480);
    // Green is neither the banner's ground nor its letters, so a pixel the banner leaves uncovered
    // counts as wrong.
    clear_to_color(bmp, makecol(0, 255, 0));
    // Puts the banner straight at its resting place, without running the ticks that lead there.
    map_name_x_pos = map_name_stopping_point;
    draw_map_name(bmp);
    for (std::size_t i = 0; i < c.lines.size(); i++) {
      // The expected line is drawn separately, black on the banner's ground colour and centred in
      // the full width, then compared pixel by pixel with the same band of the screen.
      BITMAP* line = create_bitmap(map_name_width, 8);
      clear_to_color(line, makecol(141, 147, 197));
      textout_centre_ex(line, font, c.lines[i].c_str(), map_name_width / 2, 0, makecol(0, 0, 0), -1);
      int wrong = 0;
      for (int y = 0; y < 8; y++)
        for (int x = 0; x < map_name_width; x++)
          wrong += getpixel(bmp, map_name_x_pos + x, map_name_y_pos + 8 * static_cast<int>(i) + y) != getpixel(line, x, y);
      EXPECT_EQ(wrong, 0) << "line " << i << " shows \"" << c.lines[i] << "\"";
      destroy_bitmap(line);
    }
    destroy_bitmap(bmp);
  }
}

// The game's own banner font with the longest name a level can have.
TEST_F(Banner, TheLongestNameInTheGamesFontStaysCentredAndLeaves) {
  use_pictures(picture_set::staged);
  // SetUp prepared the banner with the made-up pictures, so it has to be prepared again after the
  // swap.
  map_name_pre_init();
  show(std::string(level_file::map_name_max, 'W').c_str());
  ASSERT_TRUE(map_name_showing());
  EXPECT_EQ(map_name_stopping_point, 320 - map_name_width / 2);
  int ticks = 0, still = 0;
  // The limit of 1000 ends the loop if the banner never leaves, and the last check then fails.
  while (map_name_showing() && ticks < 1000) {
    process_map_name();
    ticks++;
    still += map_name_x_pos == map_name_stopping_point;
  }
  // The same hold as in the path test above, ticks 18 to 136 inclusive, whatever the width of the
  // name.
  EXPECT_EQ(still, 119);
  EXPECT_LT(ticks, 1000);
}

TEST_F(Banner, DrawsTheNameInsideItsFrame) {
  show("Frame");
  // Five letters are 40 pixels wide, so three ticks bring x from -40 to 26. The left pieces then
  // start at x 20, and the whole frame is on the screen.
  for (int i = 0; i < 3; i++) process_map_name();
  BITMAP* bmp = create_bitmap(640, 480);
  clear_bitmap(bmp);
  draw_map_name(bmp);
  int x = map_name_x_pos, y = map_name_y_pos, w = map_name_width, h = map_name_height;
  int wrong = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      if (x + i >= 0 && x + i < 640) wrong += getpixel(bmp, x + i, y + j) != getpixel(map_name_buffer, i, j);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(getpixel(map_name_buffer, w - 1, h - 1), makecol(141, 147, 197));
  // Each made-up piece is a single colour, so one pixel identifies it.
  auto piece = [](int i) { return getpixel(datafile_bitmap(d_system, i), 0, 0); };
  // Pairs a frame piece with a screen point it must cover: first the middle of the left, right,
  // top and bottom sides, then the four corners.
  struct at {
    int piece, px, py;
  };
  // Made-up pieces are 6 wide and 5 high.
  for (at a : {at{21, x - 6, y + h / 2}, at{22, x + w, y + h / 2}, at{23, x + w / 2, y - 5}, at{19, x + w / 2, y + h},
               at{24, x - 6, y - 5}, at{18, x - 6, y + h}, at{25, x + w, y - 5}, at{20, x + w, y + h}})
    if (a.px >= 0) {
      EXPECT_EQ(getpixel(bmp, a.px, a.py), piece(a.piece)) << "piece " << a.piece;
    }
  destroy_bitmap(bmp);
}

// ------------------------------------------------------------------------ wipe

// Which of the three block pictures covers cell (cx, cy), or -1.
int block_in_cell(BITMAP* bmp, int cx, int cy) {
  // Transparent pixels of a block match anything, as the old screen shows through them. The blocks
  // have different colours, so at most one can match a covered cell.
  for (int index : {6, 9, 2}) {
    BITMAP* pic = datafile_bitmap(d_build_tiles, index);
    bool same = true;
    for (int y = 0; y < 32 && same; y++)
      for (int x = 0; x < 32 && same; x++)
        same = masked(pic, x, y) || getpixel(bmp, cx * 32 + x, cy * 32 + y) == getpixel(pic, x, y);
    if (same) return index;
  }
  return -1;
}

TEST_F(World, WipeCoversOneRowATickEachOfOneBlock) {
  BITMAP* bmp = create_bitmap(640, 480);
  // A colour no made-up block has, so untouched cells are easy to tell from covered ones.
  clear_to_color(bmp, makecol(1, 1, 1));
  block_wipe w;
  std::srand(11);
  std::set<int> kinds;
  // Ticks 1 to 15 cover rows 0 to 14, and three more pass before the wipe is over. The flag must
  // still be clear as tick 18 begins.
  for (int t = 1; t <= 18; t++) {
    ASSERT_FALSE(w.over) << "tick " << t;
    block_wipe_tick(w, bmp);
    if (t <= 15) {
      int kind = block_in_cell(bmp, 0, t - 1);
      ASSERT_NE(kind, -1) << "row " << t - 1;
      kinds.insert(kind);
      for (int x = 1; x < 20; x++) EXPECT_EQ(block_in_cell(bmp, x, t - 1), kind) << "row " << t - 1;
      // After tick 15 there is no row below: 15 * 32 = 480 is already off the bitmap.
      if (t < 15) {
        EXPECT_EQ(getpixel(bmp, 5, t * 32 + 5), makecol(1, 1, 1)) << "row below untouched";
      }
    }
  }
  EXPECT_TRUE(w.over);
  // The block is drawn afresh for each row; one choice for the whole wipe would give a single
  // kind.
  EXPECT_GT(kinds.size(), 1u);
  destroy_bitmap(bmp);
}

TEST_F(World, WipeRunsEighteenTicksAndLeavesNoneDue) {
  BITMAP* bmp = create_bitmap(640, 480);
  clear_bitmap(bmp);
  speed_counter = 0;
  std::atomic<bool> done{false};
  std::atomic<int> fed{0};
  // The clock: one tick at a time, each once the last has been taken; after
  // 18 it waits, and only if the wipe still runs after a while feeds more.
  std::thread clock([&] {
    auto idle_since = std::chrono::steady_clock::now();
    while (!done) {
      // The two-second way out keeps a wipe that wants more than 18 ticks from hanging the test:
      // it gets its ticks, and the count checked at the end is then above 18.
      if (speed_counter == 0 && (fed < 18 || std::chrono::steady_clock::now() - idle_since > std::chrono::seconds(2))) {
        fed++;
        speed_counter = 1;
        idle_since = std::chrono::steady_clock::now();
      }
      std::this_thread::yield();
    }
  });
  speed_counter = 3;  // three ticks already due when the wipe starts
  fed = 3;
  screen_blocks(bmp);
  // Must be set before the join, since the clock thread loops until it sees it.
  done = true;
  clock.join();
  EXPECT_EQ(fed.load(), 18);
  EXPECT_EQ(speed_counter.load(), 0);
  for (int y = 0; y < 15; y++) EXPECT_NE(block_in_cell(bmp, 0, y), -1) << "row " << y;
  destroy_bitmap(bmp);
}

TEST_F(World, WipeWithManyTicksDueConsumesThemAll) {
  BITMAP* bmp = create_bitmap(640, 480);
  // The wipe needs 18 of these, so 22 are left over, and they must not remain due when it returns.
  // No clock runs here, so it has to finish on the ticks already waiting.
  speed_counter = 40;
  screen_blocks(bmp);
  EXPECT_EQ(speed_counter.load(), 0);
  for (int y = 0; y < 15; y++) EXPECT_NE(block_in_cell(bmp, 0, y), -1) << "row " << y;
  destroy_bitmap(bmp);
}

// ------------------------------------------------------------------ screenshot

class Screenshot : public World {
 protected:
  std::string dir;
  char old_dir[4096] = "";
  BITMAP* bmp = nullptr;
  std::string error;
  void SetUp() override {
    World::SetUp();
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    dir = make_temp_dir("shots");
    // Screenshots go to a relative path, so working inside a fresh directory keeps each test's
    // files apart.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    bmp = create_bitmap(640, 480);
    clear_to_color(bmp, makecol(200, 40, 80));
    rectfill(bmp, 10, 20, 30, 40, makecol(16, 240, 64));
  }
  void TearDown() override {
    // Turns the forced failure off even if a test ended before doing so, or later writes would
    // fail too.
    atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
    destroy_bitmap(bmp);
    if (chdir(old_dir) != 0) ADD_FAILURE();
    World::TearDown();
  }
  static bool there(const std::string& name) {
    struct stat st;
    return stat(name.c_str(), &st) == 0;
  }
};

TEST_F(Screenshot, TakesTheSmallestFreeNumberAndSavesTheFrame) {
  mkdir("shots", 0755);
  // Numbers 0 and 2 are taken, so the first shot fills the gap at 1 and the second steps over 2 to
  // 3.
  write_text_file("shots/screenshot000.bmp", "x");
  write_text_file("shots/screenshot002.bmp", "x");
  ASSERT_TRUE(screenshot(bmp, error)) << error;
  ASSERT_TRUE(there("shots/screenshot001.bmp"));
  ASSERT_TRUE(screenshot(bmp, error)) << error;
  EXPECT_TRUE(there("shots/screenshot003.bmp"));
  BITMAP* back = load_bitmap("shots/screenshot001.bmp", nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 640);
  // (15, 25) lies inside the rectangle and (300, 300) on the ground colour. Both have unequal red,
  // green and blue, so swapped channels would show.
  EXPECT_EQ(getpixel(back, 15, 25), getpixel(bmp, 15, 25));
  EXPECT_EQ(getpixel(back, 300, 300), getpixel(bmp, 300, 300));
  destroy_bitmap(back);
}

TEST_F(Screenshot, AfterNineHundredNinetyNineTheNumbersGetFourDigits) {
  mkdir("shots", 0755);
  char name[64];
  // Takes 000 to 999. The 3 in the format is only a minimum width, so 1000 comes out whole.
  for (int n = 0; n < 1000; n++) {
    std::snprintf(name, sizeof name, "shots/screenshot%03d.bmp", n);
    write_text_file(name, "");
  }
  ASSERT_TRUE(screenshot(bmp, error)) << error;
  EXPECT_TRUE(there("shots/screenshot1000.bmp"));
}

TEST_F(Screenshot, WithoutTheShotsDirectoryNothingIsWrittenAndTheReasonNamesTheFile) {
  // The fixture does not create shots, so opening the file must fail; the directory must not be
  // made on the way, nor the file dropped beside it.
  EXPECT_FALSE(screenshot(bmp, error));
  EXPECT_NE(error.find("shots/screenshot000.bmp"), std::string::npos) << error;
  EXPECT_FALSE(there("shots"));
  EXPECT_FALSE(there("screenshot000.bmp"));
}

// Files in shots/, the screenshots and anything the writer left behind.
std::vector<std::string> shots_files() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("shots")) names.push_back(e.path().filename().string());
  // The directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Screenshot, GoesThroughTheAtomicWriterSoAFailedWriteLeavesNoFileAndPlayGoesOn) {
  using atomic_file::fail_step;
  mkdir("shots", 0755);
  write_text_file("shots/screenshot000.bmp", "an older screenshot");
  // Every step of the writer fails as safely (its own test); one failure shows
  // this file is written through it.
  atomic_file::fail_next_writes_at(fail_step::rename);
  // Cleared so that a banner showing afterwards can only come from take_screenshot.
  map_name_in_progress = 0;
  ::testing::internal::CaptureStderr();
  take_screenshot(bmp);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Could not write shots/screenshot001.bmp"), std::string::npos) << said;
  EXPECT_TRUE(map_name_showing());  // the player sees it in play
  // Comparing the whole directory also catches a temporary file left by the failed write.
  EXPECT_EQ(shots_files(), std::vector<std::string>{"screenshot000.bmp"});
  EXPECT_EQ(read_text_file("shots/screenshot000.bmp"), "an older screenshot");
  atomic_file::fail_next_writes_at(fail_step::none);
  // The failed attempt used up no number, so the retry gets 001.
  take_screenshot(bmp);
  EXPECT_EQ(shots_files(), (std::vector<std::string>{"screenshot000.bmp", "screenshot001.bmp"}));
}

}  // namespace
