// history.cpp -- the undo and redo stacks of whole maps (a map is a few
// kilobytes, so a hundred copies cost less than a picture).
#include "editor/history.h"

#include <cstring>
#include <deque>
#include <vector>

namespace {

std::deque<map> undo_stack;  // oldest first
std::vector<map> redo_stack;
map seen;   // the map as the history last saw it
map saved;  // the map as it was last loaded or saved

int same_teleport(const teleport& a, const teleport& b) {
  return a.in_x == b.in_x && a.in_y == b.in_y && a.out_x == b.out_x && a.out_y == b.out_y ? -1 : 0;
}

// Puts a step's map in place; the file it belongs to stays the current one.
void restore(const map& m) {
  char file_name[sizeof the_map.file_name];
  std::memcpy(file_name, the_map.file_name, sizeof file_name);
  the_map = m;
  std::memcpy(the_map.file_name, file_name, sizeof file_name);
  seen = the_map;
}

}  // namespace

int same_level(const map& a, const map& b) {
  if (std::memcmp(a.block_layer, b.block_layer, sizeof a.block_layer) != 0) return 0;
  if (std::memcmp(a.trans_layer, b.trans_layer, sizeof a.trans_layer) != 0) return 0;
  const int fields_a[] = {a.start_x, a.start_y, a.exit_x, a.exit_y, a.background, a.x_velocity, a.y_velocity,
                          a.teleport_count};
  const int fields_b[] = {b.start_x, b.start_y, b.exit_x, b.exit_y, b.background, b.x_velocity, b.y_velocity,
                          b.teleport_count};
  if (std::memcmp(fields_a, fields_b, sizeof fields_a) != 0) return 0;
  if (std::strcmp(a.map_name, b.map_name) != 0 || std::strcmp(a.next_map, b.next_map) != 0) return 0;
  if (a.teleports.size() != b.teleports.size()) return 0;
  for (std::size_t i = 0; i < a.teleports.size(); i++)
    if (!same_teleport(a.teleports[i], b.teleports[i])) return 0;
  return -1;
}

void new_history() {
  undo_stack.clear();
  redo_stack.clear();
  seen = saved = the_map;
}

void mark_saved() {
  record_changes();
  seen = saved = the_map;
}

void record_changes() {
  if (same_level(the_map, seen)) {
    seen = the_map;  // a new file name is no step
    return;
  }
  undo_stack.push_back(seen);
  if (static_cast<int>(undo_stack.size()) > undo_limit) undo_stack.pop_front();
  redo_stack.clear();
  seen = the_map;
}

int undo() {
  record_changes();
  if (undo_stack.empty()) return 0;
  redo_stack.push_back(seen);
  restore(undo_stack.back());
  undo_stack.pop_back();
  return -1;
}

int redo() {
  record_changes();
  if (redo_stack.empty()) return 0;
  undo_stack.push_back(seen);
  restore(redo_stack.back());
  redo_stack.pop_back();
  return -1;
}

int undo_steps() { return static_cast<int>(undo_stack.size()); }
int redo_steps() { return static_cast<int>(redo_stack.size()); }

int map_changed() { return same_level(the_map, saved) ? 0 : -1; }
