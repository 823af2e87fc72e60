// level_chain.cpp -- from command-line paths to the maps to check, and the
// faults of the chains of levels.
#include "checker/level_chain.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "game/shell/regular_file.h"
#include "game/story/credits_screen.h"
#include "game/world/level_file.h"

namespace fs = std::filesystem;

namespace {

// The path of `name` inside `dir`, as the user would write it.
std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string parent_of(const std::string& path) {
  std::string p = fs::path(path).parent_path().string();
  return p.empty() ? "." : p;
}


bool is_regular(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The third line of a map file, or false when it cannot be read.
bool next_of(const std::string& path, std::string& next) {
  level_file::level lv;
  if (!is_regular(path) || !level_file::read_file(path.c_str(), lv)) return false;
  next = lv.next_map;
  return true;
}

// A name in a chain must be a file of the chain's own directory.
bool plain_name(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// ", first.map to last.map" of a chain, or just its one map.
std::string span(const std::vector<std::string>& chain) {
  if (chain.empty()) return "";
  if (chain.size() == 1) return ", " + chain.front();
  return ", " + chain.front() + " to " + chain.back();
}

}  // namespace

bool is_credits_stage(const std::string& path) {
  if (fs::path(path).filename() != credits_name) return false;
  std::string location = credits_location;
  while (!location.empty() && location.back() == '/') location.pop_back();
  std::error_code ec;
  std::string dir = fs::weakly_canonical(fs::absolute(parent_of(path), ec), ec).string();
  if (ec) return false;
  return dir.size() > location.size() && dir.compare(dir.size() - location.size(), location.size(), location) == 0 &&
         dir[dir.size() - location.size() - 1] == '/';
}

namespace {

class collector {
 public:
  level_list out;

  void add_path(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      add_directory(path);
    } else if (!fs::exists(path, ec)) {
      fault(path, "no such file or directory");
    } else if (fs::path(path).extension() == ".lwl") {
      add_set(path);
    } else {
      add_map_file(path);
    }
  }

 private:
  std::set<std::string> seen_;  // maps already on the list, by canonical path

  void fault(const std::string& file, const std::string& message) { out.faults.push_back({file, message}); }

  void add_map(const std::string& path) {
    if (is_credits_stage(path)) {
      note_credits_stage(path);
      return;
    }
    std::error_code ec;
    std::string key = fs::weakly_canonical(path, ec).string();
    if (ec) key = path;
    if (seen_.insert(key).second) out.maps.push_back(path);
  }

  // The credits level is a stage the credits' recording plays on after a
  // game's last level: its exit lies out of reach on purpose, so it is no
  // level to prove and would only run the search to its limit.
  bool credits_noted_ = false;
  void note_credits_stage(const std::string& path) {
    if (credits_noted_) return;
    credits_noted_ = true;
    out.notes.push_back(path + ": the credits' stage, played by its recording after a game's last level: not searched");
  }

  // A map given on its own: checked with the one link that leaves it.
  void add_map_file(const std::string& path) {
    add_map(path);
    std::string next;
    if (!next_of(path, next) || next == "end") return;
    if (!plain_name(next))
      fault(path, "its third line names \"" + next + "\" as the next level, which is not a file name of its directory");
    else if (!is_regular(join(parent_of(path), next)))
      fault(path, "names " + next + " as the next level, which does not exist");
  }

  // Follows the chain from `first` in `dir`; `from` is the file that names
  // `first`. Adds every map on it and returns their file names in order.
  std::vector<std::string> walk_chain(const std::string& dir, const std::string& from, const std::string& first) {
    std::vector<std::string> chain;
    std::string prev = from, name = first;
    while (name != "end") {
      if (!plain_name(name)) {
        fault(prev, name.empty() ? "names no next level: the last level of a set names \"end\" on its third line"
                                 : "names \"" + name + "\" as the next level, which is not a file name of its directory");
        break;
      }
      std::string path = join(dir, name);
      if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        fault(prev, "leads back to " + name + ": the chain of levels is a loop and never reaches \"end\"");
        break;
      }
      std::string next;
      if (!next_of(path, next)) {
        fault(prev, "names " + name + " as the next level, which does not exist or cannot be read");
        break;
      }
      chain.push_back(name);
      add_map(path);
      prev = path;
      name = next;
    }
    return chain;
  }

  void add_set(const std::string& path) {
    std::string first, set_name;
    if (!is_regular(path) || !read_level_set_file(path, first, set_name)) {
      fault(path, "cannot be read");
      return;
    }
    if (first.empty()) {
      fault(path, "names no first level on its first line");
      return;
    }
    std::vector<std::string> chain = walk_chain(parent_of(path), path, first);
    std::string levels = std::to_string(chain.size()) + (chain.size() == 1 ? " level" : " levels");
    out.notes.push_back(path + ": level set \"" + set_name + "\", " + levels + span(chain));
  }

  // A directory: its level sets, then the chains of its maps if it has no
  // level-set file (the built-in set has none), then any map on no chain.
  // Directories below it follow, in name order.
  void add_directory(const std::string& dir) {
    std::vector<std::string> sets, maps, subdirs;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
      std::string name = e.path().filename().string();
      std::error_code ec2;
      if (e.is_directory(ec2)) subdirs.push_back(name);
      else if (e.path().extension() == ".lwl") sets.push_back(name);
      else if (e.path().extension() == ".map") maps.push_back(name);
    }
    if (ec) fault(dir, "cannot be read: " + ec.message());
    for (auto* v : {&sets, &maps, &subdirs}) std::sort(v->begin(), v->end(), natural_less);
    for (const std::string& s : sets) add_set(join(dir, s));
    if (sets.empty() && !maps.empty()) add_chains_of(dir, maps);
    for (const std::string& m : maps) add_map(join(dir, m));
    for (const std::string& d : subdirs) add_directory(join(dir, d));
  }

