// level_selection_fuzz.cpp -- the game's walk along a set's chain for the
// start-level chooser (get_levels_for_selection) over up to four maps (a.map
// to d.map, cut from one input at lines "===="): it always ends, whatever the
// maps name as their next, lists each map at most once, and either lists the
// maps it walked or says the set cannot be used.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "game/levelsets/level_sets.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string dir;
  std::vector<std::string> maps = write_map_chain(data, size, "set", dir);
  if (maps.empty()) return 0;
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
