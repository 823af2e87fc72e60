// start_failure.h -- what to tell the player when the library does not start.
// Shared by the game and the editor.
#pragma once

#include <string>

// The reason the library gave, or, when it gave none (it gives none when its
// window system cannot start), what we can find out ourselves: whether a
// display is named and whether it answers.
std::string library_start_failure();
