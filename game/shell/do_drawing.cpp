// do_drawing.cpp -- one frame of play, composed in the back buffer.
#include "game/shell/do_drawing.h"

#include <allegro.h>

#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/hint_key.h"
#include "game/story/credits_screen.h"
#include "game/story/message.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

// The frame is composed in memory with the display free, and the display is
// held only for the copy: the library's input thread waits for it.
void do_drawing() {
  if (!the_map.covers(buffer)) clear_to_color(buffer, 0);
  the_map.draw(buffer);
  the_player.draw(buffer);
  draw_hint(buffer);
  the_message.draw();
  draw_credits(buffer);
  if (map_name_showing()) draw_map_name(buffer);
  show_buffer();
}
