// buffer.cpp -- the back buffer.
#include "game/shell/buffer.h"

BITMAP* buffer = nullptr;

void show_buffer() {
  acquire_screen();
  blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
  release_screen();
}
