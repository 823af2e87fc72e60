// buffer.h -- the back buffer every frame is composed in.
#pragma once

#include <allegro.h>

// 640 x 480, copied to the screen in one blit at the end of each frame.
extern BITMAP* buffer;

// Copies the whole buffer to the screen, the screen locked for the copy.
void show_buffer();
