// levelsets_support.h -- shared by the level-set and save tests: the game
// without a display, working in a fresh scratch directory, and small level
// sets written into it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Each test runs in a fresh empty working directory with the data files
// loaded, the back buffer made, the built-in set in play, the default keys,
// no keys held and the lists empty.
class LevelSetsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir;  // the working directory of the test
};

// Writes a chain of levels into `directory` (made when missing): file
// names[i] is called "Level <i+1>" and names names[i+1] as next, the last "end".
// A floor along the bottom row, the start at the left, the exit at the right.
void write_chain(const std::string& directory, const std::vector<std::string>& names);

// Writes one level file with the given names.
void write_map(const std::string& path, const std::string& map_name, const std::string& file_name,
               const std::string& next_map);

// Makes a directory and every missing parent.
void make_dirs(const std::string& path);

// The names of the found sets, in order.
std::vector<std::string> found_set_names();

// Files the readers cannot open, whoever runs the tests. A socket is listed
// by the directory like a file, and open() refuses it (ENXIO) for every
// user, root included. Links to themselves (ELOOP) and dangling links make
// every open fail as well; the library's directory listing passes them over.
void make_socket(const std::string& path);
void make_links_to_nowhere(const std::string& loop, const std::string& dangling);
// A file without permissions: an ordinary user cannot open it (EACCES).
void make_locked_file(const std::string& path);
// Runs `check` as an ordinary user, whom permissions stop, and returns what it
// returned. Root (CI runs the tests as root) is stopped by none: there the
// check runs in a child that has given up root for the user "nobody", the
// working directory's tree opened to it first (the locked files excepted).
bool as_ordinary_user(const std::function<bool()>& check);
