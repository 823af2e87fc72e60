// recording_source.cpp -- reading a recording's source and building the
// recording by playing it through the game's hero logic.
#include "tools/make_recording/recording_source.h"

#include <allegro.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/story/auto_script.h"
#include "game/world/map.h"

namespace {

constexpr int settle_ticks_max = 600;  // a hero still moving 10 s after the last key is lost
constexpr int after_depth_max = 8;     // sources starting after each other, at most

// "9 6 right" gives column 9, row 6, facing_left 0. A fourth word makes the whole value invalid,
// as does a cell off the grid. On failure `out` may already hold some of the numbers, so callers
// go by the result.
bool read_place(const std::string& value, hero_place& out) {
  std::stringstream words(value);
  std::string facing, rest;
  if (!(words >> out.column >> out.row >> facing) || (words >> rest)) return false;
  if (!level_file::on_grid(out.column, out.row)) return false;
  if (facing != "left" && facing != "right") return false;
  out.facing_left = facing == "left" ? 1 : 0;
  return true;
}

// A string of nothing but blanks comes back empty. Carriage returns count as blanks because
// read_text opens files in binary and leaves them in.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A header line "name: value"; false for anything else (a key command).
bool header_line(const std::string& line, std::string& name, std::string& value) {
  // Only the first colon splits the line, so a value may hold more of them. A name with a space
  // inside is no header, and the line then goes to the key parser.
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  name = trim(line.substr(0, colon));
  value = trim(line.substr(colon + 1));
  return name.find(' ') == std::string::npos && !name.empty();
}

// `why` must come in empty, since the result is read from it at the end. A field given twice keeps
// its last value.
bool take_header(recording_source& src, const std::string& name, const std::string& value, std::string& why) {
  if (name == "directory") {
    src.directory = value;
    // The map's path is made by plain joining of directory and file name, so the slash has to be
    // there.
    if (value.empty() || value.back() != '/') why = "the directory must end in '/'";
  } else if (name == "map") {
    src.map_file = value;
  } else if (name == "after") {
    src.after = value;
  } else if (name == "start") {
    src.has_start = read_place(value, src.start);
    if (!src.has_start) why = "start needs a column, a row and left or right";
  } else if (name == "expect") {
    src.has_expect = read_place(value, src.expect);
    if (!src.has_expect) why = "expect needs a column, a row and left or right";
  } else {
    why = "unknown field \"" + name + "\"";
  }
  return why.empty();
}

// An empty file still counts as read; the parser then turns it down for naming no directory or
// map.
bool read_text(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Keeps the slash: "a/b.txt" gives "a/". A bare file name gives an empty folder, so an "after"
// source is then looked up in the working directory.
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The keys of the source, one record a tick.
bool key_ticks(const recording_source& src, recording_file::recording& rec, std::string& error) {
  for (const key_script::step& s : src.keys)
    for (int t = 0; t < s.ticks; t++) {
      // Tested before each record is added, so a source of exactly `capacity` ticks still passes.
      if (rec.ticks.size() >= static_cast<std::size_t>(recording_file::capacity)) {
        error = "the keys last more than " + std::to_string(recording_file::capacity) + " ticks";
        return false;
      }
      recording_file::key_states k{};
      // The order here decides which slot of the record each key gets: up 0, down 1, left 2, right
      // 3, build 4. A held key is stored as -1, a released one as 0.
      const int bits[] = {key_script::up, key_script::down, key_script::left, key_script::right, key_script::build};
      for (int i = 0; i < recording_file::action_keys; i++) k[static_cast<std::size_t>(i)] = (s.keys & bits[i]) ? -1 : 0;
      rec.ticks.push_back(k);
    }
  return true;
}

// The state the recording starts from: the map's start, a place of the
// source's own, or where the recording it follows left the hero.
bool start_state(const recording_source& src, const std::string& folder, int depth, recording_file::recording& rec,
                 std::string& error);

// Calls itself through start_state when the source follows another, with `depth` counting the
// links. `out` is written only on success, while `end` may be filled even when the build fails.
bool build(const std::string& path, int depth, recording_file::recording& out, played_end& end, std::string& error) {
  std::string text;
  if (!read_text(path, text)) {
    error = path + ": cannot be read";
    return false;
  }
  recording_source src;
  if (!parse_recording_source(text, src, error)) {
    error = path + ": " + error;
    return false;
  }
  recording_file::recording rec;
  rec.directory = src.directory;
  rec.map_file = src.map_file;
  // No path is put in front of this error: start_state already names the source or level
  // concerned.
  if (!start_state(src, folder_of(path), depth, rec, error)) return false;
  if (!key_ticks(src, rec, error) || !play_to_end(rec, end, error)) {
    error = path + ": " + error;
    return false;
  }
  // Positions are in pixels, 32 to a cell, and the hero must stand exactly on the cell. At x 300
  // he is in column 9 (300 / 32), but the remainder 12 fails the check.
  if (src.has_expect && (end.x / 32 != src.expect.column || end.y / 32 != src.expect.row ||
                         end.facing_left != src.expect.facing_left || end.x % 32 || end.y % 32)) {
    error = path + ": the hero ends at " + place_text(end.x, end.y, end.facing_left) + ", not at " +
            place_text(src.expect.column * 32, src.expect.row * 32, src.expect.facing_left);
    return false;
  }
  out = rec;
  return true;
}

bool start_state(const recording_source& src, const std::string& folder, int depth, recording_file::recording& rec,
                 std::string& error) {
  if (!src.after.empty()) {
    // Also ends a ring of sources that name each other, which would otherwise recurse without end.
    // Depths 0 to 7 may name a predecessor; a source at depth 8 must not.
    if (depth >= after_depth_max) {
      error = src.after + ": more than " + std::to_string(after_depth_max) + " sources start after each other";
      return false;
    }
    recording_file::recording before;
    played_end before_end;
    // The predecessor is built and played in full, its own expectation included, because its end
    // state is known only after playing it.
    if (!build(folder + src.after, depth + 1, before, before_end, error)) return false;
    if (before.directory != src.directory || before.map_file != src.map_file) {
      error = src.after + " plays in another level";
      return false;
    }
    rec.hero.x = before_end.x;
    rec.hero.y = before_end.y;
    rec.hero.facing_left = before_end.facing_left;
    // Takes the tiles as the earlier playback left them, so changes made to the level there carry
    // over.
    for (int c = 0; c < 20; c++)
      for (int r = 0; r < 15; r++) rec.tiles[c][r] = before_end.tiles[c][r];
    return true;
  }
  std::string map_path = src.directory + src.map_file;
  if (!exists(map_path.c_str())) {
    error = map_path + ": no such level";
    return false;
  }
  // load_map is handed only the file name, so the directory has to be set before the call.
  std::snprintf(loader_directory, sizeof loader_directory, "%s", src.directory.c_str());
  the_map.load_map(src.map_file.c_str());
  // Without a start of its own the source takes the hero's position as it stands after load_map,
  // so this must follow the load. A start at column 9 becomes x 288.
  rec.hero.x = src.has_start ? src.start.column * 32 : the_player.x;
  rec.hero.y = src.has_start ? src.start.row * 32 : the_player.y;
  rec.hero.facing_left = src.has_start ? src.start.facing_left : 0;
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) rec.tiles[c][r] = the_map.block_layer[c][r];
  return true;
}

// Stand-ins for the screens the hero's tick opens.
int deaths = 0, exits = 0;
// These callbacks take no arguments, so they report through the two counters, which play_to_end
// clears before each playback and reads in its loop.
void count_death() { deaths++; }
void count_exit() { exits++; }
void no_banner() {}

bool at_rest() {
  const player& p = the_player;
  return !p.walking && !p.falling && !p.rising && !p.teleporting && !p.teleport_anim_running && p.step_pixels == 0;
}

// Run before and after a playback, so that no key left down reaches the next one. The range test
// keeps a key code outside the table from being used as an index.
void release_keys() {
  for (int k : {the_player.key_up, the_player.key_down, the_player.key_left, the_player.key_right,
                the_player.key_build})
    if (k > 0 && k < KEY_MAX) key[k] = 0;
  key[KEY_F3] = 0;
}

}  // namespace

