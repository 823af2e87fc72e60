// status_line.cpp -- the message, the unsaved mark and the names of the buttons.
#include "editor/status_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/buttons.h"
#include "editor/do_drawing.h"
#include "editor/history.h"
#include "editor/tile_picker.h"

namespace {

char message[512] = "";
int message_left = 0;  // ticks

struct button_name {
  const ls_button* button;
  const char* name;
};

// Every button names what it does; the keys in brackets do the same.
const button_name button_names[] = {
    {&b_save, "Save the level to a file"},
    {&b_load, "Load a level from a file"},
    {&b_name_level, "Name the level (shown as it starts)"},
    {&b_next, "Next map: the level that follows this one"},
    {&b_level_set, "Set: write the set's file for the chain of its levels"},
    {&b_last_level, "Last level: no level follows this one"},
    {&b_new_set, "New Set: make a level set's folder below data/levels/"},
    {&b_play, "Play the map on screen in the game (P)"},
    {&b_check, "Check: prove the map solvable, or not (C)"},
    {&b_watch, "Watch the solution the last Check found (W)"},
    {&b_layer, "Layer painted: block or trans (L)"},
    {&b_bg_l, "Background: previous picture"},
    {&b_bg_r, "Background: next picture"},
    {&b_x_vel_l, "Background scroll: left"},
    {&b_x_vel_r, "Background scroll: right"},
    {&b_y_vel_l, "Background scroll: up"},
    {&b_y_vel_r, "Background scroll: down"},
    {&l_arrow, "Tiles: previous page"},
    {&r_arrow, "Tiles: next page"},
    {&b_blocked_tile, "All Restriction Block: no building on it"},
    {&b_blocked_still, "Standing Restriction Block"},
    {&b_blocked_crouch, "Down Restriction Block"},
    {&b_blocked_up, "Up Restriction Block"},
    {&b_win_tile, "Level exit"},
    {&b_start_tile, "Start: where the hero appears"},
    {&b_delete_tile, "Eraser: empties the cell of the layer"},
    {&b_teleport, "Teleport: click entrance, right-click exit"},
    {&b_build_up, "Up Block"},
    {&b_build_still, "Standing Block"},
    {&b_build_crouch, "Down Block"},
    {&b_build_break, "Crumbling Block: gone once left"},
    {&b_tunnel_h, "Horizontal Tunnel"},
    {&b_tunnel_v, "Vertical Tunnel"},
};

}  // namespace

void show_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  message_left = message_ticks;
  std::fprintf(stderr, "lunewick-editor: %s\n", message);
}

void show_progress(const char* text) {
  std::snprintf(message, sizeof message, "%s", text);
  message_left = message_ticks;
}

const char* current_message() { return message_left > 0 ? message : ""; }

void age_message() {
  if (message_left > 0) message_left--;
}

void clear_message() { message_left = 0; }

const char* hover_name() {
  for (const button_name& b : button_names)
    if (b.button->active && b.button->under_pointer()) return b.name;
  return nullptr;
}

namespace {

const int line_x = 336, line_y = 558;  // right of the map's name, above the buttons
const int line_chars = (800 - line_x) / 8;
const int wide_chars = 800 / 8;  // a long message takes the whole width, over the map's name
const int most_lines = 3;        // and wraps upwards over the tool shelf

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A path shortened from its left to at most `chars` characters: its end, the
// file it names, is what the level maker needs to see.
std::string path_tail(const std::string& word, int chars) {
  if (static_cast<int>(word.size()) <= chars || word.find('/') == std::string::npos) return word;
  return "..." + word.substr(word.size() - static_cast<std::size_t>(chars - 3));
}

// Words laid into lines of at most `chars` characters; a word longer than a
// line (no spaces to break at) is split.
std::vector<std::string> wrapped(const std::vector<std::string>& words, int chars) {
  std::vector<std::string> lines(1);
  for (std::string w : words) {
    while (static_cast<int>(w.size()) > chars) {
      if (!lines.back().empty()) lines.emplace_back();
      lines.back() = w.substr(0, static_cast<std::size_t>(chars));
      w = w.substr(static_cast<std::size_t>(chars));
      lines.emplace_back();
    }
    if (w.empty()) continue;
    std::string& line = lines.back();
    if (line.empty())
      line = w;
    else if (static_cast<int>(line.size() + 1 + w.size()) <= chars)
      line += " " + w;
    else
      lines.push_back(w);
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::vector<std::string> status_message_lines(const char* text) {
  if (static_cast<int>(std::strlen(text)) <= line_chars) return {text};
  std::vector<std::string> words = words_of(text);
  std::vector<std::string> lines = wrapped(words, wide_chars);
  // Too long still: the paths give up their beginnings, shorter and shorter.
  for (int keep = wide_chars / 2; static_cast<int>(lines.size()) > most_lines && keep >= 16; keep -= 8) {
    std::vector<std::string> shortened;
    for (const std::string& w : words) shortened.push_back(path_tail(w, keep));
    lines = wrapped(shortened, wide_chars);
  }
  return lines;
}

void draw_status_line(BITMAP* target) {
  const char* text = current_message();
  if (!*text) text = hover_name();
  if (text) {
    std::vector<std::string> lines = status_message_lines(text);
    if (lines.size() == 1 && static_cast<int>(lines[0].size()) <= line_chars) {
      white_text(target, lines[0].c_str(), line_x, line_y);
    } else {
      int n = static_cast<int>(lines.size());
      rectfill(target, 0, line_y - 10 * (n - 1) - 1, 799, line_y + 8, 1);
      for (int i = 0; i < n; i++) white_text(target, lines[static_cast<std::size_t>(i)].c_str(), 0, line_y - 10 * (n - 1 - i));
    }
  }
  if (map_changed()) textout_ex(target, font, "Unsaved changes", 384, 570, makecol(255, 220, 90), 1);
}
