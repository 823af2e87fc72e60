// level_sets.cpp -- finding level sets below the working directory, reading
// their .lwl files, and walking a set's chain of maps.
#include "game/levelsets/level_sets.h"

#include <allegro.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "game/shell/printable.h"
#include "game/shell/regular_file.h"
#include "game/world/level_file.h"

std::vector<level_set_locs> level_sets;
std::vector<level_selection_locs> level_selections;
int level_set_exists = -1;

level_set_locs::level_set_locs() : set_name(), set_directory(), first_map(), loader_file(), level_count(0) {}

level_selection_locs::level_selection_locs() : map_name(), file_name() {}

namespace level_set_file {

std::vector<std::string> read(std::FILE* f, contents& out) {
  std::vector<std::string> notes;
  std::string* lines[] = {&out.first_map, &out.set_name};
  for (int i = 0; i < 2; i++) {
    bool cut = false;
    lines[i]->clear();
    if (!level_file::read_line(f, *lines[i], line_max, cut)) break;
    if (cut) notes.push_back("line " + std::to_string(i + 1) + " cut to " + std::to_string(line_max) + " characters");
  }
  return notes;
}

std::string text(const contents& c) { return c.first_map + "\n" + c.set_name + "\n"; }

}  // namespace level_set_file

namespace {

// Directories the walk has been in, by device and inode, so that a link back
// up the tree is not followed round and round.
struct discovery_walk {
  std::set<std::pair<dev_t, ino_t>> seen;
};

struct found_entry {
  std::string path;
  int attrib;
};

int collect_entry(const char* name, int attrib, void* param) {
  static_cast<std::vector<found_entry>*>(param)->push_back({name, attrib});
  return 0;
}

// True the first time the walk comes to this directory. A caller without a
// walk of its own (param null) is never stopped.
bool first_visit(const char* directory, void* param) {
  if (!param) return true;
  struct stat st;
  if (stat(directory, &st) != 0) return false;
  return static_cast<discovery_walk*>(param)->seen.insert({st.st_dev, st.st_ino}).second;
}

// Fills `out` with `directory` + `suffix`; false (and a note) when the path
// would not fit the 256-byte buffers the game keeps paths in.
bool pattern_for(char (&out)[256], const char* directory, const char* suffix) {
  if (std::snprintf(out, sizeof out, "%s%s", directory, suffix) < static_cast<int>(sizeof out)) return true;
  std::fprintf(stderr, "%s: path too long, not searched for level sets\n", directory);
  return false;
}

void copy_field(char (&field)[256], const std::string& text) { std::snprintf(field, sizeof field, "%s", text.c_str()); }

// The library's directory scan passes over names that are not UTF-8 without
// a word: a folder or a level-set file so named is said to be skipped, its
// name's bytes escaped.
void report_names_not_utf8(const char* directory) {
  DIR* d = opendir(directory);
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (is_utf8(name)) continue;
    std::string path = std::string(directory) + "/" + name;
    struct stat st;
    bool is_dir = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    bool is_set = name.size() > 4 && name.compare(name.size() - 4, 4, ".lwl") == 0;
    if (is_dir || is_set)
      std::fprintf(stderr, "%s: %s name is not UTF-8, not searched for level sets\n", printable(path).c_str(),
                   is_dir ? "a folder whose" : "a level-set file whose");
  }
  closedir(d);
}

}  // namespace

// The library gives the order of the directory, which differs from one file
// system to the next; the game lists in name order.
void for_each_file_sorted(const char* pattern, int (*callback)(const char*, int, void*), void* param) {
  std::vector<found_entry> found;
  for_each_file_ex(pattern, 0, 0, collect_entry, &found);
  std::sort(found.begin(), found.end(), [](const found_entry& a, const found_entry& b) { return a.path < b.path; });
  for (const found_entry& e : found) callback(e.path.c_str(), e.attrib, param);
}

bool level_file_present(const char* directory, const char* name) {
  char path[256];
  if (std::snprintf(path, sizeof path, "%s%s", directory, name) >= static_cast<int>(sizeof path)) return false;
  std::FILE* f = regular_file::open(path);
  if (f) std::fclose(f);
  return f != nullptr;
}

