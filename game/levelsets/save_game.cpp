// save_game.cpp -- the save file, writing a save, and the scan of data/saves/.
#include "game/levelsets/save_game.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "game/shell/printable.h"
#include "game/shell/regular_file.h"
#include "game/shell/timer.h"
#include "game/world/level_file.h"
#include "game/world/map.h"

// Turns the state of play into a thirteen-line save file, reads such files back, and keeps the
// list of saves on disk. Writing runs from_game, text and the atomic writer; listing runs
// load_saves, then add_save for each file found, which reads it, asks damage for a verdict and
// fetches the level's name from its map. The list goes stale when a file is written or erased:
// save_game_to does not refresh it, so its caller has to run load_saves.
std::vector<save_game_locs> game_saves;

const char save_set_missing_text[] = "Set Does Not Exist";
const char save_damaged_text[] = "Damaged Save";

save_game_locs::save_game_locs() : save_path(), map_name(), set_name(), slot(-1) {}

namespace save_file {

contents::contents() {
  // read relies on these values: when a name line is missing it returns before touching the keys,
  // so a freshly made record still holds usable ones.
  for (int a = 0; a < key_action_count; a++) keys[a] = default_key_bindings[a];
}

std::string text(const contents& c) {
  // The order here, the array in read and the line numbers in the header describe one format; a
  // field moved in one has to move in all, or old saves load with their names swapped.
  std::string t = c.loader_directory + "\n" + c.file_name + "\n" + c.set_name + "\n" + c.first_level + "\n" +
                  c.loader_file + "\n";
  for (int k : c.keys) t += std::to_string(k) + "\n";
  return t;
}

std::vector<std::string> read(std::FILE* f, contents& out) {
  std::vector<std::string> notes;
  std::string* names[] = {&out.loader_directory, &out.file_name, &out.set_name, &out.first_level,
                          &out.loader_file};
  int line = 0;
  for (std::string* name : names) {
    line++;
    bool cut = false;
    if (!level_file::read_line(f, *name, line_max, cut)) {
      notes.push_back("ends at line " + std::to_string(line));
      out.whole = false;
      return notes;  // the keys stay the defaults
    }
    if (cut) notes.push_back("line " + std::to_string(line) + " cut to " + std::to_string(line_max) + " characters");
  }
  for (int a = 0; a < key_action_count; a++)
    if (!level_file::read_int(f, out.keys[a])) {
      notes.push_back("no key for " + std::string(key_action_name(a)) + " and after: default keys from there");
      out.whole = false;
      // Shares `a` with the outer loop, so filling the rest also ends that loop. If the fourth key
      // line is bad, the first three keys stay as read and the fourth to eighth get defaults.
      for (; a < key_action_count; a++) out.keys[a] = default_key_bindings[a];
    }
  return notes;
}

contents from_game() {
  contents c;
  c.loader_directory = loader_directory;
  c.file_name = the_map.file_name;
  c.set_name = level_set_name;
  c.first_level = first_level;
  c.loader_file = level_set_loader_file;
  get_key_bindings(the_player, c.keys);
  return c;
}

std::string damage(const contents& c) {
  if (!c.whole) return "cut short";
  const std::string* names[] = {&c.loader_directory, &c.file_name, &c.set_name, &c.first_level, &c.loader_file};
  for (const std::string* n : names) {
    if (n->empty()) return "a name is empty";
    // Without the cast below, a byte of 0x80 or more is negative where char is signed and would
    // count as a control byte, refusing names with accented letters.
    for (char ch : *n)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return "a name holds control bytes";
  }
  // back() needs a string that is not empty, which the loop above has made certain.
  if (c.loader_directory.back() != '/') return "its level-set directory does not end in '/'";
  return "";
}

}  // namespace save_file

std::string save_path_for(int n) {
  char name[256];
  std::snprintf(name, sizeof name, "Save_%03d.lws", n);
  return std::string(saves_directory) + name;
}

int save_slot_of(const char* path) {
  const char* name = get_filename(path);
  if (std::strncmp(name, "Save_", 5) != 0) return -1;
  const char* digits = name + 5;
  std::size_t count = std::strspn(digits, "0123456789");
  // Nine digits at most keep atoi within a 32-bit int. Comparing through to the end of the name
  // also refuses "Save_12x.lws", which gets -1.
  if (count == 0 || count > 9 || std::strcmp(digits + count, ".lws") != 0) return -1;
  return std::atoi(digits);
}

