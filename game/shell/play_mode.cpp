// play_mode.cpp -- the command line, and a level, level set or recording
// played straight from it.
#include "game/shell/play_mode.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/levelsets/save_load_screen.h"
#include "game/player/player.h"
#include "game/shell/do_drawing.h"
#include "game/shell/do_logic.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/game_quit.h"
#include "game/shell/initialization.h"
#include "game/shell/keys.h"
#include "game/shell/quit_requests.h"
#include "game/shell/regular_file.h"
#include "game/shell/timer.h"
#include "game/story/auto_script.h"
#include "game/story/recording_file.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

const char play_usage[] =
    "usage: lunewick [--play FILE]\n"
    "Without arguments the game starts with its title menu.\n"
    "\n"
    "  --play FILE   play FILE at once, with the player's keys: a level (.map),\n"
    "                a level set (.lwl, from its first level) or a recording\n"
    "                (.lwm, played back in its level). R restarts; Escape, or\n"
    "                the exit of the last level, ends the run, which prints one\n"
    "                line: the level, whether its exit was reached, the ticks\n"
    "                played (60 a second) and the restarts. Saves, settings and\n"
    "                the save key are left alone.\n"
    "  -h, --help    this text\n"
    "\n"
    "Exit status: 0 a run or this help; 2 a bad command line or a file that\n"
    "cannot be played (the reason is printed).\n";

