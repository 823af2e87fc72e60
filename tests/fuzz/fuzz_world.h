// fuzz_world.h -- for the harnesses that play: the game's world made ready
// from the staged data files, as the game's start-up makes it.
#pragma once

// A headless 16-bit library, the staged data files, the hero's pictures, the
// block animations' frame counts and the map; the screens the hero's tick
// opens (which run loops of their own) replaced by ones that do nothing.
// Leaves the working directory in the staged tree.
void start_fuzz_world();
