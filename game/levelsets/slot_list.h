// slot_list.h -- what the five slot screens share: a list four rows high that
// the player walks with Up and Down, scrolls with a short slide and chooses
// from with Enter; the drawing of its rows; the "Are You Sure?" window and the
// one-button notice.
#pragma once

#include <allegro.h>

#include <string>

// The slide shared by every list (pixels).
extern int slot_scroll_incrementer;  // per tick of the slide
extern int slot_scroll_amount;       // current offset of every row
extern int scroll_slots_up;          // the rows slide up (the cursor went past the fourth row)
extern int scroll_slots_down;        // the rows slide down (the cursor went above the first row)

constexpr int slot_rows = 4;         // rows shown at a time
constexpr int slot_row_height = 80;  // a row's height, and the length of a slide
constexpr int slot_first_row_y = 130;

// One open list screen.
struct slot_list {
  int top_index = 0;   // list index shown in the first row
  int cursor_row = 0;  // highlighted row, 0 to 3
  int size = 0;        // real entries
  int has_extra = 0;   // an extra entry follows them ("New Save", "Original Levels")
  int down_latch = 0, up_latch = 0, enter_latch = 0;
  int confirm_open = 0;  // the "Are You Sure?" window is shown
  int confirm_yes = 0;   // 1 "Yes" highlighted, 0 "No"; kept between openings
  int left_latch = 0, right_latch = 0;

  int chosen() const { return top_index + cursor_row; }
  int last_selectable() const { return has_extra ? size : size - 1; }
  bool on_extra() const { return has_extra && chosen() >= size; }
};

// A screen opens at rest: both arrows hidden, the first entry in the first
// row, no slide, latches clear (keys already held must be released first).
void open_slot_list(slot_list& l, int size, int has_extra);
bool slot_list_sliding();

// One tick of the list before the screen's own keys: the slide.
void slot_list_slide(slot_list& l);
// After the screen's own keys: Up and Down (unless a window is open or
// `move_keys` is false), the arrows, their bobbing, the backdrop's scroll and
// the music.
void slot_list_keys_and_arrows(slot_list& l, bool move_keys = true);
// The window's keys: Left and Right switch the choice; true when Enter
// closed it (the choice is then in confirm_yes). `enter_latch` is the
// screen's Enter latch.
bool slot_list_confirm_keys(slot_list& l, int& enter_latch);
// After the list has changed size (a save made or erased): the new size,
// with the cursor kept inside it.
void resize_slot_list(slot_list& l, int size);

// Texts of one screen.
struct slot_screen_texts {
  const char* title;
  const char* question;
  const char* empty;  // shown alone in the first row when the list is empty (nullptr: no row)
  const char* extra;  // the extra entry's text, or nullptr
  const char* extra_detail = nullptr;  // its second line, if any
};

// The row text of entry i (lines: the first in the menu font, a second, if
// any, in the small font under it).
struct slot_row_text {
  std::string line1, line2;
};
using slot_row_texts = slot_row_text (*)(int index);

// A frame of a list screen in bmp: the map's backdrop, the overlay, title,
// question and rows. The caller adds windows and then the arrows.
void draw_slot_list(BITMAP* bmp, const slot_list& l, const slot_screen_texts& t, slot_row_texts row_text);
// The "Are You Sure?" window with "Yes" and "No".
void draw_confirm_window(BITMAP* bmp, int confirm_yes);
// A notice window 350 wide with its text and one highlighted "Ok" button; a
// detail line, when given, goes under the text in the small font and widens
// the window as far as the screen allows.
void draw_notice_window(BITMAP* bmp, const char* text, const char* detail = nullptr);
// The arrows, last of a frame.
void finish_slot_frame(BITMAP* bmp);

// The slot screens' menu font (the library's font when the data lacks it).
FONT* slot_menu_font();
