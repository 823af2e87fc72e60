// auto_script.cpp -- loading a recording and playing it back inside the game's tick.
#include "game/story/auto_script.h"

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/do_logic.h"
#include "game/shell/game_quit.h"
#include "game/shell/settings.h"
#include "game/shell/timer.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"

int script_storage[5][5000] = {};
int script_time = 0;
int play_script_time = 5000;
int script_time_max = 5000;
int do_play_script = 0;
int script_player_facing = 0;
int script_player_falling = 0;
int script_player_ducking = 0;
int script_player_up = 0;
int script_player_x = 0;
int script_player_y = 0;
int script_tiles[20][15] = {};

static_assert(recording_file::capacity == 5000 && recording_file::action_keys == 5,
              "script_storage is the size of the largest recording");

namespace {

void set_bound_key(int scancode, int state) {
  // A binding from a damaged save may hold anything: only real scancodes are written.
  if (scancode > 0 && scancode < KEY_MAX) key[scancode] = static_cast<char>(state);
}

void set_action_keys(const int states[recording_file::action_keys]) {
  set_bound_key(the_player.key_up, states[0]);
  set_bound_key(the_player.key_down, states[1]);
  set_bound_key(the_player.key_left, states[2]);
  set_bound_key(the_player.key_right, states[3]);
  set_bound_key(the_player.key_build, states[4]);
}

// The five action keys up: the hero stops doing what the recording held him to.
void release_action_keys() {
  const int up[recording_file::action_keys] = {};
  set_action_keys(up);
}

void stop_playback() {
  do_play_script = 0;
  script_time = 0;
  release_action_keys();
}

// The first tick puts the hero and the blocks where the recording began.
void restore_start() {
  // A playback starts from a hero at rest: no turn under way, no build press
  // pending, whatever the player held before it began.
  the_player.turn_counter = 0;
  build_key_down = 0;
  the_player.x = script_player_x;
  the_player.y = script_player_y;
  the_player.falling = script_player_falling;
  the_player.ducking = script_player_ducking;
  the_player.looking_up = script_player_up;
  the_player.facing_left = script_player_facing;
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) the_map.block_layer[c][r] = script_tiles[c][r];
}

void take_recording(const recording_file::recording& rec) {
  play_script_time = static_cast<int>(rec.ticks.size());
  for (int t = 0; t < play_script_time; t++)
    for (int k = 0; k < recording_file::action_keys; k++) script_storage[k][t] = rec.ticks[static_cast<std::size_t>(t)][k];
  script_player_facing = rec.hero.facing_left;
  script_player_x = rec.hero.x;
  script_player_y = rec.hero.y;
  script_player_falling = rec.hero.falling;
  script_player_ducking = rec.hero.ducking;
  script_player_up = rec.hero.looking_up;
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) script_tiles[c][r] = rec.tiles[c][r];
  std::snprintf(loader_directory, sizeof loader_directory, "%s", rec.directory.c_str());
  std::snprintf(the_map.file_name, sizeof the_map.file_name, "%s", rec.map_file.c_str());
}

}  // namespace

bool try_load_auto_script(const char* path, std::string& reason) {
  recording_file::recording rec;
  std::vector<std::string> notes;
  if (!recording_file::read_file(path, rec, reason, notes)) return false;
  for (const std::string& n : recording_file::repair(rec, loaded_picture_counts())) notes.push_back(n);
  for (const std::string& n : notes) std::fprintf(stderr, "%s: %s\n", path, n.c_str());
  play_recording(rec);
  return true;
}

void load_auto_script_no_dialog(const char* path) {
  std::string reason;
  if (try_load_auto_script(path, reason)) return;
  std::fprintf(stderr, "%s: %s\n", path, reason.c_str());
  fatal_error("Could not load\n%s\nautoscript!", path);
}

void play_recording(const recording_file::recording& rec) {
  take_recording(rec);
  speed_counter = 0;
  the_map.restart_with(the_map.file_name);  // a level that cannot be loaded ends the program there
  // The hero stands at once, drawn whole, his controls off for the whole
  // playback. Both animation flags go: a stale `in_anim_running` would make
  // the next teleport's vanishing play as an appearing.
  the_player.teleport_anim_running = 0;
  the_player.in_anim_running = 0;
  the_player.alpha = 255;
  do_play_script = -1;
  script_time = 0;
}

namespace {

// One tick of the playback, the clock standing still while the hero teleports.
void advance_playback() {
  if (the_player.teleport_anim_running) return;
  if (script_time == 0) restore_start();
  if (script_time >= play_script_time) {
    stop_playback();
    the_player.controls_enabled = -1;
    return;
  }
  int states[recording_file::action_keys];
  for (int k = 0; k < recording_file::action_keys; k++) states[k] = script_storage[k][script_time];
  set_action_keys(states);
  script_time++;
  // As in the hero's own tick, a hero on a teleport entrance is carried, never walked on.
  if (!the_player.on_teleport()) the_player.process_keys();
}

// Ticks a skipped playback may take: every recorded tick, with room for the
// teleports that hold its clock.
constexpr int skip_ticks_max = 4 * recording_file::capacity;

// F3 in a lesson: the rest of the demonstration runs at once, unseen and
// unheard, through the hero's, the playback's and the map's part of the
// tick, so the hero and the blocks end where the whole recording leaves them
// and the controls come back as at its normal end. The lesson then goes on
// as after a demonstration watched to its end.
void skip_to_the_end() {
  const int volume = sound_vol;
  sound_vol = 0;
  for (int t = 0; t < skip_ticks_max; t++) {
    advance_playback();
    the_map.animate();
    if (!do_play_script) break;
    the_player.do_logic();
  }
  sound_vol = volume;
  if (!do_play_script) return;
  stop_playback();  // never reached by a recording the game can read
  the_player.controls_enabled = -1;
}

}  // namespace

void play_script() {
  if (!do_play_script || the_player.teleport_anim_running) return;
  if (key[KEY_F3] && !key_F3_down) {
    key_F3_down = -1;
    // Outside a lesson (the credits) F3 only stops the playback.
    if (lesson_in_play())
      skip_to_the_end();
    else
      stop_playback();
    return;
  }
  if (!key[KEY_F3]) key_F3_down = 0;
  advance_playback();
}
