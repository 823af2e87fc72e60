// main.cpp -- the level editor: start up, then edit for ever; the end comes through game_quit.
#include <allegro.h>

#include "editor/initialization.h"
#include "editor/main_loop.h"

int main(int argc, char** argv) {
  initialization(argc, argv);
  for (;;) main_loop_pass();
}
END_OF_MAIN()
