// screenshot.h -- F1 writes the last frame to shots/screenshotNNN.bmp.
#pragma once

#include <allegro.h>

#include <string>

// Saves bmp under the smallest free number in shots/ (three digits, more after
// 999) through the atomic writer. shots/ is not created. False when nothing
// was saved (no shots/, a full disk), with the reason in `error`; no empty or
// half-written file is left.
bool screenshot(BITMAP* bmp, std::string& error);

// The F1 key: saves bmp as screenshot does; a failure is said on stderr and on
// the level-name banner, and play goes on.
void take_screenshot(BITMAP* bmp);
