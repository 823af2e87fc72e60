// screen_memory.cpp -- back buffers over the library's own copy of the screen.
#include "game/shell/screen_memory.h"

#include <dlfcn.h>

namespace {

// The library's X drivers send a rectangle of the screen's memory to the
// window through this function; it is not in the library's headers, so it is
// looked up, and a library without it gets no views.
using send_rect_fn = void (*)(int x, int y, int w, int h);

send_rect_fn library_send_rect() {
  static const auto fn = reinterpret_cast<send_rect_fn>(dlsym(RTLD_DEFAULT, "_xwin_update_screen"));
  return fn;
}

bool screen_in_memory() {
  if (!screen || !gfx_driver || !is_linear_bitmap(screen) || is_sub_bitmap(screen)) return false;
  return gfx_driver->id == GFX_XWINDOWS || gfx_driver->id == GFX_XWINDOWS_FULLSCREEN;
}

}  // namespace

BITMAP* create_screen_view(int depth, int w, int h) {
  if (!screen_in_memory() || bitmap_color_depth(screen) != depth || !library_send_rect()) return nullptr;
  if (w <= 0 || h <= 0 || w > screen->w || h > screen->h) return nullptr;
  // A bitmap one pixel wide brings the row table; its rows are then pointed
  // at the screen's. Its own pixels, never drawn, go with it.
  BITMAP* view = create_bitmap_ex(depth, 1, h);
  if (!view) return nullptr;
  view->w = w;
  for (int y = 0; y < h; y++) view->line[y] = screen->line[y];
  set_clip_rect(view, 0, 0, view->w - 1, view->h - 1);
  return view;
}

BITMAP* create_view_or_bitmap(int depth, int w, int h) {
  BITMAP* view = create_screen_view(depth, w, h);
  return view ? view : create_bitmap_ex(depth, w, h);
}

bool views_screen(BITMAP* bmp) {
  return bmp && screen && is_memory_bitmap(bmp) && bmp->w <= screen->w && bmp->h <= screen->h && bmp->h > 0 &&
         bmp->line[0] == screen->line[0] && bmp->line[bmp->h - 1] == screen->line[bmp->h - 1];
}

void send_screen_rows(int y, int h, int w) {
  if (!screen || !library_send_rect()) return;
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (y + h > screen->h) h = screen->h - y;
  if (w > screen->w) w = screen->w;
  if (h > 0 && w > 0) library_send_rect()(0, y, w, h);
}
