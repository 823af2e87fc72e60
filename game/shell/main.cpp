// main.cpp -- the game: start up, the logo and the title menu, then play for
// ever; the end comes through game_quit.
#include <allegro.h>

#include "game/frontend/logo_screen.h"
#include "game/frontend/title_screen.h"
#include "game/shell/initialization.h"
#include "game/shell/main_loop.h"

int main() {
  initialization();
  logo_screen();
  title_screen();
  for (;;) main_loop_pass();
}
END_OF_MAIN()