int next_free_save_slot() {
  int n = 0;
  // Gaps are not filled: slots 0, 2 and 7 give 8. A file named otherwise has slot -1, adds up to 0
  // and changes nothing. The loop below then steps past files that appeared since the last scan.
  for (const save_game_locs& s : game_saves) n = std::max(n, s.slot + 1);
  while (n < 999999999 && exists(save_path_for(n).c_str())) n++;
  return n;
}

bool save_game_to(const std::string& path, std::string& error) {
  // A missing saves directory is made; a failure to make it shows in the write.
  std::error_code ignored;
  std::filesystem::create_directories(saves_directory, ignored);
  bool ok = atomic_file::write_file(path, save_file::text(save_file::from_game()), error);
  if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  // Ticks that fell due during the write are dropped, so the running loop does not race to catch
  // up on them.
  speed_counter = 0;
  return ok;
}

bool save_game(int n, std::string& error) { return save_game_to(save_path_for(n), error); }

namespace {

void set_field(char (&field)[256], const char* text) { std::snprintf(field, sizeof field, "%s", text); }

// The level name a found save shows: line 1 of its level's map file.
bool read_level_name(const save_file::contents& c, char (&out)[256]) {
  // Also turns down a joined path too long for the game's 256-byte paths, which the std::string
  // below could hold.
  if (!level_file_present(c.loader_directory.c_str(), c.file_name.c_str())) return false;
  std::string path = c.loader_directory + c.file_name;
  std::FILE* f = regular_file::open(path.c_str());
  if (!f) return false;
  std::string name;
  bool cut = false;
  level_file::read_line(f, name, level_file::map_name_max, cut);
  std::fclose(f);
  set_field(out, name.c_str());
  return true;
}

}  // namespace

int add_save(const char* path, int attrib, void*) {
  if (attrib & FA_DIREC) return 0;
  save_game_locs entry;
  if (std::snprintf(entry.save_path, sizeof entry.save_path, "%s", path) >= static_cast<int>(sizeof entry.save_path))
    return 0;  // a name that long was never written by the game
  entry.slot = save_slot_of(path);
  // Escaped for messages only; entry.save_path keeps the name as found, because loading,
  // overwriting and erasing open the file by it.
  const std::string shown = printable(path);
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(path, &opened);
  save_file::contents c;
  if (!f) {
    if (opened == regular_file::open_status::not_a_file)
      std::fprintf(stderr, "%s: %s\n", shown.c_str(), regular_file::status_text(opened));
    else
      std::fprintf(stderr, "%s: cannot be opened (%s)\n", shown.c_str(), std::strerror(errno));
    set_field(entry.map_name, save_damaged_text);
    // Listed with its path and slot even though it cannot be read, so the erase screen can offer
    // it and its number counts as taken.
    game_saves.push_back(entry);
    return 0;
  }
  // The notes are dropped here, since damage gives one reason per file; load_game prints them when
  // the save is loaded.
  save_file::read(f, c);
  std::fclose(f);
  std::string damage = save_file::damage(c);
  if (!damage.empty()) {
    std::fprintf(stderr, "%s: damaged: %s\n", shown.c_str(), damage.c_str());
    set_field(entry.map_name, save_damaged_text);
  } else {
    set_field(entry.set_name, c.set_name.c_str());
    if (!read_level_name(c, entry.map_name)) {
      std::fprintf(stderr, "%s: its level %s cannot be opened\n", shown.c_str(),
                   printable(c.loader_directory + c.file_name).c_str());
      set_field(entry.map_name, save_set_missing_text);
    }
  }
  game_saves.push_back(entry);
  return 0;
}

void load_saves() {
  game_saves.clear();
  std::string pattern = std::string(saves_directory) + "*.lws";
  for_each_file_sorted(pattern.c_str(), add_save, nullptr);
  // By number, so that Save_1000 follows Save_999; files named otherwise last.
  std::stable_sort(game_saves.begin(), game_saves.end(), [](const save_game_locs& a, const save_game_locs& b) {
    // As unsigned, -1 becomes the largest value, which puts files named otherwise last. Among
    // equal slots the stable sort keeps the scan's ascending name order.
    unsigned ua = static_cast<unsigned>(a.slot), ub = static_cast<unsigned>(b.slot);
    return ua < ub;
  });
}
