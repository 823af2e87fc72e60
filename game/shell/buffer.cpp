// buffer.cpp -- the back buffer.
#include "game/shell/buffer.h"

#include "game/shell/screen_memory.h"

// Holds the shared back buffer; make_buffer must succeed before show_buffer, which reads its size
// and sends a view's rows or blits a separate bitmap.
BITMAP* buffer = nullptr;

bool make_buffer(int depth) {
  if (buffer) destroy_bitmap(buffer);
  buffer = create_view_or_bitmap(depth, SCREEN_W, SCREEN_H);
  return buffer != nullptr;
}

void show_buffer() {
  acquire_screen();
  if (views_screen(buffer))
    send_screen_rows(0, buffer->h, buffer->w);
  else
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
  release_screen();
}
