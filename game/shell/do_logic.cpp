// do_logic.cpp -- one logic tick of play and the global keys.
#include "game/shell/do_logic.h"

#include <allegro.h>

#include "game/frontend/title_screen.h"
#include "game/levelsets/save_load_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/hint_key.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/quit_requests.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"
#include "game/world/screen_effect.h"
#include "game/world/screenshot.h"
#include "game/world/show_map_name.h"

int key_esc_down = 0;
int key_m_down = 0;
int key_f1_down = 0;
int key_F3_down = 0;

// The restart key: the hero vanishes first; the level is wiped and reloaded
// once his animation is over. Nothing happens while he vanishes or appears,
// and the key must be released before it restarts again.
static void restart_keys() {
  if (scancode_down(the_player.key_restart) && !lesson_in_play() && !the_map.restart_key_down) {
    if (!the_player.teleport_anim_in_progress()) {
      the_map.restart_key_down = -1;
      the_player.init_out_teleport_anim();
      the_map.restart_pending = -1;
    }
  } else if (!scancode_down(the_player.key_restart)) {
    the_map.restart_key_down = 0;
  }
  if (the_map.restart_pending && !the_player.teleport_anim_in_progress()) {
    the_map.restart_pending = 0;
    the_player_screens.wipe();  // the block wipe; a headless runner skips it
    the_map.restart();
    the_map.restart_key_down = -1;
  }
}

// Escape opens the title menu from play, once per press; play goes on with
// the rest of this tick when the menu returns. The credits cannot be left.
static void escape_key() {
  if (key[KEY_ESC] && !key_esc_down && !credits_active && the_player.controls_enabled) {
    key_esc_down = -1;
    title_screen();
  } else if (!key[KEY_ESC]) {
    key_esc_down = 0;
  }
}

// The window's close button asks, over the title menu, whether to quit and
// lose the game; "No" comes straight back here.
static void close_button() {
  if (take_close_request()) title_screen_asking_to_quit();
}

// The save key opens the save screen, outside the tutorial's lessons; play
// goes on when the player leaves it.
static void save_key() {
  if (scancode_down(the_player.key_save) && !lesson_in_play()) the_slot_screen_calls.save_game();
}

void process_keys() {
  close_button();
  escape_key();
  save_key();
  restart_keys();
  if (scancode_pressed(the_player.key_music, key_m_down)) change_music();
  if (scancode_pressed(KEY_F1, key_f1_down)) take_screenshot(buffer);
  hint_key();
}

void do_logic() {
  check_tutorial();
  if (map_name_showing()) process_map_name();
  process_keys();
  the_player.do_logic();
  hint_tick();
  play_script();
  check_change_music();
  the_map.animate();
  the_message.calculate();
  process_credits();
}
