// drawn_level.h -- small levels for the checker's tests, drawn in characters.
#pragma once

#include <string>
#include <vector>

#include "game/world/level_file.h"

// A level named `name` ("name.map", next "end") whose bottom rows are drawn
// in `rows`, top row first; rows and columns not drawn are empty. Characters:
//   .  empty            #  wall               @  start (empty)    E  exit (empty)
//   U  Up Block         S  Standing Block     D  Down Block       C  Crumbling Block
//   A  All Restriction  s  Standing Restr.    d  Down Restr.      u  Up Restriction
//   =  Horizontal Tunnel                      |  Vertical Tunnel
level_file::level drawn_level(const std::string& name, const std::vector<std::string>& rows,
                              const std::vector<level_file::teleport_record>& teleports);

// The game headless with its data files, the hero's pictures and the block
// animations' frame counts, as the checker program sets them up.
void checker_test_setup();

// The hero as a new game leaves him (facing right, no key held, nothing under
// way), for playing a solution after a search has left him anywhere.
void fresh_hero_for_replay();
