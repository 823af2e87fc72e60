// levelsets_support.cpp -- scratch working directories and fixture level sets.
#include "tests/levelsets/levelsets_support.h"

#include <allegro.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/save_game.h"
#include "game/levelsets/slot_arrows.h"
#include "game/player/key_bindings.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/do_logic.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

// Moves each test into its own scratch directory, resets globals that the game keeps between
// tests, and builds the level sets and unopenable files that the tests read. Relative paths reach
// the scratch directory only after SetUp has changed into it, so fixtures are written after that.
// write_chain goes through make_dirs and write_map down to write_level_file. as_ordinary_user runs
// a check without root's rights, if need be in a child process whose changes to the globals never
// reach the parent.
void LevelSetsTest::SetUp() {
  headless_datafiles();
  if (!buffer) buffer = create_bitmap(640, 480);
  dir = make_temp_dir("levelsets");
  ASSERT_EQ(chdir(dir.c_str()), 0);
  release_all_keys();
  select_builtin_level_set();
  set_key_bindings(the_player, default_key_bindings);
  level_sets.clear();
  level_selections.clear();
  level_set_exists = -1;
  game_saves.clear();
  game_in_progress = 0;
  key_enter_pressed = 0;
  key_esc_down = 0;
  slot_arrows = slot_arrow();
}

void LevelSetsTest::TearDown() {
  release_all_keys();
  enter_stage_dir();
}

void make_dirs(const std::string& path) { std::filesystem::create_directories(path); }

void write_map(const std::string& path, const std::string& map_name, const std::string& file_name,
               const std::string& next_map) {
  level_file::level lv;
  lv.map_name = map_name;
  lv.file_name = file_name;
  lv.next_map = next_map;
  lv.start_x = 0;
  lv.start_y = 13;
  lv.exit_x = 19;
  lv.exit_y = 13;
  // Row 14 lies directly under the start and the exit, which are both in row 13.
  for (int x = 0; x < level_file::columns; x++) lv.block_layer[x][14] = 0;
  write_level_file(path, lv);
}

void write_chain(const std::string& directory, const std::vector<std::string>& names) {
  make_dirs(directory);
  for (std::size_t i = 0; i < names.size(); i++)
    write_map(directory + "/" + names[i], "Level " + std::to_string(i + 1), names[i],
              i + 1 < names.size() ? names[i + 1] : "end");
}

std::vector<std::string> found_set_names() {
  std::vector<std::string> names;
  for (const level_set_locs& s : level_sets) names.push_back(s.set_name);
  return names;
}

void make_socket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array, so the path must leave room for its terminator. A failed assertion
  // returns from this function alone, and the calling test runs on.
  ASSERT_LT(path.size(), sizeof address.sun_path) << path;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  EXPECT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  close(s);  // the socket file stays
}

void make_links_to_nowhere(const std::string& loop, const std::string& dangling) {
  // A relative link target is resolved from the link's own directory, so data/saves/Save_004.lws
  // has to point at plain Save_004.lws to reach itself.
  std::filesystem::path to_itself = std::filesystem::path(loop).filename();
  std::filesystem::create_symlink(to_itself, loop);
  std::filesystem::create_symlink("gone/nowhere", dangling);
}

void make_locked_file(const std::string& path) {
  write_text_file(path, "x\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
}

namespace {

constexpr uid_t nobody = 65534;

// Lets every user into the working directory's tree and read its files;
// files without permissions stay so.
void open_tree_to_others() {
  namespace fs = std::filesystem;
  fs::permissions(".", fs::perms::others_all, fs::perm_options::add);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(".")) {
    // Setting permissions follows links and would throw on a loop or a dangling one.
    if (e.is_symlink()) continue;
    if (e.is_directory())
      fs::permissions(e.path(), fs::perms::others_all, fs::perm_options::add);
    else if (fs::status(e.path()).permissions() != fs::perms::none)
      fs::permissions(e.path(), fs::perms::others_read, fs::perm_options::add);
  }
}

}  // namespace

bool as_ordinary_user(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  open_tree_to_others();
  // Empties the stdio buffers first, since the child gets a copy of them and could print pending
  // text a second time.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
      std::fprintf(stderr, "could not give up root\n");
      _exit(2);
    }
    // _exit skips the exit handlers and static destructors, which are the parent's to run. The
    // status carries the answer: 0 for true, 1 for false, and 2 above when root could not be given
    // up.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  // A failed fork is caught before waitpid, which would take -1 to mean any child.
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
