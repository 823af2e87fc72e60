// level_selection_fuzz.cpp -- the game's walk along a set's chain for the
// start-level chooser (get_levels_for_selection) over up to four maps (a.map
// to d.map, cut from one input at lines "===="): it always ends, whatever the
// maps name as their next, lists each map at most once, and either lists the
// maps it walked or says the set cannot be used.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "game/levelsets/level_sets.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> maps = split_input(data, size, 4);
  // Names that climb out of the scratch directory would read the machine's own files.
  for (const std::string& m : maps)
    if (m.find("..") != std::string::npos) return 0;
  const char* names[] = {"a.map", "b.map", "c.map", "d.map"};
  std::string dir = fuzz_dir() + "set/";
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::create_directories(dir);
  for (std::size_t i = 0; i < maps.size(); i++) fuzz_file(std::string("set/") + names[i], maps[i]);
  get_levels_for_selection("end", dir.c_str(), "a.map");
  if (level_selections.size() > maps.size()) std::abort();
  if (level_set_exists == 0 && !level_selections.empty()) std::abort();
  if (level_set_exists != 0 && level_selections.empty()) std::abort();
  std::set<std::string> listed;
  for (const level_selection_locs& l : level_selections) {
    if (std::memchr(l.map_name, 0, sizeof l.map_name) == nullptr) std::abort();
    if (!listed.insert(l.file_name).second) std::abort();  // a map listed twice
  }
  // The chooser lists the walk backwards: the set's first map comes last.
  if (!level_selections.empty() && std::strcmp(level_selections.back().file_name, "a.map") != 0) std::abort();
  return 0;
}
