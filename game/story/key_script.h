// key_script.h -- the text form of a run of held keys, shared by the level
// solutions and the sources of the recordings:
//
//     wait 42             no key down for 42 ticks
//     hold right 16       the right key down for 16 ticks
//     hold up+space 1     several keys down together
//     press space         one key down for a single tick
//
// Keys: left, right, up, down, space (or build): the hero's five action keys,
// whatever they are bound to. '#' starts a comment; blank lines are skipped.
#pragma once

#include <string>
#include <vector>

namespace key_script {

// Bits of `step::keys`, one per action key in the order of a recorded tick.
enum key_bit { up = 1, down = 2, left = 4, right = 8, build = 16 };

struct step {
  int keys = 0;   // key_bit values or'ed; 0 for a wait
  int ticks = 0;  // 1 or more
  int line = 0;   // line of the text, for messages
};

constexpr int ticks_max = 999999;  // a count of six digits at most

// The key_bit of a key name, 0 when the name is none of the five.
int key_of(const std::string& name);

// Reads one line of a script (a comment already cut or not). Returns false
// with `error` when the line is not a command; `blank` tells an empty line.
bool parse_line(const std::string& line, step& out, bool& blank, std::string& error);

// Reads a whole script; on a line it does not understand it returns false
// and says why in `error` ("line 3: ...").
bool parse(const std::string& text, std::vector<step>& out, std::string& error);

}  // namespace key_script
