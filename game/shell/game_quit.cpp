// game_quit.cpp -- releasing everything and ending the process.
#include "game/shell/game_quit.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "game/levelsets/level_sets.h"
#include "game/levelsets/save_game.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/music.h"
#include "game/story/message.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

void release_game() {
  if (buffer) destroy_bitmap(buffer);
  // Cleared so that a second call does not destroy the same bitmap again.
  buffer = nullptr;
  destroy_music();
  the_map.release_pictures();
  unload_datafiles();
  the_build_block_anim.clear();
  the_map.teleports.clear();
  the_message.destroy();
  game_saves.clear();
  level_sets.clear();
  level_selections.clear();
  destroy_map_name_buffer();
}

// std::exit does not unwind the stack: locals of the callers are not destroyed, so whatever they
// must undo has to be done before the call. Destructors of statics run after release_game.
void game_quit(int status) {
  release_game();
  std::exit(status);
}

// The message is formatted into a local array first, so it outlives anything release_game frees;
// text beyond 1023 characters is cut off. Text mode is set before allegro_message, which is meant
// for use outside graphics modes.
void fatal_error(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", text);  // also where a player starting from a terminal sees it
  set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
  allegro_message("%s", text);
  game_quit(exit_fatal);
}
