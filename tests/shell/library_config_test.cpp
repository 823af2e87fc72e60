// The library keeps a config file of its own and saves it at exit, beside the
// program unless the player has one in their home. Installed, the program lies
// in a tree nobody may write to: the settings the game gives the library must
// stay in memory.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/shell/initialization.h"
#include "tests/support/base.h"

namespace {

std::string beside_program(const char* name) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string path(self, static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1) + name;
}

TEST(LibrarySettings, ThePatchSetIsGivenWithoutWritingAConfigFile) {
  const std::string config = beside_program("allegro.cfg");
  ASSERT_FALSE(config.empty());
  std::remove(config.c_str());
  // The child ends as the program does, through the library's exit.
  EXPECT_EXIT(
      {
        install_headless_allegro(16);
        use_patches("/usr/share/games/lunewick/patches.dat");
        if (std::string(get_config_string("sound", "patches", "")) != "/usr/share/games/lunewick/patches.dat")
          std::exit(2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(access(config.c_str(), F_OK), 0) << config << " was written";
}

}  // namespace
