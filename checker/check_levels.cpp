// check_levels.cpp -- the level checker's run over the maps of its command line.
#include "checker/check_levels.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "checker/level_chain.h"
#include "game/solver/level_profile.h"
#include "game/solver/level_search.h"
#include "game/shell/atomic_file.h"
#include "game/story/recording_file.h"
#include "game/world/level_file.h"
#include "game/world/map.h"

namespace fs = std::filesystem;

namespace {

// Turns a command line into a checked list of levels and an exit status. check_levels parses the
// options, has collect_levels find the maps, then hands them one at a time to a single
// checker_run, which reads, repairs and searches or profiles each and prints the result. That
// object carries the totals, the needs table and the CSV header flag from map to map, and the
// totals decide the status at the end. The needs file has to be read before the first map, because
// check_needs looks levels up in it. Results go to `out`, faults and warnings to `err`.
const char usage_text[] =
    "usage: lunewick-check [options] PATH...\n"
    "Checks level files (.map), level sets (.lwl) and directories of them: the\n"
    "chain of levels, the start cell, and whether the exit can be reached, by a\n"
    "search over every state the hero and the blocks can be brought to.\n"
    "\n"
    "  --solutions DIR    write each solution found as DIR/LEVEL.txt (the text\n"
    "                     format of tests/levels/solutions) and as DIR/LEVEL.lwm,\n"
    "                     a recording the game plays back\n"
    "  --moves            print the moves of each solution\n"
    "  --profile          explore every state of each level instead of stopping at\n"
    "                     the first solution, and print its difficulty: the\n"
    "                     shortest solution's moves and builds or breaks, the dead\n"
    "                     ends (states from which the exit is out of reach), the\n"
    "                     steps with a tempting wrong move, the score, and the\n"
    "                     mechanics the shortest solution uses and those a\n"
    "                     solution can do without; also one CSV line per level,\n"
    "                     each starting \"profile,\". A level of more states than\n"
    "                     the limit (--max-states, here %ld by default) is\n"
    "                     profiled over those explored\n"
    "  --needs FILE       with --profile: FILE has lines \"FOLDER/LEVEL.map: NAMES\",\n"
    "                     the mechanics (tunnel teleport up standing down crumbling\n"
    "                     break) the level's idea needs; a level that can be solved\n"
    "                     without one of them fails\n"
    "  --max-states N     give up (\"unknown\") after N states per level (default %ld)\n"
    "  -h, --help         this text\n"
    "\n"
    "Exit status: 0 every level solvable, 1 a level unsolvable or solvable without\n"
    "a mechanic it needs, 2 a search gave\n"
    "up (unknown), 3 a file or chain fault or a bad command line.\n";

// max_states_given records that the user chose a limit. The value in `limits` cannot tell this,
// since it starts at the search's own default, and profile() puts its own default there when
// nothing was given.
struct options {
  std::vector<std::string> paths;
  std::string solutions_dir;
  bool show_moves = false;
  bool profile = false;
  bool max_states_given = false;
  std::string needs_file;
  search_limits limits;
};

// False, having said why on `err`, when the command line cannot be used.
bool parse_options(const std::vector<std::string>& args, options& o, std::FILE* out, std::FILE* err, bool& help) {
  help = false;
  for (std::size_t i = 0; i < args.size(); i++) {
    const std::string& a = args[i];
    // An option that takes a value but stands last on the line fails its branch below and ends in
    // the unknown-option message, which is why that message also speaks of a missing value. The
    // value itself is taken as it comes, even if it starts with a dash.
    bool has_value = i + 1 < args.size();
    if (a == "-h" || a == "--help") {
      // usage_text is itself the format string: its first %ld takes the profile's limit and its
      // second the plain search's. The order must match the text, and a literal percent sign added
      // to the text would have to be doubled.
      std::fprintf(out, usage_text, profile_max_states, search_limits().max_states);
      help = true;
      return true;
    } else if (a == "--moves") {
      o.show_moves = true;
    } else if (a == "--profile") {
      o.profile = true;
    } else if (a == "--needs" && has_value) {
      o.needs_file = args[++i];
    } else if (a == "--solutions" && has_value) {
      o.solutions_dir = args[++i];
    } else if (a == "--max-states" && has_value) {
      const std::string& v = args[++i];
      char* end = nullptr;
      // strtol sets errno on overflow but does not clear it on success, so an older error would
      // otherwise reject a good number.
      errno = 0;
      long n = std::strtol(v.c_str(), &end, 10);
      // Each test catches a different input: an empty value leaves `end` on the terminator and
      // looks fully read, "12x" leaves `end` on the x, a number too large for long sets errno, and
      // "0" or "-3" is below 1.
      if (v.empty() || *end || errno || n < 1) {
        std::fprintf(err, "lunewick-check: --max-states needs a whole number of at least 1, not \"%s\"\n", v.c_str());
        return false;
      }
      o.limits.max_states = n;
      o.max_states_given = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::fprintf(err, "lunewick-check: unknown option \"%s\" (or its value is missing); --help lists them\n", a.c_str());
      return false;
    } else {
      o.paths.push_back(a);
    }
  }
  // Checked after the loop, so --needs may come before or after --profile.
  if (!o.needs_file.empty() && !o.profile) {
    std::fprintf(err, "lunewick-check: --needs goes with --profile\n");
    return false;
  }
  if (o.paths.empty()) {
    std::fprintf(err, "lunewick-check: no level, level set or directory given; --help for more\n");
    return false;
  }
  return true;
}

// Numbers with thousands separated, as people read them: 1,234,567.
std::string grouped(long n) {
  std::string digits = std::to_string(n), s;
  for (std::size_t i = 0; i < digits.size(); i++) {
    // A comma goes before a digit when the digits still to come, itself included, are a multiple
    // of three. For 1234567 that is at i = 1 (6 left) and i = 4 (3 left); the test of i keeps a
    // comma from leading a number such as 123456.
    if (i && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  return s;
}

// A search too short to measure has 0 seconds and is shown as 0 states/s instead of being divided
// by zero.
std::string search_figures(const search_result& r) {
  char speed[64];
  std::snprintf(speed, sizeof speed, "%.2f s, %s states/s", r.seconds,
                grouped(r.seconds > 0 ? static_cast<long>(r.states / r.seconds) : 0).c_str());
  return grouped(r.states) + " states explored, " + speed;
}

// `faults` counts messages, not maps: one map can add a fault and a verdict. A map that cannot be
// searched counts in `maps` but in no verdict, so the three verdicts need not add up to `maps`.
struct run_totals {
  int solvable = 0, unsolvable = 0, unknown = 0, faults = 0, maps = 0, shortcuts = 0;
};

// A map's key in a needs file: its folder's name and its file name.
std::string needs_key(const std::string& path) {
  fs::path p(path);
  return p.parent_path().filename().string() + "/" + p.filename().string();
}

// Reads a needs file: "FOLDER/LEVEL.map: NAMES" per line, '#' lines and blank
// ones skipped. False, with the fault in `error`, for a line that is not so.
bool read_needs(const std::string& file, std::map<std::string, std::uint8_t>& needs, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::string line;
  // n also counts the skipped lines, so an error names the line as an editor shows it.
  for (int n = 1; std::getline(in, line); n++) {
    if (line.empty() || line[0] == '#') continue;
    // Searching for ".map:" instead of a bare colon lets a folder name hold a colon. In "a/b.map:
    // up" it is found at 3: the names start at 3 + 5, after the colon, and the key is the first 3
    // + 4 characters, "a/b.map".
    std::size_t colon = line.find(".map:");
    std::uint8_t bits = 0;
    std::string bad;
    if (colon == std::string::npos) {
      error = "line " + std::to_string(n) + " is not \"FOLDER/LEVEL.map: NAMES\"";
      return false;
    }
    if (!parse_mechanics(line.substr(colon + 5), bits, bad)) {
      error = "line " + std::to_string(n) + " names \"" + bad + "\", which is no mechanic";
      return false;
    }
    // A level listed twice keeps the mechanics of its last line.
    needs[line.substr(0, colon + 4)] = bits;
  }
  return true;
}

// A field of a CSV line, quoted when it holds a comma or a quote.
std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// Keeps a reference to the options, so these must outlive it. One object serves the whole run; a
// second would start its totals at zero and print the CSV header again.
class checker_run {
 public:
  checker_run(const options& o, std::FILE* out, std::FILE* err) : o_(o), out_(out), err_(err) {}

  // The steps build on each other: read, fill the cells the file lacks, repair, test the start
  // cell, then search. A fault that leaves nothing to search returns early; a wrong file name is
  // reported and the level is still searched.
  void check_map(const std::string& path) {
    totals.maps++;
    level_file::level lv;
    std::error_code ec;
    std::vector<std::string> notes;
    // Cells the reader never reaches keep this mark: the file ended before them.
    const int unread = INT_MIN;
    for (auto& column : lv.block_layer)
      for (int& cell : column) cell = unread;
    // The test for a regular file comes first, so a directory or a pipe is not handed to the
    // reader. With `ec` passed, a failing lookup gives false instead of throwing.
    if (!fs::is_regular_file(path, ec) || !level_file::read_file(path.c_str(), lv, &notes)) {
      fault(path, "cannot be read as a level file");
      return;
    }
    int missing = 0;
    for (auto& column : lv.block_layer)
      for (int& cell : column)
        if (cell == unread) {
          // The mark is no cell value and must be gone before repair() and the search see the
          // grid. The count of replaced cells tells a short file, which is checked with a warning,
          // from one without any cell, which is a fault.
          cell = level_file::empty;
          missing++;
        }
    if (missing == level_file::columns * level_file::rows) {
      fault(path, "holds no level: the file ends before its first cell");
      return;
    }
    if (missing)
      notes.push_back("the file ends after " + std::to_string(level_file::columns * level_file::rows - missing) +
                      " of its 300 cells; the rest are empty");
    // Works on the completed grid and changes `lv` in place, so the search plays the repaired
    // level. The reader's notes, the short-file note and the repairs are printed together as
    // warnings; they do not count as faults and leave the exit status alone.
    for (const std::string& n : level_file::repair(lv, loaded_picture_counts())) notes.push_back(n);
    for (const std::string& n : notes) std::fprintf(err_, "%s: warning: %s (the game repairs this as it loads)\n", path.c_str(), n.c_str());
    std::string own = fs::path(path).filename().string();
    if (lv.file_name != own)
      fault(path, "its second line names \"" + lv.file_name + "\", not its own file name " + own +
                      ": a restart or a fall would load that file");
    // An empty string means the start cell can be used. Otherwise the level gets no verdict, just
    // the fault.
    std::string start = start_cell_problem(lv);
    if (!start.empty()) {
      fault(path, start);
      return;
    }
    if (o_.profile) {
      profile(path, lv);
      return;
    }
    search_result r = search_level(lv, o_.limits);
    report(path, lv, r);
  }

  // The figures of `--profile` for one level, and its needs checked.
  void profile(const std::string& path, const level_file::level& lv) {
    search_limits limits = o_.limits;
    // A limit given by the user holds for the profile too; without one the profile's own default
    // replaces that of the plain search.
    if (!o_.max_states_given) limits.max_states = profile_max_states;
    level_profile p = profile_level(lv, limits);
    std::string head = path + ": \"" + lv.map_name + "\": ";
    // Without a solution there are no figures to print, so this level gets no CSV line and its
    // needs are not checked.
    if (p.outcome != verdict::solvable) {
      (p.outcome == verdict::unsolvable ? totals.unsolvable : totals.unknown)++;
      std::fprintf(out_, "%s%s: %s (%s states)\n", head.c_str(),
                   p.outcome == verdict::unsolvable ? "UNSOLVABLE" : "unknown",
                   p.reason.empty() ? "no state the hero can reach leads to the exit" : p.reason.c_str(),
                   grouped(p.states).c_str());
      std::fflush(out_);
      return;
    }
    totals.solvable++;
    std::string uses = mechanic_names(p.shortest_uses), avoidable = mechanic_names(p.avoidable);
    std::fprintf(out_,
                 "%ssolvable in %d moves, %d of them builds or breaks; %d steps with a tempting wrong move; "
                 "%s of %s states%s are dead ends; score %.1f; the shortest solution uses%s: %s; "
                 "a solution does without: %s\n",
                 head.c_str(), p.moves, p.decisions, p.tempting, grouped(p.dead_ends).c_str(),
                 grouped(p.states).c_str(), p.complete ? "" : " explored (of more)", p.score,
                 p.way_known ? "" : " (among them)", uses.empty() ? "nothing but walking" : uses.c_str(), avoidable.empty() ? "none" : avoidable.c_str());
    // The header waits for the first solvable level and is printed once per run. The counts in the
    // CSV lines are plain numbers, because grouped() would put commas inside the fields.
    if (!csv_header_) {
      std::fprintf(out_, "profile,map,name,moves,decisions,tempting,dead_ends,states,complete,score,"
                         "shortest_uses,avoidable\n");
      csv_header_ = true;
    }
    std::fprintf(out_, "profile,%s,%s,%d,%d,%d,%ld,%ld,%d,%.1f,%s,%s\n", csv_field(path).c_str(),
                 csv_field(lv.map_name).c_str(), p.moves, p.decisions, p.tempting, p.dead_ends, p.states,
                 p.complete ? 1 : 0, p.score, uses.c_str(), avoidable.c_str());
    check_needs(path, p);
    std::fflush(out_);
    // write_solution works from a search_result, which the profile is not, so the level is
    // searched once more, under o_.limits and not the profile's default.
    if (!o_.solutions_dir.empty()) write_solution(path, lv, search_level(lv, o_.limits));
  }

  // A level solvable without a mechanic its idea needs has a shortcut.
  void check_needs(const std::string& path, const level_profile& p) {
    if (o_.needs_file.empty()) return;
    auto it = needs.find(needs_key(path));
    // A level missing from the needs file gets a warning but is neither a fault nor a shortcut.
    if (it == needs.end()) {
      std::fprintf(err_, "%s: warning: %s names no mechanics for this level\n", path.c_str(),
                   o_.needs_file.c_str());
      return;
    }
    // With the shortest solution's way known, each mechanic it leaves out is proven avoidable.
    // Otherwise the clear bits of shortest_uses prove nothing and none are added. The cast is
    // needed because ~ widens the byte to int.
    std::uint8_t unused = p.way_known ? static_cast<std::uint8_t>(~p.shortest_uses) : 0;
    // Keeps the needed mechanics that some solution avoids. With needs 0110, shortest_uses 0010
    // and p.avoidable 0000, `unused` ends in 1101 and the result is 0100: one shortcut.
    std::uint8_t avoidable = static_cast<std::uint8_t>(it->second & (p.avoidable | unused));
    if (!avoidable) return;
    totals.shortcuts++;
    std::fprintf(out_, "%s: SHORTCUT: its idea needs, but a solution does without: %s\n", path.c_str(),
                 mechanic_names(avoidable).c_str());
  }

  // Also takes the chain faults from check_levels, so they are counted with the rest; a single
  // call is enough to make the run end with status_file_error.
  void fault(const std::string& file, const std::string& message) {
    totals.faults++;
    std::fprintf(err_, "%s: error: %s\n", file.c_str(), message.c_str());
  }

  run_totals totals;
  std::map<std::string, std::uint8_t> needs;  // of the needs file, by `needs_key`

 private:
  bool csv_header_ = false;
  const options& o_;
  std::FILE* out_;
  std::FILE* err_;

  void report(const std::string& path, const level_file::level& lv, const search_result& r) {
    std::string head = path + ": \"" + lv.map_name + "\": ";
    switch (r.outcome) {
      case verdict::solvable:
        totals.solvable++;
        std::fprintf(out_, "%ssolvable in %zu moves (%s)\n", head.c_str(), r.moves.size(), search_figures(r).c_str());
        if (o_.show_moves)
          for (std::size_t i = 0; i < r.moves.size(); i++)
            std::fprintf(out_, "  %zu. %s\n", i + 1, r.moves[i].what.c_str());
        write_solution(path, lv, r);
        break;
      case verdict::unsolvable:
        totals.unsolvable++;
        std::fprintf(out_, "%sUNSOLVABLE: %s (%s)\n", head.c_str(),
                     r.reason.empty() ? "no state the hero can reach leads to the exit" : r.reason.c_str(),
                     search_figures(r).c_str());
        break;
      case verdict::unknown:
        totals.unknown++;
        std::fprintf(out_, "%sunknown: %s (%s)\n", head.c_str(), r.reason.c_str(), search_figures(r).c_str());
        break;
    }
    // Flushed per level, so each verdict shows before the next search, which may be long.
    std::fflush(out_);
  }

  // Does nothing without --solutions. For "easy/b.map" it writes DIR/b.txt and DIR/b.lwm; the
  // recording is tried even when the text could not be written.
  void write_solution(const std::string& path, const level_file::level& lv, const search_result& r) {
    if (o_.solutions_dir.empty()) return;
    std::string target = (fs::path(o_.solutions_dir) / fs::path(path).stem()).string() + ".txt";
    std::string error;
    if (!atomic_file::write_file(target, solution_text(lv, r), error)) fault(target, error);
    // The same solution as a recording the game plays back, of the level where it lies.
    std::string directory = fs::path(path).parent_path().string();
    if (!directory.empty()) directory += '/';
    recording_file::recording rec;
    target = (fs::path(o_.solutions_dir) / fs::path(path).stem()).string() + ".lwm";
    // A solution that cannot be made into a recording is reported on `out` and is no fault; a
    // recording that cannot be written to disk is one.
    if (!solution_recording(lv, r, directory, rec, error))
      std::fprintf(out_, "%s: no recording written: %s\n", path.c_str(), error.c_str());
    else if (!recording_file::write_file(target.c_str(), rec, error))
      fault(target, error);
  }
};

}  // namespace

int check_levels(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  options o;
  bool help = false;
  if (!parse_options(args, o, out, err, help)) return status_file_error;
  if (help) return status_solvable;
  std::error_code ec;
  // Tested before any search, so a mistyped directory ends the run at once and not after the first
  // solved level.
  if (!o.solutions_dir.empty() && !fs::is_directory(o.solutions_dir, ec)) {
    std::fprintf(err, "lunewick-check: %s is not a directory\n", o.solutions_dir.c_str());
    return status_file_error;
  }
  level_list levels = collect_levels(o.paths);
  checker_run run(o, out, err);
  std::string error;
  if (!o.needs_file.empty() && !read_needs(o.needs_file, run.needs, error)) {
    std::fprintf(err, "lunewick-check: %s: %s\n", o.needs_file.c_str(), error.c_str());
    return status_file_error;
  }
  for (const std::string& n : levels.notes) std::fprintf(out, "%s\n", n.c_str());
  for (const chain_fault& f : levels.faults) run.fault(f.file, f.message);
  for (const std::string& m : levels.maps) run.check_map(m);
  const run_totals& t = run.totals;
  std::fprintf(out, "%d %s checked: %d solvable, %d unsolvable, %d unknown; %d %s\n", t.maps,
               t.maps == 1 ? "level" : "levels", t.solvable, t.unsolvable, t.unknown, t.faults,
               t.faults == 1 ? "fault" : "faults");
  if (!o.needs_file.empty())
    std::fprintf(out, "%d %s solvable without a mechanic its idea needs\n", t.shortcuts,
                 t.shortcuts == 1 ? "level" : "levels");
  // The order of these tests is the ranking, not the size of the numbers: a fault (3) beats
  // unsolvable or shortcut (1), which beats unknown (2). A run with one unsolvable and one unknown
  // level returns 1.
  if (t.faults) return status_file_error;
  if (t.unsolvable || t.shortcuts) return status_unsolvable;
  if (t.unknown) return status_unknown;
  return status_solvable;
}
