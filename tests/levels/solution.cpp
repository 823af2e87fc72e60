// solution.cpp -- reading and playing the recorded solutions of the levels.
#include "tests/levels/solution.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

namespace {

// The hero's bound key for a key name of the solution files.
int bound_key(const std::string& name) {
  if (name == "left") return the_player.key_left;
  if (name == "right") return the_player.key_right;
  if (name == "up") return the_player.key_up;
  if (name == "down") return the_player.key_down;
  if (name == "space" || name == "build") return the_player.key_build;
  return -1;
}

bool read_count(const std::string& word, int& out) {
  if (word.empty() || word.size() > 6) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  out = std::atoi(word.c_str());
  return out > 0;
}

bool read_keys(const std::string& word, std::vector<std::string>& out) {
  if (word.empty() || word.back() == '+') return false;
  std::stringstream parts(word);
  std::string k;
  while (std::getline(parts, k, '+')) {
    if (bound_key(k) < 0) return false;
    out.push_back(k);
  }
  return !out.empty();
}

// The screens the hero's tick starts, replaced by counters for as long as a
// solution plays; the real ones run loops on the timer.
play_result* watching = nullptr;

void watch_wipe() { watching->deaths++; }
void watch_intermission() {
  if (solution_exit_hook) solution_exit_hook();
  watching->exits++;
  watching->completed.push_back(the_map.file_name);
}
void watch_title() { watching->titles++; }
void watch_banner() {}
void watch_ending() { watching->endings++; }

void set_keys(const std::vector<std::string>& keys) {
  key[the_player.key_left] = key[the_player.key_right] = 0;
  key[the_player.key_up] = key[the_player.key_down] = key[the_player.key_build] = 0;
  for (const std::string& k : keys) key[bound_key(k)] = 1;
}

const char* pose() {
  if (the_player.teleporting || the_player.teleport_anim_running) return "in a teleport animation";
  if (the_player.falling) return "falling";
  if (the_player.walking) return "walking";
  if (the_player.rising) return "rising";
  if (the_player.looking_up) return "looking up";
  if (the_player.ducking) return "ducking";
  return "standing";
}

}  // namespace

void (*solution_exit_hook)() = nullptr;

bool parse_solution(const std::string& text, solution& out, std::string& error) {
  std::stringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    number++;
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::stringstream words(line);
    std::vector<std::string> w;
    std::string word;
    while (words >> word) w.push_back(word);
    if (w.empty()) continue;
    solution_step step;
    step.line = number;
    bool ok = false;
    if (w[0] == "wait" && w.size() == 2) {
      ok = read_count(w[1], step.ticks);
    } else if (w[0] == "hold" && w.size() == 3) {
      ok = read_keys(w[1], step.keys) && read_count(w[2], step.ticks);
    } else if (w[0] == "press" && w.size() == 2) {
      ok = read_keys(w[1], step.keys);
      step.ticks = 1;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
    out.steps.push_back(step);
  }
  return true;
}

// The hero's part of the game's tick and the map's animations after it, in
// the game's order; the banner, the global keys, the music and the message
// box have nothing to do while a solution plays.
void play_tick() {
  the_player.do_logic();
  the_map.animate();
}

std::string hero_state() {
  std::ostringstream s;
  s << "x " << the_player.x << " y " << the_player.y << " (" << the_player.x / 32 << "," << the_player.y / 32
    << ") facing " << (the_player.facing_left ? "left" : "right") << " " << pose();
  return s.str();
}

play_result play_solution(const solution& s, std::string* trace) {
  play_result result;
  player_screens saved = the_player_screens;
  the_player_screens = {watch_wipe, watch_intermission, watch_title, watch_banner, watch_ending, start_credits};
  watching = &result;
  for (const solution_step& step : s.steps) {
    result.steps_played++;
    set_keys(step.keys);
    for (int t = 0; t < step.ticks && result.exits == 0; t++) {
      play_tick();
      result.ticks++;
    }
    if (trace) *trace += "line " + std::to_string(step.line) + ": " + hero_state() + "\n";
    if (result.exits > 0) break;
  }
  set_keys({});
  // The last level starts the credits level and its recording: note it, and
  // stop them, so that whatever is played next starts from a quiet game.
  result.credits = credits_active && do_play_script && std::strcmp(the_map.file_name, credits_name) == 0;
  credits_active = 0;
  do_play_script = 0;
  watching = nullptr;
  the_player_screens = saved;
  return result;
}

bool load_level_at(const std::string& dir, const char* map_file, const char* tool) {
  std::string directory = dir + "/";
  if (directory.size() >= sizeof loader_directory) {
    std::fprintf(stderr, "%s: the level directory's path is too long\n", tool);
    return false;
  }
  headless_datafiles();
  the_map.initialize();
  the_player.init_sprites();
  std::snprintf(loader_directory, sizeof loader_directory, "%s", directory.c_str());
  the_map.load_map(map_file);
  return true;
}
