// game_quit.cpp -- the orderly exit, also taken by every fatal error after start-up.
#include "editor/game_quit.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "editor/buffer.h"
#include "editor/datafiles.h"
#include "editor/map.h"
#include "editor/settings.h"
#include "editor/try_level.h"

void game_quit(int status) {
  stop_job();  // a game or a proof started from here ends with the editor
  if (buffer) destroy_bitmap(buffer);
  if (field_buffer) destroy_bitmap(field_buffer);
  buffer = field_buffer = nullptr;
  unload_datafiles();
  the_map.teleports.clear();
  the_map.teleport_count = 0;
  write_editor_settings(editor_settings_path);
  std::exit(status);
}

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
