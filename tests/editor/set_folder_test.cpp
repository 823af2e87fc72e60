// set_folder_test.cpp -- sets without a shell: New Set makes the set's folder
// below data/levels/, the dialogs open there, and a level-set file the game
// would not find is refused with the reason.
#include "editor/set_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/input_dialog.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"
#include "tests/editor/editor_test_support.h"

namespace {

// False for a missing path as well as for a plain file: stat fails on the first, the mode differs
// on the second. The tests use it both ways.
bool is_folder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name typed into the New Set box; empty stands for Escape.
std::string typed_name;
// Works only on a dialog whose first object points at a text buffer of at least 256 bytes. Giving
// up returns before that buffer is touched.
int scripted_dialog(DIALOG* box, int) {
  if (typed_name.empty()) return -1;
  std::snprintf(static_cast<char*>(box[0].dp), 256, "%s", typed_name.c_str());
  return 0;
}
std::vector<std::string> offered;
// Returns 0, as Allegro's file selector does on Cancel, so the tests see only where a dialog would
// open.
int scripted_chooser(const char*, char* path, const char*) {
  offered.push_back(path);
  return 0;
}

class SetFolder : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    install_fake_datafiles();
    dir = enter_temp_dir("set_folder");
    run_dialog = scripted_dialog;
    choose_file = scripted_chooser;
    offered.clear();
  }
  void TearDown() override {
    run_dialog = saved_dialog;
    choose_file = saved_chooser;
  }
  // These initializers run when the fixture is constructed, before SetUp swaps the pointers.
  // Assigned after the swap, they would hold the scripted functions and TearDown would restore
  // nothing.
  int (*saved_dialog)(DIALOG*, int) = run_dialog;
  int (*saved_chooser)(const char*, char*, const char*) = choose_file;
};

TEST_F(SetFolder, TheFolderIsNamedAfterTheSet) {
  // Outer spaces go and the inner one stays. Dots and slashes become underscores, so ../up gives
  // three of them before "up" and stays below data/levels/. A name with nothing usable in it, like
  // ./.., gives an empty folder.
  const std::pair<const char*, const char*> names[] = {
      {"My Set", "data/levels/My Set/"},    {"  Bridges-2_b ", "data/levels/Bridges-2_b/"},
      {"../up", "data/levels/___up/"},      {"a/b", "data/levels/a_b/"},
      {"", ""},                             {"./..", ""},
  };
  for (const auto& n : names) EXPECT_EQ(set_folder_for(n.first), n.second) << n.first;
}

TEST_F(SetFolder, NewSetMakesTheFolderAndTheDialogsOpenThere) {
  copy_text(the_map.file_name, 256, "bridge.map");
  // An old file name and an old folder are both set, so the dialogs must prefer the new set's
  // folder over them.
  copy_text(last_filename, 256, "elsewhere/bridge.map");
  typed_name = "My Set";
  new_set();
  EXPECT_TRUE(is_folder("data/levels/My Set")) << current_message();
  EXPECT_STREQ(set_folder, "data/levels/My Set/");
  EXPECT_STREQ(level_set_name, "My Set") << "the set's name, ready for Set";
  EXPECT_NE(std::string(current_message()).find("data/levels/My Set/"), std::string::npos) << current_message();
  save_map();
  load_map();
  next_map();
  level_set_loader();
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0], "data/levels/My Set/") << "Save: the map on screen goes into the set, under a name asked for";
  for (std::size_t i = 1; i < offered.size(); i++)
    EXPECT_EQ(offered[i].rfind("data/levels/My Set/", 0), 0u) << "dialog " << i << ": " << offered[i];
  // The same name again uses the folder as it is.
  new_set();
  EXPECT_TRUE(is_folder("data/levels/My Set"));
  EXPECT_STREQ(set_folder, "data/levels/My Set/");
}

TEST_F(SetFolder, NewSetGivenUpOrImpossibleChangesNothing) {
  typed_name = "";
  new_set();
  EXPECT_FALSE(is_folder("data/levels"));
  EXPECT_STREQ(set_folder, "");
  mkdir("data", 0755);
  mkdir("data/levels", 0755);
  // A plain file holds the name, so the mere existence of the path must not count as a folder
  // made.
  write_text_file("data/levels/Taken", "a file where the folder would go\n");
  typed_name = "Taken";
  new_set();
  EXPECT_STREQ(set_folder, "");
  EXPECT_NE(std::string(current_message()).find("not a folder"), std::string::npos) << current_message();
}

// The game finds a set file only beside its maps, in a folder below its
// working directory.
TEST_F(SetFolder, ALoaderTheGameWouldNotFindIsRefusedWithTheReason) {
  mkdir("data", 0755);
  mkdir("data/levels", 0755);
  mkdir("data/levels/s", 0755);
  std::string outside = make_temp_dir("set_folder_outside");
  struct row {
    std::string loader, maps, reason;  // reason: a part of it, "" when accepted
  };
  // The second row is the first with its absolute path, so both spellings must be judged alike.
  // The fourth file lies one folder above its maps.
  const row rows[] = {
      {"data/levels/s/s.lwl", "data/levels/s/", ""},
      {dir + "/data/levels/s/s.lwl", "data/levels/s/", ""},
      {"helper.lwl", "data/levels/s/", "only beside its maps, and they lie in data/levels/s/"},
      {"data/levels/s.lwl", "data/levels/s/", "only beside its maps"},
      {"x.lwl", "", "no set in its own folder"},
      {outside + "/x.lwl", outside + "/", "only sets in folders below its working directory"},
  };
  for (const row& r : rows) {
    std::string problem = loader_place_problem(r.loader.c_str(), r.maps.c_str());
    // An empty reason needs its own exact test: find succeeds on any text when given an empty
    // string, so it would let a refusal pass.
    if (r.reason.empty())
      EXPECT_EQ(problem, "") << r.loader;
    else
      EXPECT_NE(problem.find(r.reason), std::string::npos) << r.loader << ": " << problem;
  }
}

}  // namespace
