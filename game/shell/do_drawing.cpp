// do_drawing.cpp -- one frame of play, composed in the back buffer.
#include "game/shell/do_drawing.h"

#include <allegro.h>

#include "game/shell/buffer.h"
#include "game/story/message.h"

void do_drawing() {
  acquire_screen();
  clear_to_color(buffer, 0);
  the_message.draw();
  blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
  release_screen();
}
