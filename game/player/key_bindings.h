// key_bindings.h -- the hero's eight action keys as one list: their defaults,
// copying them to and from the hero, and checking bindings read from a file.
#pragma once

#include <string>
#include <vector>

class player;

// The actions in the order files store them (a save's lines 6 to 13).
enum key_action {
  action_up,
  action_down,
  action_left,
  action_right,
  action_build,
  action_restart,
  action_music,
  action_save,
  key_action_count
};

// KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_R, KEY_M, KEY_S.
extern const int default_key_bindings[key_action_count];

// Name of an action for messages ("up", "build", ...).
const char* key_action_name(int action);

// True when `code` may be bound: a key of the library that is neither Escape
// nor a function key (those keep their own jobs everywhere in the game).
bool bindable_key(int code);

// Repairs bindings read from a file: a code that cannot be bound, or one
// already taken by an earlier action, falls back to that action's default.
// Should the defaults still collide with what was kept, all eight go back to
// the defaults. Returns one line per repair (empty when they were sound).
std::vector<std::string> repair_key_bindings(int bindings[key_action_count]);

// repair_key_bindings, with each repair reported on standard error as
// "FILE: ..."; true when nothing had to change.
bool check_key_bindings(int bindings[key_action_count], const char* file);

// The hero's bindings, in file order, and back.
void get_key_bindings(const player& p, int bindings[key_action_count]);
void set_key_bindings(player& p, const int bindings[key_action_count]);
