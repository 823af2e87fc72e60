// main.cpp -- the game: start up, then play for ever; the end comes through game_quit.
#include <allegro.h>

#include "game/levelsets/level_set_screen.h"
#include "game/shell/initialization.h"
#include "game/shell/main_loop.h"
#include "game/world/map.h"

int main() {
  initialization();
  the_map.load_map(first_level);
  for (;;) main_loop_pass();
}
END_OF_MAIN()
