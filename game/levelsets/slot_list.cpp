// slot_list.cpp -- the list machinery of the slot screens: keys, slide,
// arrows, rows and the two windows.
#include "game/levelsets/slot_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/levelsets/slot_arrows.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/shell/fit_text.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/window_frame.h"
#include "game/world/map.h"

// Runs a scrolling list whose state is split between the screen's slot_list and these slide
// globals, which every list shares. A tick runs slot_list_slide, then the screen's own keys, then
// slot_list_keys_and_arrows. A cursor step past the visible rows only starts a slide; top_index
// changes once the rows have travelled a full row height, and drawing reads the same offset
// meanwhile. open_slot_list has to come before all of this, since it clears whatever the previous
// screen left in the shared state.
int slot_scroll_incrementer = 6;
int slot_scroll_amount = 0;
int scroll_slots_up = 0;
int scroll_slots_down = 0;

namespace {

constexpr int screen_w = 640, screen_h = 480;
constexpr int sound_move = 6;

// Pictures and fonts of d_system.
constexpr int pic_button = 1, pic_button_lit = 2;
constexpr int font_menu = 8, font_title = 15;
constexpr int pic_overlay = 16;
constexpr int pic_slot = 35, pic_slot_lit = 36;

constexpr int window_h = 100;
constexpr int confirm_w = 300, notice_w = 350;
constexpr int notice_w_max = screen_w - 24;  // a notice's widest, inside the screen
constexpr int detail_margin = 10;            // on each side of a detail line
constexpr int detail_line_h = 10;            // the small font's 8 pixels and a gap
constexpr int notice_detail_lines = 4;       // a path, and its reason in up to three
constexpr int row_line_gap = 4;              // between a slot's two lines
const int window_colour[3] = {141, 147, 197};

FONT* font_or_default(int index) {
  FONT* f = datafile_font(d_system, index);
  return f ? f : font;
}

int white() { return makecol(255, 255, 255); }

// The key is held, by its fixed code or by the hero's binding.
bool held(int fixed, int bound) { return scancode_down(fixed) || scancode_down(bound); }

// One step per press: the latch is set by a step and cleared when the key is up. A press made
// during a slide returns before setting the latch, so if the key is still held when the slide
// ends, it acts then.
void move_down(slot_list& l) {
  bool down = held(KEY_DOWN, the_player.key_down);
  if (!down) {
    l.down_latch = 0;
    return;
  }
  if (l.down_latch || l.size < 1 || slot_list_sliding() || l.chosen() >= l.last_selectable()) return;
  l.down_latch = -1;
  play_sound(sound_move);
  // From row 3 the count reaches 4, so the cursor is put back on row 3 and the rows slide instead.
  // Until the slide ends top_index is unchanged, and chosen() still gives the old entry.
  if (++l.cursor_row == slot_rows) {
    l.cursor_row = slot_rows - 1;
    scroll_slots_up = -1;
    slot_scroll_amount = 0;
  }
}

void move_up(slot_list& l) {
  bool up = held(KEY_UP, the_player.key_up);
  if (!up) {
    l.up_latch = 0;
    return;
  }
  if (l.up_latch || l.size < 1 || slot_list_sliding() || l.chosen() <= 0) return;
  l.up_latch = -1;
  play_sound(sound_move);
  // The mirror of move_down: the cursor stays on row 0 while the rows slide down, and chosen()
  // falls by one only at the end of the slide.
  if (--l.cursor_row < 0) {
    l.cursor_row = 0;
    scroll_slots_down = -1;
    slot_scroll_amount = 0;
  }
}

// Shows or hides each arrow as the list now stands.
void update_arrows(const slot_list& l) {
  // Counts the extra entry too. With 6 entries and an extra there are 7: at top_index 2 five
  // remain, so the down arrow shows; at 3 just four remain and it goes.
  int selectable = l.last_selectable() + 1;
  bool want_down = selectable - l.top_index > slot_rows;
  bool want_up = l.top_index > 0;
  // init runs only when an arrow changes from hidden to shown. Calling it on every tick would put
  // the arrow back at its rest place each time and the bobbing would be lost.
  if (want_down && !slot_arrows.down_active_state()) slot_arrows.init(0);
  if (!want_down && slot_arrows.down_active_state()) slot_arrows.deactivate(0);
  if (want_up && !slot_arrows.up_active_state()) slot_arrows.init(1);
  if (!want_up && slot_arrows.up_active_state()) slot_arrows.deactivate(1);
}

// At rest row 3 lies at 130 + 240 = 370; halfway through an upward slide, with an offset of -42,
// it is at 328.
int row_top(int row) { return slot_first_row_y + slot_row_height * row + slot_scroll_amount; }

void draw_row(BITMAP* bmp, int row, bool lit, const slot_row_text& text) {
  BITMAP* slot = datafile_bitmap(d_system, lit ? pic_slot_lit : pic_slot);
  int w = slot ? slot->w : 440, h = slot ? slot->h : 76;
  int x = screen_w / 2 - w / 2, y = row_top(row);
  if (slot) draw_sprite(bmp, slot, x, y);
  // One line, or the two as a block, centred between the slot's borders.
  FONT* f = slot_menu_font();
  bool two = !text.line2.empty();
  int block_h = text_height(f) + (two ? row_line_gap + text_height(font) : 0);
  int text_x = x + 10, text_y = y + (h - block_h) / 2;
  textout_ex(bmp, f, text.line1.c_str(), text_x, text_y, white(), -1);
  if (two) textout_ex(bmp, font, text.line2.c_str(), text_x + 20, text_y + text_height(f) + row_line_gap, white(), -1);
}

void draw_rows(BITMAP* bmp, const slot_list& l, const slot_screen_texts& t, slot_row_texts row_text) {
  // An empty list still gets one lit row where there is a text for it. The extra entry's text goes
  // before the empty text, and with neither nothing is drawn.
  if (l.size == 0) {
    const char* alone = t.extra ? t.extra : t.empty;
    if (alone) draw_row(bmp, 0, true, {alone, ""});
    return;
  }
  int index = l.top_index, row = 0;
  // During an upward slide the first row is left out, as it would move up into the question above
  // the list. Index and row advance together so that the others keep their own entries.
  if (scroll_slots_up) index++, row++;
  // During a downward slide the fourth row is left out instead: it starts at 370 and would run off
  // the bottom of the screen.
  int last_row = scroll_slots_down ? slot_rows - 2 : slot_rows - 1;
  for (; index < l.size && row <= last_row; index++, row++) draw_row(bmp, row, row == l.cursor_row, row_text(index));
  // The extra entry has index size, so it is in view when size is below top_index + 4. With 6
  // entries that is from top_index 3 on; with 3 or fewer it fits without scrolling.
  bool extra_in_view = l.size - slot_rows < l.top_index || l.size <= slot_rows - 1;
  if (t.extra && l.has_extra && index == l.size && row <= last_row && extra_in_view)
    draw_row(bmp, row, row == l.cursor_row, {t.extra, t.extra_detail ? t.extra_detail : ""});
}

// Both button sizes come from the lit picture, whichever one is drawn, so a label keeps its place
// when the highlight moves.
int button_w() {
  BITMAP* b = datafile_bitmap(d_system, pic_button_lit);
  return b ? b->w : 112;
}

int button_h() {
  BITMAP* b = datafile_bitmap(d_system, pic_button_lit);
  return b ? b->h : 48;
}

void draw_button(BITMAP* bmp, const char* label, int x, bool lit) {
  BITMAP* b = datafile_bitmap(d_system, lit ? pic_button_lit : pic_button);
  int y = screen_h / 2;
  if (b) draw_sprite(bmp, b, x, y);
  FONT* f = slot_menu_font();
  textout_ex(bmp, f, label, x + button_w() / 2 - text_length(f, label) / 2, y + button_h() / 2 - text_height(f) / 2,
             white(), -1);
}

// The window's panel, centred, with its first line, the detail's lines under
// it in the small font and its frame; more than two detail lines raise its
// top, the buttons staying where they are.
void draw_window(BITMAP* bmp, int w, const char* text, const std::vector<std::string>& detail = {}) {
  // Four detail lines add 20 pixels: the panel is 120 high and starts at 170 instead of 190, while
  // its bottom edge stays at 290, below the buttons at 240.
  int extra = std::max(0, static_cast<int>(detail.size()) - 2) * detail_line_h;
  int x = screen_w / 2 - w / 2, y = screen_h / 2 - window_h / 2 - extra, h = window_h + extra;
  rectfill(bmp, x, y, x + w - 1, y + h - 1, makecol(window_colour[0], window_colour[1], window_colour[2]));
  FONT* f = slot_menu_font();
  textout_ex(bmp, f, text, x + w / 2 - text_length(f, text) / 2, y + 5, white(), -1);
  for (std::size_t i = 0; i < detail.size(); i++)
    textout_centre_ex(bmp, font, detail[i].c_str(), screen_w / 2,
                      y + 10 + text_height(f) + static_cast<int>(i) * detail_line_h, white(), -1);
  draw_window_frame(bmp, x, y, w, h);
}

}  // namespace