  // Chains of a directory without a level-set file: each starts at a map no
  // other map names. Maps left over lie on a loop.
  void add_chains_of(const std::string& dir, const std::vector<std::string>& maps) {
    std::map<std::string, std::string> next;
    std::set<std::string> named;
    for (const std::string& m : maps) {
      std::string n;
      if (next_of(join(dir, m), n)) {
        next[m] = n;
        if (n != m) named.insert(n);
      }
    }
    std::set<std::string> reached;
    for (const std::string& m : maps) {
      if (named.count(m) || !next.count(m)) continue;
      if (is_credits_stage(join(dir, m))) {
        note_credits_stage(join(dir, m));
        reached.insert(m);
        continue;
      }
      std::vector<std::string> chain = walk_chain(dir, join(dir, m), m);
      reached.insert(chain.begin(), chain.end());
      std::string levels = std::to_string(chain.size()) + (chain.size() == 1 ? " level" : " levels");
      out.notes.push_back(dir + ": a chain of " + levels + span(chain));
    }
    for (const std::string& m : maps) {
      if (reached.count(m) || !next.count(m)) continue;
      for (const std::string& c : walk_chain(dir, join(dir, m), m)) reached.insert(c);
    }
  }
};

// Reads one line of at most 255 characters, as the game does; a carriage
// return before the line feed is dropped.
bool read_line(std::FILE* f, std::string& out) {
  out.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(f))
    if (out.size() < static_cast<std::size_t>(level_file::name_max)) out.push_back(static_cast<char>(c));
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

}  // namespace

bool read_level_set_file(const std::string& path, std::string& first_map, std::string& set_name) {
  std::FILE* f = regular_file::open(path.c_str());
  if (!f) return false;
  first_map.clear();
  set_name.clear();
  if (read_line(f, first_map)) read_line(f, set_name);
  std::fclose(f);
  return true;
}

level_list collect_levels(const std::vector<std::string>& paths) {
  collector c;
  for (const std::string& p : paths) c.add_path(p);
  return c.out;
}

bool natural_less(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t i2 = i, j2 = j;
      while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) i2++;
      while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) j2++;
      std::string na = a.substr(i, i2 - i), nb = b.substr(j, j2 - j);
      na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
      nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = i2;
      j = j2;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      i++;
      j++;
    }
  }
  return a.size() - i < b.size() - j;
}