char* truncate_level_set_directory(char* path) {
  char* last = std::strrchr(path, '/');
  if (last) last[1] = '\0';
  return path;
}

int check_directories_recursive(const char* name, int attrib, void* param) {
  if (!(attrib & FA_DIREC)) return 0;
  std::size_t n = std::strlen(name);
  if (n == 0 || name[n - 1] == '.') return 0;
  if (!first_visit(name, param)) return 0;
  report_names_not_utf8(name);
  char pattern[256];
  if (!pattern_for(pattern, name, "/*")) return 0;
  for_each_file_sorted(pattern, check_directories_recursive, param);
  if (pattern_for(pattern, name, "/*.lwl")) for_each_file_sorted(pattern, add_level_set, param);
  return 0;
}

int add_level_set(const char* name, int attrib, void*) {
  if (attrib & FA_DIREC) return 0;  // a directory called something.lwl
  level_set_locs set;
  if (std::snprintf(set.set_directory, sizeof set.set_directory, "%s", name) >= static_cast<int>(sizeof set.set_directory)) {
    std::fprintf(stderr, "%s: path too long, level set skipped\n", printable(name).c_str());
    return 0;
  }
  truncate_level_set_directory(set.set_directory);
  std::snprintf(set.loader_file, sizeof set.loader_file, "%s", get_filename(name));
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(name, &opened);
  if (!f) {
    std::fprintf(stderr, "%s: %s, level set skipped\n", printable(name).c_str(),
                 opened == regular_file::open_status::not_a_file ? "not a regular file" : "cannot be opened");
    return 0;
  }
  level_set_file::contents c;
  for (const std::string& note : level_set_file::read(f, c))
    std::fprintf(stderr, "%s: %s\n", printable(name).c_str(), note.c_str());
  std::fclose(f);
  copy_field(set.first_map, c.first_map);
  copy_field(set.set_name, c.set_name);
  set.level_count = count_set_levels(set.set_directory, set.first_map);
  level_sets.push_back(set);
  return 0;
}

void load_level_sets() {
  discovery_walk walk;
  first_visit(".", &walk);
  report_names_not_utf8(".");
  for_each_file_sorted("*", check_directories_recursive, &walk);
}

namespace {

// Why a walk stopped short, for standard error.
void walk_failed(const char* directory, const std::string& why) {
  std::fprintf(stderr, "level set in %s: %s\n", printable(directory).c_str(), printable(why).c_str());
  level_set_exists = 0;
}

}  // namespace

int count_set_levels(const char* directory, const char* first_map) {
  std::set<std::string> seen;
  int count = 0;
  for (std::string name = first_map; name != "end" && !name.empty() && seen.insert(name).second; count++) {
    char path[256];
    level_file::level lv;
    if (std::snprintf(path, sizeof path, "%s%s", directory, name.c_str()) >= static_cast<int>(sizeof path) ||
        !level_file::read_file(path, lv))
      break;
    name = lv.next_map;
  }
  return count;
}

void get_levels_for_selection(const char* stop_map, const char* directory, const char* first_map) {
  level_selections.clear();
  level_set_exists = -1;
  std::vector<level_selection_locs> walked;
  std::set<std::string> seen;
  std::string name = first_map;
  while (name != stop_map) {
    if (name.empty()) return walk_failed(directory, "a map names no next map");
    if (!seen.insert(name).second) return walk_failed(directory, "the chain comes back to " + name);
    char path[256];
    level_file::level lv;
    if (std::snprintf(path, sizeof path, "%s%s", directory, name.c_str()) >= static_cast<int>(sizeof path) ||
        !level_file::read_file(path, lv))
      return walk_failed(directory, "cannot open the map " + name);
    level_selection_locs entry;
    copy_field(entry.map_name, lv.map_name);
    copy_field(entry.file_name, name);
    walked.push_back(entry);
    name = lv.next_map;
  }
  if (walked.empty()) return walk_failed(directory, std::string("the chain ends before its first map ") + first_map);
  level_selections.assign(walked.rbegin(), walked.rend());
}