namespace {

bool ends_with(const std::string& s, const char* tail) {
  // The size is compared first because s.size() - n would wrap round for a string shorter than the
  // tail.
  std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The directory part of a path, ending in '/', or "" for a bare name.
std::string directory_of(const std::string& path) {
  // The slash stays with the directory, so that a name can be appended directly: "sets/caves.lwl"
  // splits into "sets/" here and "caves.lwl" in file_part.
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string file_part(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why the level at `path` cannot be played, or "" when it can.
std::string level_problem(const std::string& path) {
  // The level is read in full only to learn whether it can be; what was read is dropped, and
  // load_first_level loads it again for play.
  level_file::level lv;
  return level_file::read_problem(path.c_str(), lv);
}

// The chain of a level set from its first level to "end": every link a
// level that can be played, no level twice. "" when it holds.
std::string chain_problem(const std::string& directory, std::string name) {
  std::set<std::string> seen;
  while (name != "end") {
    std::string path = directory + name;
    if (name.empty()) return "a level in the chain names no next level (\"end\" ends a set)";
    // insert reports false for a name already in the set. With one.map leading to two.map and back
    // to one.map, the third pass stops here; without this the loop would not end.
    if (!seen.insert(name).second) return "the chain comes back to " + path + ", so the set never ends";
    if (path.size() > 255) return path + ": the path is too long for the game";
    level_file::level lv;
    // Emptied so that only a name filled in by the read is followed; if none is, the next pass
    // finds an empty name and refuses the set.
    lv.next_map.clear();
    std::string problem = level_file::read_problem(path.c_str(), lv);
    if (!problem.empty()) return path + ": " + problem;
    name = lv.next_map;
  }
  return "";
}

std::string level_set_problem(const std::string& path) {
  regular_file::open_status opened;
  // Cleared so that a value other than 0 after a failed open comes from that open. Only
  // cannot_open with such a value gives the system's message; the other cases use the status text.
  errno = 0;
  std::FILE* f = regular_file::open(path.c_str(), &opened);
  if (!f) return opened == regular_file::open_status::cannot_open && errno ? std::strerror(errno)
                                                                         : regular_file::status_text(opened);
  level_set_file::contents set;
  level_set_file::read(f, set);
  std::fclose(f);
  if (set.first_map.empty()) return "it names no first level";
  return chain_problem(directory_of(path), set.first_map);
}

std::string recording_problem(const std::string& path) {
  recording_file::recording rec;
  std::string error;
  std::vector<std::string> notes;
  if (!recording_file::read_file(path.c_str(), rec, error, notes)) return error;
  // The recording names its level in two parts, and a recording that reads well is still refused
  // when that level cannot be played.
  std::string level = rec.directory + rec.map_file;
  std::string problem = level_problem(level);
  return problem.empty() ? "" : "its level " + level + ": " + problem;
}

command_line refusal(const std::string& reason) {
  command_line c;
  c.what = command_line::action::refuse;
  c.reason = reason;
  return c;
}

}  // namespace

// Everything about the file is checked here, before initialization opens a display, so a bad
// command line ends with a printed reason and no window.
command_line read_command_line(const std::vector<std::string>& args) {
  command_line c;
  if (args.empty()) return c;
  // Help wins wherever it stands, even after a file: "--play one.map -h" prints the usage and
  // plays nothing.
  for (const std::string& a : args)
    if (a == "-h" || a == "--help") {
      c.what = command_line::action::help;
      return c;
    }
  if (args[0] != "--play") {
    if (!args[0].empty() && args[0][0] == '-') return refusal("unknown option \"" + args[0] + "\"; --help lists the options");
    return refusal("to play " + args[0] + ", give --play " + args[0] + "; --help lists the options");
  }
  if (args.size() < 2) return refusal("--play needs a file: a level (.map), a level set (.lwl) or a recording (.lwm)");
  if (args.size() > 2) return refusal("one file at a time after --play, not \"" + args[2] + "\" as well");
  c.file = args[1];
  std::string problem;
  // A directory of exactly sizeof characters is refused too, since the terminating zero needs a
  // place. load_first_level relies on this when it copies the directory.
  if (directory_of(c.file).size() >= sizeof loader_directory) {
    problem = "its folder's path is longer than the game's 255 characters";
  } else if (ends_with(c.file, ".lwl")) {
    c.file_kind = command_line::kind::level_set;
    problem = level_set_problem(c.file);
  } else if (ends_with(c.file, ".lwm")) {
    c.file_kind = command_line::kind::recording;
    problem = recording_problem(c.file);
  } else {
    // Any other ending, or none, is taken for a level. The endings are matched with their case, so
    // "caves.LWL" comes here as well.
    problem = level_problem(c.file);
  }
  if (!problem.empty()) return refusal("cannot play " + c.file + ": " + problem);
  c.what = command_line::action::play;
  return c;
}

// For level 2 of the set "Caves" this gives: level 2 of "Caves": "Start" (a.map): reached the
// exit, 600 ticks played, 1 restart. Without a set name the part up to the first colon is left
// out.
std::string result_line(const play_result& r) {
  std::string line;
  if (!r.set_name.empty()) line = "level " + std::to_string(r.level_number) + " of \"" + r.set_name + "\": ";
  line += "\"" + r.level_name + "\" (" + r.level_file + "): ";
  line += r.reached_exit ? "reached the exit" : "left before reaching the exit";
  line += ", " + std::to_string(r.ticks) + " ticks played, " + std::to_string(r.restarts) + " restart" +
          (r.restarts == 1 ? "" : "s");
  return line;
}

namespace {

// The run in progress.
struct play_run {
  command_line request;
  play_result result;
  std::FILE* out = stdout;
  int esc_latch = -1;  // the Escape that started a terminal's command is long up; a new press counts
};
// The screen hooks set in play take no arguments, so they reach the run through this one object.
play_run run;

void note_level() {
  run.result.level_name = the_map.map_name;
  run.result.level_file = the_map.loaded_path;
}

// Adds the restarts of the level the run ends in; level_done has added the player's count at each
// earlier change of level. The names are noted again because a set may have moved on since play
// noted them.
[[noreturn]] void finish(bool reached_exit) {
  note_level();
  run.result.reached_exit = reached_exit;
  run.result.restarts += the_player.restarts;
  std::fprintf(run.out, "%s\n", result_line(run.result).c_str());
  std::fflush(run.out);
  game_quit(exit_normal);
}

// The exit taken: the end of a lone level, of a recording's level or of the
// set's last level ends the run; otherwise the set goes on with the next.
void level_done() {
  // next_map matters only in a level set: a lone level or a recording's level ends the run even if
  // it names a next one.
  bool last = run.request.file_kind != command_line::kind::level_set || std::strcmp(the_map.next_map, "end") == 0;
  // finish does not return, so the lines below run only when the set goes on.
  if (last) finish(true);
  run.result.restarts += the_player.restarts;
  run.result.level_number++;
}

void nothing() {}
// Being sent to the title ends the run, and it counts as left before the exit.
void title_stand_in() { finish(false); }

void play_tick() {
  // Tested before the game's logic runs, so the tick that ends the run this way is not counted.
  if (take_close_request() || scancode_pressed(KEY_ESC, run.esc_latch)) finish(false);
  // Counted before do_logic, so that a tick in which the exit ends the run is included in the
  // result.
  run.result.ticks++;
  do_logic();
}

// The same pass as main_loop_pass, with play_tick in place of do_logic: all due ticks first, then
// at most one frame, then the rest.
void play_pass() {
  while (speed_counter > 0) {
    play_tick();
    note_tick_run(speed_counter);
  }
  if (take_frame_due()) do_drawing();
  rest_until_tick_due();
}

void load_first_level() {
  const std::string& file = run.request.file;
  if (run.request.file_kind == command_line::kind::recording) {
    // The recording brings its own directory and level, so nothing below is needed for it.
    load_auto_script_no_dialog(file.c_str());
    return;
  }
  std::string first = file_part(file);
  if (run.request.file_kind == command_line::kind::level_set) {
    std::FILE* f = regular_file::open(file.c_str());
    level_set_file::contents set;
    if (f) {
      level_set_file::read(f, set);
      std::fclose(f);
    }
    first = set.first_map;
    run.result.set_name = set.set_name;
  }
  // Set before load_map because the names in a set are relative to the set's folder:
  // "sets/caves.lwl" with first level one.map gives the directory "sets/" and the name "one.map".
  std::snprintf(loader_directory, sizeof loader_directory, "%s", directory_of(file).c_str());
  the_map.load_map(first.c_str());
}

[[noreturn]] void play(const command_line& request, std::FILE* out) {
  run.request = request;
  run.out = out;
  initialization();
  // No statistics page, no title menu, no ending or credits, no save screen.
  the_player_screens.intermission = level_done;
  // The hooks are replaced before the first level loads, so no tick of the run can reach the usual
  // screens.
  the_player_screens.title = title_stand_in;
  the_player_screens.ending = nothing;
  the_player_screens.credits = nothing;
  the_slot_screen_calls.save_game = nothing;
  load_first_level();
  the_player.restarts = 0;  // a recording's playback starts with a restart of its level, not the player's
  map_name_init();
  put_hero_at_rest();
  note_level();
  // The loop has no exit of its own; the run ends through finish, called from a tick or from a
  // hook.
  for (;;) play_pass();
}

}  // namespace

// Returns the program's exit status. main handles start_game itself, so that case only completes
// the switch.
int run_command_line(const command_line& request, std::FILE* out, std::FILE* err) {
  switch (request.what) {
    case command_line::action::start_game:
      return 0;
    case command_line::action::help:
      std::fputs(play_usage, out);
      return 0;
    case command_line::action::refuse:
      std::fprintf(err, "lunewick: %s\n", request.reason.c_str());
      return 2;
    case command_line::action::play:
      // play does not return, so no break is needed.
      play(request, out);
  }
  return 0;
}
