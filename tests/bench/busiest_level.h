// busiest_level.h -- the busiest level that can be built, for the frame benchmarks.
#pragma once

#include <allegro.h>

// Every cell a wall or special block over a back-layer tile, ten teleports,
// five running build animations and a scrolling background picture, in the_map.
// Needs the data files loaded.
void build_busiest_level();
