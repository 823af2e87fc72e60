// screenshot.h -- F1 writes the last frame to shots/screenshotNNN.bmp.
#pragma once

#include <allegro.h>

// Saves bmp under the smallest free number in shots/ (three digits, more after
// 999). shots/ is not created: without it, or when writing fails, nothing is
// saved and nothing said.
void screenshot(BITMAP* bmp);
