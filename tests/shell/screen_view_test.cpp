// Back buffers over the screen's own memory, in a real X server: what is drawn
// in a view and sent reaches the window, only the rows sent do, and a view
// goes with its screen. Run by tests/e2e/shell_screen_view.sh at 16 and at 24
// bits; without a display every case is skipped.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "game/shell/buffer.h"
#include "game/shell/screen_memory.h"

// Last: X's headers define macros (None, Bool) the others use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const char* title = "screen view test";

// The window as the X server holds it, read over a connection of our own.
class window_reader {
 public:
  window_reader() : display_(XOpenDisplay(nullptr)) {}
  ~window_reader() {
    if (display_) XCloseDisplay(display_);
  }
  bool find() {
    window_ = display_ ? find_titled(DefaultRootWindow(display_)) : 0;
    return window_ != 0;
  }
  // 'r', 'g', 'b', 'w' or 'k' (black) for the colour at (x, y), '?' else.
  // A channel is on near its top and off near nothing: the library's own
  // conversion to 16 bits leaves green a step above nothing under red.
  char colour_at(int x, int y) {
    XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return '?';
    unsigned long p = XGetPixel(image, 0, 0);
    int on[3] = {level(p, image->red_mask), level(p, image->green_mask), level(p, image->blue_mask)};
    XDestroyImage(image);
    static const struct {
      int r, g, b;
      char name;
    } colours[] = {{1, 0, 0, 'r'}, {0, 1, 0, 'g'}, {0, 0, 1, 'b'}, {1, 1, 1, 'w'}, {0, 0, 0, 'k'}};
    for (const auto& c : colours)
      if (on[0] == c.r && on[1] == c.g && on[2] == c.b) return c.name;
    return '?';
  }
  // 1 for a channel at least 3/4 of its top, 0 for at most 1/8, -1 between.
  static int level(unsigned long p, unsigned long mask) {
    if (!mask) return -1;
    unsigned long shift = 0;
    while (!((mask >> shift) & 1)) shift++;
    unsigned long top = mask >> shift, v = (p & mask) >> shift;
    if (v * 4 >= top * 3) return 1;
    return v * 8 <= top ? 0 : -1;
  }
  // Waits up to two seconds for the colour: the library sends without
  // waiting for the server, and our connection is not the library's.
  char wait_colour(int x, int y, char wanted) {
    char seen = '?';
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);;) {
      seen = colour_at(x, y);
      if (seen == wanted || std::chrono::steady_clock::now() > end) return seen;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  Window find_titled(Window parent) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; i++) {
      char* name = nullptr;
      if (XFetchName(display_, children[i], &name) && name) {
        if (std::strcmp(name, title) == 0) found = children[i];
        XFree(name);
      }
      if (!found) found = find_titled(children[i]);
    }
    if (children) XFree(children);
    return found;
  }
  Display* display_;
  Window window_ = 0;
};

class ScreenView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    if (install_allegro(SYSTEM_AUTODETECT, &errno, std::atexit) != 0) return;
    install_timer();
    set_window_title(title);
    opened_ = open(640, 480);
  }
  static bool open(int w, int h) {
    for (int d : {15, 16}) {
      set_color_depth(d);
      if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) == 0) return true;
    }
    return false;
  }
  void SetUp() override {
    if (!opened_) GTEST_SKIP() << "no X display to open a window on";
    ASSERT_TRUE(reader_.find()) << "the test's window is not on the display";
    view_ = create_screen_view(bitmap_color_depth(screen), SCREEN_W, SCREEN_H);
    ASSERT_NE(view_, nullptr) << "the X driver's screen should give a view";
  }
  void TearDown() override {
    if (view_) destroy_bitmap(view_);
  }
  static void send(int y, int h) {
    acquire_screen();
    send_screen_rows(y, h, SCREEN_W);
    release_screen();
  }
  static bool opened_;
  window_reader reader_;
  BITMAP* view_ = nullptr;
};
bool ScreenView::opened_ = false;