bool parse_recording_source(const std::string& text, recording_source& out, std::string& error) {
  std::stringstream lines(text);
  std::string line;
  recording_source src;
  for (int number = 1; std::getline(lines, line); number++) {
    // Everything from '#' on is dropped, while ';' makes a comment only as the very first
    // character of the line.
    std::string content = line.substr(0, line.find('#'));
    if (!content.empty() && content[0] == ';') continue;
    std::string name, value, why;
    if (header_line(content, name, value)) {
      if (!take_header(src, name, value, why)) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
      }
      continue;
    }
    key_script::step s;
    bool blank = false;
    if (!key_script::parse_line(content, s, blank, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    s.line = number;
    if (!blank) src.keys.push_back(s);
  }
  // Checked after the last line, since header fields may come in any order and even between key
  // commands.
  if (src.directory.empty() || src.map_file.empty()) {
    error = "a source names its directory and its map";
    return false;
  }
  // start_state looks at "after" first and would silently ignore the start.
  if (!src.after.empty() && src.has_start) {
    error = "a source starts either after another or at a place of its own";
    return false;
  }
  out = src;
  return true;
}

bool build_recording(const std::string& path, recording_file::recording& out, played_end& end, std::string& error) {
  return build(path, 0, out, end, error);
}

bool play_to_end(const recording_file::recording& rec, played_end& end, std::string& error) {
  player_screens saved = the_player_screens;
  // Filled by position: the first screen counts as a death, three others as leaving the level, and
  // the two banners do nothing.
  the_player_screens = {count_death, count_exit, count_exit, no_banner, count_exit, no_banner};
  deaths = exits = 0;
  release_keys();
  play_recording(rec);
  // The limit covers the recording plus the settling time: 100 recorded ticks allow 700 in all.
  int ticks = 0, limit = static_cast<int>(rec.ticks.size()) + settle_ticks_max;
  // Both conditions matter: the hero may stand still while keys are yet to come, and may still be
  // moving when the last one is over. A death or an exit stops the loop at once.
  while ((do_play_script || !at_rest()) && ticks < limit && !deaths && !exits) {
    the_player.do_logic();
    play_script();
    the_map.animate();
    ticks++;
  }
  the_player_screens = saved;
  release_keys();
  // The end state is filled in on failure too, so only the result tells whether it can be used.
  end.x = the_player.x;
  end.y = the_player.y;
  end.facing_left = the_player.facing_left;
  end.ticks = ticks;
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) end.tiles[c][r] = the_map.block_layer[c][r];
  if (deaths) error = "the hero falls out of the level";
  else if (exits) error = "the hero takes the level's exit";
  else if (ticks >= limit) error = "the hero is still moving " + std::to_string(settle_ticks_max) + " ticks after the last key";
  // Coming to rest on the very last allowed tick still counts as too late, in step with the
  // message above.
  return !deaths && !exits && ticks < limit;
}

// Pixels are added only when the hero is off the grid: x 300, y 192 gives "column 9, row 6 (x 300,
// y 192), facing right".
std::string place_text(int x, int y, int facing_left) {
  std::string s = "column " + std::to_string(x / 32) + ", row " + std::to_string(y / 32);
  if (x % 32 || y % 32) s += " (x " + std::to_string(x) + ", y " + std::to_string(y) + ")";
  return s + ", facing " + (facing_left ? "left" : "right");
}