FONT* slot_menu_font() { return font_or_default(font_menu); }

void open_slot_list(slot_list& l, int size, int has_extra) {
  // The assignment below resets every field, so the last choice is carried across it by hand.
  int confirm_yes = l.confirm_yes;
  l = slot_list();
  l.confirm_yes = confirm_yes;
  l.size = size;
  l.has_extra = has_extra;
  // Keys held as the screen opens act only once released and pressed again.
  l.down_latch = held(KEY_DOWN, the_player.key_down) ? -1 : 0;
  l.up_latch = held(KEY_UP, the_player.key_up) ? -1 : 0;
  l.enter_latch = scancode_down(KEY_ENTER) ? -1 : 0;
  l.left_latch = scancode_down(KEY_LEFT) ? -1 : 0;
  l.right_latch = scancode_down(KEY_RIGHT) ? -1 : 0;
  slot_arrows.deactivate(0);
  slot_arrows.deactivate(1);
  // A screen left in the middle of a slide would otherwise hand its offset and its pending change
  // of top_index to the new list.
  slot_scroll_amount = 0;
  scroll_slots_up = scroll_slots_down = 0;
}

bool slot_list_sliding() { return scroll_slots_up || scroll_slots_down; }

void slot_list_slide(slot_list& l) {
  if (scroll_slots_up) {
    slot_scroll_amount -= slot_scroll_incrementer;
    // At 6 pixels a tick the offset is -78 after 13 ticks and -84 after 14, so the test must
    // accept an overshoot. Clearing the offset as top_index rises keeps the picture steady: the
    // entry that slid from row 1 to row 0 is now drawn there at rest.
    if (slot_scroll_amount <= -slot_row_height) {
      scroll_slots_up = 0;
      slot_scroll_amount = 0;
      l.top_index++;
    }
  }
  if (scroll_slots_down) {
    slot_scroll_amount += slot_scroll_incrementer;
    if (slot_scroll_amount >= slot_row_height) {
      scroll_slots_down = 0;
      slot_scroll_amount = 0;
      l.top_index--;
    }
  }
}

