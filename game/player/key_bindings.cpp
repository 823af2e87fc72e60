// key_bindings.cpp -- the hero's eight action keys: defaults, checks, copies.
#include "game/player/key_bindings.h"

#include <allegro.h>

#include <cstdio>

#include "game/player/player.h"

// Handles the bindings as an array indexed by key_action and copies it to and from the hero's
// separate fields. The defaults, the names and the two field lists below must all keep the enum's
// order, or keys would change places. Repair works on the array alone, and the get and set
// functions copy without checking, so codes from outside have to be repaired before they are set.
const int default_key_bindings[key_action_count] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT,
                                                    KEY_SPACE, KEY_R, KEY_M, KEY_S};

namespace {

const char* const action_names[key_action_count] = {"up",    "down",    "left",  "right",
                                                    "build", "restart", "music", "save"};

// True when an action before `action` is bound to `code`.
bool taken_before(const int bindings[key_action_count], int action, int code) {
  for (int a = 0; a < action; a++)
    if (bindings[a] == code) return true;
  return false;
}

bool all_different(const int bindings[key_action_count]) {
  for (int a = 1; a < key_action_count; a++)
    if (taken_before(bindings, a, bindings[a])) return false;
  return true;
}

std::string repair_line(int action, int code, const char* why) {
  return std::string("key for ") + action_names[action] + " was " + std::to_string(code) + " (" + why +
         "), now the default " + std::to_string(default_key_bindings[action]);
}

}  // namespace

const char* key_action_name(int action) {
  return action >= 0 && action < key_action_count ? action_names[action] : "?";
}

bool bindable_key(int code) {
  // Code 0 is no key in Allegro, and KEY_MAX lies one past the last.
  if (code <= 0 || code >= KEY_MAX) return false;
  return code < KEY_F1 || code > KEY_ESC;  // F1 to F12, then Escape
}

std::vector<std::string> repair_key_bindings(int bindings[key_action_count]) {
  std::vector<std::string> notes;
  // Each code is compared only with earlier ones, which are already repaired, so of two actions
  // sharing a key the first keeps it.
  for (int a = 0; a < key_action_count; a++) {
    int code = bindings[a];
    const char* why = nullptr;
    if (!bindable_key(code))
      why = code == KEY_ESC ? "Escape" : (code >= KEY_F1 && code < KEY_ESC ? "a function key" : "no key");
    else if (taken_before(bindings, a, code))
      why = "bound twice";
    if (!why) continue;
    bindings[a] = default_key_bindings[a];
    notes.push_back(repair_line(a, code, why));
  }
  // A default can itself be taken. If up and down are both KEY_DOWN, up keeps it, down falls back
  // to its default, KEY_DOWN again, and the clash remains; only a full reset is sure to end it.
  if (!all_different(bindings)) {
    for (int a = 0; a < key_action_count; a++) bindings[a] = default_key_bindings[a];
    notes.push_back("the keys still clashed: all eight are back to their defaults");
  }
  return notes;
}

// False means that something was changed, not that the array is unusable: the repairs are made in
// place, and the caller can go on with it.
bool check_key_bindings(int bindings[key_action_count], const char* file) {
  std::vector<std::string> notes = repair_key_bindings(bindings);
  for (const std::string& n : notes) std::fprintf(stderr, "%s: %s\n", file, n.c_str());
  return notes.empty();
}

void get_key_bindings(const player& p, int bindings[key_action_count]) {
  const int from[key_action_count] = {p.key_up,    p.key_down,    p.key_left,  p.key_right,
                                      p.key_build, p.key_restart, p.key_music, p.key_save};
  for (int a = 0; a < key_action_count; a++) bindings[a] = from[a];
}

void set_key_bindings(player& p, const int bindings[key_action_count]) {
  int* to[key_action_count] = {&p.key_up,    &p.key_down,    &p.key_left,  &p.key_right,
                               &p.key_build, &p.key_restart, &p.key_music, &p.key_save};
  for (int a = 0; a < key_action_count; a++) *to[a] = bindings[a];
}
