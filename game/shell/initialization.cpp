// initialization.cpp -- start-up in its fixed order.
#include "game/shell/initialization.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/levelsets/level_sets.h"
#include "game/levelsets/save_game.h"
#include "game/player/key_bindings_file.h"
#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "game/shell/buffer.h"
#include "game/shell/datafile_check.h"
#include "game/shell/datafiles.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/game_quit.h"
#include "game/shell/keys.h"
#include "game/shell/load_music.h"
#include "game/shell/quit_requests.h"
#include "game/shell/settings.h"
#include "game/shell/start_failure.h"
#include "game/shell/timer.h"
#include "game/story/message.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"
#include "game/world/stars.h"

// The path comes from the executable's own, so the directory the game is started from plays no
// part: a program at /opt/game/lunewick gives /opt/game/patches.dat.
std::string patches_beside_program() {
  char path[1024];
  get_executable_name(path, sizeof path);
  replace_filename(path, path, "patches.dat", sizeof path);
  return path;
}

bool midi_patches_sound(const std::string& patches, const char* list_file) {
  struct stat st;
  // lstat looks at the name itself and does not follow a symbolic link, so a link whose target is
  // gone still counts as present and goes on to the check.
  if (lstat(patches.c_str(), &st) != 0) return true;  // none there: the library looks as it always has
  std::string damaged = datafile_check::check_file(list_file, patches.c_str());
  if (!damaged.empty()) {
    std::fprintf(stderr, "%s; the game plays without music\n", damaged.c_str());
    return false;
  }
  // The library is to read the very file that was checked.
  use_patches(patches);
  return true;
}

void use_patches(const std::string& patches) {
  // Settings made through set_config_string go to the library's config file,
  // which it saves at exit beside the program (or into the player's own
  // allegro.cfg): an installed tree must never be written. An override given
  // as data lives in memory only and is never saved.
  static const char section[] = "[sound]\n";
  // The section has to exist in the override before the next call stores a value in it; that order
  // keeps the setting in memory. sizeof counts the terminating zero, so one is taken off, which
  // leaves 8 bytes.
  override_config_data(section, sizeof section - 1);
  set_config_string("sound", "patches", patches.c_str());
}

bool install_game_sound(const std::string& patches, const char* list_file) {
  // The && keeps refused patches from ever reaching an install with MIDI. Both a refusal and a
  // failed install fall through to the second attempt, which asks for no MIDI driver.
  if (midi_patches_sound(patches, list_file) && install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0)
    return true;
  return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0;
}

int set_display_mode(int card, int depth) {
  // set_gfx_mode opens its mode at the depth set last, so the depth has to come first.
  set_color_depth(depth);
  return set_gfx_mode(card, 640, 480, 0, 0);
}

bool open_screen_mode(int screen_mode, display_mode_setter set_mode) {
  int card = screen_mode ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
  // The first depth that opens wins: 16 is tried only after 15 has failed.
  for (int depth : {15, 16})
    if (set_mode(card, depth) == 0) return true;
  return false;
}

bool open_display(display_mode_setter set_mode) {
  // Any setting other than 0 becomes 1, so that 1 - wanted is the other mode: a setting of 3 tries
  // 1 (window), then 0 (full screen).
  int wanted = current_screen_mode ? 1 : 0;
  for (int mode : {wanted, 1 - wanted})
    if (open_screen_mode(mode, set_mode)) {
      // Written only after a mode has opened; when both fail, the setting keeps its value.
      current_screen_mode = mode;
      return true;
    }
  return false;
}

static void install_library() {
  install_quit_requests([] { game_quit(exit_normal); });  // the orderly end a signal asks for
  if (install_allegro(SYSTEM_AUTODETECT, &errno, std::atexit) != 0) {
    allegro_message("Could not start the Allegro library.\n%s\n", library_start_failure().c_str());
    std::exit(exit_fatal);
  }
  finish_quit_requests();
  install_keyboard();
  catch_short_presses();
  install_timer();
  set_window_title("Lunewick");
  // Needs install_timer first. From here on speed_counter collects the due ticks that the loops of
  // play work off.
  install_int_ex(increment_speed_counter, BPS_TO_TIMER(60));
  set_color_depth(15);
}

// Failure here is not fatal: start-up goes on without sound, whereas open_display_or_exit ends the
// program.
static void install_sound_or_say_so() {
  if (install_game_sound()) return;
  set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
  allegro_message("Error initialising sound system\n%s\nProceeding without sound", allegro_error);
}

static void open_display_or_exit() {
  if (open_display()) return;
  set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
  allegro_message("Sorry. You need at least a \n 15bit or 16bit graphics card");
  std::exit(exit_fatal);
}

// The order matters: the settings are read before the display opens because open_display starts
// from current_screen_mode, and the screen buffer is made after it because the depth is known only
// then.
void initialization() {
  install_library();
  note_startup_step("library, keyboard and timer");
  atomic_file::remove_stray_temporaries(".");  // what writes killed before their rename left
  read_settings(settings_location);
  read_key_bindings_file(key_bindings_location);
  note_startup_step("settings and keys");
  install_sound_or_say_so();
  note_startup_step("sound");
  open_display_or_exit();
  reserve_voices(64, -1);
  set_volume_per_voice(2);
  note_startup_step("display");
  load_music();
  note_startup_step("music");
  load_datafiles();
  note_startup_step("data files");
  if (!make_buffer(get_color_depth())) fatal_error("Could not create screen buffer");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  the_player.init_sprites();
  build_bg_stars();
  initialize_building_blocks();
  // The -1 leaves the digital volume as it is; play_sound passes sound_vol with each sample
  // instead.
  set_volume(-1, midi_vol);
  the_map.initialize();
  the_map.flush();
  the_message.initialize();
  map_name_pre_init();
  note_startup_step("pictures, map and message box");
  load_saves();
  load_level_sets();
  note_startup_step("saves and level sets");
}