void slot_list_keys_and_arrows(slot_list& l, bool move_keys) {
  // An open window stops the cursor only; the arrows, backdrop and music go on under it.
  if (move_keys && !l.confirm_open) {
    move_down(l);
    move_up(l);
  }
  update_arrows(l);
  slot_arrows.calculate();
  the_map.scroll_background();
  check_change_music();
}

// Either arrow key toggles the choice, whichever side is lit. True means that Enter closed the
// window, with "No" as well as "Yes", so the caller must still read confirm_yes.
bool slot_list_confirm_keys(slot_list& l, int& enter_latch) {
  if (scancode_pressed(KEY_LEFT, l.left_latch)) l.confirm_yes = !l.confirm_yes;
  if (scancode_pressed(KEY_RIGHT, l.right_latch)) l.confirm_yes = !l.confirm_yes;
  if (!scancode_down(KEY_ENTER)) {
    enter_latch = 0;
    return false;
  }
  // An Enter that is still latched from opening the window does not answer it; the key must come
  // up first.
  if (enter_latch) return false;
  enter_latch = -1;
  l.confirm_open = 0;
  return true;
}

void resize_slot_list(slot_list& l, int size) {
  l.size = size;
  int last = l.last_selectable();
  if (last < 0) {
    l.top_index = l.cursor_row = 0;
    return;
  }
  // Scrolls back before moving the cursor, so the highlight stays in its row while it can. With
  // top_index 3, cursor_row 3 and an extra entry, shrinking from 6 to 5 entries gives top_index 2
  // and the same row.
  while (l.chosen() > last) {
    if (l.top_index > 0)
      l.top_index--;
    else
      l.cursor_row--;
  }
}

void draw_slot_list(BITMAP* bmp, const slot_list& l, const slot_screen_texts& t, slot_row_texts row_text) {
  clear_to_color(bmp, 0);
  the_map.draw_background(bmp);
  BITMAP* overlay = datafile_bitmap(d_system, pic_overlay);
  // masked_blit skips the overlay's mask-coloured pixels, which lets the backdrop drawn before it
  // show through.
  if (overlay) masked_blit(overlay, bmp, 0, 0, 0, 0, screen_w, screen_h);
  FONT* title = font_or_default(font_title);
  textout_centre_ex(bmp, title, t.title, screen_w / 2, 0, white(), -1);
  textout_centre_ex(bmp, slot_menu_font(), t.question, screen_w / 2, 50, white(), -1);
  draw_rows(bmp, l, t, row_text);
}

void draw_confirm_window(BITMAP* bmp, int confirm_yes) {
  draw_window(bmp, confirm_w, "Are You Sure?");
  int w = button_w();
  draw_button(bmp, "Yes", screen_w / 2 - 75 - w / 2, confirm_yes != 0);
  draw_button(bmp, "No", screen_w / 2 + 75 - w / 2, confirm_yes == 0);
}

void draw_notice_window(BITMAP* bmp, const char* text, const char* detail) {
  int w = notice_w;
  std::vector<std::string> lines;
  if (detail) lines = fit_lines(font, detail, notice_w_max - 2 * detail_margin, notice_detail_lines);
  // The widest line sets the width: one of 420 pixels gives a window of 440, while a short one
  // leaves it at 350. The limit of 616 is applied when the window is drawn.
  for (const std::string& l : lines) w = std::max(w, text_length(font, l.c_str()) + 2 * detail_margin);
  draw_window(bmp, std::min(w, notice_w_max), text, lines);
  draw_button(bmp, "Ok", screen_w / 2 - button_w() / 2, true);
}

void finish_slot_frame(BITMAP* bmp) { slot_arrows.draw(bmp); }
