// do_logic.cpp -- one logic tick of play and the global keys.
#include "game/shell/do_logic.h"

#include <allegro.h>

#include "game/frontend/title_screen.h"
#include "game/player/player.h"
#include "game/shell/music.h"
#include "game/story/message.h"

int key_esc_down = 0;
int key_m_down = 0;
int key_f1_down = 0;
int key_F3_down = 0;

// Holding a key fires its action once: the latch is cleared only when the key is seen up.
static bool latched_press(int scancode, int& latch) {
  if (key[scancode] && !latch) {
    latch = -1;
    return true;
  }
  if (!key[scancode]) latch = 0;
  return false;
}

// Escape opens the title menu from play, once per press; play goes on with
// the rest of this tick when the menu returns.
static void escape_key() {
  if (key[KEY_ESC] && !key_esc_down && the_player.controls_enabled) {
    key_esc_down = -1;
    title_screen();
  } else if (!key[KEY_ESC]) {
    key_esc_down = 0;
  }
}

void process_keys() {
  escape_key();
  if (latched_press(the_player.key_music, key_m_down)) change_music();
}

void do_logic() {
  process_keys();
  check_change_music();
  the_message.calculate();
}
