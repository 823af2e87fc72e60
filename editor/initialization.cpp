// initialization.cpp -- the editor's start-up, in its fixed order.
#include "editor/initialization.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>

#include "editor/buffer.h"
#include "editor/buttons.h"
#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/game_quit.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/settings.h"
#include "editor/tile_picker.h"
#include "editor/timer.h"
#include "game/shell/atomic_file.h"
#include "game/shell/keys.h"
#include "game/shell/quit_requests.h"
#include "game/shell/start_failure.h"

int open_display() {
  forget_shown_frame();
  if (set_gfx_mode(GAME_SCREEN_MODE, 800, 600, 0, 0) == 0) return -1;
  set_color_depth(16);
  return set_gfx_mode(GAME_SCREEN_MODE, 800, 600, 0, 0) == 0 ? -1 : 0;
}

namespace {

void install_editor_sound() {
  reserve_voices(64, -1);
  set_volume_per_voice(2);
  if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0) return;
  // The editor plays no music and its buttons carry no sounds: a machine
  // without a synthesizer, or without any sound device, can still edit.
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0) return;
  reserve_voices(-1, -1);  // some drivers cannot give 64 voices
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0) return;
  if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) == 0) return;
  fatal_error("Error initialising sound system\n%s\n", allegro_error);
}

void make_buffers() {
  buffer = create_bitmap(SCREEN_W, SCREEN_H);
  field_buffer = create_bitmap(640, 480);
  if (!buffer || !field_buffer) fatal_error("Could not create screen buffer");
}

}  // namespace

void initialization(int argc, char** argv) {
  install_quit_requests([] { game_quit(exit_normal); });  // the orderly end a signal asks for
  if (allegro_init() != 0) {
    allegro_message("Sorry. Initialization failed!\n%s\n", library_start_failure().c_str());
    std::exit(exit_fatal);
  }
  finish_quit_requests();
  atomic_file::remove_stray_temporaries(".");  // what writes killed before their rename left
  install_keyboard();
  catch_short_presses();
  install_mouse();
  install_timer();
  install_int_ex(increment_speed_counter, BPS_TO_TIMER(60));
  set_color_depth(15);
  GAME_SCREEN_MODE = read_editor_settings(editor_settings_path);
  if (argc > 1 && std::strcmp(argv[1], "-f") == 0) GAME_SCREEN_MODE = 1;
  if (!open_display()) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Sorry. Initialization failed!\nYou need at least a \n15bit or 16bit graphics card");
    std::exit(exit_fatal);
  }
  set_window_title("Lunewick Editor");
  install_editor_sound();
  make_buffers();
  load_datafiles();
  init_buttons();
  init_tile_picker();
  find_end_of_bg_dat();
  new_history();
}
