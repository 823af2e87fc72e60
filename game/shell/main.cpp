// main.cpp -- the game: start up, the logo and the title menu, then play for
// ever; the end comes through game_quit. A command line (--play FILE,
// --help) is answered by play_mode instead.
#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/frontend/logo_screen.h"
#include "game/frontend/title_screen.h"
#include "game/shell/initialization.h"
#include "game/shell/main_loop.h"
#include "game/shell/play_mode.h"

int main(int argc, char** argv) {
  command_line request = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (request.what != command_line::action::start_game) return run_command_line(request, stdout, stderr);
  initialization();
  logo_screen();
  title_screen();
  for (;;) main_loop_pass();
}
END_OF_MAIN()