TEST_F(ScreenView, WhatIsDrawnInItReachesTheWindowWhenSent) {
  EXPECT_TRUE(views_screen(view_));
  EXPECT_EQ(view_->w, SCREEN_W);
  EXPECT_EQ(view_->h, SCREEN_H);
  rectfill(view_, 0, 0, 639, 239, makecol(255, 0, 0));
  rectfill(view_, 0, 240, 639, 479, makecol(0, 0, 255));
  rectfill(view_, 600, 0, 639, 39, makecol(255, 255, 255));
  // The view's pixels are the screen's own.
  EXPECT_EQ(getpixel(screen, 10, 10), makecol(255, 0, 0));
  send(0, 480);
  EXPECT_EQ(reader_.wait_colour(10, 10, 'r'), 'r');
  EXPECT_EQ(reader_.wait_colour(10, 470, 'b'), 'b');
  EXPECT_EQ(reader_.wait_colour(639, 0, 'w'), 'w');
  EXPECT_EQ(reader_.wait_colour(599, 0, 'r'), 'r');
}

TEST_F(ScreenView, OnlyTheRowsSentChangeAndRowsOffTheScreenAreCut) {
  clear_to_color(view_, makecol(0, 0, 0));
  send(0, 480);
  ASSERT_EQ(reader_.wait_colour(5, 5, 'k'), 'k');
  rectfill(view_, 0, 0, 639, 479, makecol(0, 255, 0));
  send(100, 20);
  EXPECT_EQ(reader_.wait_colour(5, 110, 'g'), 'g');
  EXPECT_EQ(reader_.colour_at(5, 99), 'k');
  EXPECT_EQ(reader_.colour_at(5, 120), 'k');
  send(-50, 60);    // rows 0 .. 9
  send(470, 500);   // rows 470 .. 479
  send(479, 0);     // nothing
  EXPECT_EQ(reader_.wait_colour(5, 9, 'g'), 'g');
  EXPECT_EQ(reader_.wait_colour(5, 479, 'g'), 'g');
  EXPECT_EQ(reader_.colour_at(5, 10), 'k');
  EXPECT_EQ(reader_.colour_at(5, 469), 'k');
}

TEST_F(ScreenView, TheGamesBufferIsAViewAtTheScreensDepthAndItsOwnAtAnother) {
  int depth = bitmap_color_depth(screen);
  ASSERT_TRUE(make_buffer(depth));
  EXPECT_TRUE(views_screen(buffer));
  rectfill(buffer, 0, 0, 639, 479, makecol(255, 0, 0));
  show_buffer();
  EXPECT_EQ(reader_.wait_colour(320, 240, 'r'), 'r');

  ASSERT_TRUE(make_buffer(depth == 15 ? 16 : 15));
  EXPECT_FALSE(views_screen(buffer));
  EXPECT_EQ(buffer->w, 640);
  EXPECT_EQ(buffer->h, 480);
  clear_to_color(buffer, makecol_depth(bitmap_color_depth(buffer), 0, 0, 255));
  show_buffer();  // blitted, converted on the way
  EXPECT_EQ(reader_.wait_colour(320, 240, 'b'), 'b');
  EXPECT_EQ(create_screen_view(depth == 15 ? 16 : 15, 640, 480), nullptr);
  EXPECT_EQ(create_screen_view(depth, 641, 480), nullptr);
  destroy_bitmap(buffer);
  buffer = nullptr;
}

// Defined last, so run last: it changes the mode under the other cases' window.
TEST_F(ScreenView, AViewGoesWithItsScreen) {
  BITMAP* small = create_screen_view(bitmap_color_depth(screen), 320, 200);
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(views_screen(small));
  EXPECT_EQ(small->line[199], screen->line[199]);
  destroy_bitmap(small);
  ASSERT_TRUE(open(800, 600));
  EXPECT_FALSE(views_screen(view_));
  BITMAP* again = create_screen_view(bitmap_color_depth(screen), 800, 600);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(views_screen(again));
  destroy_bitmap(again);
}

}  // namespace
